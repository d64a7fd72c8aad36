#include "pluginfakes.h"

#include "qeltframe.h"

#include <QFocusEvent>
#include <QSignalSpy>

namespace {

class PluginPageTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        fPlugin = new TQeltPlugin(fManager.get(), nullptr, "Setup");
        fAction = new TScriptedAction(fPlugin, "Install");
    }

    TQeltPlugin* fPlugin = nullptr;
    TScriptedAction* fAction = nullptr;
};

TEST_F(PluginPageTest, NextPagesComeFromTheTextBetweenSemicolons)
{
    struct SCase {
        const char* text;
        QStringList pages;
    };
    const SCase cases[] = {
        {";A;;B;", {"A", "B"}},
        {"PageB;PageC", {"PageB", "PageC"}},
        {"", {}},
        {nullptr, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        TQeltPluginPage page(fAction, "P", "T", c.text);
        EXPECT_EQ(c.pages, page.nextPages());
        EXPECT_EQ(!c.pages.isEmpty(), page.hasNextPages());
        page.requestNextPages();
        EXPECT_EQ(c.pages.isEmpty() ? 0 : 1, fAction->pendingRequests().size());
        page.cancelRequests();
        EXPECT_TRUE(fAction->pendingRequests().isEmpty());
    }
}

TEST_F(PluginPageTest, PageIdsAreGivenInTheOrderOfAsking)
{
    TQeltPluginPage first(fAction, "1", "");
    TQeltPluginPage second(fAction, "2", "");
    TQeltPluginPage third(fAction, "3", "");
    EXPECT_EQ(1, third.pageId());
    EXPECT_EQ(2, first.pageId());
    EXPECT_EQ(3, second.pageId());
    EXPECT_EQ(1, third.pageId());
    third.setPageId(0);
    EXPECT_EQ(4, third.pageId());
}

TEST_F(PluginPageTest, TheTitleIsSubstitutedThenSimplified)
{
    fPlugin->setString("product", "X", false);
    TQeltPluginPage page(fAction, "P", "Welcome to {product}  Setup ");
    EXPECT_EQ("Welcome to X Setup", page.title());
    TQeltPluginPage orphan(nullptr, "P", " {product} ");
    EXPECT_EQ("{product}", orphan.title()) << "without a plug-in only global symbols fill it";
}

TEST_F(PluginPageTest, TheSideBarPictureIsThePluginsParameter)
{
    TQeltPluginPage page(fAction, "P", "");
    page.setImageKey("side");
    EXPECT_TRUE(page.sideBarImageName().isNull()) << "not the key itself";
    fPlugin->setParameter("side", "side.png");
    EXPECT_EQ("side.png", page.sideBarImageName());
    TQeltPluginPage orphan(nullptr, "P", "");
    orphan.setImageKey("side");
    EXPECT_EQ("side", orphan.sideBarImageName());
    EXPECT_EQ(nullptr, orphan.manager());
    orphan.cancel();
}

TEST_F(PluginPageTest, KeepsItsTexts)
{
    TQeltPluginPage page(fAction, "P", "");
    page.setExtraText("extra");
    page.setTitle("new {title}");
    EXPECT_EQ("extra", page.extraText());
    EXPECT_EQ("new {title}", page.title());
    EXPECT_TRUE(page.prepare());
    EXPECT_TRUE(page.showing());
    EXPECT_TRUE(page.shown());
    EXPECT_TRUE(page.hiding());
    EXPECT_FALSE(page.isImplicit());
    page.setImplicit(true);
    EXPECT_TRUE(page.isImplicit());
}

TEST_F(PluginPageTest, BuildTiesFrameAndPage)
{
    auto* page = new TScriptedPage(fAction, "P");
    fAction->addPage(page);
    auto frame = std::make_unique<TQeltFrame>(nullptr, nullptr, "frame");
    EXPECT_EQ("frame", frame->objectName());
    EXPECT_EQ(QFrame::NoFrame, frame->frameShape());
    EXPECT_FALSE(page->build(nullptr));
    frame->setPage(page);
    EXPECT_TRUE(fAction->buildPage(frame.get()));
    EXPECT_EQ(frame.get(), page->frame());
    EXPECT_EQ(page, frame->page());
    frame.reset();
    EXPECT_EQ(nullptr, page->frame()) << "a deleted frame is forgotten";
}

TEST_F(PluginPageTest, TheFrameHandsTheFocusToItsPage)
{
    auto* page = new TScriptedPage(fAction, "P");
    TQeltFrame frame(nullptr, page);
    frame.setFocus();
    EXPECT_EQ(1, page->focused);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&frame, &focusIn);
    EXPECT_EQ(2, page->focused) << "focus that arrives by other ways too";
    delete page;
    EXPECT_EQ(nullptr, frame.page());
    frame.setFocus();
    QCoreApplication::sendEvent(&frame, &focusIn);
    TQeltFrame empty(nullptr, nullptr);
    empty.setFocus();
}

TEST_F(PluginPageTest, CancelOnABasePageEndsTheWizard)
{
    QSignalSpy shutdowns(fManager.get(), &TQeltPluginManager::shutdown);
    TQeltPluginPage page(fAction, "P", "");
    page.cancel();
    EXPECT_EQ(1, shutdowns.count());
}

} // namespace
