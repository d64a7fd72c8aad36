#include "qeltstptaviqdocsintropage.h"

#include "qeltframe.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TStpTaviqDocsIntroPage", "{product} {version} {variant} Installer");

TStpManager* setupManagerOf(TQeltPluginPage* page)
{
    TQeltPlugin* plugin = page->plugin();
    return plugin ? static_cast<TStpManager*>(plugin->lookupPointer(QStringLiteral("SetupManager"))) : nullptr;
}

} // namespace

TStpTaviqDocsIntroPage::TStpTaviqDocsIntroPage(TStpInstallAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpTaviqDocsIntroPage"), QString::fromLatin1(kTitle),
                      "StpGetDestinationPage")
    , fManager(setupManagerOf(this))
{
}

QString TStpTaviqDocsIntroPage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(tr(kTitle), fManager, false), QeltSimplifyWhiteSpace);
}

QString TStpTaviqDocsIntroPage::sideBarImageName() const
{
    return fManager ? fManager->sideBarImage() : QString();
}

QString TStpTaviqDocsIntroPage::documentationUrl() const
{
    if (!fManager || !fManager->configRoot())
        return QLatin1String("");
    qeltDebug(QStringLiteral("Checking config for documentation URL"));
    TQeltXmlNode* url = fManager->configRoot()->child(QStringLiteral("documentation_url"));
    if (url->isNull())
        return QStringLiteral("<font color=red>documentation url not unspecified!</font>");
    // An address holds "&" and the like, which the rich text must show as they are.
    return url->text().toHtmlEscaped();
}

QString TStpTaviqDocsIntroPage::welcomeText() const
{
    const QString text =
        tr("Welcome to the {product} installer.<p>This utility will guide you through the process of installing "
           "your documentation. If you choose to not install the documentation, you can read it directly off the "
           "CD, or access it from our website at:<br><b>%1</b><br>For further details on these choices, please "
           "refer to the installation guide provided as a PDF on the TaviqTools CD.<p>Click Next to install the "
           "{product}.")
            .arg(documentationUrl());
    return qeltSubstitute(text, fManager, false);
}

bool TStpTaviqDocsIntroPage::prepare()
{
    return true;
}

bool TStpTaviqDocsIntroPage::build(TQeltFrame* pParent)
{
    TQeltPluginPage::build(pParent);
    auto* layout = new QVBoxLayout(pParent);
    layout->setObjectName(QStringLiteral("mainLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    fHead = new QLabel(pParent);
    fHead->setObjectName(QStringLiteral("fpHead"));
    fHead->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fHead->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    fHead->setWordWrap(true);
    fHead->setTextFormat(Qt::RichText);
    fHead->setText(welcomeText());
    layout->addWidget(fHead);
    return true;
}

// The page before it is the component choice, which is already committed.
bool TStpTaviqDocsIntroPage::shown()
{
    emit background(false);
    emit enableBack(false);
    emit enableNext(true);
    return true;
}

bool TStpTaviqDocsIntroPage::hiding()
{
    return true;
}
