// Damaged and hostile archives: each is refused with an error code, the
// context is left not loaded or the member is skipped, and nothing is ever
// written outside the destination.
#include "memmanage.h"
#include "payloadtestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

using namespace payloadtest;

namespace {

// Byte positions of a written archive, found from its trailer.
struct Layout {
    explicit Layout(const QByteArray& archive)
        : bytes(archive)
        , trailerAt(int(archive.size()) - 76)
        , directoryAt(trailerAt - getI32(archive, trailerAt + trailer::kDirectorySize))
        , groupsAt(trailerAt + getI32(archive, trailerAt + trailer::kGroupOffset))
    {
    }
    int fileRecord(const char* key) const { return find(directoryAt, 352, key, 8); }
    int groupRecord(const char* name) const { return find(groupsAt, 872, name, 8); }
    void setField(int at, const QByteArray& value, int width)
    {
        QByteArray field = value.left(width);
        field.append(QByteArray(width - field.size(), '\0'));
        bytes.replace(at, width, field);
    }

    QByteArray bytes;
    int trailerAt;
    int directoryAt;
    int groupsAt;

private:
    int find(int start, int size, const char* name, int nameOffset) const
    {
        for (int at = start; at + size <= trailerAt; at += size) {
            if (bytes.mid(at + nameOffset, 32).startsWith(QByteArray(name) + '\0'))
                return at;
        }
        ADD_FAILURE() << "no record " << name;
        return start;
    }
};

namespace file {
constexpr int kDataOffset = 72, kDataSize = 76, kNextOffset = 84, kSource = 96, kGroup = 40;
}
namespace group {
constexpr int kFirstFile = 552, kNext = 556, kFileCount = 560, kDirectory = 576, kParent = 832;
}

class HostileTest : public PayloadTest {
protected:
    // Groups "g" (directory d) and "h" (directory e below g); members "a" in
    // g, "b" in h and "c" in g, and 16 bytes of custom data.
    Layout sample()
    {
        writeSource("a.txt", pattern(10, 1));
        writeSource("b.txt", pattern(20, 2));
        writeSource("c.txt", pattern(30, 3));
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        EXPECT_TRUE(writer.addGroup(TStr("g"), TStr("d"), TStr(""), 0, 0));
        EXPECT_TRUE(writer.addGroup(TStr("h"), TStr("e"), TStr("g"), 0, 0));
        EXPECT_TRUE(writer.addFile(TStr("a"), TStr("a.txt"), TStr("g"), 0));
        EXPECT_TRUE(writer.addFile(TStr("b"), TStr("b.txt"), TStr("h"), 0));
        EXPECT_TRUE(writer.addFile(TStr("c"), TStr("c.txt"), TStr("g"), 0));
        writer.setCustomData(TStr("0123456789abcdef"), 16);
        writeArchive(writer, writeStub(pattern(100, 9)), path("good.bin"));
        return Layout(readAll(path("good.bin")));
    }

