#include "frmtabekowiz.h"
#include "installerwindow.h"
#include "qeltinstallmain.h"
#include "qeltpluginpage.h"
#include "qeltpluginwidget.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QFileInfo>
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
    QString pageName;
    QString pageTitle;
};

SSeen seen;

// Waits for the installer's first page on screen, notes what the window
// shows then and leaves it the way the test case says.
void watchForTheFirstPage()
{
    frmTabekoWiz* window = installerWindow();
    TQeltPluginPage* page = window ? window->pluginWidget()->visiblePage() : nullptr;
    if (!page || !window->isVisible())
        return QTimer::singleShot(10, &watchForTheFirstPage);
    seen.shown = true;
    seen.visible = window->isVisible();
    seen.title = window->windowTitle();
    seen.pageName = page->objectName();
    seen.pageTitle = window->findChild<QLabel*>("tlCaption")->text();
    seen.leave(*window);
}

void scheduleWatch()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &watchForTheFirstPage);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleWatch)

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

// The program carries an archive whose setup.xml asks for the extraction
// directory, so the first page is one on which leaving closes the wizard at
// once (on the page that installs, Cancel only asks the run to stop).
TEST_P(StartupTest, TheSetupTaskStartsAtOnceAndLeavesWithZero)
{
    if (!qelttest::isChildRun()) {
        const QString config =
            writeFile("source/setup.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup><product>Korvale "
                                          "Office</product><version>5.2</version><payload/></setup>\n");
        const QString program = path("disc/setup");
        ASSERT_TRUE(qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL),
                                                      QFileInfo("/proc/self/exe").symLinkTarget(), program,
                                                      {"--file", "config=" + config}));
        EXPECT_EQ(0, qelttest::runCurrentTestIn(program));
        EXPECT_FALSE(QFileInfo::exists(path("tmp/setup.xml"))) << "nothing was extracted for good";
        return;
    }
    seen.leave = GetParam().leave;
    char program[] = "setup";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(0, qeltInstallMain(1, argv));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.title, "Korvale Tabeko");
    EXPECT_EQ(seen.pageName, "StpTmpPathPage");
    EXPECT_EQ(seen.pageTitle, "Please Choose a Directory to extract Korvale Office 5.2");
}

} // namespace
