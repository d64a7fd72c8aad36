#include "qeltstpbrowsepage.h"

#include "hostpath.h"
#include "qeltframe.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltstpbrowsevalidator.h"
#include "qeltstpfiledialog.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TStpBrowsePage", "{product} {version} {variant} Installer");
// Windows refuses such a path, and inside an installer's command line the
// quote would split or merge its arguments.
const char* const kQuoteRefusal =
    QT_TRANSLATE_NOOP("TStpBrowsePage", "The chosen path contains a double quote and cannot be used.");

} // namespace

TStpBrowsePage::TStpBrowsePage(TStpInstallAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpBrowsePage"), QString::fromLatin1(kTitle), "StpListPage")
    , fSetupManager(stpSetupManager(this))
{
}

TStpBrowsePage::~TStpBrowsePage() = default;

QString TStpBrowsePage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(tr(kTitle), fSetupManager, false), QeltSimplifyWhiteSpace);
}

QString TStpBrowsePage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

QString TStpBrowsePage::browserText(const QString& key, const QString& def) const
{
    if (!fSetupManager)
        return def;
    return qeltSubstitute(fSetupManager->sectionText(QStringLiteral("browser"), key, def), plugin(), false);
}

// The validator is taken once: a plug-in publishes it before the page is
// first considered, and the page keeps using it.
bool TStpBrowsePage::prepare()
{
    action()->enableNext(false);
    if (!fSetupManager || !fSetupManager->hasSetupElement(QStringLiteral("browser"))) {
        requestNextPages();
        return false;
    }
    const QString stored = fSetupManager->browsePath();
    if (!stored.isNull())
        fDestination = qeltHostPath(stored);
    if (!fValidator) {
        fValidator = static_cast<TStpBrowseValidator*>(fSetupManager->lookupPointer(QStringLiteral("browsevalidator")));
        if (!fValidator) {
            fOwnValidator = std::make_unique<TStpBrowseValidator>();
            fValidator = fOwnValidator.get();
        }
    }
    return true;
}

bool TStpBrowsePage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    fBuildFrame = pParent;
    QVBoxLayout* layout = stpPageLayout(pParent);

    fHead = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::AutoText);
    fHead->setText(browserText(QStringLiteral("heading"), tr("Browse file system.")));
    layout->addWidget(fHead);
    layout->addSpacing(5);

    auto* group = new QGroupBox(pParent);
    group->setObjectName(QStringLiteral("targetGroupBox"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setObjectName(QStringLiteral("targetGroupBoxLayout"));
    groupLayout->setContentsMargins(6, 6, 6, 6);
    groupLayout->setSpacing(6);
    auto* targetLabel = new QLabel(group);
    targetLabel->setObjectName(QStringLiteral("targetPath"));
    targetLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // A path is shown as it is, never read as markup.
    targetLabel->setTextFormat(Qt::PlainText);
    targetLabel->setText(target());
    // A long path must not widen the window beyond the screen: the label
    // takes the width the group has, and the path's beginning stays in view.
    targetLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    groupLayout->addWidget(targetLabel);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("targetButtonLayout"));
    buttonRow->addStretch(1);
    fButton = new QPushButton(fDestination.isNull() ? tr("&Browse") : tr("&Change"), group);
    fButton->setObjectName(QStringLiteral("fpPushButton"));
    buttonRow->addWidget(fButton);
    buttonRow->addStretch(1);
    groupLayout->addLayout(buttonRow);
    layout->addWidget(group);

    fMessage = stpWrappedLabel(pParent, QStringLiteral("fpMsg"), Qt::RichText);
    layout->addWidget(fMessage);
    // The free height goes below the message, so that the rows stay together at the top.
    layout->addStretch(1);

    connect(fButton, &QPushButton::clicked, this, &TStpBrowsePage::changeTarget);
    connect(this, &TStpBrowsePage::changeBrowseButtonText, this, &TStpBrowsePage::setBrowseButtonText);
    connect(this, &TStpBrowsePage::newTarget, this, &TStpBrowsePage::validateTarget);
    connect(this, &TStpBrowsePage::newTarget, targetLabel, &QLabel::setText);
    return true;
}

bool TStpBrowsePage::showing()
{
    if (fDestination.isEmpty()) {
        emit enableNext(false);
    } else {
        setTarget(fDestination);
        emit newTarget(fDestination);
    }
    return true;
}

bool TStpBrowsePage::shown()
{
    emit background(false);
    return true;
}

// For this run only: a new run starts without a choice.
bool TStpBrowsePage::hiding()
{
    if (fSetupManager)
        fSetupManager->setBrowsePath(target());
    return true;
}

void TStpBrowsePage::setBrowseButtonText(const QString& s)
{
    if (fButton)
        fButton->setText(s);
}

// The captions stay untranslated, as the installers' documentation quotes them.
QString TStpBrowsePage::selectTarget()
{
    const QString mode = browserText(QStringLiteral("mode"), QStringLiteral("existing_dir"));
    const QString filter = browserText(QStringLiteral("filter"), QString());
    QFileDialog dialog(fBuildFrame, QString(), fDestination);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setModal(true);
    if (!filter.isNull())
        dialog.setNameFilter(filter);
    if (mode == QLatin1String("existing_file")) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowTitle(QStringLiteral("Browse to an existing file..."));
    } else if (mode == QLatin1String("existing_dir")) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setWindowTitle(QStringLiteral("Browse to an existing directory..."));
    }
    return stpRunFileDialog(dialog);
}

void TStpBrowsePage::setTarget(const QString& path)
{
    fTarget = path;
}

QString TStpBrowsePage::target() const
{
    return qeltHostPath(fTarget);
}

void TStpBrowsePage::changeTarget()
{
    const QString chosen = selectTarget();
    if (chosen.isNull())
        return;
    setTarget(chosen);
    emit newTarget(target());
    emit changeBrowseButtonText(tr("&Change"));
}

bool TStpBrowsePage::judgeTarget(const QString& path, QString& message)
{
    if (path.contains(QLatin1Char('"'))) {
        message = QString::fromLatin1(kQuoteRefusal);
        return false;
    }
    if (!fValidator) {
        message = QString();
        return true;
    }
    const bool ok = fValidator->validate(path);
    message = fValidator->message();
    return ok;
}

// The label keeps showing a refused path, but the stored target goes back
// to the last accepted one. Validator texts go into a rich text, so they are escaped.
bool TStpBrowsePage::validateTarget(const QString& path)
{
    QString message;
    const bool ok = judgeTarget(path, message);
    if (!ok)
        setTarget(fDestination);
    if (fMessage) {
        if (message.isNull())
            fMessage->clear();
        else
            fMessage->setText(stpRedText(tr(message.toUtf8().constData()).toHtmlEscaped()));
    }
    emit enableNext(ok);
    return ok;
}
