#include "qeltstplistpage.h"

#include "qeltfreediskspacemonitorcollection.h"
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltpixmap.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltstphandler.h"
#include "qeltstplistview.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Cancel/Close and Next in the window's button numbering.
constexpr int kCancelButton = 1;
constexpr int kNextButton = 3;

// The list is disabled so that nobody can pick a row; the state pictures
// must keep their colours all the same, or done and failed look alike.
QIcon statePicture(int state)
{
    const QPixmap picture = qeltLoadPixmap(TStpListPage::statePictureName(state));
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Disabled);
    return icon;
}

} // namespace

TStpListPage::TStpListPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpListPage"), tr("Installing {product} {version} {variant}"),
                      "StpRebootPage")
    , fSetupManager(stpSetupManager(this))
    , fStartDirectory(QDir::currentPath())
{
}

QString TStpListPage::title() const
{
    return substituted(tr("Installing {product} {version} {variant}"));
}

QString TStpListPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

QString TStpListPage::substituted(const QString& text) const
{
    return qeltSubstituteXml(text, fSetupManager ? fSetupManager->configRoot() : nullptr, fSetupManager, false);
}

TPayload* TStpListPage::payload() const
{
    return stpPayload(action());
}

TQeltFreeDiskSpaceMonitorCollection* TStpListPage::monitors() const
{
    return stpFreeSpaceMonitors(action());
}

QString TStpListPage::statePictureName(int state)
{
    switch (state) {
    case STP::eNotInstalled:
    case STP::eInstallWanted:
    case STP::eUnknown:
        return QStringLiteral("setup_uninstalled.png");
    case STP::eInstalling:
        return QStringLiteral("setup_installing.png");
    case STP::ePending:
        return QStringLiteral("setup_pending.png");
    case STP::eDone:
        return QStringLiteral("setup_ok.png");
    case STP::eFailed:
        return QStringLiteral("setup_fail.png");
    default:
        return QString();
    }
}

bool TStpListPage::listsHandler(TStpHandler* handler)
{
    const STP::eUiStyle style = handler->uiStyle();
    return handler->isEnabled() && style != STP::eUiQuiet && style != STP::eUiSilent;
}

// tmp_path is persisted: without a payload this run extracted nothing, and
// the value an earlier run left must not move the manager away from the
// files beside the program.
bool TStpListPage::prepare()
{
    const QString extracted = qeltLookupString(kStpTmpPathSymbol);
    if (fSetupManager && payload() && !extracted.isEmpty())
        fSetupManager->setRootPath(extracted);
    return true;
}

bool TStpListPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);

    // Plain text: the labels show product names, paths and installers'
    // messages, none of which may be taken for markup.
    fHeading = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::PlainText, QSizePolicy::Preferred);
    fHeading->setText(qeltSubstituteXml(tr("{product} Setup is preparing to install the following software. "
                                           "Please wait..."),
                                        fSetupManager ? fSetupManager->configRoot() : nullptr, plugin(), false));
    layout->addWidget(fHeading);

    fList = stpHandlerList(pParent);
    fList->setFrameShape(QFrame::NoFrame);
    // The list shows state, not choices: it takes the page's colour, and
    // although it takes no input its rows read as a result, not greyed out.
    QPalette palette = fList->palette();
    const QColor background = palette.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    fList->setPalette(palette);
    fList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fList->setEnabled(false);
    layout->addWidget(fList);

    fMessage = stpWrappedLabel(pParent, QStringLiteral("methodMsg"), Qt::PlainText, QSizePolicy::Preferred);
    fMessage->setText(tr("Preparing to install..."));
    layout->addWidget(fMessage);
    reload();
    return true;
}

void TStpListPage::reload()
{
    if (!fSetupManager || !fList)
        return;
    fList->clear();
    fRows.clear();
    const QIcon picture = statePicture(STP::eNotInstalled);
    for (int i = 0; i < fSetupManager->handlerCount(); ++i) {
        TStpHandler* handler = fSetupManager->handler(i);
        if (!listsHandler(handler))
            continue;
        auto* item = new QTreeWidgetItem(fList, {handler->displayName()});
        item->setIcon(0, picture);
        fRows.insert(handler, item);
    }
}

bool TStpListPage::showing()
{
    // Back from the Reboot page shows the result again: the installers
    // already ran and must not run a second time.
    if (fHasRun) {
        showResult();
        return true;
    }
    emit enableNext(false);
    emit enableBack(false);
    emit enableCancel(false);
    if (TQeltPluginManager* host = manager())
        host->changeButtonCaption(kCancelButton, tr("Cancel"));
    start();
    return true;
}

bool TStpListPage::shown()
{
    emit background(false);
    return true;
}

bool TStpListPage::hiding()
{
    return true;
}

void TStpListPage::start()
{
    fHasRun = true;
    if (fMessage)
        fMessage->clear();
    progressBegin(SLOT(_startImpl()));
}

void TStpListPage::progUpdate(int pos, int max)
{
    progressRange(0, max);
    progressUpdate(pos);
    if (TQeltFreeDiskSpaceMonitorCollection* collection = monitors())
        collection->tick();
}

