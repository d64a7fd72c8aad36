// The demo disc's installer driven by the keyboard alone, offscreen on a
// small screen: Return from the first page to the last, the licence
// accepted with Tab and Space, in English, German and Japanese. On every
// page the focus rests on the page's first input or on Next, never on
// Close, and the window with its buttons stays on the screen. The disc is
// the demo's own, its archive carried by a copy of this program, which runs
// the installer's start-up and presses the keys from inside.
#include "frmtabekowiz.h"
#include "installerwindow.h"
#include "qelthomepage.h"
#include "qeltinstallmain.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltpluginwidget.h"
#include "qelttestenvironment.h"

#include "demotesttools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

struct SKeyboardCase {
    const char* name;
    const char* program; // the name setup is started under
    const char* volumes; // QELT_FAKE_VOLUMES; null: the host's
    // Escape on the first page instead of the road to the end.
    bool escapeAtOnce;
};

void PrintTo(const SKeyboardCase& c, std::ostream* out)
{
    *out << c.name;
}

const SKeyboardCase kCases[] = {
    {"English", "setup", nullptr, false},
    {"German", "Setup_German", nullptr, false},
    {"Japanese", "Setup_Japanese", nullptr, false},
    // Too little space: the requirements page, with its long texts, comes first.
    {"JapaneseRequirementsThenEscape", "Setup_Japanese", "1048576:1073741824:/", true},
};

// The Unpack page moves on by itself, often before the driver sees it.
const QStringList kRoad{"StpTmpPathPage",        "StpAgreementPage", "StpComponentPage", "StpTaviqDocsIntroPage",
                        "StpGetDestinationPage", "StpListPage",      "StpRebootPage"};

// Where the focus is when a page is ready for its keys.
const QMap<QString, QString> kFocus{{"StpRequirementsPage", "QPushButton:pbNext"},
                                    {"StpTmpPathPage", "QLineEdit:pathLine"},
                                    {"StpAgreementPage", "QComboBox:countryBox"},
                                    {"StpComponentPage", "TStpListView:handlerlist"},
                                    {"StpTaviqDocsIntroPage", "QPushButton:pbNext"},
                                    {"StpGetDestinationPage", "QPushButton:pbNext"},
                                    {"StpListPage", "QPushButton:pbNext"},
                                    {"StpRebootPage", "QCheckBox:"}};

// What the child saw on its way.
struct SSeen {
    QStringList pages;
    QMap<QString, QString> focus;
    QStringList offScreen;
    bool returnHeldOnTheAgreement = false;
    bool acceptedByKeyboard = false;
};

SSeen seen;
const SKeyboardCase* running = nullptr;
QString pageOnTicks;
int ticksOnPage = 0;
bool acted = false;

// The window's focus: the control that its keys go to (the offscreen
// platform does not always make the window the active one).
QString focusName(frmTabekoWiz& window)
{
    QWidget* focus = window.focusWidget();
    return focus ? QString("%1:%2").arg(focus->metaObject()->className(), focus->objectName()) : QString("(none)");
}

