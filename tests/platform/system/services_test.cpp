#include "lasterror.h"
#include "qelttestenvironment.h"
#include "shortpath.h"
#include "sleep.h"
#include "systime.h"
#include "winstring.h"
#include "wow64.h"

#include <QDateTime>
#include <QFile>

#include <cstdlib>

namespace {

class ServicesTest : public IsolatedTest {};

TEST_F(ServicesTest, ShortNamesAreTheExistingPathItself)
{
    const QString file = writeFile("Long Name Folder/a file.txt", "x");
    const DWORD length = DWORD(file.size());
    WCHAR buffer[1024];
    EXPECT_EQ(length, GetShortPathNameW(qeltwin::wide(file), buffer, 1024));
    EXPECT_EQ(file, QString::fromUtf16(buffer));
    EXPECT_EQ(length + 1, GetShortPathNameW(qeltwin::wide(file), buffer, length));
    EXPECT_EQ(length + 1, GetShortPathNameW(qeltwin::wide(file), nullptr, 0));

    // The same buffer may be given for both paths.
    std::copy(qeltwin::wide(file), qeltwin::wide(file) + length + 1, buffer);
    EXPECT_EQ(length, GetShortPathNameW(buffer, buffer, 1024));
    EXPECT_EQ(file, QString::fromUtf16(buffer));

    EXPECT_EQ(0u, GetShortPathNameW(qeltwin::wide(path("missing")), buffer, 1024));
    EXPECT_EQ(DWORD(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_EQ(0u, GetShortPathNameW(u"", buffer, 1024));
    EXPECT_EQ(0u, GetShortPathNameW(nullptr, buffer, 1024));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(ServicesTest, AnAlertableSleepRunsItsTime)
{
    EXPECT_EQ(0u, SleepEx(0, TRUE));
    EXPECT_EQ(0u, SleepEx(5, TRUE));
    EXPECT_EQ(0u, SleepEx(1, FALSE));
}

TEST_F(ServicesTest, FileTimesCountFrom1601)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const qint64 ticks = qint64((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    const qint64 milliseconds = ticks / 10000 - 11644473600000LL;
    EXPECT_GE(milliseconds, before);
    EXPECT_LE(milliseconds, after);
}

TEST_F(ServicesTest, TheWow64AnswerCanBeForced)
{
    BOOL wow64 = 2;
    ::setenv("QELT_WOW64", "1", 1);
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_EQ(TRUE, wow64);
    ::setenv("QELT_WOW64", "0", 1);
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_EQ(FALSE, wow64);
    EXPECT_FALSE(IsWow64Process(GetCurrentProcess(), nullptr));
}

} // namespace
