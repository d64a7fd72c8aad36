/*
 * Starts the launcher in a child run of the same test and checks what its menu shows. The parent
 * run writes a disc and starts the child with a chosen environment. In the child, a hook on the
 * application's construction queues a look at the menu, which fills the shared seen and presses
 * the exit button. The launcher's entry function then returns, and only after that does the test
 * body compare seen with what it expected.
 */
#include "launchertest.h"

#include "qeltbrisca.h"
#include "qeltbriscamain.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltsettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// What the running menu showed.
struct SSeen {
    bool inspected = false;
    QString title;
    QString languageCode;
    bool logOpen = false;
};

SSeen seen;

// Looks at the menu once the event loop runs, then leaves through its exit button.
void inspectAndLeave()
{
    // With no TQeltBrisca window, seen.inspected stays false and the child's ASSERT_TRUE stops it
    // before empty values are compared.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TQeltBrisca*>(window);
        if (!dialog)
            continue;
        // Everything is copied before the exit button is pressed, because the test body reads seen
        // only after the menu has ended.
        seen.inspected = true;
        seen.title = dialog->windowTitle();
        seen.languageCode = qeltReadSetting("/zkfw/global/LanguageCode");
        seen.logOpen = qeltLog().isOpen();
        pressLeaveButton(*dialog);
    }
    // A menu without its exit button must not keep the test waiting.
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
}

// Qt calls this from the application object's constructor, before the event loop runs, so the look
// is only queued here. The parent run queues nothing.
void scheduleInspection()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &inspectAndLeave);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

// A start of the launcher: its system locale and arguments, and what the menu shows.
struct SStartCase {
    const char* name;
    const char* systemLang;
    QStringList arguments;
    const char* languageCode;
    const char* title;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the struct's raw bytes.
void PrintTo(const SStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupTest : public LauncherTest, public ::testing::WithParamInterface<SStartCase> {
protected:
    QString disc()
    {
        const QString program = writeTestDisc(
            {{"background_en_us", writePicture("background_en_us", {100, 60}, Qt::darkBlue)},
             {"exit_en_us", writePicture("exit_en_us", {50, 20}, Qt::gray)}},
            "<brisca><menu><width>100</width><menuitem name=\"leave\"><action name=\"exit\"/>"
            "<button><image>exit</image></button></menuitem></menu></brisca>");
        for (const QString& catalogue : QDir(QELT_TEST_CATALOGUES).entryList({"*.qm"})) {
            // QFile::copy makes no folders, so l10n must exist first; mkpath also succeeds when it
            // already does.
            QDir().mkpath(path("disc/l10n"));
            QFile::copy(QDir(QELT_TEST_CATALOGUES).filePath(catalogue), path("disc/l10n/" + catalogue));
        }
        return program;
    }
};

TEST_P(StartupTest, TheLanguageIsSettledPersistedAndItsCataloguesLoad)
{
    const SStartCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        const QString program = disc();
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, {QString("LANG=%1").arg(c.systemLang)}));
        return;
    }
    // The first entry takes the place of the program name, so the French case passes "Brisca" and
    // "-pLANG=fr_CA".
    SArgv argv(QStringList{"Brisca"} + c.arguments);
    // The exit button ends the program with 0.
    EXPECT_EQ(0, qeltBriscaEntry(argv.argc(), argv.pointers.data()));
    ASSERT_TRUE(seen.inspected);
    EXPECT_EQ(c.languageCode, seen.languageCode);
    // The title tells whether a catalogue took effect: de_AT.UTF-8 gives "Brisca (de_DE)", while
    // ko settles on ko_KR but keeps the plain "Brisca".
    EXPECT_EQ(c.title, seen.title);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartupTest,
    ::testing::Values(
        SStartCase{"CommandLineFrenchOfCanadaBecomesFrench", "en_US.UTF-8", {"-pLANG=fr_CA"}, "fr_FR", "Brisca (fr_FR)"},
        SStartCase{"BritishEnglishStaysAsItIs", "en_US.UTF-8", {"-p", "LANG=en_GB"}, "en_GB", "Brisca (en_GB)"},
        SStartCase{"SystemGermanOfAustriaBecomesGerman", "de_AT.UTF-8", {}, "de_DE", "Brisca (de_DE)"},
        SStartCase{"KoreanHasNoCatalogue", "ko", {}, "ko_KR", "Brisca"}),
    [](const ::testing::TestParamInfo<SStartCase>& info) { return std::string(info.param.name); });

// Borrows disc() for a suite without parameters, so GetParam() must not be called in its tests.
class StartupLogTest : public StartupTest {};

TEST_F(StartupLogTest, TheLogIsOpenOnlyWhenNamed)
{
    if (!qelttest::isChildRun()) {
        const QString program = disc();
        EXPECT_EQ(0, runCurrentTestIn(program, {"QELT_TEST_LOG=" + path("named.log")}));
        EXPECT_TRUE(QFile::exists(path("named.log")));
        EXPECT_EQ(0, runCurrentTestIn(program));
        return;
    }
    // The variable carries the log's path from parent to child; empty means the launcher gets no
    // -plog argument and the log must stay closed.
    const QString log = qEnvironmentVariable("QELT_TEST_LOG");
    SArgv argv(log.isEmpty() ? QStringList{"Brisca"} : QStringList{"Brisca", "-plog=" + log});
    EXPECT_EQ(0, qeltBriscaMain(argv.argc(), argv.pointers.data()));
    ASSERT_TRUE(seen.inspected);
    EXPECT_EQ(!log.isEmpty(), seen.logOpen);
}

} // namespace
