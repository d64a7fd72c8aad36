#include "qeltexecutable.h"
#include "qeltexecutablelist.h"
#include "qeltexecutablelocator.h"
#include "qeltlog.h"
#include "qeltprocess.h"
#include "qeltprocessregistration.h"
#include "qeltregkey.h"
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

class LocatorTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        qeltLog().open(path("search.log"));
    }

    void TearDown() override
    {
        qeltLog().close();
        IsolatedTest::TearDown();
    }

    // A file below the test directory with the given permissions.
    QString makeFile(const QString& relative, mode_t mode, const QByteArray& content = "#!/bin/sh\nexit 0\n")
    {
        const QString file = writeFile(relative, content);
        EXPECT_EQ(0, ::chmod(QFile::encodeName(file).constData(), mode));
        return file;
    }

    QString makeDirectory(const QString& relative)
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    void link(const QString& target, const QString& relative)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        ASSERT_EQ(0, ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(relative)).constData()));
    }

    void registerAppPath(const QString& name, const QString& value)
    {
        TRegKey key(HKEY_LOCAL_MACHINE, kAppPaths + "\\" + name, KEY_ALL_ACCESS);
        ASSERT_EQ(ERROR_SUCCESS, key.create());
        ASSERT_EQ(ERROR_SUCCESS, key.writeString(QString(), value));
    }

    QString log() const
    {
        QFile in(path("search.log"));
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }

    static QStringList pathsOf(const TQeltFileList& list)
    {
        QStringList paths;
        for (const TQeltFile* file : list)
            paths.append(file->path());
        return paths;
    }

    QStringList search(const QString& name, const QStringList& directories, int* hits = nullptr)
    {
        TQeltExecutableList list;
        TQeltExecutableLocator locator(&list, name);
        locator.setSearchPath(directories);
        const int count = locator.search();
        if (hits)
            *hits = count;
        EXPECT_EQ(list.count(), count);
        return pathsOf(list);
    }
};

TEST_F(LocatorTest, OnlyRegularFilesWithTheirExecuteBitAreFound)
{
    const QString runnable = makeFile("a/tool", 0755);
    makeFile("b/tool", 0644);
    makeFile("c/tool/inner", 0755); // c/tool is a directory
    ::chmod(QFile::encodeName(path("c/tool")).constData(), 0755);
    makeFile("d/tool", 0700);
    EXPECT_EQ((QStringList{runnable, path("d/tool")}),
              search("tool", {path("a"), path("b"), path("c"), path("d"), path("missing")}));
}

TEST_F(LocatorTest, EveryDirectoryAndExtensionIsSearchedInOrder)
{
    const QString plain = makeFile("second/tool", 0755);
    const QString exe = makeFile("second/tool.exe", 0755);
    const QString perl = makeFile("second/tool.pl", 0755);
    const QString first = makeFile("first/tool.bat", 0755);
    makeFile("first/tool.txt", 0755);
    EXPECT_EQ((QStringList{first, exe, perl, plain}), search("tool", {path("first"), path("second")}));
}

TEST_F(LocatorTest, ADirectoryNamedTwiceGivesOneHit)
{
    const QString tool = makeFile("bin/tool", 0755);
    int hits = 0;
    EXPECT_EQ(QStringList{tool}, search("tool", {path("bin"), path("bin/"), path("bin/../bin")}, &hits));
    EXPECT_EQ(1, hits);
}

TEST_F(LocatorTest, DirectoriesThatDifferInCaseAreSearchedApart)
{
    const QString upper = makeFile("Bin/tool", 0755);
    const QString lower = makeFile("bin/tool", 0755);
    EXPECT_EQ((QStringList{upper, lower}), search("tool", {path("Bin"), path("bin")}));
}

TEST_F(LocatorTest, ALinkChainEndsAtItsTarget)
{
    const QString real = makeFile("real/tool-1.0", 0755);
    link("../real/tool-1.0", "lib/tool-current"); // relative to the link's own directory
    link(path("lib/tool-current"), "bin/tool");
    EXPECT_EQ(QStringList{real}, search("tool", {path("bin")}));
    EXPECT_TRUE(log().contains(QString("%1 is a symbolic link to %2").arg(path("bin/tool"), path("lib/tool-current"))));
}

TEST_F(LocatorTest, LinkCyclesAndDanglingLinksAreNotFound)
{
    link(path("self/tool"), "self/tool");
    link(path("pair/b/tool"), "pair/a/tool");
    link(path("pair/a/tool"), "pair/b/tool");
    link(path("nowhere"), "dangling/tool");
    EXPECT_TRUE(search("tool", {path("self"), path("pair/a"), path("dangling")}).isEmpty());
    EXPECT_EQ(1, log().count(QString("Found a symbolic link cycle. Ignoring: %1\n").arg(path("self/tool"))));
    EXPECT_EQ(1, log().count(QString("Found a symbolic link cycle. Ignoring: %1\n").arg(path("pair/a/tool"))));
}

TEST_F(LocatorTest, AnEmptyEntryIsTheCurrentDirectory)
{
    const QString here = makeFile("here/tool", 0755);
    QDir::setCurrent(path("here"));
    EXPECT_EQ(QStringList{here}, search("tool", {path("missing"), QString()}));
}

