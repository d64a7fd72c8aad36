/*
 * Drives the manager as the hub between plug-ins, actions and pages: registering plug-ins,
 * selecting actions, walking pages while keeping a history, and relaying progress and button calls
 * as signals. The usual path is to create a plug-in on the manager, an action on the plug-in and
 * pages on the action, then select the action and call nextPage(). Results are read from the
 * manager, from counters in the fakes, from signal spies, from the log and, for stored settings,
 * from the registry. Table tests call resetManager() for each case so that plug-ins of one case do
 * not reach the next.
 */
#include "pluginfakes.h"

#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltregkey.h"
#include "qeltsettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reads the registry directly instead of asking the manager, which shows that a setting was really
// stored. A missing key and a missing value both give a null string.
QString globalSetting(const QString& name)
{
    TRegKey key(HKEY_CURRENT_USER, QStringLiteral("Software\\Korvale\\zkfw\\global"), KEY_READ);
    QString text;
    if (key.open() != ERROR_SUCCESS || key.readString(name, text, 16384) != ERROR_SUCCESS)
        return QString();
    return text;
}

class PluginManagerTest : public PluginTest {};

TEST_F(PluginManagerTest, ConstructionOpensTheLogAndStoresTheLanguage)
{
    // Called for its log line: with no action selected the manager writes NO ACTION, and finding
    // that in the file shows that the log is open.
    fManager->sideBarImageName();
    EXPECT_TRUE(loggedMessages().contains("manager sideBarImageName NO ACTION")) << "the log named by \"log\" is open";
    EXPECT_EQ(qeltLocale(), globalSetting("LanguageCode"));
    EXPECT_EQ(qeltLocale(), qeltLookupString("LanguageCode"));
    EXPECT_EQ("/Manager", fManager->paramName());
    EXPECT_EQ(fManager.get(), fManager->manager());
    EXPECT_EQ(0, fManager->mode());
    // setMode() answers the mode that was in force before, here 0.
    EXPECT_EQ(0, fManager->setMode(3));
    EXPECT_EQ(3, fManager->mode());
}

TEST_F(PluginManagerTest, ConstructionGivesAdministrativeTasksTheTopCategoryPlace)
{
    TQeltPluginAction::setCategoryPriority("Administrative Tasks", 7);
    // Category records are shared between managers, so building a second one overwrites the 7 just
    // set.
    TQeltPluginManager later(nullptr, "Later", 0);
    EXPECT_EQ(0, TQeltPluginAction::categoryPriority("Administrative Tasks"));
}

TEST_F(PluginManagerTest, HideDefaultsPersistInTheSettingUseDefaults)
{
    // The child process runs this same test body, so this branch has to come first and return.
    // Otherwise the child would change the setting itself and start a child of its own.
    if (qelttest::isChildRun()) {
        TQeltPluginManager later(nullptr, "Later", 0);
        EXPECT_TRUE(later.hideDefaults());
        return;
    }
    EXPECT_FALSE(fManager->hideDefaults());
    QSignalSpy changes(fManager.get(), &TQeltPluginManager::hideDefaultChange);
    fManager->setHideDefaults(true);
    EXPECT_TRUE(fManager->hideDefaults());
    EXPECT_EQ("1", globalSetting("UseDefaults"));
    ASSERT_EQ(1, changes.count());
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    // Has to follow setHideDefaults(), since the child checks the value stored by this run.
    EXPECT_EQ(0, qelttest::runCurrentTestInChild()) << "a manager of a later run starts with the flag";
}

TEST_F(PluginManagerTest, ASecondPluginOfTheSameNameIsRefused)
{
    auto* first = new TQeltPlugin(fManager.get(), nullptr, "A");
    // A plug-in registers itself while it is constructed. The second "A" is refused there but
    // exists as an object, so the count stays at 1.
    auto* second = new TQeltPlugin(fManager.get(), nullptr, "A");
    EXPECT_EQ(1, fManager->pluginCount());
    EXPECT_EQ(first, fManager->findPlugin("A"));
    EXPECT_FALSE(fManager->registerPlugin(first)) << "the same plug-in twice";
    EXPECT_FALSE(second->registerPlugin());
    EXPECT_FALSE(second->unregisterPlugin());
    // Deleting the refused plug-in must not take the entry of the registered one that shares its
    // name.
    delete second;
    EXPECT_EQ(first, fManager->findPlugin("A"));
    EXPECT_EQ(QList<TQeltPlugin*>{first}, fManager->plugins());
}

