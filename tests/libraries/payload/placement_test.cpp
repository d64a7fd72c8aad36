// Where unpacked files land and what cleanup takes back: links already in
// the destination are never followed, a file linked from elsewhere keeps
// its contents, the archive is never unpacked over itself, destinations
// whose names are not UTF-8 are used as given, and the marks of what was
// created survive a second unpack through the same handle.
#include "payloadtestsupport.h"

#include "path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dirent.h>
#include <unistd.h>

using namespace payloadtest;

namespace {

// The names in a directory as the file system holds them.
QList<QByteArray> rawEntries(const QString& directory)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

class PlacementTest : public PayloadTest {
protected:
    // Group "top" (root, no directory) with member "readme" (readme.txt);
    // group "g" (directory sub) with "a" (a.txt) and group "h" (directory
    // inner below g) with "b" (b.txt).
    QString sample(const QString& archive = QString())
    {
        writeSource("readme.txt", "read me");
        writeSource("a.txt", "new a");
        writeSource("b.txt", "new b");
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        EXPECT_TRUE(writer.addGroup(TStr("top"), TStr(""), TStr(""), 0, 0));
        EXPECT_TRUE(writer.addGroup(TStr("g"), TStr("sub"), TStr(""), 0, 0));
        EXPECT_TRUE(writer.addGroup(TStr("h"), TStr("inner"), TStr("g"), 0, 0));
        EXPECT_TRUE(writer.addFile(TStr("readme"), TStr("readme.txt"), TStr("top"), 0));
        EXPECT_TRUE(writer.addFile(TStr("a"), TStr("a.txt"), TStr("g"), 0));
        EXPECT_TRUE(writer.addFile(TStr("b"), TStr("b.txt"), TStr("h"), 0));
        const QString file = archive.isEmpty() ? path("sample.bin") : archive;
        writeArchive(writer, writeStub(), file);
        return file;
    }
};

TEST_F(PlacementTest, LinksInsideTheDestinationAreNotFollowed)
{
    const QString archive = sample();
    struct Case {
        const char* name;
        const char* link; // below dest, pointing to outside/
    };
    const std::vector<Case> cases = {
        {"the group's directory", "sub"},
        {"a directory below it", "sub/inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("dest")).removeRecursively();
        QDir(path("outside")).removeRecursively();
        QDir().mkpath(path("outside"));
        QDir().mkpath(QFileInfo(path("dest/") + c.link).absolutePath());
        ASSERT_TRUE(QFile::link(path("outside"), path("dest/") + c.link));
        TPayload payload(kMagic);
        ASSERT_TRUE(payload.open(text(archive)));
        EXPECT_FALSE(payload.unpack(TStr(""), text(path("dest"))));
        EXPECT_EQ(payload.lastError(), 1006);
        EXPECT_EQ(entriesBelow(path("outside")), QStringList());
        EXPECT_EQ(readAll(path("dest/readme.txt")), QByteArray("read me"));
    }
}

TEST_F(PlacementTest, AFileLinkedFromElsewhereKeepsItsContents)
{
    const QString archive = sample();
    writeFile("outside/a.txt", "the user's a");
    QDir().mkpath(path("dest/sub"));
    ASSERT_EQ(::link(QFile::encodeName(path("outside/a.txt")).constData(),
                     QFile::encodeName(path("dest/sub/a.txt")).constData()),
              0);
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive)));
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("dest"))));
    EXPECT_EQ(readAll(path("dest/sub/a.txt")), QByteArray("new a"));
    EXPECT_EQ(readAll(path("outside/a.txt")), QByteArray("the user's a"));
    // No file of the unpacker's own is left beside the members.
    EXPECT_EQ(entriesBelow(path("dest")),
              QStringList({"readme.txt", "sub/", "sub/a.txt", "sub/inner/", "sub/inner/b.txt"}));
}

TEST_F(PlacementTest, TheArchiveIsNeverUnpackedOverItself)
{
    // The archive lies in the destination under the name of a member.
    QDir().mkpath(path("dest"));
    const QString archive = sample(path("dest/readme.txt"));
    const QByteArray before = readAll(archive);
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive)));
    EXPECT_FALSE(payload.unpack(TStr(""), text(path("dest"))));
    EXPECT_EQ(payload.lastError(), 1006);
    EXPECT_EQ(readAll(archive), before);
    EXPECT_EQ(readAll(path("dest/sub/a.txt")), QByteArray("new a"));
    payload.cleanup(TStr(""), TStr());
    EXPECT_EQ(readAll(archive), before);
}

TEST_F(PlacementTest, ADestinationThatIsNotUtf8IsUsedAsGiven)
{
    const QString archive = sample();
    // A Latin-1 e-acute, then a separator: bytes, not UTF-8.
    const QByteArray destination = QFile::encodeName(tempPath()) + "/caf\xE9/x";
    TStr target;
    char* buffer = target.buffer(int(destination.size()) + 1);
    std::memcpy(buffer, destination.constData(), size_t(destination.size()) + 1);
    const QList<QByteArray> before = rawEntries(tempPath());
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive)));
    ASSERT_TRUE(payload.unpack(TStr(""), target));
    EXPECT_EQ(::access((destination + "/sub/inner/b.txt").constData(), F_OK), 0);
    // Nothing went to a sibling.
    QList<QByteArray> added = rawEntries(tempPath());
    for (const QByteArray& name : before)
        added.removeOne(name);
    EXPECT_EQ(added, QList<QByteArray>({"caf\xE9"}));
    payload.cleanup(TStr(""), TStr());
    EXPECT_NE(::access(destination.constData(), F_OK), 0);
}

TEST_F(PlacementTest, CleanupAfterTwoUnpacksThroughOneHandleTakesEverything)
{
    const QString archive = sample();
    struct Case {
        const char* name;
        const char* first; // name unpacked first
    };
    const std::vector<Case> cases = {
        {"a group, then everything", "g"},
        {"a member, then everything", "readme"},
        {"everything twice", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("dest")).removeRecursively();
        TPayload payload(kMagic);
        ASSERT_TRUE(payload.open(text(archive)));
        ASSERT_TRUE(payload.unpack(TStr(c.first), text(path("dest"))));
        ASSERT_TRUE(payload.unpack(TStr(""), text(path("dest"))));
        payload.cleanup(TStr(""), TStr());
        EXPECT_FALSE(QFileInfo::exists(path("dest")));
    }
}

TEST_F(PlacementTest, CleanupLeavesWhatWasThereBeforeTheFirstUnpack)
{
    const QString archive = sample();
    writeFile("dest/sub/a.txt", "the user's a");
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive)));
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("dest"))));
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("dest"))));
    payload.cleanup(TStr(""), TStr());
    EXPECT_EQ(entriesBelow(path("dest")), QStringList({"sub/", "sub/a.txt"}));
}

} // namespace