    // Everything outside the destination, to see that it stays as it is.
    QStringList outside() const
    {
        QStringList entries = entriesBelow(tempPath());
        entries.removeIf([](const QString& entry) { return entry.startsWith("dest/"); });
        return entries;
    }
};

TEST_F(HostileTest, DamagedDirectoriesAreRefusedAndLeaveNothingLoaded)
{
    using Mutation = std::function<void(Layout&)>;
    struct Case {
        const char* name;
        Mutation mutate;
        int code;
    };
    auto trailerField = [](int offset, int32_t value) {
        return [=](Layout& l) { putI32(l.bytes, l.trailerAt + offset, value); };
    };
    auto fileField = [](const char* key, int offset, int32_t value) {
        return [=](Layout& l) { putI32(l.bytes, l.fileRecord(key) + offset, value); };
    };
    auto groupField = [](const char* name, int offset, int32_t value) {
        return [=](Layout& l) { putI32(l.bytes, l.groupRecord(name) + offset, value); };
    };
    auto truncateAt = [](std::function<int(const Layout&)> where) {
        return [=](Layout& l) { l.bytes.truncate(where(l)); };
    };
    const std::vector<Case> cases = {
        {"negative directory size", trailerField(trailer::kDirectorySize, -1), 1006},
        {"directory larger than the file", trailerField(trailer::kDirectorySize, 0x7FFFFFFF), 1006},
        {"directory beyond the start", trailerField(trailer::kDirectorySize, 3 * 352 + 2 * 872 + 16 + 101), 1006},
        {"directory smaller than the custom data", trailerField(trailer::kDirectorySize, 8), 1006},
        {"negative custom data", trailerField(trailer::kCustomDataSize, -16), 1006},
        {"custom data larger than the directory", trailerField(trailer::kCustomDataSize, 0x7FFFFFF0), 1006},
        {"negative file count", trailerField(trailer::kFileCount, -1), 1006},
        {"huge file count", trailerField(trailer::kFileCount, 0x7FFFFFFF), 1006},
        {"negative group count", trailerField(trailer::kGroupCount, -5), 1006},
        {"huge group count", trailerField(trailer::kGroupCount, 0x40000000), 1006},
        {"more groups than chained", trailerField(trailer::kGroupCount, 3), 1006},
        {"groups before the directory", trailerField(trailer::kGroupOffset, -0x7FFFFFFF), 1006},
        {"groups in the trailer", trailerField(trailer::kGroupOffset, 0), 1006},
        {"groups over the custom data", trailerField(trailer::kGroupOffset, -872 - 8), 1006},
        {"first member outside", groupField("g", group::kFirstFile, 0x7FFF0000), 1006},
        {"first member before the block", groupField("g", group::kFirstFile, -0x7FFF0000), 1006},
        {"next member outside", fileField("a", file::kNextOffset, 0x10000000), 1006},
        {"next member half outside", fileField("a", file::kNextOffset, -351), 1006},
        {"group counts more members than the archive", groupField("g", group::kFileCount, 4), 1006},
        {"negative member count", groupField("h", group::kFileCount, -1), 1006},
        {"next group outside", groupField("g", group::kNext, 0x7FFFFFFF), 1006},
        {"negative data offset", fileField("b", file::kDataOffset, -1), 1006},
        {"negative data size", fileField("b", file::kDataSize, -20), 1006},
        {"huge data size", fileField("b", file::kDataSize, 0x7FFFFFFF), 1006},
        {"data past the directory start", fileField("c", file::kDataOffset, 100 + 60 - 29), 1006},
        {"data in the directory", fileField("c", file::kDataOffset, 0x7FFFFF00), 1006},
        {"a record between record slots", fileField("a", file::kNextOffset, 100), 1006},
        {"a chain that reaches a record twice", fileField("a", file::kNextOffset, 0), 1006},
        {"a chain that loops",
         [](Layout& l) {
             putI32(l.bytes, l.fileRecord("a") + file::kNextOffset, 0);
             putI32(l.bytes, l.groupRecord("g") + group::kFileCount, 3);
             putI32(l.bytes, l.groupRecord("h") + group::kFileCount, 0);
         },
         1006},
        {"members that share their bytes",
         [](Layout& l) { putI32(l.bytes, l.fileRecord("c") + file::kDataOffset, getI32(l.bytes, l.fileRecord("a") + file::kDataOffset)); },
         1006},
        {"a member inside another",
         [](Layout& l) {
             const int a = l.fileRecord("a");
             putI32(l.bytes, l.fileRecord("b") + file::kDataOffset, getI32(l.bytes, a + file::kDataOffset) + 2);
             putI32(l.bytes, l.fileRecord("b") + file::kDataSize, 5);
         },
         1006},
        {"other magic", [](Layout& l) { l.bytes[l.trailerAt] = 'P'; }, 1004},
        {"magic without terminator", [](Layout& l) { l.bytes.replace(l.trailerAt, 8, "pAyLodEx"); }, 1004},
        {"cut inside the trailer", truncateAt([](const Layout& l) { return l.trailerAt + 75; }), 1004},
        {"cut at the trailer", truncateAt([](const Layout& l) { return l.trailerAt; }), 1004},
        {"cut at the custom data", truncateAt([](const Layout& l) { return l.trailerAt - 16; }), 1004},
        {"cut at the group records", truncateAt([](const Layout& l) { return l.groupsAt; }), 1004},
        {"cut at the file records", truncateAt([](const Layout& l) { return l.directoryAt; }), 1004},
        {"cut inside the member data", truncateAt([](const Layout& l) { return l.directoryAt - 7; }), 1004},
        {"cut at the stub", truncateAt([](const Layout&) { return 100; }), 1004},
        {"shorter than a trailer", truncateAt([](const Layout&) { return 75; }), 1004},
        {"empty file", truncateAt([](const Layout&) { return 0; }), 1004},
    };
    const Layout good = sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = good;
        c.mutate(layout);
        writeAll(path("hostile.bin"), layout.bytes);
        const QStringList before = outside();
        TPayload payload(kMagic);
        EXPECT_FALSE(payload.open(text(path("hostile.bin"))));
        EXPECT_EQ(payload.lastError(), c.code);
        EXPECT_FALSE(payload.isLoaded());
        EXPECT_EQ(payload.fileCount(), 0);
        EXPECT_FALSE(payload.unpack(TStr(""), text(path("dest"))));
        EXPECT_EQ(payload.lastError(), 1007);
        EXPECT_EQ(outside(), before);
        EXPECT_FALSE(QFileInfo::exists(path("dest")));
    }
    // The unchanged archive reads, so the cases above fail for their change.
    writeAll(path("hostile.bin"), good.bytes);
    TPayload payload(kMagic);
    EXPECT_TRUE(payload.open(text(path("hostile.bin"))));
}

