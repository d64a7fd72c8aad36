#include "qeltpluginwidget.h"

#include "qeltframe.h"
#include "qelthomepage.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"

#include <QDebug>
#include <QTimer>

TQeltPluginWidget::TQeltPluginWidget(QWidget* parent, const char* name, TQeltPluginManager* manager)
    : QStackedWidget(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    init(manager);
}

TQeltPluginWidget::TQeltPluginWidget(QWidget* parent, const char* name, Qt::WindowFlags f,
                                     TQeltPluginManager* manager)
    : QStackedWidget(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setWindowFlags(f);
    init(manager);
}

TQeltPluginWidget::~TQeltPluginWidget()
{
    setManager(nullptr, true);
    delete fHomePage;
}

void TQeltPluginWidget::init(TQeltPluginManager* manager)
{
    fHomePage = new TQeltHomePage(this);
    fHomeFrame = new TQeltFrame(this, fHomePage);
    fHomePage->build(fHomeFrame);
    addWidget(fHomeFrame);
    fFrames.insert(fHomePage->pageId(), fHomeFrame);
    connectPage(fHomePage);
    if (manager) {
        setManager(manager, true);
        return;
    }
    setManager(new TQeltPluginManager(nullptr, nullptr, 0), true);
    fOwnsManager = true;
}

TQeltPluginManager* TQeltPluginWidget::manager() const
{
    return fManager;
}

int TQeltPluginWidget::taskCount() const
{
    return fHomePage->taskCount();
}

TQeltPluginPage* TQeltPluginWidget::visiblePage() const
{
    const auto* frame = qobject_cast<TQeltFrame*>(currentWidget());
    return frame ? frame->page() : nullptr;
}

void TQeltPluginWidget::setManager(TQeltPluginManager* manager)
{
    setManager(manager, true);
}

// Rows and frames point at the old manager's actions and pages, and the page
// on screen is connected: all of that goes before the old manager can.
void TQeltPluginWidget::setManager(TQeltPluginManager* manager, bool find)
{
    if (manager == fManager)
        return;
    fHomePage->clearTasks();
    if (TQeltPluginPage* page = visiblePage(); page && page != fHomePage) {
        disconnectPage(page);
        connectPage(fHomePage);
    }
    clearStack();
    connectManager(false);
    if (fOwnsManager)
        delete fManager.data();
    fOwnsManager = false;
    fNextForcedOn = false;
    fManager = manager;
    if (!manager)
        return;
    connectManager(true);
    if (find)
        manager->loadPlugins();
}

void TQeltPluginWidget::connectManager(bool connect)
{
    TQeltPluginManager* m = fManager;
    if (!m)
        return;
    if (!connect) {
        m->disconnect(this);
        disconnect(fHomePage, &TQeltHomePage::taskChanged, m, &TQeltPluginManager::selectAction);
        return;
    }
    // changing() hands its page and refusal back by reference.
    QObject::connect(m, &TQeltPluginManager::changing, this, &TQeltPluginWidget::pageChanging, Qt::DirectConnection);
    QObject::connect(m, &TQeltPluginManager::changed, this, &TQeltPluginWidget::pageChanged);
    QObject::connect(fHomePage, &TQeltHomePage::taskChanged, m, &TQeltPluginManager::selectAction);
    QObject::connect(m, &TQeltPluginManager::progBegin, this, &TQeltPluginWidget::progBegin);
    QObject::connect(m, &TQeltPluginManager::progEnd, this, &TQeltPluginWidget::progEnd);
    QObject::connect(m, &TQeltPluginManager::progRange, this, &TQeltPluginWidget::progRange);
    QObject::connect(m, &TQeltPluginManager::progMessage, this, &TQeltPluginWidget::progMessage);
    QObject::connect(m, &TQeltPluginManager::progUpdate, this, &TQeltPluginWidget::progUpdate);
    QObject::connect(m, &TQeltPluginManager::nextEnableChange, this, &TQeltPluginWidget::enableNext);
    QObject::connect(m, &TQeltPluginManager::backEnableChange, this, &TQeltPluginWidget::enableBack);
    QObject::connect(m, &TQeltPluginManager::moveNext, this, &TQeltPluginWidget::next);
    QObject::connect(m, &TQeltPluginManager::moveBack, this, &TQeltPluginWidget::back);
    QObject::connect(m, &TQeltPluginManager::shutdown, this, &TQeltPluginWidget::shutdown);
    QObject::connect(m, &TQeltPluginManager::buttonCaption, this, &TQeltPluginWidget::buttonCaption);
}

// Unique, so that a page connected twice does not relay its requests twice.
void TQeltPluginWidget::connectPage(TQeltPluginPage* page)
{
    if (!page) {
        warnNullPage("page", __LINE__);
        return;
    }
    const auto unique = Qt::UniqueConnection;
    connect(page, &TQeltPluginPage::enableNext, this, &TQeltPluginWidget::enableNext, unique);
    connect(page, &TQeltPluginPage::enableBack, this, &TQeltPluginWidget::enableBack, unique);
    connect(page, &TQeltPluginPage::enableCancel, this, &TQeltPluginWidget::enableCancel, unique);
    connect(page, &TQeltPluginPage::background, this, &TQeltPluginWidget::background, unique);
    connect(page, &TQeltPluginPage::moveNext, this, &TQeltPluginWidget::next, unique);
    connect(page, &TQeltPluginPage::moveBack, this, &TQeltPluginWidget::back, unique);
}

void TQeltPluginWidget::disconnectPage(TQeltPluginPage* page)
{
    if (!page) {
        warnNullPage("page", __LINE__);
        return;
    }
    page->disconnect(this);
}

