#include "frmtabekowiz.h"
#include "qeltframe.h"
#include "qeltinstallpictures.h"
#include "qeltlog.h"
#include "qeltpixmap.h"
#include "qeltplatform.h"
#include "qeltplugin.h"
#include "qeltpluginmanager.h"
#include "qelthomepage.h"
#include "qeltpluginwidget.h"
#include "qelttestenvironment.h"
#include "testpage.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

class WindowTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        qeltRegisterInstallPictures();
        window.initialize();
    }

    template <typename T>
    T* child(const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Lets the home page's deferred task search run; with no task to start,
    // it asks for the window.
    void letTheHomePageSearch()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.isVisible(); }));
    }
    QImage sideBar() { return child<QLabel>("fpLabelPixmap")->pixmap().toImage(); }
    // A task on the window's manager whose page asks for the window.
    TTestAction& addTestTask()
    {
        auto* plugin = new TQeltPlugin(window.pluginWidget()->manager(), nullptr, "Test");
        return *new TTestAction(plugin);
    }

    frmTabekoWiz window;
};

TEST_F(WindowTest, StartsHiddenWithItsButtonsOff)
{
    EXPECT_EQ(window.objectName(), "frmTabekoWiz");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Korvale Tabeko");
    EXPECT_EQ(window.size(), QSize(600, 450));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(child<QPushButton>("pbCancel")->text(), "Close");
    EXPECT_TRUE(child<QPushButton>("pbCancel")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("pbBack")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("pbNext")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("pbNext")->isDefault());
    EXPECT_EQ(child<TQeltPluginWidget>("fpPluginWidget"), window.pluginWidget());
    // The window's manager holds no plug-in of discovery's.
    EXPECT_EQ(window.pluginWidget()->manager()->pluginCount(), 0);
    EXPECT_EQ(sideBar(), qeltLoadBrandedPixmap("defsidebar.png").toImage());
}

TEST_F(WindowTest, ItsOwnWidgetsFormTheLayout)
{
    window.background(false);
    const QRect caption = child<QWidget>("tlCaption")->geometry();
    const QRect sideBar = child<QWidget>("fpLabelPixmap")->geometry();
    const QRect pages = child<QWidget>("fpPluginWidget")->geometry();
    const QRect close = child<QWidget>("pbCancel")->geometry();
    const QRect back = child<QWidget>("pbBack")->geometry();
    const QRect next = child<QWidget>("pbNext")->geometry();
    EXPECT_LT(caption.bottom(), sideBar.top());
    EXPECT_LT(sideBar.right(), pages.left());
    EXPECT_LT(pages.bottom(), close.top());
    EXPECT_LT(close.right(), back.left());
    EXPECT_LT(back.right(), next.left());
}

// A side-bar picture name and what the side bar shows then.
struct SImageCase {
    const char* name;
    const char* picture; // "file": the test's picture file
    QSize size; // empty: the default side bar
};

