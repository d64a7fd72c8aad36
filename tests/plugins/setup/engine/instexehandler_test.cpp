#include "setuptest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

namespace {

// An installer that asks a question succeeds only when it finds the end of
// its input. Should nobody ever end that input, it gives up after a minute,
// so that the fault shows as a failed case instead of a hang.
const char* const kAsksAQuestion = "timeout 60 sh -c 'read answer'\n[ $? -eq 1 ] && exit 0\nexit 1";

class InstExe : public SetupTest {
protected:
    // An installer script below the test's directory that records its
    // arguments and working directory, then runs body.
    QString writeInstaller(const QString& name, const QString& body, bool executable = true)
    {
        const QString script = QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\npwd > '%2'\n%3\n")
                                   .arg(path("arguments.txt"), path("directory.txt"), body);
        const QString file = writeFile("inst/" + name, script.toUtf8());
        if (executable)
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        return file;
    }

    // The only handler of a setup.xml with one instexe component; browsePath
    // is set before the handlers are built.
    TStpHandler& instexe(const QString& children, const QString& browsePath = QString())
    {
        writeSetup(setupXml("<component name=\"i\"><handler>instexe</handler>" + children + "</component>"));
        fSetup = std::make_unique<TStpManager>(QString(), tempPath(), nullptr, "");
        fSetup->setBrowsePath(browsePath);
        fSetup->setConfigPath(path("setup.xml"));
        EXPECT_EQ(1, fSetup->handlerCount());
        return *fSetup->handler(0);
    }

