#include "qeltstpgetdestinationpage.h"

#include "hostpath.h"
#include "qeltframe.h"
#include "qeltplatform.h"
#include "qeltregkey.h"
#include "qeltstpfiledialog.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"

#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TStpGetDestinationPage", "Select destination for {product} {version} {variant}");

QString helpBelow(const QString& directory)
{
    return qeltJoinHostPath(directory, QStringLiteral("Help"));
}

} // namespace

TStpGetDestinationPage::TStpGetDestinationPage(TStpInstallAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpGetDestinationPage"), QString::fromLatin1(kTitle), "StpListPage")
    , fSetupManager(stpSetupManager(this))
{
}

QString TStpGetDestinationPage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(tr(kTitle), fSetupManager, false), QeltSimplifyWhiteSpace);
}

QString TStpGetDestinationPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

QString TStpGetDestinationPage::destinationText() const
{
    return QDir::toNativeSeparators(fDestination.absolutePath());
}

bool TStpGetDestinationPage::build(TQeltFrame* pParent)
{
    fParent = pParent;
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);

    fHead = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::AutoText);
    fHead->setText(qeltSubstitute(tr("Select the directory where you would like to install the {product} documentation.  "
                                     "You must have permission to write to this directory."),
                                  fSetupManager, false));
    layout->addWidget(fHead);

    auto* select = new QHBoxLayout;
    select->setObjectName(QStringLiteral("selectDestLayout"));
    select->setSpacing(6);
    auto* where = new QVBoxLayout;
    where->setSpacing(0);
    auto* intro = new QLabel(pParent);
    intro->setObjectName(QStringLiteral("destIntro"));
    intro->setText(qeltNormalizeWhiteSpace(
        qeltSubstitute(tr("Install the {product} {version} {variant} to:"), fSetupManager, false), QeltSimplifyWhiteSpace));
    where->addWidget(intro);
    fIndicator = new QLabel(pParent);
    fIndicator->setObjectName(QStringLiteral("destIndicator"));
    fIndicator->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // A path is shown as it is, never read as markup.
    fIndicator->setTextFormat(Qt::PlainText);
    fIndicator->setText(destinationText());
    // A long path must not widen the window beyond the screen: the label
    // takes the width the page has, and the path's beginning stays in view.
    fIndicator->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    where->addWidget(fIndicator);
    select->addLayout(where, 1);
    fButton = new QPushButton(tr("&Change"), pParent);
    fButton->setObjectName(QStringLiteral("fpPushButton"));
    select->addWidget(fButton);
    layout->addLayout(select);

    fMessage = stpWrappedLabel(pParent, QStringLiteral("fpMsg"), Qt::RichText);
    layout->addWidget(fMessage);
    layout->addStretch(1);

    connect(fButton, &QPushButton::clicked, this, &TStpGetDestinationPage::changeDestination);
    connect(this, &TStpGetDestinationPage::newDestination, this, &TStpGetDestinationPage::validateDestination);
    connect(this, &TStpGetDestinationPage::newDestination, fIndicator, &QLabel::setText);
    return true;
}

bool TStpGetDestinationPage::prepare()
{
    setDestination(defaultDestination());
    return true;
}

bool TStpGetDestinationPage::showing()
{
    setDestination(defaultDestination());
    emit newDestination(destinationText());
    return true;
}

// Back stores the choice too, so that coming forward again is no different.
bool TStpGetDestinationPage::hiding()
{
    action()->setString(kStpDestinationPathSymbol, destinationText(), true);
    return true;
}

void TStpGetDestinationPage::setDestination(const QString& d)
{
    fDestination = QDir(d);
}

// The key is only read: write access would fail where the hive is read-only.
QString TStpGetDestinationPage::registryDestination()
{
    const QString path = qeltSubstitute(QStringLiteral("Software\\Korvale\\OstrelTaviq\\{version}\\Setup\\InstallPath"),
                                        fSetupManager, false);
    TRegKey key(HKEY_LOCAL_MACHINE, path, KEY_READ);
    QString value;
    if (key.open() != ERROR_SUCCESS
        || key.readString(QStringLiteral("OSTRELTAVIQ_INSTALL_LOCATION"), value, 1024) != ERROR_SUCCESS)
        return QString();
    // An empty value would name the current directory.
    if (value.isEmpty())
        return QString();
    return helpBelow(value);
}

QString TStpGetDestinationPage::homeDestination()
{
    return helpBelow(QDir::homePath());
}

QString TStpGetDestinationPage::defaultDestination()
{
    const QString recorded = registryDestination();
    if (!recorded.isNull() && qeltCanCreateDir(recorded, false))
        return recorded;
    qDebug().noquote()
        << QStringLiteral("%1: destination does not exist or is not writable; defaulting to homedir").arg(recorded);
    return homeDestination();
}

void TStpGetDestinationPage::changeDestination()
{
    QFileDialog dialog(fParent, QStringLiteral("Select writable destination..."), destinationText());
    dialog.setObjectName(QStringLiteral("getdestination"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QString chosen = stpRunFileDialog(dialog);
    if (chosen.isEmpty())
        return;
    setDestination(QDir(chosen).absolutePath());
    emit newDestination(destinationText());
}

bool TStpGetDestinationPage::hasEnoughSpace(const QString& path, int requiredMB, int& freeMB)
{
    freeMB = qeltFreeSpace(path, 1048576);
    return requiredMB <= freeMB;
}

// Paths go into a rich text, so they are escaped.
QString TStpGetDestinationPage::judgeDestination(const QString& d, bool& valid)
{
    const int required = action()->lookupInt(kStpSrcSizeSymbol);
    int free = 0;
    const QString shown = d.toHtmlEscaped();
    valid = false;
    if (!qeltCanCreateDir(d, false))
        return tr("You do not have permission to write to %1").arg(shown);
    if (!hasEnoughSpace(d, required, free))
        return qeltSubstitute(tr("The path is on a filesystem which does not have enough free space to accommodate "
                                 "the documentation. The filesystem has %2 MB free; %3 MB are required.")
                                  .arg(free)
                                  .arg(required),
                              fSetupManager, false);
    valid = true;
    const QDir directory(d);
    if (directory.exists() && !qeltSamePath(d, registryDestination()) && !qeltIsDirEmpty(directory))
        return tr("The directory %1 is not empty.  Select Next if you would like to install to this destination "
                  "anyway, or Change to choose an alternate destination.")
            .arg(shown);
    return QString();
}

bool TStpGetDestinationPage::validateDestination(const QString& d)
{
    bool valid = false;
    const QString message = judgeDestination(d, valid);
    if (fMessage)
        fMessage->setText(message.isNull() ? QString() : stpRedText(message));
    if (!valid)
        setDestination(defaultDestination());
    emit enableNext(valid);
    return valid;
}