void PrintTo(const SImageCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetImageTest : public WindowTest, public ::testing::WithParamInterface<SImageCase> {};

INSTANTIATE_TEST_SUITE_P(Names, SetImageTest,
                         ::testing::Values(SImageCase{"EmptyName", "", QSize()},
                                           SImageCase{"UnknownName", "nosuch.png", QSize()},
                                           SImageCase{"CollectionName", "setup.png", QSize(32, 32)},
                                           SImageCase{"FilePath", "file", QSize(20, 30)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SetImageTest, FallsBackToTheDefaultSideBar)
{
    QString name = GetParam().picture;
    if (name == "file") {
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        name = path("side.png");
        ASSERT_TRUE(picture.save(name));
    }
    window.setImage("setup.png");
    window.setImage(name);
    if (GetParam().size.isEmpty())
        EXPECT_EQ(sideBar(), qeltLoadBrandedPixmap("defsidebar.png").toImage());
    else
        EXPECT_EQ(sideBar().size(), GetParam().size);
}

TEST_F(WindowTest, ButtonCaptionsByNumber)
{
    window.setButtonCaption(0, "zero");
    window.setButtonCaption(4, "four");
    EXPECT_EQ(child<QPushButton>("pbCancel")->text(), "Close");
    EXPECT_EQ(child<QPushButton>("pbBack")->text(), "< Back");
    EXPECT_EQ(child<QPushButton>("pbNext")->text(), "Next >");
    const char* const names[] = {"pbCancel", "pbBack", "pbNext"};
    for (int button = 1; button <= 3; ++button) {
        window.setButtonCaption(button, QString("caption %1").arg(button));
        EXPECT_EQ(child<QPushButton>(names[button - 1])->text(), QString("caption %1").arg(button));
    }
}

TEST_F(WindowTest, ProgressRangeCountsFromAMinimumNotAboveTheMaximum)
{
    const struct {
        int min, max, total;
    } cases[] = {{10, 5, 5}, {2, 10, 8}, {0, 100, 100}, {7, 7, 0}};
    for (const auto& c : cases) {
        window.progressRange(c.min, c.max);
        EXPECT_EQ(child<QProgressBar>("fpProgress")->minimum(), 0) << c.min << "," << c.max;
        EXPECT_EQ(child<QProgressBar>("fpProgress")->maximum(), c.total) << c.min << "," << c.max;
    }
}

TEST_F(WindowTest, ProgressLineShowsAndHides)
{
    letTheHomePageSearch();
    window.progressBegin();
    window.progressRange(0, 4);
    window.progressMessage("Copying");
    window.progressUpdate(3);
    EXPECT_TRUE(child<QWidget>("fpProgressLabel")->isVisible());
    EXPECT_TRUE(child<QWidget>("fpProgress")->isVisible());
    EXPECT_EQ(child<QLabel>("fpProgressLabel")->text(), "Copying");
    EXPECT_EQ(child<QProgressBar>("fpProgress")->value(), 3);
    window.progressEnd();
    EXPECT_FALSE(child<QWidget>("fpProgressLabel")->isVisible());
    EXPECT_FALSE(child<QWidget>("fpProgress")->isVisible());
    EXPECT_EQ(child<QLabel>("fpProgressLabel")->text(), "");
}

TEST_F(WindowTest, CentredOnTheDesktop)
{
    window.resize(333, 221);
    window.center();
    const QRect desktop = qeltDesktopRect();
    EXPECT_EQ(window.pos(), QPoint((desktop.width() - 333) / 2, (desktop.height() - 221) / 2));
    EXPECT_EQ(window.size(), QSize(333, 221));
}

TEST_F(WindowTest, BackgroundHidesAndShows)
{
    window.background(false);
    EXPECT_TRUE(window.isVisible());
    window.background(true);
    EXPECT_FALSE(window.isVisible());
}

// A page that runs without the window, as an installer with its own
// interface does, and ends the wizard.
TEST_F(WindowTest, AShutdownWhileHiddenEndsTheLoop)
{
    TTestAction& task = addTestTask();
    task.page()->asksForTheWindow = false;
    task.page()->onShown = [this] { window.shutdown(); };
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(task.page()->cancels(), 0);
}

TEST_F(WindowTest, WithoutATaskTheHomePageAsksForTheWindow)
{
    letTheHomePageSearch();
    EXPECT_EQ(window.pluginWidget()->visiblePage(), window.pluginWidget()->homePage());
}

// How the user leaves a page of a task, and how often the page hears Cancel.
struct SLeaveCase {
    const char* name;
    std::function<void(frmTabekoWiz&)> leave;
    int cancels;
};

void PrintTo(const SLeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeaveTest : public WindowTest, public ::testing::WithParamInterface<SLeaveCase> {};

// The Cancel button reaches the page once itself and once more through the
// closing of the last window, which the page's own shutdown causes.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(SLeaveCase{"CloseBox", [](frmTabekoWiz& w) { w.close(); }, 1},
                      SLeaveCase{"CancelButton",
                                 [](frmTabekoWiz& w) {
                                     QTest::mouseClick(w.findChild<QPushButton*>("pbCancel"), Qt::LeftButton);
                                 },
                                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LeaveTest, EndsTheLoopWithZero)
{
    TTestAction& task = addTestTask();
    bool visible = false;
    task.page()->onShown = [&] {
        visible = window.isVisible();
        GetParam().leave(window);
    };
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(task.page()->cancels(), GetParam().cancels);
}

} // namespace

// The keyboard and the window's place, with a test page on screen.
class KeyboardTest : public WindowTest {
protected:
    // Starts a task whose page is set up by configure; answers it once it
    // is on screen with the window active.
    TTestPage* showPage(const std::function<void(TTestPage&)>& configure)
    {
        TTestAction& task = addTestTask();
        configure(*task.page());
        TTestPage* page = task.page();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.pluginWidget()->visiblePage() == page && window.isVisible(); }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
        return page;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusName() const { return focused() ? focused()->objectName() : QString("(none)"); }
    // A key as the window system delivers it: to the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
};

// What a page offers and where the focus goes when it comes on screen.
struct SFocusCase {
    const char* name;
    bool hasInput;
    bool nextOn;
    const char* focus; // object name; "" for the page itself
};

void PrintTo(const SFocusCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageFocusTest : public KeyboardTest, public ::testing::WithParamInterface<SFocusCase> {};

INSTANTIATE_TEST_SUITE_P(Pages, PageFocusTest,
                         ::testing::Values(SFocusCase{"InputWithNextOn", true, true, "testInput"},
                                           SFocusCase{"InputWithNextOff", true, false, "testInput"},
                                           SFocusCase{"NoInputWithNextOn", false, true, "pbNext"},
                                           SFocusCase{"NoInputWithNextOff", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PageFocusTest, GoesToTheFirstInputElseNextNeverToClose)
{
    const SFocusCase& c = GetParam();
    TTestPage* page = showPage([&](TTestPage& p) {
        p.hasInput = c.hasInput;
        p.nextWhenShown = c.nextOn ? TTestPage::NextOn : TTestPage::NextOff;
    });
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(c.focus, focusName());
    if (!*c.focus) {
        EXPECT_EQ(focused(), static_cast<QWidget*>(page->frame()));
    }
    EXPECT_NE(focused(), child<QPushButton>("pbCancel"));
}

// Next turning on after the page came: the focus moves to it unless an
// input holds it; Next turning off while it has the focus leaves the focus
// on the page, not on Close.
class NextFocusTest : public KeyboardTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Pages, NextFocusTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithInput" : "WithoutInput"); });

TEST_P(NextFocusTest, TheFocusFollowsNextWhenNoInputHoldsIt)
{
    const bool hasInput = GetParam();
    TTestPage* page = showPage([&](TTestPage& p) {
        p.hasInput = hasInput;
        p.nextWhenShown = TTestPage::NextOff;
    });
    page->askForNext(true);
    EXPECT_EQ(hasInput ? "testInput" : "pbNext", focusName());
    if (!hasInput)
        press(Qt::Key_Tab);
    page->askForNext(false);
    page->askForNext(true);
    page->askForNext(false);
    ASSERT_NE(focused(), nullptr);
    EXPECT_NE(focused(), child<QPushButton>("pbCancel"));
    EXPECT_NE(focused(), child<QPushButton>("pbNext"));
    EXPECT_TRUE(page->frame()->isAncestorOf(focused()) || focused() == static_cast<QWidget*>(page->frame()));
}

// A key, the state of the buttons, and which button it presses.
struct SKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool hasInput;
    bool nextOn;
    bool cancelOn;
    int nextPresses;
    int cancelPresses;
};

void PrintTo(const SKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyPressTest : public KeyboardTest, public ::testing::WithParamInterface<SKeyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressTest,
    ::testing::Values(SKeyCase{"ReturnPressesNext", Qt::Key_Return, Qt::NoModifier, false, true, true, 1, 0},
                      SKeyCase{"EnterPressesNext", Qt::Key_Enter, Qt::KeypadModifier, false, true, true, 1, 0},
                      SKeyCase{"ReturnInAnInputPressesNext", Qt::Key_Return, Qt::NoModifier, true, true, true, 1, 0},
                      SKeyCase{"ReturnWithNextOffPressesNothing", Qt::Key_Return, Qt::NoModifier, false, false, true,
                               0, 0},
                      SKeyCase{"ReturnInAnInputWithNextOffPressesNothing", Qt::Key_Return, Qt::NoModifier, true, false,
                               true, 0, 0},
                      SKeyCase{"EscapePressesClose", Qt::Key_Escape, Qt::NoModifier, false, true, true, 0, 1},
                      SKeyCase{"EscapeInAnInputPressesClose", Qt::Key_Escape, Qt::NoModifier, true, false, true, 0, 1},
                      SKeyCase{"EscapeWithCloseOffPressesNothing", Qt::Key_Escape, Qt::NoModifier, false, true, false,
                               0, 0},
                      SKeyCase{"SpaceWithNextOffPressesNothing", Qt::Key_Space, Qt::NoModifier, false, false, true, 0,
                               0},
                      SKeyCase{"SpaceOnNextPressesNext", Qt::Key_Space, Qt::NoModifier, false, true, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KeyPressTest, PressesTheButtonItStandsFor)
{
    const SKeyCase& c = GetParam();
    TTestPage* page = showPage([&](TTestPage& p) {
        p.hasInput = c.hasInput;
        p.nextWhenShown = c.nextOn ? TTestPage::NextOn : TTestPage::NextOff;
    });
    child<QPushButton>("pbCancel")->setEnabled(c.cancelOn);
    int nextPresses = 0;
    int cancelPresses = 0;
    QObject::connect(child<QPushButton>("pbNext"), &QPushButton::clicked, [&] { ++nextPresses; });
    QObject::connect(child<QPushButton>("pbCancel"), &QPushButton::clicked, [&] { ++cancelPresses; });
    // The page's cancel would end the test's loop; counting it is enough.
    page->onShown = nullptr;
    press(c.key, c.modifiers);
    EXPECT_EQ(c.nextPresses, nextPresses);
    EXPECT_EQ(c.cancelPresses, cancelPresses);
    EXPECT_EQ(c.cancelPresses, page->cancels());
}

// A page with more text than the screen holds at the window's width, in
// sentences: a little taller than the window, and far more than the screen.
class WindowFitTest : public KeyboardTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Pages, WindowFitTest, ::testing::Values(30, 400),
                         [](const auto& info) { return "Sentences" + std::to_string(info.param); });

TEST_P(WindowFitTest, TheWindowStaysOnTheScreenAndCentredWhenAPageGrowsIt)
{
    const QRect screen = window.screen()->availableGeometry();
    QString text;
    for (int i = 0; i < GetParam(); ++i)
        text += QString("Setup needs some room for sentence %1 of this page. ").arg(i);
    showPage([&](TTestPage& p) { p.text = text; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.height() > 450; }));
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    for (const char* name : {"pbCancel", "pbBack", "pbNext"}) {
        auto* button = child<QPushButton>(name);
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << name;
    }
    // Centred with its frame, to the pixel that an odd remainder leaves.
    EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 2);
}