// A warning, never an abort: a missing page is a fault of a plug-in, which
// must not end the installer.
void TQeltPluginWidget::warnNullPage(const char* name, int line)
{
    qWarning().noquote() << QStringLiteral("ASSERT: \"%1\" in file %2, line %3")
                                .arg(QString::fromLatin1(name), QStringLiteral(__FILE__), QString::number(line));
}

void TQeltPluginWidget::cancel()
{
    if (fManager)
        fManager->cancel();
}

void TQeltPluginWidget::next()
{
    if (fManager && fManager->isLastPage())
        finishTask();
    else
        goNext();
}

void TQeltPluginWidget::back()
{
    TQeltPluginPage* left = visiblePage();
    const quint64 shownBefore = fShows;
    leavePage(false);
    if (fManager)
        fManager->previousPage();
    keepPageIfNothingShown(left, shownBefore);
}

void TQeltPluginWidget::closing()
{
}

void TQeltPluginWidget::changeTask(TQeltPluginAction* pAct)
{
    if (fManager)
        fManager->selectAction(pAct);
    emit enableNext(pAct != nullptr);
    fHomePage->setTask(pAct);
    displayTaskInfo(pAct);
}

bool TQeltPluginWidget::showPage(TQeltPluginPage* pPage, bool bNoRaise)
{
    if (!pPage)
        pPage = fHomePage;
    TQeltFrame* frame = frameFor(pPage);
    ++fShows;
    connectPage(pPage);
    pPage->showing();
    emit titleChange(pPage->title());
    emit imageChange(pPage->sideBarImageName());
    if (!bNoRaise && frame) {
        setCurrentWidget(frame);
        frame->setFocus();
    }
    return pPage->shown();
}

void TQeltPluginWidget::refreshButtons()
{
    emit enableBack(fManager && fManager->currentPage());
    if (!(fManager && fManager->isLastPage())) {
        fNextForcedOn = false;
        return;
    }
    if (!fNextForcedOn) {
        emit enableNext(true);
        fNextForcedOn = true;
    }
}

void TQeltPluginWidget::findTasks()
{
    fHomePage->findTasks();
    if (fReRaiseHome) {
        setCurrentWidget(fHomeFrame);
        fReRaiseHome = false;
    }
}

void TQeltPluginWidget::pageChanging(TQeltPluginPage*, TQeltPluginPage*&, bool, bool& cancel)
{
    cancel = false;
}

void TQeltPluginWidget::pageChanged(TQeltPluginPage* page)
{
    refreshButtons();
    showPage(page, false);
}

void TQeltPluginWidget::showHomePage()
{
    leavePage(false);
    showPage(fHomePage, false);
}

// Frames are deleted later: the call may come from a control on one of them.
void TQeltPluginWidget::clearStack()
{
    setCurrentWidget(fHomeFrame);
    for (auto it = fFrames.begin(); it != fFrames.end();) {
        TQeltFrame* frame = it.value();
        if (frame == fHomeFrame) {
            ++it;
            continue;
        }
        if (frame) {
            removeWidget(frame);
            frame->setPage(nullptr);
            frame->deleteLater();
        }
        it = fFrames.erase(it);
    }
}

void TQeltPluginWidget::displayTaskInfo(TQeltPluginAction* pAct)
{
    if (!pAct || pAct->title().isEmpty()) {
        emit titleChange(tr("Welcome to the Tabeko Wizard"));
        emit imageChange(QString());
        return;
    }
    emit titleChange(pAct->title());
    emit imageChange(pAct->sideBarImageName());
}

void TQeltPluginWidget::leavePage(bool commit)
{
    TQeltPluginPage* page = visiblePage();
    if (!page)
        return;
    page->hiding();
    disconnectPage(page);
    if (commit)
        page->commit();
}

bool TQeltPluginWidget::goNext()
{
    TQeltPluginPage* left = visiblePage();
    const quint64 shownBefore = fShows;
    leavePage(true);
    const bool moved = fManager ? fManager->nextPage(nullptr) : true;
    keepPageIfNothingShown(left, shownBefore);
    return moved;
}

void TQeltPluginWidget::keepPageIfNothingShown(TQeltPluginPage* left, quint64 shownBefore)
{
    if (left && fShows == shownBefore && visiblePage() == left)
        connectPage(left);
}

void TQeltPluginWidget::finishTask()
{
    QPointer<TQeltPluginAction> action = fManager->currentAction();
    leavePage(true);
    const bool finished = action && action->finish();
    fManager->reset();
    if (finished) {
        scheduleShutdown();
        return;
    }
    showPage(fHomePage, false);
    fReRaiseHome = true;
    refreshButtons();
}

// After the current event has been handled, and once however often the
// last page is committed meanwhile.
void TQeltPluginWidget::scheduleShutdown()
{
    if (fShutdownPending)
        return;
    fShutdownPending = true;
    QTimer::singleShot(0, this, [this] {
        fShutdownPending = false;
        emit shutdown();
    });
}

TQeltFrame* TQeltPluginWidget::frameFor(TQeltPluginPage* page)
{
    if (!page) {
        warnNullPage("pPage", __LINE__);
        return nullptr;
    }
    const int id = page->pageId();
    TQeltFrame* frame = fFrames.value(id);
    if (frame && frame->page() == page)
        return frame;
    frame = new TQeltFrame(this, page);
    // Without a current action there is none to build through. The frame is
    // stacked whether or not the page could fill it, so that the page is
    // found by its id and never built twice.
    TQeltPluginAction* action = fManager ? fManager->currentAction() : nullptr;
    if (action)
        action->buildPage(frame);
    else
        static_cast<void>(page->build(frame));
    addWidget(frame);
    fFrames.insert(id, frame);
    return frame;
}
