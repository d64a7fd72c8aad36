#include "qeltplatform.h"
#include "qelttestenvironment.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace {

class PlatformFilesTest : public IsolatedTest {
protected:
    QByteArray contentOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    void link(const QString& target, const QString& name)
    {
        ASSERT_EQ(0, ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()));
    }

    bool entryExists(const QString& name) { return QFileInfo(name).exists() || QFileInfo(name).isSymLink(); }
};

TEST_F(PlatformFilesTest, SplitCommandLineKeepsQuotedBlanksAndDropsEmptyWords)
{
    struct {
        QString line;
        QStringList words;
    } const cases[] = {
        {"setup.exe /q \"C:\\Program Files\\x\" -p a=b", {"setup.exe", "/q", "C:\\Program Files\\x", "-p", "a=b"}},
        {"a\"b c\"d", {"a\"b", "c\"d"}},
        {"\"\" x", {"x"}},
        {"\"\"\"\"", {}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"  \t lead and trail \t ", {"lead", "and", "trail"}},
        {"\"unterminated part", {"unterminated part"}},
        {"\"tab\tinside\"", {"tab\tinside"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.words, qeltSplitCommandLine(c.line)) << c.line.toStdString();
}

TEST_F(PlatformFilesTest, UniqueFileNameTriesTheNameThenThePattern)
{
    struct {
        QStringList taken;
        QString name;
        int n;
        int max;
        bool found;
        QString result;
        int nextN;
    } const cases[] = {
        {{}, "tmp.txt", 0, 100, true, "tmp.txt", 1},
        {{"tmp.txt"}, "tmp.txt", 0, 100, true, "tmp1.txt", 2},
        {{"tmp.txt", "tmp1.txt", "tmp2.txt"}, "tmp.txt", 0, 100, true, "tmp3.txt", 4},
        {{}, "", 0, 100, true, "tmp0.txt", 1},
        {{}, "tmp.txt", 5, 100, true, "tmp5.txt", 6},
        {{}, "tmp.txt", 101, 100, false, "tmp.txt", 101},
        {{"tmp.txt", "tmp1.txt"}, "tmp.txt", 0, 1, false, "tmp.txt", 2},
    };
    for (const auto& c : cases) {
        QDir(path("case")).removeRecursively();
        QDir().mkpath(path("case"));
        for (const QString& name : c.taken)
            writeFile("case/" + name, "");
        QString name = c.name;
        int n = c.n;
        EXPECT_EQ(c.found, qeltUniqueFileName(path("case"), name, "tmp%1.txt", n, c.max)) << c.result.toStdString();
        EXPECT_EQ(c.result, name);
        EXPECT_EQ(c.nextN, n) << c.result.toStdString();
    }
}

TEST_F(PlatformFilesTest, UniqueFileNameFailsWhenEverythingIsTakenOrTheDirectoryIsMissing)
{
    writeFile("full/tmp.txt", "");
    for (int i = 1; i <= 100; ++i)
        writeFile(QString("full/tmp%1.txt").arg(i), "");
    QString name = "tmp.txt";
    int n = 0;
    EXPECT_FALSE(qeltUniqueFileName(path("full"), name, "tmp%1.txt", n, 100));
    EXPECT_EQ("tmp.txt", name);

    n = 0;
    EXPECT_FALSE(qeltUniqueFileName(path("missing"), name, "tmp%1.txt", n, 100));
    EXPECT_EQ(0, n);

    // A directory or a dangling link takes a name as well as a file does.
    QDir().mkpath(path("mixed/tmp.txt"));
    link(path("nowhere"), path("mixed/tmp1.txt"));
    n = 0;
    EXPECT_TRUE(qeltUniqueFileName(path("mixed"), name, "tmp%1.txt", n, 100));
    EXPECT_EQ("tmp2.txt", name);
}

TEST_F(PlatformFilesTest, MakePathCreatesEveryMissingLevel)
{
    const QString deep = path("existing/one/two");
    QDir().mkpath(path("existing"));
    EXPECT_TRUE(qeltMakePath(deep));
    EXPECT_TRUE(QFileInfo(path("existing/one")).isDir());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(qeltMakePath(deep)) << "an existing directory";
    EXPECT_TRUE(qeltMakePath("/"));

    writeFile("file", "content");
    EXPECT_FALSE(qeltMakePath(path("file/below")));
    EXPECT_EQ("content", contentOf(path("file")));
}

TEST_F(PlatformFilesTest, CanCreateFileLeavesNothingBehindUnlessKept)
{
    const QString probe = path("probe.txt");
    EXPECT_TRUE(qeltCanCreateFile(probe, false));
    EXPECT_FALSE(entryExists(probe));

    EXPECT_TRUE(qeltCanCreateFile(probe, true));
    EXPECT_TRUE(QFileInfo(probe).isFile());
    EXPECT_EQ(0, QFileInfo(probe).size());

    EXPECT_FALSE(qeltCanCreateFile(path("no/such/dir/probe.txt"), false));
    EXPECT_FALSE(qeltCanCreateFile("", false));
}

TEST_F(PlatformFilesTest, CanCreateFileNeverOpensOrRemovesWhatWasThere)
{
    const QString existing = writeFile("existing.txt", "keep me");
    EXPECT_TRUE(qeltCanCreateFile(existing, false));
    EXPECT_EQ("keep me", contentOf(existing));

    const QString target = writeFile("target.txt", "precious");
    const QString planted = path("planted.txt");
    link(target, planted);
    qeltCanCreateFile(planted, false);
    EXPECT_EQ("precious", contentOf(target));
    EXPECT_TRUE(QFileInfo(planted).isSymLink()) << "the planted link was not made by the probe";

    const QString dangling = path("dangling.txt");
    const QString absentTarget = path("created-through-link.txt");
    link(absentTarget, dangling);
    EXPECT_FALSE(qeltCanCreateFile(dangling, true));
    EXPECT_FALSE(entryExists(absentTarget)) << "nothing is created through a link";
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
}

TEST_F(PlatformFilesTest, CanCreateDirRemovesOnlyWhatItMade)
{
    const QString probe = path("probe-dir");
    EXPECT_TRUE(qeltCanCreateDir(probe, false));
    EXPECT_FALSE(entryExists(probe));
    EXPECT_TRUE(qeltCanCreateDir(probe + "/", true));
    EXPECT_TRUE(QFileInfo(probe).isDir());

    writeFile("full/file", "x");
    EXPECT_TRUE(qeltCanCreateDir(path("full"), false));
    EXPECT_EQ("x", contentOf(path("full/file")));
    EXPECT_FALSE(qeltCanCreateDir(path("missing/parent/dir"), false));
}

TEST_F(PlatformFilesTest, DirIsEmptyOnlyWithoutAnyEntryHiddenOnesIncluded)
{
    QDir().mkpath(path("empty"));
    EXPECT_TRUE(qeltIsDirEmpty(QDir(path("empty"))));

    writeFile("hidden/.profile", "");
    EXPECT_FALSE(qeltIsDirEmpty(QDir(path("hidden"))));

    QDir().mkpath(path("dangling"));
    link(path("nowhere"), path("dangling/link"));
    EXPECT_FALSE(qeltIsDirEmpty(QDir(path("dangling"))));

    writeFile("visible/file", "");
    EXPECT_FALSE(qeltIsDirEmpty(QDir(path("visible"))));

    // The directory's own filter decides what counts.
    QDir().mkpath(path("subdir-only/sub"));
    EXPECT_TRUE(qeltIsDirEmpty(QDir(path("subdir-only"), QString(), QDir::Name, QDir::Files)));
    EXPECT_FALSE(qeltIsDirEmpty(QDir(path("subdir-only"))));
}

TEST_F(PlatformFilesTest, SamePathNormalisesSeparatorsAndKeepsTheCase)
{
    struct {
        QString a;
        QString b;
        bool same;
    } const cases[] = {
        {"/opt/Disc/setup", "/opt/Disc/setup", true},
        {"/opt/Disc/setup", "\\opt\\Disc\\setup", true},
        {"/opt//Disc/./setup/", "/opt/Disc/setup", true},
        {"/opt/Disc/../Disc/setup", "/opt/Disc/setup", true},
        {"/opt/disc/setup", "/opt/Disc/setup", false},
        {"C:/Temp/A", "c:\\temp\\a", false},
        {"C:/Temp/A", "C:\\Temp\\A", true},
        {"/opt/a", "/opt/b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.same, qeltSamePath(c.a, c.b)) << c.a.toStdString() << " vs " << c.b.toStdString();
}

TEST_F(PlatformFilesTest, EnvironmentReferencesAreExpandedAtAnyLength)
{
    ::setenv("QELT_TEST_DISC", "/media/disc", 1);
    ::unsetenv("QELT_TEST_UNSET");
    EXPECT_EQ("/media/disc/setup", qeltExpandEnvironment("%QELT_TEST_DISC%/setup"));
    EXPECT_EQ("%QELT_TEST_UNSET%/x", qeltExpandEnvironment("%QELT_TEST_UNSET%/x"));
    EXPECT_EQ(QDir::toNativeSeparators(QDir::tempPath()), qeltExpandEnvironment("%TEMP%"));
    ::unsetenv("TEMP");
    ::unsetenv("TMP");
    EXPECT_EQ(QDir::toNativeSeparators(QDir::tempPath()) + ";" + QDir::toNativeSeparators(QDir::tempPath()),
              qeltExpandEnvironment("%TEMP%;%TMP%"));

    const QString longValue(3000, 'x');
    ::setenv("QELT_TEST_LONG", longValue.toLatin1().constData(), 1);
    EXPECT_EQ(longValue + "/" + longValue, qeltExpandEnvironment("%QELT_TEST_LONG%/%QELT_TEST_LONG%"));
    EXPECT_EQ(QString(1023, 'y'), qeltExpandEnvironment(QString(1023, 'y')));
    EXPECT_EQ(QString(1024, 'y'), qeltExpandEnvironment(QString(1024, 'y')));
}

TEST_F(PlatformFilesTest, ShortPathNamesAreThePathAndAMissingPathStaysAsGiven)
{
    const QString file = writeFile("Long Folder Name/a long file name.txt", "");
    EXPECT_EQ(file, qeltShortPathName(file));
    EXPECT_EQ(path("missing"), qeltShortPathName(path("missing")));
    EXPECT_TRUE(qeltShortPathName("").isEmpty());
}

} // namespace
