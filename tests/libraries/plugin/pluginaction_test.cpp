/*
 * Follows one action through its page handling: which page comes next, how names map to pages, how
 * page requests are pushed, dropped and forgotten, and where the side bar picture comes from. The
 * page tests add pages to the fixture's action, and those about moving on select it in the manager
 * before they ask for a page. The last tests cover categories, whose records are static and shared
 * between actions, so they outlive a single action but not the last one.
 */
#include "pluginfakes.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

class PluginActionTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        fPlugin = new TQeltPlugin(fManager.get(), nullptr, "Setup");
        fAction = new TScriptedAction(fPlugin, "Install");
    }

    // Without a next argument the page is built with a null list of next pages. The helper both
    // creates and adds the page, which the constructor of TScriptedPage leaves to its caller.
    TScriptedPage* addPage(const QString& name, const QString& next = QString(), int index = -1)
    {
        auto* page = new TScriptedPage(fAction, name, next);
        fAction->addPage(page, index);
        return page;
    }

    TQeltPlugin* fPlugin = nullptr;
    TScriptedAction* fAction = nullptr;
};

// Translates category paths as a catalogue would.
class TCategoryTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Only the whole path in this one context is known. A null string tells Qt that there is
        // no translation, so other texts keep their source wording.
        if (QByteArray(context) == "CategoryPaths" && QByteArray(source) == "Tools/Network")
            return QStringLiteral("Werkzeuge/Netz");
        return QString();
    }
    // Qt takes a translator with no loaded catalogue for empty; this one answers from code, so it
    // has to say otherwise.
    bool isEmpty() const override { return false; }
};

TEST_F(PluginActionTest, AnActionWithoutPagesFindsNone)
{
    fManager->selectAction(fAction);
    EXPECT_EQ(nullptr, fAction->findNextPage());
    EXPECT_TRUE(loggedMessages().contains("Could not find a new page"));
}

TEST_F(PluginActionTest, APageAddedFirstIsTheFirstPage)
{
    addPage("A");
    TScriptedPage* first = addPage("First", QString(), 0);
    fManager->selectAction(fAction);
    EXPECT_EQ(first, fAction->findNextPage());
    EXPECT_TRUE(loggedMessages().contains("Action next page: First"));
    EXPECT_EQ(2, fAction->pageCount());
}

TEST_F(PluginActionTest, APageNameEntersTheMapOnceAndTheLastOneWins)
{
    TScriptedPage* a = addPage("A");
    TScriptedPage* again = addPage("A");
    EXPECT_EQ(again, fAction->findPage("A"));
    // Both pages are called "A" and the map holds the newer one, so removal has to compare the
    // page and not just its name.
    fAction->removePage(a);
    EXPECT_EQ(again, fAction->findPage("A")) << "removing the older page keeps the newer's name";
    fAction->removePage(again);
    EXPECT_EQ(nullptr, fAction->findPage("A"));
    // Removing a page does not delete it, so the test does that itself.
    delete a;
    delete again;
}

TEST_F(PluginActionTest, SetPageIgnoresPagesOfOtherActions)
{
    auto* other = new TScriptedAction(fPlugin, "Other");
    auto* foreign = new TScriptedPage(other, "F");
    TScriptedPage* own = addPage("A");
    fManager->selectAction(fAction);
    EXPECT_TRUE(fAction->setPage(own));
    // The answer is true even for a page that is ignored; currentPage() is what tells whether it
    // was taken.
    EXPECT_TRUE(fAction->setPage(foreign));
    EXPECT_EQ(own, fAction->currentPage());
    EXPECT_TRUE(fAction->setPage(nullptr));
    EXPECT_EQ(nullptr, fAction->currentPage());
}

TEST_F(PluginActionTest, NextPageStateFollowsTheCurrentPage)
{
    // A names B as its next page and B names none, so moving between them changes the answer
    // without any request.
    TScriptedPage* a = addPage("A", "B");
    TScriptedPage* b = addPage("B");
    fManager->selectAction(fAction);
    EXPECT_TRUE(fAction->hasNextPage()) << "no current page";
    EXPECT_FALSE(fAction->isLastPage());
    fAction->setPage(b);
    EXPECT_FALSE(fAction->hasNextPage());
    b->setLastPage(true);
    EXPECT_TRUE(fAction->isLastPage());
    // B is still current and marked as last, so the pending request alone turns the answer to
    // true.
    fAction->pushRequest({"A"}, b);
    EXPECT_TRUE(fAction->hasNextPage()) << "a pending request";
    fAction->setPage(a);
    // With the request gone, the true that follows comes from A's own next page.
    fAction->dropRequestsFrom(b);
    EXPECT_TRUE(fAction->hasNextPage());
    EXPECT_TRUE(fAction->pendingRequests().isEmpty());
}

TEST_F(PluginActionTest, TheNewestRequestIsTriedFirst)
{
    TScriptedPage* p1 = addPage("P1");
    TScriptedPage* p2 = addPage("P2");
    addPage("X");
    TScriptedPage* y = addPage("Y");
    fManager->selectAction(fAction);
    fManager->nextPage();
    // Requests behave as a stack: X is pushed before Y, so Y is found first.
    fAction->pushRequest({"X"}, p1);
    fAction->pushRequest({"Y"}, p2);
    EXPECT_EQ(y, fAction->findNextPage());
}

