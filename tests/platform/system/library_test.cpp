#include "lasterror.h"
#include "library.h"
#include "qelttestenvironment.h"
#include "systime.h"
#include "winstring.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

class LibraryTest : public IsolatedTest {
protected:
    // The probe library copied below the test's directory under name.
    QString probeAs(const QString& name) const
    {
        const QString target = path(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        EXPECT_TRUE(QFile::copy(QStringLiteral(QELT_LIBRARY_PROBE), target));
        return target;
    }

    static int answer(HMODULE module)
    {
        const FARPROC address = GetProcAddress(module, "qeltProbeAnswer");
        return address ? reinterpret_cast<int (*)()>(reinterpret_cast<void*>(address))() : -1;
    }
};

TEST_F(LibraryTest, MsiDllNamesTheStandInInTheDirectoryGiven)
{
    const QString standIn = probeAs("lib/libqeltmsi.so");
    for (const QString& name :
        {path("lib") + "/msi.dll", path("lib") + "/MSI.DLL", path("lib").replace('/', '\\') + "\\msi.dll"}) {
        EXPECT_EQ(standIn, qeltStandInLibraryPath(name)) << name.toStdString();
        HMODULE module = LoadLibraryW(qeltwin::wide(name));
        ASSERT_NE(nullptr, module) << name.toStdString();
        EXPECT_EQ(42, answer(module));
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST_F(LibraryTest, OtherNamesStandForThemselves)
{
    const QString plain = probeAs("plain.so");
    EXPECT_EQ(plain, qeltStandInLibraryPath(plain));
    EXPECT_TRUE(qeltStandInLibraryPath(path("msi.so")).isEmpty());
}

TEST_F(LibraryTest, NeitherTheCurrentDirectoryNorARelativeDirectoryIsSearched)
{
    probeAs("libqeltmsi.so");
    probeAs("plain.so");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tempPath()));
    for (const QString& name : {QStringLiteral("plain.so"), QStringLiteral("./plain.so"), QStringLiteral(".\\msi.dll"),
             QStringLiteral("C:\\Windows\\System32\\msi.dll")}) {
        SetLastError(0);
        EXPECT_EQ(nullptr, LoadLibraryW(qeltwin::wide(name))) << name.toStdString();
        EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError()) << name.toStdString();
    }
    QDir::setCurrent(previous);
}

TEST_F(LibraryTest, FailuresAnswerAsWindowsDoes)
{
    EXPECT_EQ(nullptr, LoadLibraryW(qeltwin::wide(path("missing") + "/msi.dll")));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
    EXPECT_EQ(nullptr, LoadLibraryW(nullptr));
    // A file that is no library is not loaded either.
    EXPECT_EQ(nullptr,
        LoadLibraryW(
            qeltwin::wide(writeFile("bad/libqeltmsi.so", "not a library").replace("libqeltmsi.so", "msi.dll"))));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());

    HMODULE module = LoadLibraryW(qeltwin::wide(probeAs("plain.so")));
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(nullptr, GetProcAddress(module, "MsiOpenDatabaseW"));
    EXPECT_EQ(DWORD(ERROR_PROC_NOT_FOUND), GetLastError());
    EXPECT_EQ(nullptr, GetProcAddress(module, nullptr));
    EXPECT_EQ(DWORD(ERROR_PROC_NOT_FOUND), GetLastError());
    EXPECT_TRUE(FreeLibrary(module));

    // A module given back for the last time is no longer one.
    EXPECT_EQ(nullptr, GetProcAddress(module, "qeltProbeAnswer"));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(LibraryTest, EveryLoadIsGivenBackOnItsOwn)
{
    const QString name = probeAs("plain.so");
    HMODULE first = LoadLibraryW(qeltwin::wide(name));
    HMODULE second = LoadLibraryW(qeltwin::wide(name));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(42, answer(second));
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_FALSE(FreeLibrary(second));
}

TEST_F(LibraryTest, AStandInStaysLoadedAcrossAReload)
{
    const QString name = path("lib") + "/msi.dll";
    probeAs("lib/libqeltmsi.so");
    HMODULE module = LoadLibraryW(qeltwin::wide(name));
    ASSERT_NE(nullptr, module);
    const FARPROC before = GetProcAddress(module, "qeltProbeAnswer");
    EXPECT_TRUE(FreeLibrary(module));
    module = LoadLibraryW(qeltwin::wide(name));
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(before, GetProcAddress(module, "qeltProbeAnswer"));
    EXPECT_TRUE(FreeLibrary(module));
}

struct SCalendarCase {
    const char* utc; // ISO 8601 with milliseconds
};

TEST(FileTimeToSystemTimeTest, GivesTheUtcCalendarTime)
{
    const SCalendarCase cases[] = {
        {"1601-01-01T00:00:00.000"},
        {"1601-12-31T23:59:59.999"},
        {"1700-03-01T00:00:00.000"},
        {"1900-02-28T12:00:00.000"},
        {"1970-01-01T00:00:00.000"},
        {"2000-02-29T12:34:56.789"},
        {"2000-12-31T23:59:59.000"},
        {"2004-03-01T06:07:08.009"},
        {"2100-03-01T00:00:00.000"},
        {"2400-12-31T00:00:00.000"},
        {"9999-12-31T23:59:59.999"},
    };
    const QDateTime origin(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    for (const SCalendarCase& c : cases) {
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODateWithMs).toUTC();
        ASSERT_TRUE(time.isValid()) << c.utc;
        const ULONGLONG ticks
            = ULONGLONG(origin.msecsTo(QDateTime(time.date(), time.time(), Qt::UTC))) * 10000u + 4321u;
        const FILETIME fileTime{DWORD(ticks), DWORD(ticks >> 32)};
        SYSTEMTIME parts{};
        ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &parts)) << c.utc;
        EXPECT_EQ(time.date().year(), parts.wYear) << c.utc;
        EXPECT_EQ(time.date().month(), parts.wMonth) << c.utc;
        EXPECT_EQ(time.date().day(), parts.wDay) << c.utc;
        EXPECT_EQ(time.date().dayOfWeek() % 7, parts.wDayOfWeek) << c.utc;
        EXPECT_EQ(time.time().hour(), parts.wHour) << c.utc;
        EXPECT_EQ(time.time().minute(), parts.wMinute) << c.utc;
        EXPECT_EQ(time.time().second(), parts.wSecond) << c.utc;
        EXPECT_EQ(time.time().msec(), parts.wMilliseconds) << c.utc;
    }
}

TEST(FileTimeToSystemTimeTest, RefusesTimesWindowsDoesNotConvert)
{
    SYSTEMTIME parts{};
    const FILETIME last{0xFFFFFFFFu, 0x7FFFFFFFu};
    EXPECT_TRUE(FileTimeToSystemTime(&last, &parts));
    EXPECT_EQ(30828, parts.wYear);
    const FILETIME tooLate{0u, 0x80000000u};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &parts));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
    EXPECT_FALSE(FileTimeToSystemTime(nullptr, &parts));
    EXPECT_FALSE(FileTimeToSystemTime(&last, nullptr));
}

} // namespace
