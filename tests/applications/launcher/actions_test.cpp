#include "launchertest.h"

#include "qeltaction.h"
#include "qeltexecutableaction.h"
#include "qeltexitaction.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltprogramstart.h"
#include "qeltsetupaction.h"
#include "qelturlaction.h"
#include "qeltuninstallaction.h"
#include "qeltxmlnode.h"
#include "shellexecute.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

class ActionTest : public LauncherTest {
protected:
    TQeltAction* action(const QByteArray& xml, const char* name = nullptr)
    {
        return createAction(parseElement(xml), &fParent, name);
    }

    QWidget fParent;
};

TEST_F(ActionTest, TheFactoryKnowsFiveTypesByTheirExactNames)
{
    qeltLog().open(path("log.txt"));
    EXPECT_NE(nullptr, dynamic_cast<TQeltExecutableAction*>(action(R"(<action name="executable"/>)")));
    EXPECT_NE(nullptr, dynamic_cast<TQeltSetupAction*>(action(R"(<action name="setup"/>)")));
    EXPECT_NE(nullptr, dynamic_cast<TQeltUninstallAction*>(action(R"(<action name="uninstall"/>)")));
    EXPECT_NE(nullptr, dynamic_cast<TQeltUrlAction*>(action(R"(<action name="url"/>)")));
    TQeltAction* exit = action(R"(<action name="exit"/>)", "leave");
    ASSERT_NE(nullptr, dynamic_cast<TQeltExitAction*>(exit));
    EXPECT_EQ("leave", exit->objectName());
    EXPECT_EQ(&fParent, exit->parent());
    EXPECT_STREQ("TQeltExitAction", exit->metaObject()->className());

    EXPECT_EQ(nullptr, action(R"(<action name="URL"/>)"));
    EXPECT_EQ(nullptr, action(R"(<action/>)"));
    qeltLog().close();
    QFile log(path("log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(" : ERROR Could not find action type URL\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" : ERROR Could not find action type \n")) << text.toStdString();
}

TEST_F(ActionTest, TheArchitectureTextNamesThePlatformsExactly)
{
    const QString other = qeltPlatformName() == "amd64" ? "ia32" : "amd64";
    const struct {
        QString architecture;
        bool applicable;
    } cases[] = {
        {"", true},
        {"  \n ", true},
        {qeltPlatformName(), true},
        {"ia32 amd64", true},
        {QString("\n  %1\t").arg(qeltPlatformName()), true},
        {other, false},
        {qeltPlatformName().toUpper(), false},
        {"ia64", false},
    };
    for (const auto& c : cases) {
        TQeltAction* item = action(QString(R"(<action name="exit"><architecture>%1</architecture></action>)")
                                       .arg(c.architecture)
                                       .toUtf8());
        EXPECT_EQ(c.applicable, item->isApplicable()) << c.architecture.toStdString();
    }
    EXPECT_TRUE(action(R"(<action name="exit"/>)")->isApplicable());
}

TEST_F(ActionTest, TheExecutableActionDoesNothing)
{
    EXPECT_FALSE(action(R"(<action name="executable"><command>setup.exe</command></action>)")->execute());
}

// One setup command, started from the disc D, and where its program must run.
struct SSetupCase {
    const char* name;
    const char* command; // "%D" stands for D
    const char* program; // the recorder, below D
    const char* folder;  // the expected working directory, below D
    QStringList arguments;
};