TEST_F(PluginActionTest, RestoreAnswersWhetherAnythingWasSatisfied)
{
    TScriptedPage* a = addPage("A");
    // No request was ever satisfied, so there is nothing to restore.
    EXPECT_FALSE(fAction->restoreRequestsTo(a));
}

TEST_F(PluginActionTest, SideBarPictureComesFromThePageOrTheAction)
{
    fPlugin->setParameter("key", "page.png");
    TScriptedPage* a = addPage("A");
    // The image key names a plug-in parameter: "key" leads to "page.png". Until the page is
    // current the action's own picture is used, which is empty here.
    a->setImageKey("key");
    fManager->selectAction(fAction);
    EXPECT_TRUE(fAction->sideBarImageName().isEmpty());
    EXPECT_TRUE(loggedMessages().contains("... returning action image: "));
    fManager->nextPage();
    EXPECT_EQ("page.png", fAction->sideBarImageName());
    EXPECT_EQ("page.png", fManager->sideBarImageName());
}

TEST_F(PluginActionTest, RelaxTellsEveryPageAndForgetsTheRun)
{
    TScriptedPage* a = addPage("A", "B");
    TScriptedPage* b = addPage("B");
    fManager->selectAction(fAction);
    fManager->nextPage();
    fManager->nextPage();
    // Adds a pending request to the current page, so that relax() has both to clear.
    fAction->pushRequest({"A"}, b);
    EXPECT_TRUE(fAction->relax());
    EXPECT_EQ(1, a->relaxed);
    EXPECT_EQ(1, b->relaxed);
    EXPECT_EQ(nullptr, fAction->currentPage());
    EXPECT_TRUE(fAction->pendingRequests().isEmpty());
    EXPECT_TRUE(fAction->satisfiedRequests().isEmpty());
}

TEST_F(PluginActionTest, ACategoryIsNamedByTheLastPartOfItsPath)
{
    EXPECT_EQ("Administrative Tasks", fAction->category());
    EXPECT_EQ("Administrative Tasks", TQeltPluginAction::categoryDisplayName("Administrative Tasks"));
    fAction->setCategory("Tools/Network");
    EXPECT_EQ("Tools/Network", fAction->category());
    EXPECT_EQ("Network", TQeltPluginAction::categoryDisplayName("Tools/Network"));
    // Giving an action "Tools/Network" does not name its parent "Tools", which reads as priority 0
    // and closed until it is set.
    EXPECT_TRUE(TQeltPluginAction::categoryDisplayName("Tools").isNull());
    EXPECT_EQ(0, TQeltPluginAction::categoryPriority("Tools"));
    EXPECT_FALSE(TQeltPluginAction::categoryOpen("Tools"));
    TQeltPluginAction::setCategoryOpen("Tools", true);
    TQeltPluginAction::setCategoryPriority("Tools", 3);
    EXPECT_TRUE(TQeltPluginAction::categoryOpen("Tools"));
    EXPECT_EQ(3, TQeltPluginAction::categoryRecord("Tools").priority);
}

TEST_F(PluginActionTest, ACategoryPathIsTranslatedAndSubstituted)
{
    TCategoryTranslator translator;
    QCoreApplication::installTranslator(&translator);
    fAction->setCategory("Tools/Network");
    // The path is translated whole and split afterwards: "Werkzeuge/Netz" gives "Netz". Looking up
    // "Network" alone would find nothing in this translator.
    EXPECT_EQ("Netz", TQeltPluginAction::categoryDisplayName("Tools/Network"));
    QCoreApplication::removeTranslator(&translator);

    fPlugin->setString("kind", "Disc", false);
    // The placeholder is filled for display from the plug-in's strings, while the category is
    // still looked up by its raw path.
    fAction->setCategory("Tools/{kind} tasks");
    EXPECT_EQ("Disc tasks", TQeltPluginAction::categoryDisplayName("Tools/{kind} tasks"));
}

TEST_F(PluginActionTest, TheCategoriesGoWithTheLastAction)
{
    TQeltPluginAction::setCategoryPriority("Tools", 7);
    auto* second = new TScriptedAction(fPlugin, "Second");
    // The fixture's own action is still alive, so the shared records stay.
    delete second;
    EXPECT_EQ(7, TQeltPluginAction::categoryPriority("Tools")) << "an action still lives";
    delete fAction;
    fAction = nullptr;
    EXPECT_EQ(0, TQeltPluginAction::categoryPriority("Tools"));
    // A new action after the last one does not bring the old priority back, but the default
    // category has its display name again.
    auto* later = new TScriptedAction(fPlugin, "Later");
    EXPECT_EQ(0, TQeltPluginAction::categoryPriority("Tools"));
    EXPECT_EQ("Administrative Tasks", TQeltPluginAction::categoryDisplayName("Administrative Tasks"));
    EXPECT_EQ(QList<TQeltPluginAction*>{later}, fPlugin->actions());
}

} // namespace
