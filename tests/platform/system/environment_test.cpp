#include "environment.h"
#include "lasterror.h"
#include "qelttestenvironment.h"
#include "systemdirs.h"
#include "winstring.h"

#include <QDir>

#include <cstdlib>

namespace {

class EnvironmentTest : public IsolatedTest {
protected:
    // Expands through a buffer that is large enough; answers the text.
    static QString expand(const QString& text)
    {
        WCHAR buffer[512];
        const DWORD size = ExpandEnvironmentStringsW(qeltwin::wide(text), buffer, 512);
        EXPECT_GT(size, 0u);
        EXPECT_LE(size, 512u);
        return QString::fromUtf16(buffer, size - 1);
    }
};

TEST_F(EnvironmentTest, ReferencesAreExpandedAndUnknownNamesStayAsWritten)
{
    ::setenv("QELT_TEST_DIR", "/opt/disc", 1);
    ::setenv("QELT_TEST_EMPTY", "", 1);
    ::unsetenv("QELT_TEST_UNSET");
    struct {
        QString text;
        QString expanded;
    } const cases[] = {
        {"%QELT_TEST_DIR%\\setup", "/opt/disc\\setup"},
        {"%qelt_test_dir%", "/opt/disc"},
        {"a%QELT_TEST_DIR%b%QELT_TEST_DIR%c", "a/opt/discb/opt/discc"},
        {"%QELT_TEST_UNSET%\\x", "%QELT_TEST_UNSET%\\x"},
        {"%QELT_TEST_EMPTY%", "%QELT_TEST_EMPTY%"},
        {"%QELT_TEST_UNSET%QELT_TEST_DIR%", "%QELT_TEST_UNSET%QELT_TEST_DIR%"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"%%QELT_TEST_DIR%", "%%QELT_TEST_DIR%"},
        {"", ""},
        {"no references", "no references"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expanded, expand(c.text)) << c.text.toStdString();
}

TEST_F(EnvironmentTest, TempAndTmpFallBackToTheTemporaryDirectory)
{
    ::setenv("TEMP", "/somewhere/else", 1);
    EXPECT_EQ("/somewhere/else", expand("%TEMP%"));
    ::unsetenv("TEMP");
    ::unsetenv("TMP");
    EXPECT_EQ(QDir::toNativeSeparators(QDir::tempPath()) + "/x", expand("%TEMP%/x"));
    EXPECT_EQ(QDir::toNativeSeparators(QDir::tempPath()), expand("%tmp%"));
    EXPECT_EQ("%SYSTEMPDRIVE%", expand("%SYSTEMPDRIVE%"));
}

TEST_F(EnvironmentTest, TheSystemDriveIsTheTopOfTheFileSystemUnlessTheEnvironmentNamesOne)
{
    ::unsetenv("SYSTEMDRIVE");
    EXPECT_EQ("\\Maker\\Product", expand("%SYSTEMDRIVE%\\Maker\\Product"));
    EXPECT_EQ("/Maker", expand("%systemdrive%/Maker"));
    ::setenv("SYSTEMDRIVE", "/srv/disc", 1);
    EXPECT_EQ("/srv/disc\\Maker", expand("%SYSTEMDRIVE%\\Maker"));
}

TEST_F(EnvironmentTest, TheAnswerIsTheSizeWithTheNullAndASmallBufferIsLeftAlone)
{
    ::setenv("QELT_TEST_DIR", "/opt/disc", 1);
    const QString text = "%QELT_TEST_DIR%/a";
    const DWORD needed = 12; // "/opt/disc/a" and the null
    EXPECT_EQ(needed, ExpandEnvironmentStringsW(qeltwin::wide(text), nullptr, 0));

    WCHAR small[11];
    std::fill(std::begin(small), std::end(small), u'#');
    EXPECT_EQ(needed, ExpandEnvironmentStringsW(qeltwin::wide(text), small, 11));
    EXPECT_EQ(u'#', small[0]);

    WCHAR exact[12];
    EXPECT_EQ(needed, ExpandEnvironmentStringsW(qeltwin::wide(text), exact, 12));
    EXPECT_EQ("/opt/disc/a", QString::fromUtf16(exact));

    EXPECT_EQ(0u, ExpandEnvironmentStringsW(nullptr, exact, 12));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(EnvironmentTest, TempPathFollowsTmpThenTempThenTmpdirWithATrailingSeparator)
{
    struct {
        const char* tmp;
        const char* temp;
        const char* tmpdir;
        QString expected;
    } const cases[] = {
        {"/t1", "/t2", "/t3", "/t1/"},
        {nullptr, "/t2/", "/t3", "/t2/"},
        {"", nullptr, "/t3//x/..", "/t3/"},
        {nullptr, nullptr, nullptr, "/tmp/"},
    };
    for (const auto& c : cases) {
        for (auto [name, value] : {std::pair{"TMP", c.tmp}, std::pair{"TEMP", c.temp}, std::pair{"TMPDIR", c.tmpdir}}) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
        WCHAR buffer[64];
        const DWORD length = GetTempPathW(64, buffer);
        EXPECT_EQ(c.expected, QString::fromUtf16(buffer, length));
    }

    ::setenv("TMP", "/t1", 1);
    WCHAR buffer[5];
    EXPECT_EQ(5u, GetTempPathW(4, buffer));
    EXPECT_EQ(4u, GetTempPathW(5, buffer));
    EXPECT_EQ("/t1/", QString::fromUtf16(buffer));
}

TEST_F(EnvironmentTest, TheSystemDirectoryAnswersLikeEveryWindowsDirectoryQuery)
{
    EXPECT_EQ(9u, GetSystemDirectoryW(nullptr, 0));
    WCHAR buffer[9];
    EXPECT_EQ(9u, GetSystemDirectoryW(buffer, 8));
    EXPECT_EQ(8u, GetSystemDirectoryW(buffer, 9));
    EXPECT_EQ("/usr/lib", QString::fromUtf16(buffer));
}

} // namespace