void press(frmTabekoWiz& window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

void checkOnScreen(frmTabekoWiz& window, const QString& page)
{
    const QRect screen = window.screen()->availableGeometry();
    if (!screen.contains(window.frameGeometry()))
        seen.offScreen << QString("%1: the window %2x%3").arg(page).arg(window.width()).arg(window.height());
    for (const char* name : {"pbCancel", "pbBack", "pbNext"}) {
        QPushButton* control = button(window, name);
        if (!screen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
            seen.offScreen << QString("%1: %2").arg(page, name);
    }
}

// The licence: Return does nothing while it is not accepted; Tab to the
// accepting choice, Space, Return.
void acceptTheLicence(frmTabekoWiz& window)
{
    press(window, Qt::Key_Return);
    seen.returnHeldOnTheAgreement = window.pluginWidget()->visiblePage()->objectName() == "StpAgreementPage" &&
                                    !button(window, "pbNext")->isEnabled();
    for (int tabs = 0; tabs < 10 && window.focusWidget() && window.focusWidget()->objectName() != "acceptButton";
         ++tabs)
        press(window, Qt::Key_Tab);
    press(window, Qt::Key_Space);
    seen.acceptedByKeyboard = button(window, "pbNext")->isEnabled();
    press(window, Qt::Key_Return);
}

// On each page, once it has settled (a tick after it came, when the window
// has laid it out): note the focus and the window's place, then its keys.
// The List page waits for its run's end.
void drive()
{
    QTimer::singleShot(10, &drive);
    frmTabekoWiz* window = installerWindow();
    TQeltPluginPage* page = window && window->isVisible() ? window->pluginWidget()->visiblePage() : nullptr;
    if (!page || page == static_cast<TQeltPluginPage*>(window->pluginWidget()->homePage()))
        return;
    const QString name = page->objectName();
    if (name != pageOnTicks) {
        pageOnTicks = name;
        ticksOnPage = 0;
        acted = false;
        seen.pages << name;
    }
    if (++ticksOnPage < 3 || acted)
        return;
    if (name == "StpAgreementPage") {
        acted = true;
        seen.focus[name] = focusName(*window);
        checkOnScreen(*window, name);
        acceptTheLicence(*window);
        return;
    }
    if (running->escapeAtOnce) {
        acted = true;
        seen.focus[name] = focusName(*window);
        checkOnScreen(*window, name);
        press(*window, Qt::Key_Escape);
        return;
    }
    if (!button(*window, "pbNext")->isEnabled())
        return;
    acted = true;
    seen.focus[name] = focusName(*window);
    checkOnScreen(*window, name);
    press(*window, Qt::Key_Return);
}

void scheduleDriver()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &drive);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleDriver)

class KeyboardRoadTest : public IsolatedTest, public ::testing::WithParamInterface<SKeyboardCase> {
protected:
    QString productFile() const
    {
        return QDir(qEnvironmentVariable("XDG_DATA_HOME"))
            .filePath("qelt/msi/Program Files/Korvale/Ostrel Taviq/README.txt");
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardRoadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KeyboardRoadTest, ReturnTabAndSpaceGoTheWholeWayOnASmallScreen)
{
    const SKeyboardCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        const QString disc = path("disc");
        ASSERT_EQ(0, demotest::run("bash", {demotest::sourceFile("makedisc"), QStringLiteral(DEMO_BUILD_DIR), disc,
                                            QFileInfo("/proc/self/exe").symLinkTarget()}));
        // An offscreen screen of 800 x 600, as on a small notebook.
        const QString screens = writeFile("screens.json", R"({"screens": [{"name": "small", "x": 0, "y": 0,
            "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        QStringList environment{"QT_QPA_PLATFORM=offscreen:configfile=" + screens, "LANG=en_US.UTF-8"};
        if (c.volumes)
            environment << QString("QELT_FAKE_VOLUMES=%1").arg(c.volumes);
        EXPECT_EQ(0, qelttest::runCurrentTestIn(QDir(disc).filePath("setup"), environment));
        EXPECT_EQ(!c.escapeAtOnce, QFileInfo::exists(productFile()));
        return;
    }

    running = &c;
    QByteArray program(c.program);
    char* argv[] = {program.data(), nullptr};
    EXPECT_EQ(0, qeltInstallMain(1, argv));

    if (c.escapeAtOnce) {
        EXPECT_EQ(QStringList{"StpRequirementsPage"}, seen.pages);
    } else {
        seen.pages.removeAll("StpUnpackPage");
        EXPECT_EQ(kRoad, seen.pages);
        EXPECT_TRUE(seen.returnHeldOnTheAgreement);
        EXPECT_TRUE(seen.acceptedByKeyboard);
    }
    for (auto it = seen.focus.cbegin(); it != seen.focus.cend(); ++it)
        EXPECT_EQ(kFocus.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(QStringList(), seen.offScreen);
}

} // namespace

