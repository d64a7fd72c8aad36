// The plug-in widget offscreen: what it tells its host, which frame is on
// screen, and what survives a change of manager.
#include "fixturelibraries.h"
#include "widgetfakes.h"

#include "qeltframe.h"
#include "qeltglobals.h"
#include "qelthomepage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

namespace {

class PluginWidgetTest : public WidgetTest {
protected:
    // Makes the task current, as selecting it on the home page does, and forgets what the host heard.
    void start(TQeltPluginAction* action)
    {
        fWidget->changeTask(action);
        fHost->entries.clear();
    }

    TQeltPluginPage* home() const { return fWidget->homePage(); }
};

// A task that has a title and a picture of its own.
class TTitledAction : public TScriptedAction {
public:
    TTitledAction(TQeltPlugin* plugin, const QString& title, const QString& image)
        : TScriptedAction(plugin, "Titled")
    {
        fTitle = title;
        fSideBarImage = image;
    }
};

QStringList capturedWarnings;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

TEST_F(PluginWidgetTest, NextRefreshesTheButtonsAndThenShowsThePage)
{
    start(addTask("Install", {"A:B", "B"}));
    fWidget->next();
    EXPECT_EQ((QStringList{"enableBack(1)", "titleChange(A)", "imageChange(null)"}), fHost->entries);
    EXPECT_EQ(page("A"), fWidget->visiblePage());
    EXPECT_EQ(1, page("A")->shows);
    EXPECT_EQ(QList<TQeltPluginPage*>{nullptr}, fManager->history()) << "the home page is the way back";
}

TEST_F(PluginWidgetTest, NextIsForcedOnOnceForConsecutiveLastPages)
{
    start(addTask("Install", {"L1$", "L2$"}));
    fWidget->next();
    fManager->nextPage(page("L2"));
    EXPECT_EQ(page("L2"), fWidget->visiblePage());
    EXPECT_EQ(QStringList{"enableNext(1)"}, fHost->only("enableNext"));
}

TEST_F(PluginWidgetTest, ATaskThatEndsTheProgramShutsDownOnceTheEventIsHandled)
{
    TScriptedAction* task = addTask("Install", {"L$"});
    task->setFinish(true);
    start(task);
    fWidget->next();
    fWidget->next();
    EXPECT_TRUE(fHost->only("shutdown").isEmpty()) << "not while the click is handled";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fHost->only("shutdown").isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList{"shutdown"}, fHost->only("shutdown"));
    EXPECT_TRUE(fManager->history().isEmpty());
    EXPECT_EQ(nullptr, fManager->currentPage()) << "the task is relaxed";
}

TEST_F(PluginWidgetTest, ATaskThatDoesNotEndTheProgramReturnsToTheHomePage)
{
    start(addTask("Install", {"L$"}));
    fWidget->next();
    fWidget->next();
    EXPECT_EQ(home(), fWidget->visiblePage());
    EXPECT_TRUE(fHost->only("shutdown").isEmpty());
    waitForTaskSearch();
    EXPECT_EQ(1, fWidget->taskCount()) << "the task list is built again";
    QCoreApplication::processEvents();
    EXPECT_TRUE(fHost->only("shutdown").isEmpty());
}

TEST_F(PluginWidgetTest, BackFromTheFirstPageShowsTheHomePageAndSearchesAgain)
{
    start(addTask("Install", {"A"}));
    fWidget->next();
    fHost->entries.clear();
    fWidget->back();
    EXPECT_EQ(home(), fWidget->visiblePage());
    EXPECT_EQ(QStringList{"enableBack(0)"}, fHost->only("enableBack"));
    waitForTaskSearch();
    EXPECT_EQ(1, fWidget->taskCount());
}

TEST_F(PluginWidgetTest, APageThatStaysOnScreenStaysConnected)
{
    struct SCase {
        const char* name;
        bool refuse;
    };
    for (const SCase c : {SCase{"no next page", false}, SCase{"a refused change", true}}) {
        SCOPED_TRACE(c.name);
        rebuild();
        bool refusing = false;
        QObject::connect(fManager.get(), &TQeltPluginManager::changing, fManager.get(),
                         [&](TQeltPluginPage*, TQeltPluginPage*&, bool, bool& cancel) { cancel = refusing; },
                         Qt::DirectConnection);
        start(addTask("Install", {c.refuse ? "A:B" : "A", "B"}));
        fWidget->next();
        refusing = c.refuse;
        fHost->entries.clear();
        fWidget->next();
        EXPECT_EQ(page("A"), fWidget->visiblePage());
        EXPECT_EQ(1, page("A")->shows) << "the page is not shown again";
        emit page("A")->background(false);
        emit page("A")->enableNext(true);
        EXPECT_EQ((QStringList{"background(0)", "enableNext(1)"}), fHost->entries);
    }
}

