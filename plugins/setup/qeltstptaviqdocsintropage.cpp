#include "qeltstptaviqdocsintropage.h"

#include "qeltframe.h"
#include "qeltlog.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TStpTaviqDocsIntroPage", "{product} {version} {variant} Installer");

} // namespace

TStpTaviqDocsIntroPage::TStpTaviqDocsIntroPage(TStpInstallAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpTaviqDocsIntroPage"), QString::fromLatin1(kTitle),
                      "StpGetDestinationPage")
    , fSetupManager(stpSetupManager(this))
{
}

QString TStpTaviqDocsIntroPage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(tr(kTitle), fSetupManager, false), QeltSimplifyWhiteSpace);
}

QString TStpTaviqDocsIntroPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

QString TStpTaviqDocsIntroPage::documentationUrl() const
{
    if (!fSetupManager || !fSetupManager->configRoot())
        return QLatin1String("");
    qeltDebug(QStringLiteral("Checking config for documentation URL"));
    TQeltXmlNode* url = fSetupManager->configRoot()->child(QStringLiteral("documentation_url"));
    if (url->isNull())
        return stpRedText(QStringLiteral("documentation url not unspecified!"));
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
    return qeltSubstitute(text, fSetupManager, false);
}

bool TStpTaviqDocsIntroPage::prepare()
{
    return true;
}

bool TStpTaviqDocsIntroPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);
    fHead = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::RichText);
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
