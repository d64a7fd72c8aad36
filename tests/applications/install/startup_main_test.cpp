#include "frmtabekowiz.h"
#include "qeltinstallmain.h"
#include "qeltplugin.h"
#include "qeltpluginmanager.h"
#include "qeltpluginwidget.h"
#include "qeltstpinstallaction.h"
#include "qelttestenvironment.h"
#include "testpage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the running installer showed, and how the test leaves it.
struct SSeen {
    std::function<void(frmTabekoWiz&)> leave;
    bool shown = false;
    bool visible = false;
    QString title;
    QString pageTitle;
};

SSeen seen;

frmTabekoWiz* installerWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wizard = qobject_cast<frmTabekoWiz*>(window))
            return wizard;
    }
    return nullptr;
}

// Puts the test page on the install task before its search for a first page
// runs; the task has no page of its own to show yet.
void addTestPage()
{
    frmTabekoWiz* window = installerWindow();
    if (!window)
        return QCoreApplication::exit(3);
    TQeltPlugin* plugin = window->pluginWidget()->manager()->findPlugin("Setup");
    TQeltPluginAction* action = plugin ? plugin->findAction("SetupInstallAction") : nullptr;
    if (!action)
        return QCoreApplication::exit(4);
    auto* page = new TTestPage(action);
    // First, so that it shows before the setup pages, which have nothing to show here.
    action->addPage(page, 0);
    page->onShown = [window] {
        seen.shown = true;
        seen.visible = window->isVisible();
        seen.title = window->windowTitle();
        seen.pageTitle = window->findChild<QLabel*>("tlCaption")->text();
        seen.leave(*window);
    };
}

void scheduleTestPage()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &addTestPage);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleTestPage)

struct SStartCase {
    const char* name;
    std::function<void(frmTabekoWiz&)> leave;
};

void PrintTo(const SStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupTest : public IsolatedTest, public ::testing::WithParamInterface<SStartCase> {};

INSTANTIATE_TEST_SUITE_P(
    Leaving, StartupTest,
    ::testing::Values(SStartCase{"CloseBox", [](frmTabekoWiz& w) { w.close(); }},
                      SStartCase{"CancelButton",
                                 [](frmTabekoWiz& w) {
                                     QTest::mouseClick(w.findChild<QPushButton*>("pbCancel"), Qt::LeftButton);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(StartupTest, TheSetupTaskStartsAtOnceAndLeavesWithZero)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild());
        return;
    }
    seen.leave = GetParam().leave;
    char program[] = "setup";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(0, qeltInstallMain(1, argv));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.title, "Korvale Tabeko");
    EXPECT_EQ(seen.pageTitle, "A page of the test");
}

} // namespace
