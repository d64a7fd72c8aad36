/*
 * Runs the menu program through qeltBriscaEntry on discs whose background picture is missing or
 * unusable, and checks that a usable menu still appears. Three processes take part: the outer test
 * writes the disc and reads the log, its child shows the menu, and a second start from the same
 * disc must end at once and bring the first menu back. In the child a start-up hook queues
 * inspect, which measures the dialog, minimises it and launches the second start; awaitRaise then
 * waits for the menu and closes it with Escape. The results pass through the global seen to the
 * test body, which reads them when the entry function has returned.
 */
#include "launchertest.h"

#include "qeltbrisca.h"
#include "qeltbriscamain.h"
#include "qeltimagebutton.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// Set in the second start of the same disc program, which must end at once.
const char* const kSecondStart = "QELT_TEST_SECOND_START";

// What the running menu looked like, at first and after a second start.
struct SSeen {
    bool inspected = false;
    bool exposed = false;
    QSize size;
    QSize buttonSize;
    QColor plain;
    QColor palette;
    QColor onButton;
    // Stays -1 when the second start crashed or did not finish, so that 0 means a proper end.
    int secondStartExit = -1;
    bool raised = false;
    QSize raisedSize;
    bool closedByEscape = false;
};

// Global because the start-up hook and the timers have no access to the test object. Every process
// has its own copy.
SSeen seen;

// The dialog is made inside the entry function, which hands out no pointer, so it is searched
// among the top-level windows. Null when there is none.
TQeltBrisca* runningMenu()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<TQeltBrisca*>(window))
            return dialog;
    }
    return nullptr;
}

// If Escape does not hide the dialog, the loop is ended with 3; otherwise the entry function would
// not return and the test would hang.
void closeWithEscape(TQeltBrisca* dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
    seen.closedByEscape = !dialog->isVisible();
    if (!seen.closedByEscape)
        QCoreApplication::exit(3);
}

// Once the first start has been knocked on, the menu must stand on the
// screen again, whole, and not stay minimised.
void awaitRaise(TQeltBrisca* dialog, int tries)
{
    // With 1200 tries at 50 ms apart the wait is at most about a minute. When the tries run out
    // the state is recorded as it is and the menu is closed all the same.
    if (!dialog->isMinimized() || tries == 0) {
        seen.raised = !dialog->isMinimized() && dialog->isVisible() && dialog->windowHandle()->isExposed();
        seen.raisedSize = dialog->size();
        closeWithEscape(dialog);
        return;
    }
    // The dialog is the timer's context, so a pending try is dropped if the dialog is destroyed.
    QTimer::singleShot(50, dialog, [dialog, tries] { awaitRaise(dialog, tries - 1); });
}

void startAgain(TQeltBrisca* dialog)
{
    auto* second = new QProcess(dialog);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mark keeps the second process from queueing its own inspection and selects its branch in
    // the test body.
    environment.insert(kSecondStart, "1");
    second->setProcessEnvironment(environment);
    second->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(second, &QProcess::finished, dialog, [dialog](int code, QProcess::ExitStatus status) {
        // The code is that of the whole test process, so 0 also covers the expectations made in
        // the second start.
        seen.secondStartExit = status == QProcess::NormalExit ? code : -1;
        awaitRaise(dialog, 1200);
    });
    // The link leads to the program on the disc, so the second start runs the same file with the
    // same test.
    second->start(QFileInfo("/proc/self/exe").symLinkTarget(), {qelttest::currentTestFilter()});
}

void inspect()
{
    TQeltBrisca* dialog = runningMenu();
    if (!dialog) {
        QCoreApplication::exit(3);
        return;
    }
    seen.inspected = true;
    // Waits until the window is really on the screen, before its pixels and sizes are taken.
    seen.exposed = dialog->isVisible() && QTest::qWaitForWindowExposed(dialog);
    seen.size = dialog->size();
    const QImage shown = dialog->grab().toImage();
    // A pixel near the corner shows the background: the 50 x 20 button, centred in 640 x 480,
    // begins at 295, 230.
    seen.plain = shown.pixelColor(2, 2);
    seen.palette = dialog->palette().color(QPalette::Window);
    if (!dialog->buttons().isEmpty()) {
        const TQeltImageButton* button = dialog->buttons().first();
        seen.buttonSize = button->size();
        seen.onButton = shown.pixelColor(button->geometry().center());
    }
    // Minimised on purpose, so that a raise by the second start can be told from a menu that was
    // simply still open.
    dialog->showMinimized();
    startAgain(dialog);
}