    QStringList recorded(const QString& name) const
    {
        QFile in(path(name));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<TStpManager> fSetup;
};

TEST_F(InstExe, OnlyExitCodeZeroIsSuccessAndAChildThatDidNotEndNormallyFails)
{
    const struct {
        const char* body;
        STP::eStatus status;
        bool result;
        int aborted;
        QString message;
    } cases[] = {
        {"exit 0", STP::eDone, true, 0, QString()},
        {"exit 1", STP::eFailed, false, 1, QString()},
        {"exit 3010", STP::eFailed, false, 1, QString()},
        {kAsksAQuestion, STP::eDone, true, 0, QString()},
        {"kill -9 $$", STP::eFailed, false, 1, "The installer %1 did not end normally (signal 9)."},
        {"kill -TERM $$", STP::eFailed, false, 1, "The installer %1 did not end normally (signal 15)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const QString installer = QDir::toNativeSeparators(writeInstaller("run.sh", c.body));
        TStpHandler& handler = instexe("<installer>inst/run.sh</installer>");
        QSignalSpy aborted(&handler, &TStpHandler::aborted);
        QSignalSpy messages(&handler, &TStpHandler::exceptionMessage);
        EXPECT_EQ(STP::eInstallWanted, handler.status());
        EXPECT_EQ(c.result, handler.setup());
        EXPECT_EQ(c.status, handler.status());
        EXPECT_EQ(c.aborted, aborted.count());
        EXPECT_EQ(c.message.isNull() ? 0 : 1, messages.count());
        EXPECT_EQ(c.message.isNull() ? QString() : c.message.arg(installer), handler.lastMessage());
    }
}

TEST_F(InstExe, AnInstallerThatIsNotFoundFailsItsStatusCheckOnce)
{
    TStpHandler& handler = instexe("<installer>inst/missing.sh</installer>");
    QSignalSpy messages(&handler, &TStpHandler::exceptionMessage);
    QSignalSpy states(&handler, &TStpHandler::stateChange);
    EXPECT_EQ(STP::eNotInstalled, handler.status());
    EXPECT_EQ(STP::eNotInstalled, handler.status());
    EXPECT_EQ(1, messages.count());
    EXPECT_EQ(1, states.count());
    EXPECT_EQ("Could not locate instexe executable ().", handler.lastMessage());
    EXPECT_TRUE(loggedMessages().contains("installer: "));

    EXPECT_EQ(0, fSetup->start());
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ("Could not launch executable ().", handler.lastMessage());
}

TEST_F(InstExe, AnInstallerThatCannotStartFails)
{
    const QString installer = QDir::toNativeSeparators(writeInstaller("run.sh", "exit 0", false));
    TStpHandler& handler = instexe("<installer>inst/run.sh</installer>");
    QSignalSpy aborted(&handler, &TStpHandler::aborted);
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    EXPECT_FALSE(handler.setup());
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ(1, aborted.count());
    EXPECT_EQ("Could not launch executable (" + installer + ").", handler.lastMessage());
}

TEST_F(InstExe, ArgumentsAreSplitAtBlanksWithQuotesKeepingWordsTogether)
{
    writeInstaller("run.sh", "exit 0");
    const QString browse = path("my files");
    TStpHandler& handler =
        instexe("<installer>inst\\run.sh</installer><command_line>/q \"two words\"\t\"{browsepath}\" "
                "{browsepath}</command_line>",
                browse);
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    EXPECT_TRUE(handler.setup());
    const QStringList parts = browse.split(' ');
    EXPECT_EQ(QStringList({"/q", "two words", browse}) + parts, recorded("arguments.txt"));
    EXPECT_TRUE(loggedMessages().contains(
        QString("instexe: running >>>run.sh---/q---two words---%1---%2<<<").arg(browse, parts.join("---"))));
}

// The Browse page comes after the handlers are built: the path chosen there
// is the one the installer gets, and the one that is checked.
TEST_F(InstExe, TheBrowsePathChosenAfterTheHandlersWereBuiltReachesTheInstaller)
{
    writeInstaller("run.sh", "exit 0");
    TStpHandler& handler = instexe("<installer>inst/run.sh</installer><command_line>/d={browsepath}</command_line>");
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    fSetup->setBrowsePath(path("chosen"));
    EXPECT_TRUE(handler.setup());
    EXPECT_EQ(QStringList({"/d=" + path("chosen")}), recorded("arguments.txt"));

    fSetup->setBrowsePath(path("odd\"name"));
    EXPECT_FALSE(handler.setup());
    EXPECT_EQ(STP::eFailed, handler.status());
}

TEST_F(InstExe, ABrowsePathWithADoubleQuoteIsNotPassedToTheInstaller)
{
    writeInstaller("run.sh", "exit 0");
    const QString browse = path("odd\"name");
    TStpHandler& handler =
        instexe("<installer>inst/run.sh</installer><command_line>/d=\"{browsepath}\"</command_line>", browse);
    QSignalSpy aborted(&handler, &TStpHandler::aborted);
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    EXPECT_FALSE(handler.setup());
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ(1, aborted.count());
    EXPECT_EQ("The chosen path (" + browse + ") contains a double quote and cannot be passed to the installer.",
              handler.lastMessage());
    EXPECT_TRUE(recorded("arguments.txt").isEmpty()) << "the installer did not run";

    TStpHandler& unused = instexe("<installer>inst/run.sh</installer><command_line>/q</command_line>", browse);
    EXPECT_EQ(STP::eInstallWanted, unused.status());
    EXPECT_TRUE(unused.setup()) << "a command line without the browse path is not affected";
}

TEST_F(InstExe, TheInstallersDirectoryBecomesAndStaysTheCurrentDirectory)
{
    writeInstaller("run.sh", "exit 0");
    writeFile("inst/later.xml", setupXml("<product>Later</product>").toUtf8());
    TStpHandler& handler = instexe("<installer>inst/run.sh</installer>");
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    EXPECT_TRUE(handler.setup());
    EXPECT_EQ(QStringList({path("inst")}), recorded("directory.txt"));
    EXPECT_EQ(QDir(path("inst")).canonicalPath(), QDir::current().canonicalPath());

    fSetup->setConfigPath("later.xml");
    EXPECT_EQ("Later", fSetup->lookupString("product")) << "a relative name is taken against the installer's directory";
}

TEST_F(InstExe, TheWindowIsHiddenOnlyForAnInstallerWithItsFullInterface)
{
    writeInstaller("run.sh", "exit 0");
    const struct {
        QString ui;
        bool background;
    } cases[] = {
        {"", true},
        {"<ui>full</ui>", true},
        {"<ui>none</ui>", false},
        {"<ui>quiet</ui>", false},
        {"<ui style=\"silent\"/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ui.toStdString());
        TStpHandler& handler = instexe("<installer>inst/run.sh</installer>" + c.ui);
        QSignalSpy background(&handler, &TStpHandler::background);
        EXPECT_EQ(STP::eInstallWanted, handler.status());
        EXPECT_TRUE(handler.setup());
        ASSERT_EQ(1, background.count());
        EXPECT_EQ(c.background, background[0][0].toBool());
    }
}

TEST_F(InstExe, EventsAreProcessedWhileTheChildRuns)
{
    // The child waits for a file that only a timer of this process writes.
    writeInstaller("run.sh", QString("n=0\nwhile [ ! -e '%1' ]; do n=$((n+1)); [ $n -gt 1200 ] && exit 7; "
                                     "sleep 0.05; done\nexit 0")
                                 .arg(path("go")));
    TStpHandler& handler = instexe("<installer>inst/run.sh</installer>");
    QTimer::singleShot(0, [this] { writeFile("go", ""); });
    EXPECT_EQ(1, fSetup->start());
    EXPECT_EQ(STP::eDone, handler.status());
}

TEST_F(InstExe, TheKindIsRegisteredAsInstexe)
{
    writeInstaller("run.sh", "exit 0");
    TStpHandler& handler = instexe("<installer>inst/run.sh</installer>");
    EXPECT_EQ("instexe", handler.objectName());
    EXPECT_FALSE(handler.remove());
    EXPECT_TRUE(loggedMessages().contains("installer short: " + QDir::toNativeSeparators(path("inst/run.sh"))));
}

} // namespace