TEST_F(PluginManagerTest, UpdatePrioritiesReportsProgressAsActionsAreCounted)
{
    struct SCase {
        const char* name;
        std::vector<int> actionCounts;
        std::vector<std::pair<int, int>> progress;
    };
    // The total starts as the number of plug-ins, and each plug-in's single place is replaced by
    // its action count when its turn comes. For {3, 1} it goes from 2 to 2 - 1 + 3 = 4, then stays
    // at 4 - 1 + 1 = 4. For {0, 1} it drops to 2 - 1 + 0 = 1, and the plug-in without actions
    // causes no report of its own.
    const SCase cases[] = {
        {"three and one", {3, 1}, {{0, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
        {"a plug-in without actions lowers the total", {0, 1}, {{0, 2}, {1, 1}}},
        {"no plug-ins", {}, {{0, 0}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetManager();
        std::vector<TScriptedAction*> actions;
        int plugin = 0;
        for (int count : c.actionCounts) {
            // The running number keeps the names distinct; a repeated name would be refused.
            auto* p = new TQeltPlugin(fManager.get(), nullptr, QByteArray::number(plugin++).constData());
            for (int i = 0; i < count; ++i)
                actions.push_back(new TScriptedAction(p, QString::number(i), 100 + i));
        }
        std::vector<std::pair<int, int>> seen;
        QStringList captions;
        QObject::connect(fManager.get(), &TQeltPluginManager::progress, fManager.get(),
                         [&](int pos, int max, QString caption) {
                             seen.emplace_back(pos, max);
                             captions << caption;
                         });
        fManager->updatePriorities();
        EXPECT_EQ(c.progress, seen);
        EXPECT_EQ(QStringList(captions.size(), "Finding tasks..."), captions);
        // The scripted priorities, from 100 upwards, reach priority() through updatePriority(), so
        // a match shows that the action was updated.
        for (const TScriptedAction* action : actions)
            EXPECT_EQ(action->nextPriority, action->priority());
    }
}

TEST_F(PluginManagerTest, SelectActionRelaxesTheCurrentOneFirst)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* first = new TScriptedAction(plugin, "First");
    auto* second = new TScriptedAction(plugin, "Second");
    EXPECT_TRUE(fManager->selectAction(first));
    EXPECT_EQ(1, first->initialized);

    first->refusesRelax = true;
    // A refusal stops the switch before the new action is touched: the first stays current and the
    // second is not initialized.
    EXPECT_FALSE(fManager->selectAction(second));
    EXPECT_EQ(first, fManager->currentAction());
    EXPECT_EQ(0, second->initialized);

    first->refusesRelax = false;
    // Selecting the current action again is not skipped; it is initialized a second time.
    EXPECT_TRUE(fManager->selectAction(first)) << "the current action again";
    EXPECT_EQ(2, first->initialized);
    // Null is a valid choice that clears the action and page, and the queries below must cope with
    // having neither.
    EXPECT_TRUE(fManager->selectAction(nullptr));
    EXPECT_EQ(nullptr, fManager->currentAction());
    EXPECT_EQ(nullptr, fManager->currentPage());
    EXPECT_FALSE(fManager->isLastPage());
    EXPECT_TRUE(fManager->sideBarImageName().isNull());
}

TEST_F(PluginManagerTest, NoticeTextJoinsTheNoticesThatAreNotEmpty)
{
    struct SCase {
        QStringList notices;
        QString expected;
    };
    const SCase cases[] = {
        {{"A", "", "B"}, "A B"},
        {{}, QString()},
        {{"", ""}, QString()},
        {{"only"}, "only"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.notices.join(",").toStdString());
        resetManager();
        int n = 0;
        for (const QString& notice : c.notices)
            new TNoticePlugin(fManager.get(), QByteArray::number(n++).constData(), notice);
        const QString notice = fManager->noticeText();
        EXPECT_EQ(c.expected, notice);
        // QString compares null and empty as equal, so the null case needs a check of its own.
        EXPECT_EQ(c.expected.isNull(), notice.isNull());
    }
}

TEST_F(PluginManagerTest, RemoveFromHistoryTakesTheOlderEntry)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    // A and B name each other, so nextPage() goes round in a circle. Four steps show A, B, A, B,
    // and the history takes the page left at each step: null, A, B, A.
    auto* a = new TScriptedPage(action, "A", "B");
    auto* b = new TScriptedPage(action, "B", "A");
    action->addPage(a);
    action->addPage(b);
    fManager->selectAction(action);
    for (int i = 0; i < 4; ++i)
        fManager->nextPage();
    ASSERT_EQ((QList<TQeltPluginPage*>{nullptr, a, b, a}), fManager->history());
    // The entry nearest the start goes: the A at index 1 is removed and the one at the end stays.
    EXPECT_TRUE(fManager->removeFromHistory(a));
    EXPECT_EQ((QList<TQeltPluginPage*>{nullptr, b, a}), fManager->history());
    // Null stands for the start before any page and can be removed like a page.
    EXPECT_TRUE(fManager->removeFromHistory(nullptr));
    EXPECT_TRUE(fManager->removeFromHistory(a));
    // Both entries for A are gone by now, so the answer is false and the list is unchanged.
    EXPECT_FALSE(fManager->removeFromHistory(a));
    EXPECT_EQ((QList<TQeltPluginPage*>{b}), fManager->history());
}

TEST_F(PluginManagerTest, ResetRelaxesTheTaskAndForgetsTheHistory)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    auto* a = new TScriptedPage(action, "A", "B");
    action->addPage(a);
    action->addPage(new TScriptedPage(action, "B"));
    fManager->selectAction(action);
    fManager->nextPage();
    fManager->nextPage();
    // Unlike selecting null, a reset keeps the action selected; what goes is the current page, the
    // history and the action's satisfied requests.
    fManager->reset();
    EXPECT_EQ(action, fManager->currentAction());
    EXPECT_EQ(nullptr, fManager->currentPage());
    EXPECT_TRUE(fManager->history().isEmpty());
    EXPECT_EQ(1, a->relaxed);
    EXPECT_TRUE(action->satisfiedRequests().isEmpty()) << "Back in the next run must not bring them back";
}

TEST_F(PluginManagerTest, ProgressSlotsRunLaterAndOnce)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    auto* page = new TScriptedPage(action, "A");
    QSignalSpy begins(fManager.get(), &TQeltPluginManager::progBegin);
    QSignalSpy ends(fManager.get(), &TQeltPluginManager::progEnd);

    // The leading 1 is what Qt's SLOT() macro puts before a signature, written out here because
    // the slot is passed as plain text.
    page->progressBegin("1hit()");
    EXPECT_EQ(1, begins.count());
    EXPECT_EQ(0, page->hits) << "not at once";
    // The signal has already been sent, but the slot needs a turn of the event loop, which
    // qWaitFor() provides.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->hits == 1; }));

    // The signature is written with void here and must still reach hit().
    fManager->progressEnd(page, "1hit(void)");
    EXPECT_EQ(1, ends.count());
    EXPECT_EQ(1, page->hits);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->hits == 2; }));

    // A call that lacks a target or slot still sends its signal but queues nothing. That makes 1 +
    // 2 = 3 begins and 1 + 1 = 2 ends, with hits staying at 2.
    fManager->progressBegin(page, nullptr);
    fManager->progressBegin(nullptr, "1hit()");
    page->progressEnd();
    EXPECT_EQ(3, begins.count());
    EXPECT_EQ(2, ends.count());
    QTest::qWait(20);
    EXPECT_EQ(2, page->hits) << "each call once, and none without target and slot";
}