// Runs when the application object is constructed. The timer of 0 ms fires once the event loop
// turns; if no menu exists by then, inspect ends the loop with 3.
void scheduleInspection()
{
    if (qelttest::isChildRun() && !qEnvironmentVariableIsSet(kSecondStart))
        QTimer::singleShot(0, &inspect);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

// A disc whose background picture is unusable in one way.
struct SBackgroundCase {
    const char* name;
    QByteArray background; // the member's bytes; null: no member at all
    QStringList environment;
    const char* reason;    // what the log says about the picture
};

void PrintTo(const SBackgroundCase& c, std::ostream* out)
{
    *out << c.name;
}

// Encodes in memory, so that a case can cut the bytes short before they are written.
QByteArray pngOf(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The button's grey; it must come back unchanged from the picture taken of the dialog.
const QColor kButton(128, 128, 128);

class BadBackgroundTest : public LauncherTest, public ::testing::WithParamInterface<SBackgroundCase> {};

TEST_P(BadBackgroundTest, TheMenuStandsVisibleOnAPlainBackgroundAndCanBeClosed)
{
    const SBackgroundCase& c = GetParam();
    // Asked first, because the second start inherits the environment of the child and would
    // otherwise count as a child run and open a menu itself.
    if (qEnvironmentVariableIsSet(kSecondStart)) {
        SArgv argv({"Brisca"});
        EXPECT_EQ(0, qeltBriscaEntry(argv.argc(), argv.pointers.data()));
        EXPECT_FALSE(seen.inspected);
        return;
    }
    if (!qelttest::isChildRun()) {
        QMap<QString, QString> pictures{{"exit_en_us", writePicture("exit_en_us", {50, 20}, kButton)}};
        // Tests for null, not for empty: the case Missing gets no member, while Empty gets a
        // member of 0 bytes.
        if (!c.background.isNull())
            pictures.insert("background_en_us", writeFile("pictures/background_en_us.png", c.background));
        const QString program = writeTestDisc(
            pictures, "<brisca><menu><width>640</width><height>480</height><menuitem name=\"leave\">"
                      "<action name=\"exit\"/><button><image>exit</image></button></menuitem></menu></brisca>");
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, QStringList{"LANG=en_US.UTF-8"} + c.environment));
        const QStringList log = qelttest::logMessages(path("menu.log"));
        const QString why = QString("ERROR The background picture background_en_us cannot be used: %1").arg(c.reason);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&why](const QString& line) { return line.startsWith(why); }))
            << log.join('\n').toStdString();
        // Compares the whole line, whereas the line with the reason above is compared by its
        // beginning.
        EXPECT_TRUE(log.contains("ERROR The menu shows on a plain background of 640 x 480 pixels"));
        return;
    }
    // The log goes to the path where the outer run looks for it after the child has ended.
    SArgv argv({"Brisca", "-plog=" + path("menu.log")});
    // Escape ends the menu as the exit button does.
    EXPECT_EQ(0, qeltBriscaEntry(argv.argc(), argv.pointers.data()));
    // If the inspection did not run, the fields below hold just their defaults, so the test stops
    // here.
    ASSERT_TRUE(seen.inspected);
    EXPECT_TRUE(seen.exposed);
    EXPECT_EQ(QSize(640, 480), seen.size);
    EXPECT_EQ(QSize(50, 20), seen.buttonSize);
    // The corner has the window colour of the palette, which shows that no remains of a picture
    // are drawn.
    EXPECT_EQ(seen.palette, seen.plain);
    EXPECT_EQ(kButton, seen.onButton);
    EXPECT_EQ(0, seen.secondStartExit);
    EXPECT_TRUE(seen.raised);
    EXPECT_EQ(QSize(640, 480), seen.raisedSize);
    EXPECT_TRUE(seen.closedByEscape);
}

// Damaged keeps the first 60 bytes of a real PNG: the signature and the header survive, so it is
// recognised as a picture, but its pixels are cut off. The last case needs 1000 x 1000 x 4 =
// 4,000,000 bytes, above the limit of 1 MB set in the child's environment.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, BadBackgroundTest,
    ::testing::Values(SBackgroundCase{"Missing", QByteArray(), {}, "it is not on the disc"},
                      SBackgroundCase{"Empty", QByteArray(""), {}, "it is empty or cannot be read"},
                      SBackgroundCase{"Damaged", pngOf({400, 300}).left(60), {}, "it is damaged"},
                      SBackgroundCase{"NotAPicture", "<html>no picture here</html>\n", {}, "it is not a picture"},
                      // The toolkit's limit, lowered so that a small picture exceeds it.
                      SBackgroundCase{"LargerThanThePictureLimit", pngOf({1000, 1000}), {"QT_IMAGEIO_MAXALLOC=1"},
                                      "its 1000 x 1000 pixels exceed the limit of 1 MB for a picture"}),
    [](const ::testing::TestParamInfo<SBackgroundCase>& info) { return std::string(info.param.name); });

} // namespace
