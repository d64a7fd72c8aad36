#include "handles.h"
#include "lasterror.h"
#include "qelttestenvironment.h"
#include "shutdown.h"
#include "wow64.h"

#include <QFile>

#include <vector>

namespace {

struct SRequest {
    UINT flags;
    DWORD reason;
};

class ShutdownTest : public IsolatedTest {
protected:
    void TearDown() override
    {
        qeltSetExitWindowsHandler({});
        qeltSetShutdownPrivilegeHeld(true);
        IsolatedTest::TearDown();
    }

    void installRecorder(BOOL answer = TRUE)
    {
        qeltSetExitWindowsHandler([this, answer](UINT flags, DWORD reason) {
            requests.push_back({flags, reason});
            return answer;
        });
    }

    // Enables the shutdown privilege the way a program does; answers the
    // last error after the adjustment.
    static DWORD enableShutdownPrivilege()
    {
        HANDLE token = nullptr;
        EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        EXPECT_TRUE(LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid));
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        SetLastError(12345);
        EXPECT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
        const DWORD error = GetLastError();
        EXPECT_TRUE(CloseHandle(token));
        return error;
    }

    std::vector<SRequest> requests;
};

TEST_F(ShutdownTest, RestartReachesTheHandlerOnlyWithTheEnabledPrivilege)
{
    installRecorder();
    const UINT flags = EWX_REBOOT | EWX_FORCE;
    const DWORD reason = SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION;

    EXPECT_FALSE(ExitWindowsEx(flags, reason));
    EXPECT_EQ(DWORD(ERROR_PRIVILEGE_NOT_HELD), GetLastError());
    EXPECT_TRUE(requests.empty());

    EXPECT_EQ(DWORD(ERROR_SUCCESS), enableShutdownPrivilege());
    EXPECT_TRUE(ExitWindowsEx(flags, reason));
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(flags, requests[0].flags);
    EXPECT_EQ(reason, requests[0].reason);
}

TEST_F(ShutdownTest, APrivilegeNotHeldIsReportedAfterASuccessfulAdjustment)
{
    installRecorder();
    qeltSetShutdownPrivilegeHeld(false);
    EXPECT_EQ(DWORD(ERROR_NOT_ALL_ASSIGNED), enableShutdownPrivilege());
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT, 0));
    EXPECT_EQ(DWORD(ERROR_PRIVILEGE_NOT_HELD), GetLastError());
    EXPECT_TRUE(requests.empty());
}

TEST_F(ShutdownTest, TokenHandlesAreCheckedAndAccessIsEnforced)
{
    HANDLE token = nullptr;
    EXPECT_FALSE(OpenProcessToken(reinterpret_cast<HANDLE>(0x1234), TOKEN_ADJUST_PRIVILEGES, &token));
    EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), GetLastError());

    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    ASSERT_TRUE(LookupPrivilegeValueW(nullptr, u"seshutdownprivilege", &privileges.Privileges[0].Luid));
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    EXPECT_FALSE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
    EXPECT_EQ(DWORD(ERROR_ACCESS_DENIED), GetLastError());
    EXPECT_TRUE(CloseHandle(token));

    // A closed token is refused instead of being used.
    EXPECT_FALSE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), GetLastError());
    EXPECT_FALSE(CloseHandle(token));
    EXPECT_TRUE(CloseHandle(GetCurrentProcess()));

    LUID luid;
    EXPECT_FALSE(LookupPrivilegeValueW(nullptr, u"SeDebugPrivilege", &luid));
    EXPECT_EQ(DWORD(ERROR_NO_SUCH_PRIVILEGE), GetLastError());
}

TEST_F(ShutdownTest, PreviousStateReportsWhetherThePrivilegeWasEnabled)
{
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    ASSERT_TRUE(LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid));
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

    TOKEN_PRIVILEGES previous{};
    DWORD length = 0;
    EXPECT_FALSE(AdjustTokenPrivileges(token, FALSE, &privileges, 1, &previous, &length));
    EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(DWORD(sizeof previous), length);

    ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, sizeof previous, &previous, &length));
    EXPECT_EQ(0u, previous.Privileges[0].Attributes);
    ASSERT_TRUE(AdjustTokenPrivileges(token, TRUE, nullptr, sizeof previous, &previous, &length));
    EXPECT_EQ(DWORD(SE_PRIVILEGE_ENABLED), previous.Privileges[0].Attributes);
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT, 0));
    CloseHandle(token);
}

TEST_F(ShutdownTest, TheDefaultHandlerRecordsEveryRequestAndRefusesIt)
{
    const QString record = path("reboot-record");
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"QELT_REBOOT_RECORD=" + record}));
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray("flags=0x00000006 reason=0x80040002\nflags=0x00000002 reason=0x00000000\n"),
                  file.readAll());
        return;
    }
    ASSERT_EQ(record, qEnvironmentVariable("QELT_REBOOT_RECORD"));
    enableShutdownPrivilege();
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT | EWX_FORCE, SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION
                                                            | SHTDN_REASON_MINOR_INSTALLATION));
    EXPECT_EQ(DWORD(ERROR_PRIVILEGE_NOT_HELD), GetLastError());
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT, 0));
}

} // namespace