TEST_F(HostileTest, UnsafeTargetsAreRefusedAndTheRestIsStillUnpacked)
{
    using Mutation = std::function<void(Layout&)>;
    struct Case {
        const char* name;
        Mutation mutate;
        QStringList unpacked; // below dest
    };
    auto directory = [](const char* name, const char* value) {
        return [=](Layout& l) { l.setField(l.groupRecord(name) + group::kDirectory, value, 256); };
    };
    auto source = [](const char* key, const char* value) {
        return [=](Layout& l) { l.setField(l.fileRecord(key) + file::kSource, value, 256); };
    };
    const QStringList withoutB = {"d/", "d/a.txt", "d/c.txt"};
    const std::vector<Case> cases = {
        {"climbing directory", directory("h", "..\\..\\escape"), withoutB},
        {"climbing with slashes", directory("h", "x/../../escape"), withoutB},
        {"climbing at the end", directory("h", "x\\.."), withoutB},
        {"absolute directory", directory("h", "\\tmp\\escape"), withoutB},
        {"absolute with slash", directory("h", "/tmp/escape"), withoutB},
        {"drive directory", directory("h", "C:\\escape"), withoutB},
        {"root group climbing", directory("g", ".."), {}},
        {"dot-dot file name", source("b", "src\\.."), {"d/", "d/a.txt", "d/c.txt", "d/e/"}},
        {"dot file name", source("b", "."), {"d/", "d/a.txt", "d/c.txt", "d/e/"}},
        {"empty file name", source("b", "dir\\"), {"d/", "d/a.txt", "d/c.txt", "d/e/"}},
        {"parent cycle",
         [](Layout& l) { l.setField(l.groupRecord("g") + group::kParent, "h", 32); },
         {}},
        {"parent of itself",
         [](Layout& l) { l.setField(l.groupRecord("h") + group::kParent, "h", 32); },
         withoutB},
    };
    const Layout good = sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("dest")).removeRecursively();
        Layout layout = good;
        c.mutate(layout);
        writeAll(path("hostile.bin"), layout.bytes);
        const QStringList before = outside();
        TPayload payload(kMagic);
        ASSERT_TRUE(payload.open(text(path("hostile.bin"))));
        EXPECT_FALSE(payload.unpack(TStr(""), text(path("dest"))));
        EXPECT_EQ(payload.lastError(), 1006);
        QStringList found = entriesBelow(path("dest"));
        EXPECT_EQ(found, c.unpacked);
        EXPECT_EQ(outside(), before);
        EXPECT_FALSE(QFileInfo::exists("/tmp/escape"));
        payload.cleanup(TStr(""), TStr());
    }
}

