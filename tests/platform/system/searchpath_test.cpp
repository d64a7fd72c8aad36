#include "lasterror.h"
#include "qelttestenvironment.h"
#include "searchpath.h"
#include "winstring.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SearchPathTest : public IsolatedTest {
protected:
    // The path found for name among directories, or "(none)".
    QString search(const QString& directories, const QString& name)
    {
        WCHAR buffer[1024];
        const LPCWSTR path = directories.isNull() ? nullptr : qeltwin::wide(directories);
        const DWORD length = SearchPathW(path, qeltwin::wide(name), u".exe", 1024, buffer, nullptr);
        return length ? QString::fromUtf16(buffer, length) : QStringLiteral("(none)");
    }
};

TEST_F(SearchPathTest, WindowsProgramNamesFindTheHostsPrograms)
{
    const QString disc = path("disc");
    const QString setup = writeFile("disc/setup", "#!/bin/sh\n");
    const QString msiexec = writeFile("tools/msiexec", "#!/bin/sh\n");
    const QString readme = writeFile("disc/ReadMe.TXT", "");

    const struct {
        QString directories;
        QString name;
        QString found;
    } cases[] = {
        {disc, "setup.exe", setup},
        {disc, "SETUP.EXE", setup},
        {disc, "setup", setup},
        {disc, "readme.txt", readme},
        {path("tools") + ";" + disc, "MsiExec.exe", msiexec},
        {disc + ";" + path("tools"), "msiexec", msiexec},
        {disc, "msiexec.exe", "(none)"},
        {tempPath(), "disc\\Setup.exe", setup},
        {path("elsewhere"), setup, setup},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, search(c.directories, c.name)) << c.name.toStdString();
}

TEST_F(SearchPathTest, WithoutDirectoriesOnlyTheProgramsOwnDirectoryIsSearched)
{
    // The test program itself stands beside no "sh"; PATH and the current
    // directory, which have one, are not searched.
    writeFile("here/sh", "");
    ASSERT_TRUE(QDir::setCurrent(path("here")));
    const QString self = QFileInfo("/proc/self/exe").symLinkTarget();
    EXPECT_EQ("(none)", search(QString(), "sh"));
    EXPECT_EQ(self, search(QString(), QFileInfo(self).fileName().toUpper()));
}

TEST_F(SearchPathTest, BufferSizesAndFailuresFollowWindows)
{
    const QString file = writeFile("disc/setup", "");
    WCHAR buffer[1024];
    LPWSTR filePart = nullptr;
    const DWORD length = DWORD(file.size());
    EXPECT_EQ(length + 1, SearchPathW(qeltwin::wide(path("disc")), u"setup.exe", nullptr, length, buffer, &filePart));
    EXPECT_EQ(nullptr, filePart);
    EXPECT_EQ(length, SearchPathW(qeltwin::wide(path("disc")), u"setup.exe", nullptr, length + 1, buffer, &filePart));
    EXPECT_EQ("setup", QString::fromUtf16(filePart));

    EXPECT_EQ(0u, SearchPathW(qeltwin::wide(path("disc")), u"other", u".exe", 1024, buffer, nullptr));
    EXPECT_EQ(DWORD(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_EQ(0u, SearchPathW(qeltwin::wide(path("disc")), u"", u".exe", 1024, buffer, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

} // namespace
