/*
 * Checks the helpers that look at, create and open entries of the host file system, above all that
 * a link, directory or FIFO under the name is not taken for a plain file. The fixture builds such
 * entries below the test's own directory with direct system calls, and the tests run the helpers
 * over them. Where a helper must refuse, the tests also look at what a followed link would have
 * changed.
 */
#include "hostfiles.h"
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class HostFilesTest : public IsolatedTest {
protected:
    // The target is stored as text and need not exist, so the same helper makes dangling links.
    // The path of the link is returned, not that of its target.
    QString link(const QString& target, const QString& name) const
    {
        const QString at = path(name);
        EXPECT_EQ(0, ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()));
        return at;
    }

    QString fifo(const QString& name) const
    {
        const QString at = path(name);
        EXPECT_EQ(0, ::mkfifo(QFile::encodeName(at).constData(), 0600));
        return at;
    }

    // A file that cannot be opened gives a marker instead of an empty array, so a missing file
    // cannot pass for an empty one.
    static QByteArray contentOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
};

TEST_F(HostFilesTest, EntriesAreSeenWithoutFollowingLinks)
{
    const QString file = writeFile("file.txt", "text");
    const struct {
        const char* what;
        QString path;
        bool exists;
        bool special;
    } cases[] = {
        {"nothing", path("missing"), false, false},
        {"a regular file", file, true, false},
        {"a link to a regular file", link(file, "link"), true, true},
        {"a dangling link", link(path("gone"), "dangling"), true, true},
        {"a directory", tempPath(), true, true},
        {"a FIFO", fifo("pipe"), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.exists, qeltEntryExists(c.path)) << c.what;
        EXPECT_EQ(c.special, qeltIsSpecialEntry(c.path)) << c.what;
    }
}

TEST_F(HostFilesTest, WritableEntryFollowsTheAccessOfItsOwner)
{
    const QString file = writeFile("file.txt", "text");
    EXPECT_TRUE(qeltIsWritableEntry(file));
    EXPECT_FALSE(qeltIsWritableEntry(path("missing")));
    // Root passes the permission check whatever the mode says, so mode 0400 shows a refusal only
    // for an ordinary user.
    if (::geteuid() != 0) {
        ASSERT_EQ(0, ::chmod(QFile::encodeName(file).constData(), 0400));
        EXPECT_FALSE(qeltIsWritableEntry(file));
    }
}

TEST_F(HostFilesTest, NewFileOrDirectoryIsCreatedOnlyUnderAFreeName)
{
    const QString target = writeFile("target.txt", "keep");
    const QString dangling = link(path("would-appear"), "dangling");
    for (const bool directory : {false, true}) {
        const auto create = [directory](const QString& at, bool keep) {
            return directory ? qeltCreateNewDirectory(at, keep) : qeltCreateNewFile(at, keep);
        };
        SCOPED_TRACE(directory ? "directory" : "file");
        EXPECT_FALSE(create(target, false));
        EXPECT_EQ("keep", contentOf(target));
        // An open that created the file through the link would make would-appear, so the target's
        // absence is checked as well as the answer.
        EXPECT_FALSE(create(dangling, false));
        EXPECT_FALSE(QFileInfo::exists(path("would-appear")));
        EXPECT_FALSE(create(path("no/such/folder/entry"), false));

        const QString probe = path(directory ? "probe-dir" : "probe-file");
        // With keep false the call answers whether creation works and leaves nothing behind, which
        // is why the next call can create under the same name.
        EXPECT_TRUE(create(probe, false));
        EXPECT_FALSE(qeltEntryExists(probe));
        EXPECT_TRUE(create(probe, true));
        EXPECT_TRUE(directory ? QFileInfo(probe).isDir() : QFileInfo(probe).isFile());
    }
}

TEST_F(HostFilesTest, WritingOpensOnlyARegularFileAndNeverWaits)
{
    const QString target = writeFile("target.txt", "keep");
    const struct {
        const char* what;
        QString path;
    } refused[] = {
        {"a link to a regular file", link(target, "link")},
        {"a dangling link", link(path("would-appear"), "dangling")},
        {"a directory", tempPath()},
        // Without a reader, an open that waited for one would never return.
        {"a FIFO", fifo("pipe")},
        {"a missing folder", path("no/such/folder/file")},
    };
    for (const auto& c : refused) {
        QFile file;
        EXPECT_FALSE(qeltOpenRegularFileForWriting(file, c.path, true)) << c.what;
        EXPECT_FALSE(file.isOpen()) << c.what;
    }
    EXPECT_EQ("keep", contentOf(target));
    EXPECT_FALSE(QFileInfo::exists(path("would-appear")));
}

TEST_F(HostFilesTest, WritingEmptiesTheFileUnlessAppending)
{
    // Each QFile lives in its own block because its destructor flushes and closes it; read before
    // that, the contents could still lack the buffered text.
    const QString name = writeFile("out.txt", "old\n");
    {
        QFile file;
        ASSERT_TRUE(qeltOpenRegularFileForWriting(file, name, true));
        file.write("appended\n");
    }
    EXPECT_EQ("old\nappended\n", contentOf(name));
    {
        QFile file;
        ASSERT_TRUE(qeltOpenRegularFileForWriting(file, name, false));
        file.write("fresh\n");
    }
    EXPECT_EQ("fresh\n", contentOf(name));
    {
        QFile file;
        ASSERT_TRUE(qeltOpenRegularFileForWriting(file, path("new.txt"), false));
        file.write("created\n");
    }
    EXPECT_EQ("created\n", contentOf(path("new.txt")));
}

} // namespace
