#include "msitestinstall.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <sqlite3.h>

using namespace msitest;

namespace {

// An install whose process is killed while it runs leaves no product
// behind, and a store that SQLite finds sound.
class InterruptedInstallTest : public InstallTest {
protected:
    QString storeCheck()
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(qgetenv("QELT_REGISTRY").constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return "cannot open";
        sqlite3_stmt* statement = nullptr;
        QString answer = "no answer";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return answer;
    }
};

// In the child: the install dies at the first message whose text matches
// MSITEST_KILL_AT.
void installUntilKilled()
{
    SJournal journal;
    const QRegularExpression killAt(qEnvironmentVariable("MSITEST_KILL_AT"));
    journal.answer = [&](UINT, const QString& text) {
        if (killAt.match(text).hasMatch())
            std::raise(SIGKILL);
        return IDOK;
    };
    MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
    install(package("versioned-x86.msi"));
    std::_Exit(0);
}

TEST_F(InterruptedInstallTest, AKilledInstallLeavesNoProduct)
{
    if (qelttest::isChildRun())
        installUntilKilled();
    const QString code = "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}";
    for (const QString& at : {QString("^File: tool"), QString("RegisterProduct"), QString("InstallFinalize\\.$")}) {
        SCOPED_TRACE(at.toStdString());
        qelttest::runCurrentTestInChild({"MSITEST_KILL_AT=" + at});
        EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(qeltwin::wide(code)));
        EXPECT_EQ(QStringList(), productFiles());
        EXPECT_EQ("ok", storeCheck());
    }
    // What the dead installs staged goes with the next install.
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
    EXPECT_EQ(2, productFiles().size());
}

// In the child: the call that MSITEST_PACKAGE and MSITEST_COMMAND name,
// which QELT_MSI_KILL_AT_STEP stops in its commit.
void runOperation()
{
    const UINT result = install(package(qEnvironmentVariable("MSITEST_PACKAGE")), qEnvironmentVariable("MSITEST_COMMAND"));
    std::_Exit(result == ERROR_SUCCESS ? 0 : 1);
}

// A commit killed at any of its renames, or between the file commit and
// the registry write, or after it, leaves after the next install's sweep
// exactly the machine before the call or the one after it.
TEST_F(InterruptedInstallTest, AKilledCommitIsUndoneOrFinished)
{
    if (qelttest::isChildRun())
        runOperation();
    const QStringList codes = {kSampleCode, kRivalCode};
    const auto reset = [&] {
        for (const QString& code : codes)
            if (MsiQueryProductStateW(qeltwin::wide(code)) == INSTALLSTATE_DEFAULT)
                MsiConfigureProductExW(qeltwin::wide(code), 0, INSTALLSTATE_ABSENT, u"");
        QDir(drive()).removeRecursively();
        return install(package("sample-1.0.0.msi")) == ERROR_SUCCESS;
    };
    const struct {
        QString name;
        QString package;
        QString commandLine;
    } cases[] = {
        {"a minor upgrade", "sample-1.1.0.msi", "REINSTALL=ALL REINSTALLMODE=vomus"},
        {"another product over the product's files", "rival-1.1.0.msi", ""},
        {"a removal", "sample-1.0.0.msi", "REMOVE=ALL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(reset());
        const QStringList before = machineState(codes);
        ASSERT_EQ(ERROR_SUCCESS, install(package(c.package), c.commandLine));
        const QStringList after = machineState(codes);
        ASSERT_NE(before, after);
        QStringList seen;
        for (int step = 1; step < 40; ++step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(reset());
            const int exit = qelttest::runCurrentTestInChild(
                {"MSITEST_PACKAGE=" + c.package, "MSITEST_COMMAND=" + c.commandLine,
                 "QELT_MSI_KILL_AT_STEP=" + QString::number(step)});
            // The next call that installs anything puts right what the dead one left.
            MsiConfigureProductExW(qeltwin::wide(kRivalCode), 0, INSTALLSTATE_DEFAULT, u"");
            const QStringList state = machineState(codes);
            EXPECT_TRUE(state == before || state == after) << state.join("\n").toStdString();
            EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
            EXPECT_EQ("ok", storeCheck());
            const QString outcome = QString(exit == -1 ? "killed " : "ran ") + (state == before ? "before" : "after");
            if (seen.isEmpty() || seen.last() != outcome)
                seen << outcome;
            if (exit != -1)
                break;
        }
        // Killed at the renames: undone; killed after the registry write: finished.
        EXPECT_EQ((QStringList{"killed before", "killed after", "ran after"}), seen);
    }
}

} // namespace