void TStpListPage::progMessage(const QString& message)
{
    if (fMessage) {
        fMessage->setText(message);
        fMessage->repaint();
    }
    QCoreApplication::processEvents();
}

void TStpListPage::stateChange(STP::eStatus state, TStpHandler* handler)
{
    if (state == STP::eFailed)
        fFailed = true;
    QTreeWidgetItem* item = row(handler);
    if (!item) {
        // Quiet and silent components have no row: a failure of theirs is
        // named below the list, or nothing on screen would show it.
        if (state == STP::eFailed && handler && !fUnlistedFailures.contains(handler))
            fUnlistedFailures.append(handler);
        return;
    }
    item->setIcon(0, statePicture(state));
    if (fList)
        fList->setCurrentItem(item);
}

void TStpListPage::cancel()
{
    if (fSetupManager)
        fSetupManager->cancel();
}

void TStpListPage::exceptionMessage(STP::eMessageType mtype, TStpHandler* handler)
{
    const QString text = handler ? handler->lastMessage() : QString();
    fMessages << text;
    if (fMessage)
        fMessage->setText(fMessages.join(QLatin1Char('\n')));
    qeltDebug(QStringLiteral("!!!! ExceptionMessage(%1):%2").arg(int(mtype)).arg(text));
    if (mtype == STP::eError || mtype == STP::eFatal)
        fFailed = true;
}

void TStpListPage::connectManager()
{
    fConnections << connect(fSetupManager, &TStpManager::progressUpdate, this, &TStpListPage::progUpdate)
                 << connect(fSetupManager, &TStpManager::progressMessage, this, &TStpListPage::progMessage)
                 << connect(fSetupManager, &TStpManager::sigBackground, this, &TStpListPage::background)
                 << connect(fSetupManager, &TStpManager::stateChange, this, &TStpListPage::stateChange)
                 << connect(fSetupManager, &TStpManager::exceptionMessage, this, &TStpListPage::exceptionMessage)
                 << connect(fSetupManager, &TStpManager::enableCancel, this, &TStpListPage::enableCancel);
}

void TStpListPage::disconnectManager()
{
    for (const QMetaObject::Connection& connection : std::as_const(fConnections))
        disconnect(connection);
    fConnections.clear();
}

void TStpListPage::_startImpl()
{
    TQeltFreeDiskSpaceMonitorCollection* collection = monitors();
    if (collection)
        collection->start();
    fFailed = false;
    fUnlistedFailures.clear();
    progressMessage(QStringLiteral("starting..."));
    progUpdate(10, 100);

    int result = 0;
    if (fSetupManager) {
        connectManager();
        progressMessage(tr("Installing..."));
        result = fSetupManager->start();
        disconnectManager();
    }
    fFailed = fFailed || result == 0;
    progressEnd();

    const bool reboot = fSetupManager && fSetupManager->needReboot();
    action()->setFinish(!reboot);
    fNextCaption = reboot ? tr("Next >") : tr("Done");
    if (TQeltPluginManager* host = manager())
        host->changeButtonCaption(kNextButton, fNextCaption);
    if (fHeading)
        fHeading->setText(substituted(resultHeading(result)));
    showUnlistedFailures();
    setLastPage(!reboot);
    removeExtractedFiles();

    const QString displayStatus =
        fSetupManager ? fSetupManager->lookupString(QStringLiteral("display_status")) : QString();
    if (fFailed || displayStatus.compare(QLatin1String("always"), Qt::CaseInsensitive) == 0)
        showResult();
    else
        emit moveNext();

    if (collection) {
        collection->stop();
        collection->tick();
    }
    writeStatisticsFile();
}

// A failed run never reads as finished: the user must see that something
// was not installed, whatever the result of the last handler.
QString TStpListPage::resultHeading(int result) const
{
    if (fFailed)
        return tr("{product} Setup could not install all of the following software.");
    if (result == 2)
        return tr("{product} is up to date.");
    return tr("{product} Setup has finished installing the following software.");
}

QStringList TStpListPage::unlistedFailureLines() const
{
    QStringList lines;
    for (TStpHandler* handler : fUnlistedFailures) {
        const QString message = handler->lastMessage();
        // A message the handler sent is on the page already.
        if (message.isEmpty() || fMessages.contains(message))
            lines << tr("%1 could not be installed.").arg(handler->displayName());
        else
            lines << tr("%1 could not be installed: %2").arg(handler->displayName(), message);
    }
    return lines;
}

void TStpListPage::showUnlistedFailures()
{
    if (!fMessage || fUnlistedFailures.isEmpty())
        return;
    fMessage->setText((fMessages + unlistedFailureLines()).join(QLatin1Char('\n')));
}

void TStpListPage::showResult()
{
    if (TQeltPluginManager* host = manager())
        host->changeButtonCaption(kNextButton, fNextCaption);
    emit enableNext(true);
    emit enableBack(false);
    emit enableCancel(false);
    emit background(false);
}
