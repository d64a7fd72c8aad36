// What stays valid when plug-in objects go away; ASan reports any use of a
// deleted object and LSan any request or page left behind.
#include "pluginfakes.h"

#include "qeltexception.h"
#include "qeltframe.h"

#include <QPointer>

namespace {

class LifetimeTest : public PluginTest {
protected:
    // A plug-in with two actions of two pages each, its first action current
    // and on its second page, with requests pending and satisfied.
    TQeltPlugin* busyPlugin(const char* name)
    {
        auto* plugin = new TQeltPlugin(fManager.get(), nullptr, name);
        for (const char* actionName : {"First", "Second"}) {
            auto* action = new TScriptedAction(plugin, actionName);
            action->addPage(new TScriptedPage(action, "A", "B"));
            action->addPage(new TScriptedPage(action, "B", "A"));
        }
        TQeltPluginAction* first = plugin->actions().first();
        fManager->selectAction(first);
        fManager->nextPage();
        fManager->nextPage();
        first->pushRequest({"A"}, first->currentPage());
        return plugin;
    }
};

TEST_F(LifetimeTest, DeletingABusyPluginLeavesTheManagerSound)
{
    TQeltPlugin* plugin = busyPlugin("P");
    QPointer<TQeltPluginAction> first = plugin->actions().first();
    QPointer<TQeltPluginPage> page = first->currentPage();
    delete plugin;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(0, fManager->pluginCount());
    EXPECT_EQ(nullptr, fManager->currentAction());
    EXPECT_EQ(QList<TQeltPluginPage*>{nullptr}, fManager->history()) << "only the home page is left";
    EXPECT_TRUE(fManager->nextPage());
    EXPECT_FALSE(fManager->previousPage());
    fManager->cancel();
    fManager->reset();
}

TEST_F(LifetimeTest, DeletingTheManagerDeletesEveryPlugin)
{
    QPointer<TQeltPlugin> busy = busyPlugin("P");
    QPointer<TQeltPlugin> refused = new TQeltPlugin(fManager.get(), nullptr, "P");
    QPointer<TQeltPlugin> quiet = new TQeltPlugin(fManager.get(), nullptr, "Q");
    fManager.reset();
    EXPECT_TRUE(busy.isNull());
    EXPECT_TRUE(refused.isNull()) << "a refused plug-in goes with its parent";
    EXPECT_TRUE(quiet.isNull());
}

TEST_F(LifetimeTest, ADeletedPageLeavesItsActionAndTheHistory)
{
    TQeltPlugin* plugin = busyPlugin("P");
    TQeltPluginAction* first = plugin->actions().first();
    TQeltPluginPage* a = first->findPage("A");
    TQeltPluginPage* b = first->currentPage();
    delete b;
    EXPECT_EQ(nullptr, first->currentPage());
    EXPECT_EQ(nullptr, first->findPage("B"));
    EXPECT_EQ(QList<TQeltPluginPage*>{a}, first->pages());
    EXPECT_EQ((QList<TQeltPluginPage*>{nullptr, a}), fManager->history());
    delete a;
    EXPECT_EQ(QList<TQeltPluginPage*>{nullptr}, fManager->history());
    EXPECT_EQ(0, first->pageCount());
}

TEST_F(LifetimeTest, ADeletedActionLeavesItsPlugin)
{
    TQeltPlugin* plugin = busyPlugin("P");
    TQeltPluginAction* second = plugin->actions().last();
    delete second;
    EXPECT_EQ(1, plugin->actions().size());
    delete plugin->actions().first();
    EXPECT_TRUE(plugin->actions().isEmpty());
    EXPECT_EQ(nullptr, fManager->currentAction());
}

TEST_F(LifetimeTest, AFrameOutlivesItsPageAndAPageItsFrame)
{
    TQeltPlugin* plugin = busyPlugin("P");
    TQeltPluginPage* page = plugin->actions().first()->currentPage();
    auto* frame = new TQeltFrame(nullptr, page);
    ASSERT_TRUE(page->build(frame));
    delete plugin;
    EXPECT_EQ(nullptr, frame->page());
    frame->setFocus();
    delete frame;
}

TEST_F(LifetimeTest, AnExceptionOwnsACopyOfItsText)
{
    testing::internal::CaptureStdout();
    std::string text = "Could not find plugin X in findPage";
    auto original = std::make_unique<TQeltException>(text.c_str());
    text.assign(text.size(), '#');
    TQeltException copy = *original;
    original.reset();
    EXPECT_STREQ("Could not find plugin X in findPage", copy.message());
    EXPECT_EQ("Could not find plugin X in findPage\n", testing::internal::GetCapturedStdout());
}

} // namespace
