#include "msitestinstall.h"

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
        EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(wide(code).c_str()));
        EXPECT_EQ(QStringList(), productFiles());
        EXPECT_EQ("ok", storeCheck());
    }
    // What the dead installs staged goes with the next install.
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
    EXPECT_EQ(2, productFiles().size());
}

} // namespace
