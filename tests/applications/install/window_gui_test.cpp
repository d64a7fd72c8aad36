#include "frmtabekowiz.h"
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
