/*
 * Exercises a plug-in, one of its actions and that action's pages as a single small tree: setting
 * names, jump targets, string parameters, action lookup and page changes. Each test starts from
 * the same tree, with the action already selected in the manager but no page current. Jumps and
 * page changes are started on the plug-in or the action, and their effect is then read back from
 * the manager.
 */
#include "pluginfakes.h"

#include <QSignalSpy>

namespace {

class PluginObjectTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        fPlugin = new TQeltPlugin(fManager.get(), nullptr, "Setup");
        fInstall = new TScriptedAction(fPlugin, "Install");
        fWelcome = new TScriptedPage(fInstall, "Welcome");
        fInstall->addPage(fWelcome);
        fInstall->addPage(new TScriptedPage(fInstall, "Next"));
        fManager->selectAction(fInstall);
    }

    TQeltPlugin* fPlugin = nullptr;
    TScriptedAction* fInstall = nullptr;
    TScriptedPage* fWelcome = nullptr;
};

TEST_F(PluginObjectTest, SettingsLiveBelowQvkfw)
{
    EXPECT_EQ("/qvkfw/Setup", fPlugin->paramName());
    EXPECT_EQ("/qvkfw/Setup/Install", fInstall->paramName());
    EXPECT_EQ("/qvkfw/Setup/Install/Welcome", fWelcome->paramName());
    EXPECT_EQ(fManager.get(), fPlugin->manager());
    EXPECT_EQ(fManager.get(), fInstall->manager());
    EXPECT_EQ(fManager.get(), fWelcome->manager());
    EXPECT_EQ(fPlugin, fWelcome->plugin());
}

TEST_F(PluginObjectTest, JumpGoesThroughTheNamedAction)
{
    struct SCase {
        const char* target;
        bool answer;
        const char* page;
    };
    // The rows share one manager and run in order. The refused jumps come first because the last
    // row leaves Welcome current, after which "-" (no current page) could not be expected.
    const SCase cases[] = {
        {"Other.Welcome", false, "-"},
        {"Install", false, "-"}, // the action's jump of an empty target
        {"", false, "-"},
        {"Install.Welcome", true, "Welcome"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(c.answer, fPlugin->jump(c.target));
        const TQeltPluginPage* current = fManager->currentPage();
        EXPECT_EQ(QString(c.page), current ? current->objectName() : "-");
    }
}

TEST_F(PluginObjectTest, ParametersAreNamedStrings)
{
    EXPECT_TRUE(fPlugin->parameter("never").isNull());
    fPlugin->setParameter("k", "one");
    fPlugin->setParameter("k", "two");
    EXPECT_EQ("two", fPlugin->parameter("k"));
    // An empty value is kept apart from a missing one: "e" is not null, while "never" is.
    fPlugin->setParameter("e", "");
    EXPECT_FALSE(fPlugin->parameter("e").isNull());
}

TEST_F(PluginObjectTest, ActionsAreListedOnce)
{
    // The TScriptedAction constructor has already added the action, so this is the second add.
    fPlugin->addAction(fInstall);
    EXPECT_EQ(QList<TQeltPluginAction*>{fInstall}, fPlugin->actions());
    EXPECT_EQ(fInstall, fPlugin->findAction("Install"));
    EXPECT_EQ(nullptr, fPlugin->findAction("Other"));
}

TEST_F(PluginObjectTest, FindActionInPathTakesTheActionPart)
{
    // The lookup edits its argument: a found action's name is cut off with its dot, and a path
    // without a match stays as it was.
    QString path = "Install.Welcome.Next";
    EXPECT_EQ(fInstall, fPlugin->findActionInPath(path));
    EXPECT_EQ("Welcome.Next", path);
    QString other = "Other.Welcome";
    EXPECT_EQ(nullptr, fPlugin->findActionInPath(other));
    EXPECT_EQ("Other.Welcome", other);
    // Empty parts are skipped, so the leading and doubled dots go too.
    QString dots = "..Install..Welcome";
    EXPECT_EQ(fInstall, fPlugin->findActionInPath(dots));
    EXPECT_EQ("Welcome", dots);
}

TEST_F(PluginObjectTest, PageChangesReachTheManager)
{
    bool asked = false;
    QObject::connect(fManager.get(), &TQeltPluginManager::changing, fManager.get(),
                     [&](TQeltPluginPage*, TQeltPluginPage*&, bool, bool& cancel) {
                         asked = true;
                         cancel = true;
                     },
                     Qt::DirectConnection);
    // The veto travels back through the cancel reference, so the handler has to run before the
    // emit returns; hence the direct connection.
    TQeltPluginPage* to = fWelcome;
    EXPECT_FALSE(fInstall->pageChanging(nullptr, to, true));
    EXPECT_TRUE(asked);
    QSignalSpy changed(fManager.get(), &TQeltPluginManager::changed);
    // The vetoing handler is still connected, yet setting the page directly succeeds and reports
    // one change.
    EXPECT_TRUE(fInstall->setPage(fWelcome));
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(fWelcome, fManager->currentPage());
}

} // namespace