TEST_F(PluginWidgetTest, SwitchingManagersDropsTheRowsAndFramesOfTheOldOne)
{
    start(addTask("Install", {"A:B", "B"}));
    fWidget->homePage()->findCategoryItem("Somewhere");
    fWidget->next();
    fWidget->next();
    ASSERT_EQ(3, fWidget->count());
    TQeltPluginPage* shown = page("B");

    auto other = std::make_unique<TQeltPluginManager>(nullptr, "Other", 0);
    fWidget->setManager(other.get(), false);
    EXPECT_EQ(0, fWidget->taskCount());
    EXPECT_EQ(1, fWidget->count());
    EXPECT_EQ(home(), fWidget->visiblePage());
    fHost->entries.clear();
    emit shown->enableNext(false);
    EXPECT_TRUE(fHost->entries.isEmpty()) << "the old page is no longer connected";
    emit fWidget->homePage()->enableNext(true);
    EXPECT_EQ(QStringList{"enableNext(1)"}, fHost->entries) << "the page on screen is";

    fManager.reset();
    QCoreApplication::processEvents();
    fWidget->showHomePage();
    fWidget.reset();
    EXPECT_EQ("Other", other->objectName()) << "a manager the widget was given lives on";
}

TEST_F(PluginWidgetTest, TheWidgetsOwnManagerGoesWithTheDiscoveredPlugins)
{
    qeltSetString("PluginPaths", path("plugins"), false);
    installFixture("good", path("plugins/kfw_good.so"));
    TQeltPluginWidget widget(nullptr, "Own");
    QPointer<TQeltPluginManager> own = widget.manager();
    QPointer<TQeltPlugin> good = own->findPlugin("Good");
    ASSERT_FALSE(good.isNull()) << "discovery ran in the constructor";
    widget.setManager(fManager.get(), false);
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(good.isNull());
    EXPECT_EQ(nullptr, fManager->findPlugin("Good"));
    EXPECT_EQ(fManager.get(), widget.manager());
}

TEST_F(PluginWidgetTest, BindingTheBoundManagerAgainDoesNothing)
{
    const auto discoveries = [this] { return loggedMessages().filter(QRegularExpression("^PluginPaths:")).size(); };
    const qsizetype before = discoveries();
    fWidget->setManager(fManager.get(), true);
    EXPECT_EQ(before, discoveries()) << "no discovery";
    EXPECT_EQ(fManager.get(), fWidget->manager());
}

TEST_F(PluginWidgetTest, WithoutACurrentActionThePageBuildsItsFrame)
{
    addTask("Install", {"A"});
    fWidget->showPage(page("A"), false);
    TQeltFrame* first = page("A")->frame();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(page("A"), first->page());
    EXPECT_EQ(page("A"), fWidget->visiblePage());

    fWidget->clearStack();
    EXPECT_EQ(home(), fWidget->visiblePage());
    EXPECT_EQ(1, fWidget->count());
    fWidget->showPage(page("A"), false);
    EXPECT_NE(first, page("A")->frame()) << "a new frame after the stack was cleared";
    EXPECT_EQ(2, fWidget->count());
}

TEST_F(PluginWidgetTest, ANullPageIsWarnedAboutAndIgnored)
{
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    EXPECT_EQ(nullptr, fWidget->frameFor(nullptr));
    qInstallMessageHandler(previous);
    ASSERT_EQ(1, capturedWarnings.size());
    EXPECT_TRUE(capturedWarnings.first().startsWith("ASSERT: \"pPage\" in file ")) << capturedWarnings.first().toStdString();
}

TEST_F(PluginWidgetTest, TaskInformationFallsBackToTheWelcome)
{
    auto* untitled = new TTitledAction(fSetup, QString(), "ignored");
    auto* titled = new TTitledAction(fSetup, "Install things", "install.png");
    fWidget->displayTaskInfo(nullptr);
    fWidget->displayTaskInfo(untitled);
    fWidget->displayTaskInfo(titled);
    EXPECT_EQ((QStringList{"titleChange(Welcome to the Tabeko Wizard)", "imageChange(null)",
                           "titleChange(Welcome to the Tabeko Wizard)", "imageChange(null)",
                           "titleChange(Install things)", "imageChange(install.png)"}),
              fHost->entries);
}

TEST_F(PluginWidgetTest, CancelOnTheHomePageDoesNothing)
{
    start(addTask("Install", {"A"}));
    fWidget->cancel();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fHost->only("shutdown").isEmpty());
    EXPECT_EQ(home(), fWidget->visiblePage());
}

} // namespace