TEST_F(PluginManagerTest, AProgressTargetDeletedBeforeItsTurnGetsNoCall)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    auto* page = new TScriptedPage(action, "A");
    page->progressBegin("1hit()");
    // The page goes while its call is still waiting, so the call has to be dropped with it.
    // Running the event loop to the end of the wait is the whole check.
    delete page;
    QTest::qWait(20);
    SUCCEED() << "no call reached the deleted page";
}

TEST_F(PluginManagerTest, RelaysReachTheirSignals)
{
    // The spies listen on the manager while most calls are made on the page or the action, which
    // shows that those pass them on.
    QSignalSpy messages(fManager.get(), &TQeltPluginManager::progMessage);
    QSignalSpy ranges(fManager.get(), &TQeltPluginManager::progRange);
    QSignalSpy updates(fManager.get(), &TQeltPluginManager::progUpdate);
    QSignalSpy nexts(fManager.get(), &TQeltPluginManager::nextEnableChange);
    QSignalSpy backs(fManager.get(), &TQeltPluginManager::backEnableChange);
    QSignalSpy shutdowns(fManager.get(), &TQeltPluginManager::shutdown);
    QSignalSpy captions(fManager.get(), &TQeltPluginManager::buttonCaption);
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    auto* page = new TScriptedPage(action, "A");
    page->progressMessage("m");
    page->progressRange(1, 9);
    page->progressUpdate(4);
    action->enableNext(true);
    action->enableBack(false);
    fManager->changeButtonCaption(2, "Finish");
    page->cancel();
    // value() gives a default entry when the list is too short, so a missing signal does not lead
    // to reading past its end.
    EXPECT_EQ("m", messages.value(0).value(0).toString());
    EXPECT_EQ((QList<QVariant>{1, 9}), ranges.value(0));
    EXPECT_EQ(4, updates.value(0).value(0).toInt());
    EXPECT_TRUE(nexts.value(0).value(0).toBool());
    EXPECT_FALSE(backs.value(0).value(0).toBool());
    EXPECT_EQ((QList<QVariant>{2, "Finish"}), captions.value(0));
    EXPECT_EQ(1, shutdowns.count()) << "a base page's cancel ends the wizard";
}