void PrintTo(const SSetupCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupActionTest : public ActionTest, public ::testing::WithParamInterface<SSetupCase> {};

TEST_P(SetupActionTest, TheProgramStartsInItsOwnFolderAndTheCurrentDirectoryStays)
{
    const SSetupCase& c = GetParam();
    const QString disc = path("D");
    const QString record = path("record");
    writeRecorder(QString("D/%1").arg(c.program), record);
    ASSERT_TRUE(QDir::setCurrent(disc));

    const QString command = QString(c.command).replace("%D", disc);
    TQeltAction* setup = action(QString("<action name=\"setup\"><command>%1</command></action>").arg(command).toUtf8());
    EXPECT_TRUE(setup->execute());
    EXPECT_EQ(disc, QDir::currentPath());

    // The recorder stays until the test ends: the launcher did not wait for it.
    const QStringList lines = waitForRecord(record);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QDir::cleanPath(disc + "/" + c.folder), QDir::cleanPath(lines.first()));
    EXPECT_EQ(c.arguments, lines.mid(1));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SetupActionTest,
    ::testing::Values(SSetupCase{"ProgramInASubfolder", "Sub/setup.exe /q", "Sub/setup", "Sub", {"/q"}},
                      SSetupCase{"ProgramInTheCurrentDirectory", "setup.exe", "setup", ".", {}},
                      SSetupCase{"WindowsSeparatorsAndRunsOfBlanks", "Disc\\Sub\\Setup.exe  -p  LANG=de_DE\n",
                                 "Disc/Sub/setup", "Disc/Sub", {"-p", "LANG=de_DE"}},
                      SSetupCase{"AbsoluteFolderStandsAsItIs", "%D/Sub/setup /x", "Sub/setup", "Sub", {"/x"}},
                      SSetupCase{"NoShellReadsTheArguments", "setup $HOME ;true", "setup", ".", {"$HOME", ";true"}}),
    [](const ::testing::TestParamInfo<SSetupCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ASetupProgramIsNeverTakenFromPath)
{
    const QString elsewhere = path("bin");
    writeRecorder("bin/setup", path("record"));
    QDir().mkpath(path("D"));
    qputenv("PATH", QFile::encodeName(elsewhere + ":" + qEnvironmentVariable("PATH")));
    ASSERT_TRUE(QDir::setCurrent(path("D")));
    EXPECT_TRUE(action(R"(<action name="setup"><command>setup.exe /q</command></action>)")->execute());
    EXPECT_EQ(QString(), qeltFindProgram("setup.exe", path("D")));
    EXPECT_EQ(path("D"), QDir::currentPath());
}

TEST_F(ActionTest, AnEmptyOrMissingSetupCommandStartsNothing)
{
    QDir().mkpath(path("D"));
    ASSERT_TRUE(QDir::setCurrent(path("D")));
    EXPECT_TRUE(action(R"(<action name="setup"><command> </command></action>)")->execute());
    EXPECT_TRUE(action(R"(<action name="setup"><command>Sub/absent.exe</command></action>)")->execute());
    EXPECT_EQ(path("D"), QDir::currentPath());
}

// A command whose program cannot be started, and what the log says of it.
struct SFailedStartCase {
    const char* name;
    const char* action;  // "%D" stands for the current directory D
    const char* tried;   // the full path tried; "%D" for D, "%A" for the program's folder
    const char* reason;
};

TEST_F(ActionTest, AFailedStartIsLoggedWithThePathTriedAndTheReason)
{
    const QString disc = path("D");
    QDir().mkpath(disc + "/Sub");
    // A file of the program's name that cannot be run.
    writeFile("D/Sub/locked", "#!/bin/sh\n");
    QFile::setPermissions(path("D/Sub/locked"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir::setCurrent(disc));
    const QList<SFailedStartCase> cases = {
        {"a missing program in a subfolder", "<action name=\"setup\"><command>Sub/absent.exe /q</command></action>",
         "%D/Sub/absent.exe", "The system cannot find the file specified."},
        {"a missing program in the current directory", "<action name=\"setup\"><command>setup.exe</command></action>",
         "%D/setup.exe", "The system cannot find the file specified."},
        {"a program that may not run", "<action name=\"setup\"><command>Sub\\locked.exe</command></action>",
         "%D/Sub/locked", ""},
        {"a missing uninstaller beside the program",
         "<action name=\"uninstall\"><command>MsiExec.exe /X{0D0E}</command></action>",
         "%A/MsiExec.exe", "The system cannot find the file specified."},
        {"a missing uninstaller in a folder", "<action name=\"uninstall\"><command>bin/msiexec /X</command></action>",
         "%D/bin/msiexec", "The system cannot find the file specified."},
    };
    for (const SFailedStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString log = path(QString("log%1.txt").arg(&c - cases.data()));
        qeltLog().open(log);
        TQeltAction* command = action(c.action);
        ASSERT_NE(nullptr, command);
        command->isApplicable();
        EXPECT_TRUE(command->execute());
        qeltLog().close();
        EXPECT_EQ(disc, QDir::currentPath());

        const QString tried =
            QString(c.tried).replace("%D", disc).replace("%A", QCoreApplication::applicationDirPath());
        const QStringList messages = qelttest::logMessages(log);
        const QString start = QString("ERROR Could not start %1: ").arg(tried);
        const auto line = std::find_if(messages.begin(), messages.end(),
                                       [&start](const QString& message) { return message.startsWith(start); });
        ASSERT_NE(messages.end(), line) << messages.join('\n').toStdString();
        EXPECT_FALSE(line->mid(start.size()).trimmed().isEmpty());
        if (*c.reason) {
            EXPECT_EQ(start + c.reason, *line);
        }
    }
}

// The uninstall program is the one beside the launcher: this runs in a copy
// of the test program on a disc that holds an msiexec recorder.
TEST_F(ActionTest, UninstallRunsTheLocalisedCommandWithTheInstallerBesideTheProgram)
{
    if (!qelttest::isChildRun()) {
        const QString program = writeTestDisc({}, QString());
        ASSERT_FALSE(program.isEmpty());
        writeRecorder("disc/msiexec", path("record"));
        // A stranger under the same name on PATH must not be the one that runs.
        writeRecorder("bin/msiexec", path("stranger"));
        QDir().mkpath(path("work"));
        EXPECT_EQ(0, runCurrentTestIn(program, {"PATH=" + path("bin") + ":" + qEnvironmentVariable("PATH")}));
        const QStringList lines = waitForRecord(path("record"));
        ASSERT_EQ(2, lines.size());
        EXPECT_EQ(path("work"), lines[0]);
        EXPECT_EQ("/X{0D0E-DE}", lines[1]);
        EXPECT_FALSE(QFile::exists(path("stranger")));
        return;
    }
    ASSERT_TRUE(QDir::setCurrent(path("work")));
    qeltSetLocale("de_de");
    auto* uninstall = dynamic_cast<TQeltUninstallAction*>(action(R"(<action name="uninstall">
        <command>MsiExec.exe /X{0D0E}
          <localization locale="de_DE">MsiExec.exe   /X{0D0E-DE}</localization>
        </command></action>)"));
    ASSERT_NE(nullptr, uninstall);
    EXPECT_TRUE(uninstall->isApplicable());
    EXPECT_EQ("MsiExec.exe   /X{0D0E-DE}", uninstall->command());
    EXPECT_TRUE(uninstall->execute());
    EXPECT_EQ(path("work"), QDir::currentPath());
}

TEST_F(ActionTest, UninstallWithoutLocalisationTakesTheCommandsText)
{
    qeltSetLocale("fr_fr");
    auto* uninstall = dynamic_cast<TQeltUninstallAction*>(action(R"(<action name="uninstall">
        <command>MsiExec.exe /X{0D0E}<localization locale="de_DE">MsiExec.exe /X{DE}</localization></command>
        </action>)"));
    ASSERT_NE(nullptr, uninstall);
    EXPECT_EQ(QString(), uninstall->command());
    EXPECT_TRUE(uninstall->isApplicable());
    EXPECT_EQ("MsiExec.exe /X{0D0E}", uninstall->command());
}

class UrlActionTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        qeltSetShellOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        qeltSetShellOpener({});
        ActionTest::TearDown();
    }

    QList<QUrl> opened;
};

TEST_F(UrlActionTest, TheLocalisedAddressGoesToTheShell)
{
    const QByteArray xml = R"(<action name="url"><url>https://www.example.com/
        <localization locale="de_DE">https://www.example.com/de/</localization></url></action>)";
    qeltSetLocale("de_de");
    EXPECT_TRUE(action(xml)->execute());
    qeltSetLocale("en_us");
    EXPECT_TRUE(action(xml)->execute());
    EXPECT_EQ((QList<QUrl>{QUrl("https://www.example.com/de/"), QUrl("https://www.example.com/")}), opened);
}

TEST_F(UrlActionTest, ADotOpensTheCurrentFolder)
{
    QDir().mkpath(path("D"));
    ASSERT_TRUE(QDir::setCurrent(path("D")));
    EXPECT_TRUE(action(R"(<action name="url"><url>.</url></action>)")->execute());
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(path("D"))}, opened);
}

TEST_F(UrlActionTest, AnAddressTheShellRefusesStillAnswersTrue)
{
    qeltSetShellOpener([](const QUrl&) { return false; });
    EXPECT_TRUE(action(R"(<action name="url"><url>missing-folder</url></action>)")->execute());
    EXPECT_TRUE(action(R"(<action name="url"><url>https://example.com/</url></action>)")->execute());
}

TEST_F(ActionTest, ExitEndsTheEventLoopWithZero)
{
    TQeltAction* exit = action(R"(<action name="exit"/>)");
    QTimer::singleShot(0, &fParent, [] { QCoreApplication::exit(7); });
    ASSERT_EQ(7, QCoreApplication::exec());
    QTimer::singleShot(0, exit, &TQeltAction::execute);
    EXPECT_EQ(0, QCoreApplication::exec());
}

} // namespace