TEST_F(HostileTest, MembersWithoutTheirGroupOrParentLandInTheDestination)
{
    Layout missingGroup = sample();
    missingGroup.setField(missingGroup.fileRecord("b") + file::kGroup, "nowhere", 32);
    writeAll(path("missing-group.bin"), missingGroup.bytes);
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(path("missing-group.bin"))));
    ASSERT_TRUE(payload.unpack(TStr("b"), text(path("dest"))));
    EXPECT_EQ(readAll(path("dest/b.txt")), pattern(20, 2));

    Layout missingParent = sample();
    missingParent.setField(missingParent.groupRecord("h") + group::kParent, "nowhere", 32);
    writeAll(path("missing-parent.bin"), missingParent.bytes);
    TPayload other(kMagic);
    ASSERT_TRUE(other.open(text(path("missing-parent.bin"))));
    ASSERT_TRUE(other.unpack(TStr("b"), text(path("dest2"))));
    EXPECT_EQ(readAll(path("dest2/b.txt")), pattern(20, 2));
}

TEST_F(HostileTest, DuplicateRecordsReplaceEarlierOnes)
{
    Layout layout = sample();
    // Member "c" renamed to "a": the later record replaces the earlier one.
    layout.setField(layout.fileRecord("c") + 8, "a", 32);
    writeAll(path("duplicate.bin"), layout.bytes);
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(path("duplicate.bin"))));
    EXPECT_EQ(payload.memberKeys().size(), 2u);
    EXPECT_EQ(payload.size(TStr("a"), 1), 30);
}

TEST_F(HostileTest, GroupNamesThatGrowWhenReadAsUtf8AreKeptWhole)
{
    Layout layout = sample();
    // 32 stray continuation bytes, no terminator: 64 bytes as UTF-8.
    const int group = layout.groupRecord("h");
    layout.bytes.replace(group + 8, 32, QByteArray(32, '\x80'));
    for (const char* key : {"b"})
        layout.bytes.replace(layout.fileRecord(key) + file::kGroup, 32, QByteArray(32, '\x80'));
    writeAll(path("long-name.bin"), layout.bytes);
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(path("long-name.bin"))));
    EXPECT_EQ(payload.memberGroup(TStr("b")).length(), 64);
    EXPECT_EQ(payload.groupFileCount(payload.memberGroup(TStr("b"))), 1);
    ASSERT_TRUE(payload.unpack(TStr("b"), text(path("dest"))));
    EXPECT_EQ(readAll(path("dest/d/e/b.txt")), pattern(20, 2));
}

TEST_F(HostileTest, ExistingTargetsThatAreNotPlainFilesAreNotWrittenThrough)
{
    const Layout good = sample();
    writeAll(path("good.bin"), good.bytes);
    writeFile("outside.txt", "untouched");
    QDir().mkpath(path("dest/d"));
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("dest/d/a.txt")));
    QDir().mkpath(path("dest/d/c.txt"));
    QDir().mkpath(path("dest/d/e"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("dest/d/e/b.txt")).constData(), 0600), 0);

    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(path("good.bin"))));
    EXPECT_FALSE(payload.unpack(TStr(""), text(path("dest"))));
    EXPECT_EQ(payload.lastError(), 1006);
    EXPECT_EQ(readAll(path("outside.txt")), QByteArray("untouched"));
    EXPECT_TRUE(QFileInfo(path("dest/d/a.txt")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("dest/d/c.txt")).isDir());
}

} // namespace