TEST_F(PluginManagerTest, CancelGoesToTheCurrentPageOnly)
{
    QSignalSpy shutdowns(fManager.get(), &TQeltPluginManager::shutdown);
    // Tried first with no action and then with an action that has no current page; neither may end
    // the wizard.
    fManager->cancel();
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    action->addPage(new TScriptedPage(action, "A"));
    fManager->selectAction(action);
    fManager->cancel();
    EXPECT_EQ(0, shutdowns.count()) << "no page is current";
    fManager->nextPage();
    fManager->cancel();
    EXPECT_EQ(1, shutdowns.count());
}

TEST_F(PluginManagerTest, AShownPageOfAnotherActionMakesItCurrent)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* first = new TScriptedAction(plugin, "First");
    auto* second = new TScriptedAction(plugin, "Second");
    auto* page = new TScriptedPage(second, "S");
    second->addPage(page);
    fManager->selectAction(first);
    QSignalSpy changed(fManager.get(), &TQeltPluginManager::changed);
    // The page belongs to the second action while the first is selected, so the manager has to
    // take the action from the page.
    fManager->pageChanged(page);
    EXPECT_EQ(second, fManager->currentAction());
    EXPECT_EQ(1, changed.count());
}

TEST_F(PluginManagerTest, ATranslationModuleIsTriedOnce)
{
    fManager->loadTranslation("kfw_nosuch");
    // The failed load is remembered, so the second request adds no line to the log.
    fManager->loadTranslation("kfw_nosuch");
    EXPECT_EQ(1, loggedMessages().filter("Could not load translation:kfw_nosuch").size())
        << loggedMessages().join("\n").toStdString();
}

TEST_F(PluginManagerTest, ItsSideBarPictureIsTheCurrentActions)
{
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "P");
    auto* action = new TScriptedAction(plugin, "Act");
    fManager->selectAction(action);
    EXPECT_TRUE(fManager->sideBarImageName().isEmpty());
    // The picture name is empty with or without an action here, so the log line is what tells that
    // the action was asked.
    EXPECT_TRUE(loggedMessages().contains("manager sideBarImageName ACTION"));
    fManager->selectAction(nullptr);
    fManager->sideBarImageName();
    EXPECT_TRUE(loggedMessages().contains("manager sideBarImageName NO ACTION"));
}

} // namespace