TEST_F(LocatorTest, AnEmptySearchPathTakesTheEnvironment)
{
    const QString here = makeFile("here/tool", 0755);
    const QString there = makeFile("there/tool", 0755);
    QDir::setCurrent(path("here"));
    ::setenv("PATH", QFile::encodeName(path("there") + "::" + path("missing")).constData(), 1);
    TQeltExecutableList list;
    TQeltExecutableLocator locator(&list, "tool");
    EXPECT_EQ(2, locator.search());
    EXPECT_EQ((QStringList{there, here}), pathsOf(list));
    EXPECT_EQ(path("there") + "::" + path("missing"), locator.searchPath());
}

TEST_F(LocatorTest, AppPathsComeFirstOnlyWhenAsked)
{
    const QString registered = makeFile("registered/tool.exe", 0755);
    const QString onPath = makeFile("bin/tool", 0755);
    registerAppPath("tool.exe", registered);
    registerAppPath("tool.cmd", onPath); // the same file as the search path's hit
    registerAppPath("tool.com", "");
    TRegKey unset(HKEY_LOCAL_MACHINE, kAppPaths + "\\tool.bat", KEY_ALL_ACCESS);
    ASSERT_EQ(ERROR_SUCCESS, unset.create());

    TQeltExecutableList list;
    TQeltExecutableLocator locator(&list, "tool");
    locator.setSearchPath(path("bin"));
    EXPECT_FALSE(locator.useAppPaths());
    EXPECT_EQ(1, locator.search());
    EXPECT_EQ(QStringList{onPath}, pathsOf(list));

    list.clear();
    locator.setUseAppPaths(true);
    locator.setSpec({"tool", "instexe", "from the locator"});
    EXPECT_EQ(2, locator.search()) << "the repeated path counts once";
    EXPECT_EQ((QStringList{registered, onPath}), pathsOf(list));
    for (const TQeltFile* file : list) {
        EXPECT_EQ("instexe", static_cast<const TQeltExecutable*>(file)->kind());
        EXPECT_EQ("from the locator", file->extra());
    }
    // Both came from App Paths, which names no picture; the search path's hit was the repeat.
    EXPECT_TRUE(list.at(0)->icon().isEmpty());
    EXPECT_TRUE(list.at(1)->icon().isEmpty());
}

TEST_F(LocatorTest, FoundIsCalledOnlyForAcceptedFiles)
{
    class CountingLocator : public TQeltExecutableLocator {
    public:
        using TQeltExecutableLocator::TQeltExecutableLocator;
        QStringList seen;

    protected:
        void found(TQeltFile* file) override
        {
            seen.append(file->path());
            TQeltExecutableLocator::found(file);
        }
    };
    const QString tool = makeFile("bin/tool", 0755);
    registerAppPath("tool", tool);
    TQeltExecutableList list;
    CountingLocator locator(&list, "tool");
    locator.setUseAppPaths(true);
    locator.setSearchPath({path("bin"), path("bin")});
    EXPECT_EQ(1, locator.search());
    EXPECT_EQ(QStringList{tool}, locator.seen);
}

TEST_F(LocatorTest, APrependingListHoldsTheLastHitFirst)
{
    const QString first = makeFile("one/tool", 0755);
    const QString second = makeFile("two/tool", 0755);
    TQeltExecutableList list(true);
    TQeltExecutableLocator locator(&list, "tool");
    locator.setSearchPath({path("one"), path("two")});
    EXPECT_EQ(2, locator.search());
    EXPECT_EQ((QStringList{second, first}), pathsOf(list));
}

TEST_F(LocatorTest, ASearchPathHitGetsItsPictureButNoKindWhenNoneIsAsked)
{
    makeFile("bin/tool", 0755);
    TQeltExecutableList list;
    TQeltExecutableLocator locator(&list, "tool");
    locator.setSearchPath(path("bin"));
    locator.search();
    ASSERT_EQ(1, list.count());
    auto* executable = static_cast<TQeltExecutable*>(list.first());
    EXPECT_TRUE(executable->kind().isEmpty());
    EXPECT_TRUE(executable->extra().isEmpty());
    EXPECT_EQ("tool.png", executable->icon());
}

TQeltProcess* taggedFactory(const QString& program, QObject* parent)
{
    auto* process = new TQeltProcess(program, parent);
    process->setObjectName("tagged");
    return process;
}

TEST_F(LocatorTest, AnExecutableRunsThroughTheFactoryOfItsKind)
{
    struct {
        QString kind;
        QString registered;
        QString made;
    } const cases[] = {
        {"", "", ""},
        {"", "tool", "tagged"}, // the base name chooses when there is no kind
        {"instexe", "instexe", "tagged"},
        {"instexe", "tool", ""},
    };
    const QString file = makeFile("bin/tool.sh", 0755, "#!/bin/sh\nexit 3\n");
    QDir::setCurrent(path("bin"));
    for (const auto& c : cases) {
        std::unique_ptr<TQeltProcessRegistration> registration;
        if (!c.registered.isEmpty())
            registration = std::make_unique<TQeltProcessRegistration>(c.registered, &taggedFactory);
        const TQeltExecutable executable("tool.sh", c.kind);
        QObject parent;
        TQeltProcess* process = executable.run(&parent);
        ASSERT_NE(nullptr, process);
        EXPECT_EQ(&parent, process->parent());
        EXPECT_EQ(c.made, process->objectName()) << c.kind.toStdString() << "/" << c.registered.toStdString();
        EXPECT_EQ(file, process->program());
        EXPECT_EQ(TQeltProcess::Idle, process->state());
    }

    const TQeltExecutable executable("tool.sh");
    std::unique_ptr<TQeltProcess> process(executable.run());
    ASSERT_TRUE(process->start());
    ASSERT_TRUE(process->process()->waitForFinished());
    EXPECT_EQ(3, process->process()->exitCode());
}

} // namespace
