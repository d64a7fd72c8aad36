// Round trips through the writer and the reader: archives written by the
// library are read back, unpacked and cleaned up.
#include "context.h"
#include "marker.h"
#include "memmanage.h"
#include "payloadtestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace payloadtest;

namespace {

// Common ground for the archive tests: one output path, a writer for a sample archive, and the
// table of members it holds. The same table drives both the writing and the checks, so changing a
// size or target there changes what the tests expect too.
class ArchiveTest : public PayloadTest {
protected:
    QString archive() const { return path("archive.bin"); }

    // Groups: "root" (no directory), "docs" -> docs, "deep" -> docs/inner,
    // "sibling" -> other; members of several sizes in them.
    void writeSample(TPayload& payload)
    {
        // Members are added under bare names such as big.dat; the search path is the directory in
        // which the writer looks them up.
        payload.setSearchPath(text(path("src")));
        ASSERT_TRUE(payload.addGroup(TStr("root"), TStr(""), TStr(""), 0, 0));
        ASSERT_TRUE(payload.addGroup(TStr("docs"), TStr("docs"), TStr(""), 0, 0));
        // The third argument names the parent group, whose directory comes first in the path:
        // "inner" under "docs" gives docs/inner.
        ASSERT_TRUE(payload.addGroup(TStr("deep"), TStr("inner"), TStr("docs"), 0, 0));
        ASSERT_TRUE(payload.addGroup(TStr("sibling"), TStr("other"), TStr(""), 0, 0));
        for (const Member& member : members()) {
            // The second argument selects the byte sequence. With the size used for it, members of
            // different sizes have different contents, so swapped members show up. A shorter
            // pattern with the same selector is a prefix of a longer one, which later tests use to
            // find a member inside the archive.
            writeSource(member.source, pattern(member.size, member.size));
            // ASSERT macros return from the function they stand in, so a failure here ends
            // writeSample and not the test that called it.
            ASSERT_TRUE(payload.addFile(TStr(member.key.c_str()), TStr(member.source.toUtf8().constData()),
                                        TStr(member.group.c_str()), 0))
                << member.key;
        }
        // The 1000 stub bytes come before the members, so a member's offset in the archive differs
        // from its offset among the members.
        writeArchive(payload, writeStub(pattern(1000, 7)), archive());
    }

    // The sample archive on disk, written by a payload object of its own.
    void writeSampleArchive()
    {
        // The writer is gone when this returns, so a test that then opens the archive works from
        // the bytes on disk.
        TPayload writer(kMagic);
        writeSample(writer);
    }

    // One row of the sample: the key used for lookups, the source file name, the group key, the
    // length in bytes (also the pattern selector) and the expected path below the destination,
    // with forward slashes.
    struct Member {
        std::string key;
        QString source;
        std::string group;
        int size;
        QString target;
    };
    // The sizes cover no bytes, one byte, exactly 64 KiB, one byte more, and 200003, which is
    // three blocks of 65536 plus 3395. The "config" row has a key unlike its file name, so a
    // lookup that confuses the two fails. The rows are also the order in which members are added.
    static std::vector<Member> members()
    {
        return {
            {"empty", "empty.dat", "root", 0, "empty.dat"},
            {"one", "one.dat", "root", 1, "one.dat"},
            {"chunk", "chunk.dat", "docs", 65536, "docs/chunk.dat"},
            {"chunkplus", "chunkplus.dat", "docs", 65537, "docs/chunkplus.dat"},
            {"big", "big.dat", "deep", 200003, "docs/inner/big.dat"},
            {"side", "side.txt", "sibling", 17, "other/side.txt"},
            {"config", "setup.xml", "root", 40, "setup.xml"},
        };
    }
};

// Checks the counts and sizes first, which need no unpacking, and then compares each unpacked file
// with the pattern it was made from.
TEST_F(ArchiveTest, WrittenArchiveReadsBackAndUnpacksEverything)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive()))) << payload.lastError();
    EXPECT_TRUE(payload.isLoaded());
    EXPECT_EQ(payload.fileCount(), 7);
    EXPECT_EQ(payload.groupCount(), 4);
    EXPECT_EQ(payload.groupFileCount(TStr("docs")), 2);
    // An unknown group counts as zero members instead of being an error.
    EXPECT_EQ(payload.groupFileCount(TStr("nothing")), 0);
    // An empty key stands for the whole archive. The second argument is a divisor: the total is
    // 331134 bytes, and with 1024 the integer division gives 323.
    EXPECT_EQ(payload.size(TStr(""), 1), 0 + 1 + 65536 + 65537 + 200003 + 17 + 40);
    EXPECT_EQ(payload.size(TStr(""), 1024), (0 + 1 + 65536 + 65537 + 200003 + 17 + 40) / 1024);
    // A group's size leaves out its subgroups: 131073 bytes here, without the 200003 of "big" in
    // the group below "docs".
    EXPECT_EQ(payload.size(TStr("docs"), 1), 65536 + 65537);
    // The same call accepts a member key; 200003 / 1000 is rounded down to 200.
    EXPECT_EQ(payload.size(TStr("big"), 1000), 200);
    EXPECT_EQ(payload.size(TStr("absent"), 1), 0);

    ASSERT_TRUE(payload.unpack(TStr(""), text(path("out"))));
    for (const Member& member : members()) {
        SCOPED_TRACE(member.key);
        // Targets are reported with backslashes, docs\inner\big.dat for "big", although the files
        // on disk are reached with forward slashes. The QString copy is needed because replace()
        // changes its object and member is const.
        EXPECT_EQ(payload.memberTarget(TStr(member.key.c_str())).toQString(), QString(member.target).replace('/', '\\'));
        EXPECT_EQ(readAll(path("out/" + member.target)), pattern(member.size, member.size));
    }
    // Directories count as entries: seven files plus docs, docs/inner and other.
    EXPECT_EQ(entriesBelow(path("out")).size(), 7u + 3u);
}

// A key may name a member or a group. The exact listings also show that directories of unselected
// members are not created.
TEST_F(ArchiveTest, UnpacksByKeyAndByGroupAndRemembersTheDestination)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr("side"), text(path("out"))));
    EXPECT_EQ(entriesBelow(path("out")), QStringList({"other/", "other/side.txt"}));
    // An empty destination means the one given last.
    ASSERT_TRUE(payload.unpack(TStr("one"), TStr()));
    EXPECT_TRUE(QFileInfo::exists(path("out/one.dat")));
    // A group brings its own members only, not those of its subgroups.
    ASSERT_TRUE(payload.unpack(TStr("docs"), text(path("group"))));
    EXPECT_EQ(entriesBelow(path("group")), QStringList({"docs/", "docs/chunk.dat", "docs/chunkplus.dat"}));

    // A key that is neither a member nor a group fails with 1001, unlike the size and count
    // queries, which answer zero.
    EXPECT_FALSE(payload.unpack(TStr("neither"), TStr()));
    EXPECT_EQ(payload.lastError(), 1001);
}

// Goes through an object that has not been opened, then through two opens that fail for different
// reasons.
TEST_F(ArchiveTest, NothingWorksBeforeASuccessfulOpen)
{
    TPayload payload(kMagic);
    EXPECT_FALSE(payload.unpack(TStr(""), text(path("out"))));
    EXPECT_EQ(payload.lastError(), 1007);
    // Without an open archive cleanup has nothing to remove and counts as a success; it also
    // resets the 1007 left by the refused unpack to 0.
    EXPECT_TRUE(payload.cleanup(TStr(""), text(path("out"))));
    EXPECT_EQ(payload.lastError(), 0);
    EXPECT_EQ(payload.fileCount(), 0);
    EXPECT_FALSE(payload.readFile(TStr("x")).isValid());
    // The refused unpack must fail before it creates the destination directory.
    EXPECT_FALSE(QFileInfo::exists(path("out")));

    EXPECT_FALSE(payload.open(text(path("missing"))));
    EXPECT_EQ(payload.lastError(), 1006);
    // Four bytes cannot hold the 76-byte trailer, so the file exists but is no archive: 1004,
    // where the missing file gave 1006.
    writeFile("short", "tiny");
    EXPECT_FALSE(payload.open(text(path("short"))));
    EXPECT_EQ(payload.lastError(), 1004);
    EXPECT_FALSE(payload.isLoaded());
}

// Unpack marks the files and directories it creates, and cleanup goes by these marks, not by the
// list of members. Something that was there before stays, even if its name matches a member's
// target.
TEST_F(ArchiveTest, CleanupRemovesOnlyWhatUnpackCreated)
{
    writeSampleArchive();
    // Present before: the destination with a file of the user's, a file
    // that the archive will overwrite, and the "other" directory.
    writeFile("out/mine.txt", "user data");
    writeFile("out/one.dat", "old");
    QDir().mkpath(path("out/other"));

    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    // Nothing has been unpacked yet, so there are no marks, and one.dat survives although it is
    // the target of the member "one".
    EXPECT_TRUE(payload.cleanup(TStr(""), text(path("out"))));
    EXPECT_TRUE(QFileInfo::exists(path("out/one.dat")));

    ASSERT_TRUE(payload.unpack(TStr(""), text(path("out"))));
    EXPECT_TRUE(payload.cleanup(TStr(""), TStr()));
    // What is left is exactly what was there before. The file other/side.txt was created and is
    // gone, while its directory stays.
    EXPECT_EQ(entriesBelow(path("out")), QStringList({"mine.txt", "one.dat", "other/"}));
    // Overwriting does not count as creating: the file stays after cleanup, but with the archive's
    // byte in place of "old".
    EXPECT_EQ(readAll(path("out/one.dat")), pattern(1, 1));

    // Marks are consumed: a second cleanup after recreating a file keeps it.
    writeFile("out/docs/chunk.dat", "recreated by the user");
    EXPECT_TRUE(payload.cleanup(TStr(""), TStr()));
    EXPECT_TRUE(QFileInfo::exists(path("out/docs/chunk.dat")));
}

// Unpack has to create three levels, new, level and out. Cleanup removes them from the inside
// outwards and must stop at the temporary directory, which was there before.
TEST_F(ArchiveTest, CleanupTakesCreatedDestinationAndNestedDirectories)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("new/level/out"))));
    ASSERT_TRUE(QFileInfo::exists(path("new/level/out/docs/inner/big.dat")));
    EXPECT_TRUE(payload.cleanup(TStr(""), TStr()));
    EXPECT_FALSE(QFileInfo::exists(path("new")));
    EXPECT_TRUE(QFileInfo(tempPath()).isDir());
}

// Marks belong to a destination. The same member is created in the first place but merely
// overwritten in the second.
TEST_F(ArchiveTest, MarksFromAnotherDestinationDoNotCoverThisOne)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr("side"), text(path("first"))));
    // In the second place the file and its directory are the user's.
    writeFile("second/other/side.txt", "user copy");
    ASSERT_TRUE(payload.unpack(TStr("side"), text(path("second"))));
    // The empty destination now means "second", the one given last. No mark covers the file there,
    // so it stays.
    EXPECT_TRUE(payload.cleanup(TStr(""), TStr()));
    EXPECT_TRUE(QFileInfo::exists(path("second/other/side.txt")));
    // The first place is not the second: its file waits for a cleanup there.
    EXPECT_TRUE(QFileInfo::exists(path("first/other/side.txt")));
    // The marks of the first place have outlived both the unpack and the cleanup in the second.
    EXPECT_TRUE(payload.cleanup(TStr(""), text(path("first"))));
    EXPECT_FALSE(QFileInfo::exists(path("first/other/side.txt")));
}

// Cleanup in steps: a directory goes once its marked contents are gone, and stays while another
// member is still in it.
TEST_F(ArchiveTest, CleanupByMemberAndByGroup)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("out"))));
    EXPECT_TRUE(payload.cleanup(TStr("one"), TStr()));
    EXPECT_FALSE(QFileInfo::exists(path("out/one.dat")));
    EXPECT_TRUE(payload.cleanup(TStr("deep"), TStr()));
    // With big.dat gone, docs/inner is empty and is removed; docs still holds the two chunk files
    // and remains.
    EXPECT_FALSE(QFileInfo::exists(path("out/docs/inner")));
    EXPECT_TRUE(QFileInfo::exists(path("out/docs/chunk.dat")));
    EXPECT_TRUE(payload.cleanup(TStr("docs"), TStr()));
    EXPECT_FALSE(QFileInfo::exists(path("out/docs")));
    EXPECT_TRUE(QFileInfo::exists(path("out/setup.xml")));
}

// Reads members straight into memory, without unpacking them to disk.
TEST_F(ArchiveTest, ReadFileGivesTheMembersBytes)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    TPayloadBuffer big = payload.readFile(TStr("big"));
    ASSERT_TRUE(big.isValid());
    EXPECT_EQ(QByteArray(big.data(), big.size()), pattern(200003, 200003));
    // An empty member gives an invalid buffer, just as an unknown key does, so isValid() does not
    // tell a caller which of the two it was.
    EXPECT_FALSE(payload.readFile(TStr("empty")).isValid());
    TPayloadBuffer absent = payload.readFile(TStr("absent"));
    EXPECT_FALSE(absent.isValid());
    EXPECT_EQ(absent.size(), 0);

    // A member cut short in the file is refused, not padded.
    QByteArray bytes = readAll(archive());
    // The first 64 bytes of the big member are enough to find it. indexOf() returns -1 when there
    // is no match, which the next check catches before the value is used as a file size.
    const int bigOffset = int(bytes.indexOf(pattern(64, 200003)));
    ASSERT_GT(bigOffset, 0);
    // Ten of the 200003 bytes remain. The payload is still open, so this also shows that readFile
    // goes to the file when it is called.
    QFile::resize(archive(), bigOffset + 10);
    EXPECT_FALSE(payload.readFile(TStr("big")).isValid());
}

// The test runs in two processes. The parent writes the archive and checks the outcome on disk;
// the child runs this same test again and takes the first branch.
TEST_F(ArchiveTest, AMemberThatCannotBeWrittenFailsTheUnpackAndLeavesNoPartialFile)
{
    if (qelttest::isChildRun()) {
        // Files may not grow past 100,000 bytes in this process: the write
        // of the 200,003-byte member fails part-way.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit lies between the 65537 bytes of "chunkplus" and the 200003 of "big", so one
        // member alone exceeds it. Ignoring SIGXFSZ makes the write return an error; by default
        // the signal would end the process. The hard limit is lowered as well, and an ordinary
        // process cannot raise that again, hence the child.
        const struct rlimit limit = {100000, 100000};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        TPayload payload(kMagic);
        ASSERT_TRUE(payload.open(text(archive())));
        EXPECT_FALSE(payload.unpack(TStr(""), text(path("out"))));
        EXPECT_EQ(payload.lastError(), 1006);
        return;
    }
    // The archive itself is larger than the child's limit, so it has to be written here, before
    // the child starts.
    writeSampleArchive();
    // Zero means that the child's own expectations held.
    ASSERT_EQ(qelttest::runCurrentTestInChild(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("out/docs/inner/big.dat")));
    // The members after it were still unpacked.
    EXPECT_EQ(readAll(path("out/other/side.txt")), pattern(17, 17));
    EXPECT_EQ(readAll(path("out/docs/chunkplus.dat")), pattern(65537, 65537));
}

// Here the reading side fails, because the archive becomes shorter between open and unpack.
TEST_F(ArchiveTest, AMemberThatCannotBeReadFailsTheUnpackAndLeavesNoPartialFile)
{
    writeSampleArchive();
    std::map<std::string, int> offsets;
    // The C interface gives access to the records with their data offsets. The offsets are copied
    // into the map before the context is destroyed.
    payload_context* context = payload_create(TStr(kMagic).str());
    ASSERT_EQ(payload_open(context, text(archive()).str()), 0);
    for (const Member& member : members())
        offsets[member.key] = payload_find_file_record(context, TStr(member.key.c_str()).str())->data_offset;
    payload_destroy(context);

    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    // The archive shrinks after it was opened: the last members' bytes are gone.
    const QByteArray bytes = readAll(archive());
    const int bigOffset = int(bytes.indexOf(pattern(64, 200003)));
    ASSERT_GT(bigOffset, 0);
    // The cut falls 1000 bytes into the big member, so reading it starts well and fails part-way,
    // after its output could already have been begun.
    const int cut = bigOffset + 1000;
    ASSERT_TRUE(QFile::resize(archive(), cut));
    EXPECT_FALSE(payload.unpack(TStr(""), text(path("out"))));
    EXPECT_EQ(payload.lastError(), 1006);
    // Members whose bytes lie before the cut are unpacked whole, the others not at all.
    for (const Member& member : members()) {
        SCOPED_TRACE(member.key);
        const int at = offsets.at(member.key);
        // A member is whole if its end, offset plus size, does not pass the cut. For "big" that
        // end is 199003 bytes beyond it.
        if (at + member.size <= cut)
            EXPECT_EQ(readAll(path("out/" + member.target)), pattern(member.size, member.size));
        else
            EXPECT_FALSE(QFileInfo::exists(path("out/" + member.target)));
    }
}

// Copying and assigning a buffer share the block instead of duplicating it, and the block has to
// live until its last holder lets go.
TEST(PayloadBuffer, CopiesShareOneBlock)
{
    TPayloadBuffer first(8);
    ASSERT_TRUE(first.isValid());
    TPayloadBuffer second(first);
    TPayloadBuffer third;
    EXPECT_FALSE(third.isValid());
    third = second;
    // Written through one holder and read through another: this works only because both point to
    // the same memory.
    first.data()[0] = 'x';
    EXPECT_EQ(second.data()[0], 'x');
    EXPECT_EQ(third.data(), first.data());
    // Self-assignment must not release the block before taking it again.
    third = third;
    EXPECT_EQ(third.size(), 8);
    {
        TPayloadBuffer inner(first);
        // First gives up its share while inner still holds one, and inner goes at the end of the
        // scope. Second and third must still keep the block alive.
        first = TPayloadBuffer(0);
    }
    EXPECT_EQ(second.data()[0], 'x');
    // A negative size gives an invalid buffer, not a huge allocation.
    EXPECT_FALSE(TPayloadBuffer(-3).isValid());
}

TEST_F(ArchiveTest, CustomDataIsTextAndCanBeRewritten)
{
    writeSource("a.txt", "a");
    TPayload writer(kMagic);
    writer.setSearchPath(text(path("src")));
    ASSERT_TRUE(writer.addFile(TStr("a"), TStr("a.txt"), TStr(""), 0));
    // The text has 15 characters, but 4096 bytes are set aside in the archive. That size is the
    // room for later rewriting in place.
    writer.setCustomData(TStr("<requirements/>"), 4096);
    writeArchive(writer, writeStub(), archive());

    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    EXPECT_EQ(payload.customData(), TStr("<requirements/>"));
    char* data = nullptr;
    int size = 0;
    payload.customData(&data, &size);
    // The size reported is that of the reserved block, not the length of the text.
    EXPECT_EQ(size, 4096);

    // With a size of 0 the length is taken from the text, three bytes here.
    payload.setCustomData(TStr("new"), 0);
    EXPECT_EQ(payload.writeCustomData(text(archive())), 0);
    payload.setCustomData(TStr(std::string(5000, 'x').c_str()), 0);
    // 5000 bytes do not fit into the 4096 reserved, so the call returns 1006 and the earlier
    // contents stay, as the reread below shows.
    EXPECT_EQ(payload.writeCustomData(text(archive())), 1006);

    TPayload reread(kMagic);
    ASSERT_TRUE(reread.open(text(archive())));
    // Only the leading bytes change.
    EXPECT_EQ(reread.customData(), TStr("newquirements/>"));
    reread.clearCustomData();
    EXPECT_TRUE(reread.customData().isEmpty());
}

TEST_F(ArchiveTest, CustomDataOfZeroBytesIsAnEmptyText)
{
    writeSource("a.txt", "a");
    TPayload writer(kMagic);
    writer.setSearchPath(text(path("src")));
    ASSERT_TRUE(writer.addFile(TStr("a"), TStr("a.txt"), TStr(""), 0));
    // The text ends at the first zero byte, so a zeroed block reads as empty although it takes up
    // 4096 bytes. The test relies on mem_allocate returning zeroed memory.
    writer.setCustomData(static_cast<char*>(mem_allocate(4096)), 4096);
    writeArchive(writer, writeStub(), archive());
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    EXPECT_TRUE(payload.customData().isEmpty());

    // Not an archive of this magic: nothing is written into it.
    writeFile("plain", QByteArray(200, 'p'));
    // At 200 bytes the file is long enough for a trailer, so it is the contents that get it
    // refused, not the length.
    EXPECT_EQ(payload.writeCustomData(text(path("plain"))), 1004);
    EXPECT_EQ(readAll(path("plain")), QByteArray(200, 'p'));
}

// Names may have up to 29 characters and paths up to 253. One more is an error, because a
// shortened key or path would silently mean something else.
TEST_F(ArchiveTest, WriterRefusesInsteadOfCutting)
{
    TPayload writer(kMagic);
    const std::string name29(29, 'n'), name30(30, 'n');
    const std::string path253(253, 'p'), path254(254, 'p');
    EXPECT_TRUE(writer.addGroup(TStr(name29.c_str()), TStr(path253.c_str()), TStr(""), 0, 0));
    EXPECT_FALSE(writer.addGroup(TStr(name30.c_str()), TStr(""), TStr(""), 0, 0));
    EXPECT_EQ(writer.lastError(), 1006);
    EXPECT_FALSE(writer.addGroup(TStr("g"), TStr(path254.c_str()), TStr(""), 0, 0));
    // The parent's name is held to the same limit as the group's own.
    EXPECT_FALSE(writer.addGroup(TStr("g"), TStr(""), TStr(name30.c_str()), 0, 0));
    EXPECT_FALSE(writer.addFile(TStr(name30.c_str()), TStr("x"), TStr(""), 0));
    EXPECT_EQ(writer.lastError(), 1006);
    EXPECT_FALSE(writer.addFile(TStr("k"), TStr(path254.c_str()), TStr(""), 0));
    EXPECT_EQ(writer.lastError(), 1006);

    // The group "fresh" does not exist yet, and adding a file to it creates it. That is why the
    // addGroup below fails as a duplicate.
    EXPECT_TRUE(writer.addFile(TStr("k"), TStr("x"), TStr("fresh"), 0));
    // The key alone decides what is a duplicate; another source and another group do not help.
    EXPECT_FALSE(writer.addFile(TStr("k"), TStr("y"), TStr("other"), 0));
    EXPECT_EQ(writer.lastError(), 1005);
    EXPECT_FALSE(writer.addGroup(TStr("fresh"), TStr(""), TStr(""), 0, 0));
    EXPECT_EQ(writer.lastError(), 1005);
}

// A failed write must leave the target as it was, whether that was an older archive or no file at
// all.
TEST_F(ArchiveTest, FailedWriteLeavesNoArchiveAndNoTemporaryFile)
{
    writeFile("archive.bin", "an older archive");
    TPayload writer(kMagic);
    writer.setSearchPath(text(path("src")));
    // Adding a member does not look for its source, so the missing file comes to light in write().
    ASSERT_TRUE(writer.addFile(TStr("k"), TStr("missing.txt"), TStr(""), 0));
    writer.setStub(text(writeStub()));
    EXPECT_FALSE(writer.write(text(archive())));
    EXPECT_EQ(writer.lastError(), 1006);
    EXPECT_EQ(readAll(archive()), QByteArray("an older archive"));
    EXPECT_FALSE(QFileInfo::exists(archive() + ".tmp"));

    TPayload noStub(kMagic);
    noStub.setStub(text(path("no-such-stub")));
    EXPECT_FALSE(noStub.write(text(path("other.bin"))));
    EXPECT_FALSE(QFileInfo::exists(path("other.bin")));
    EXPECT_FALSE(QFileInfo::exists(path("other.bin.tmp")));

    // Eight characters are too long for a magic. The five of "oThEr" in a later test are accepted.
    TPayload longMagic(TStr("12345678"));
    longMagic.setStub(text(writeStub()));
    EXPECT_FALSE(longMagic.write(text(path("magic.bin"))));
    EXPECT_FALSE(QFileInfo::exists(path("magic.bin")));

    // A successful write leaves no temporary file either.
    TPayload good(kMagic);
    // No members were added: a stub alone is enough for a valid write, and this one replaces the
    // older file.
    good.setStub(text(writeStub()));
    ASSERT_TRUE(good.write(text(archive())));
    EXPECT_FALSE(QFileInfo::exists(archive() + ".tmp"));
}

TEST_F(ArchiveTest, ArchivesPastTwoGigabytesAreRefused)
{
    // Sparse files: the sizes are checked before anything is copied.
    const QString stub = writeStub();
    // 2147483648 bytes, one more than a signed 32-bit offset can express. The shift is done in
    // qint64 because 1 << 31 does not fit an int.
    ASSERT_TRUE(QFile::resize(stub, qint64(1) << 31));
    TPayload bigStub(kMagic);
    bigStub.setStub(text(stub));
    EXPECT_FALSE(bigStub.write(text(path("a.bin"))));
    EXPECT_EQ(bigStub.lastError(), 1006);
    EXPECT_FALSE(QFileInfo::exists(path("a.bin")));

    const QString member = writeSource("huge.dat", "");
    // This member has 2147483638 bytes and fits on its own. With the 16-byte stub in front the sum
    // is 2147483654, past the limit of 2147483647, so the sizes have to be checked together.
    ASSERT_TRUE(QFile::resize(member, (qint64(1) << 31) - 10));
    TPayload bigMember(kMagic);
    bigMember.setSearchPath(text(path("src")));
    ASSERT_TRUE(bigMember.addFile(TStr("huge"), TStr("huge.dat"), TStr(""), 0));
    bigMember.setStub(text(writeFile("small-stub", "0123456789abcdef")));
    EXPECT_FALSE(bigMember.write(text(path("b.bin"))));
    EXPECT_FALSE(QFileInfo::exists(path("b.bin")));
    EXPECT_FALSE(QFileInfo::exists(path("b.bin.tmp")));
}

// The stub's mode has to carry over, or an executable stub would give an archive that cannot be
// run.
TEST_F(ArchiveTest, OutputKeepsTheStubsPermissions)
{
    const QString stub = writeStub();
    ::chmod(QFile::encodeName(stub).constData(), 0755);
    TPayload writer(kMagic);
    writeArchive(writer, stub, archive());
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(archive()).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// ---- the offset marker ----------------------------------------------------

class MarkerTest : public ArchiveTest {
protected:
    // A stub of size bytes with the library's marker field at offset.
    QString stubWithMarker(int size, int offset, const QByteArray& field)
    {
        // The field replaces as many bytes as it has itself, so the stub keeps its size and the
        // bytes after the field keep their positions.
        QByteArray bytes = pattern(size, 3);
        bytes.replace(offset, field.size(), field);
        return writeStub(bytes);
    }
    // The trailer is the last 76 bytes. This holds only while nothing has been appended to the
    // archive.
    int trailerPosition() const { return int(QFileInfo(archive()).size()) - 76; }
};

// The field is 48 bytes long: 17 fixed ones, then 31 for the digits. The writer has to find it in
// the stub wherever it lies and put in the position of the trailer.
TEST_F(MarkerTest, WriterSetsTheMarkerDigitsToTheTrailerPosition)
{
    const QByteArray field = markerField();
    ASSERT_EQ(markerDigits(field), QByteArray("0"));
    // The offsets are chosen around 64 KiB. At 65516 the field is split, 20 bytes before the
    // boundary and 28 after; at 65488 it ends exactly there; at 65489 its last byte crosses; at
    // 65536 it begins there. The others are the very start and the very end of the stub.
    for (int offset : {0, 65536 - 20, 65536 - 48, 65536 - 47, 65536, 100000 - 48}) {
        SCOPED_TRACE(offset);
        const QString stub = stubWithMarker(100000, offset, field);
        TPayload writer(kMagic);
        writeArchive(writer, stub, archive());
        const QByteArray bytes = readAll(archive());
        const QByteArray patched = bytes.mid(offset, 48);
        EXPECT_EQ(patched.left(17), field.left(17));
        EXPECT_EQ(markerDigits(patched), QByteArray::number(trailerPosition()));
        // The stub differs from its source only in the digits.
        QByteArray original = readAll(stub);
        original.replace(offset, 48, patched);
        EXPECT_EQ(bytes.left(100000), original);
    }
}

TEST_F(MarkerTest, LongerOldDigitsAreNotLeftAsATail)
{
    // Twelve digits are more than the position in so small an archive needs. The digits must be
    // set before markerField() is called, which returns the field with its current digits.
    payload_marker_set_digits("987654321098");
    const QByteArray field = markerField();
    ASSERT_EQ(markerDigits(field), QByteArray("987654321098"));
    const QString stub = stubWithMarker(5000, 1234, field);
    TPayload writer(kMagic);
    writeArchive(writer, stub, archive());
    const QByteArray patched = readAll(archive()).mid(1234, 48);
    const QByteArray digits = QByteArray::number(trailerPosition());
    EXPECT_EQ(patched.mid(17, digits.size()), digits);
    // The remaining bytes up to the end of the field must be zero, or leftover old digits would be
    // read as part of the number.
    EXPECT_EQ(patched.mid(17 + digits.size()), QByteArray(48 - 17 - digits.size(), '\0'));
    // The marker is shared by the whole process, so it goes back to "0" for the tests that follow.
    payload_marker_set_digits("0");
}

TEST_F(MarkerTest, AStubWithoutTheMarkerIsCopiedUnchanged)
{
    QByteArray field = markerField();
    // Byte 20 lies among the digits, after the 17 fixed bytes. The writer must therefore compare
    // more than the fixed start before it changes anything.
    field[20] = 'x'; // not the writer's own field any more
    const QString stub = stubWithMarker(3000, 100, field);
    TPayload writer(kMagic);
    writeArchive(writer, stub, archive());
    EXPECT_EQ(readAll(archive()).left(3000), readAll(stub));
}

TEST_F(MarkerTest, TrailerNotAtTheEndIsFoundThroughTheMarker)
{
    writeSampleArchive();
    // Taken before the append, since trailerPosition() counts back from the end of the file.
    const int trailer = trailerPosition();
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(pattern(777, 9));
    file.close();

    TPayload payload(kMagic);
    // The marker still says "0", so the trailer is looked for at the end of the file, where the
    // appended bytes now are.
    EXPECT_FALSE(payload.open(text(archive())));
    EXPECT_EQ(payload.lastError(), 1004);
    EXPECT_FALSE(payload.isLoaded());

    // One byte off is refused: the position from the marker is checked against what stands there,
    // not simply believed.
    payload_marker_set_digits(std::to_string(trailer + 1).c_str());
    EXPECT_FALSE(payload.open(text(archive())));
    EXPECT_EQ(payload.lastError(), 1004);

    payload_marker_set_digits(std::to_string(trailer).c_str());
    ASSERT_TRUE(payload.open(text(archive()))) << payload.lastError();
    ASSERT_TRUE(payload.unpack(TStr(""), text(path("out"))));
    // The member offsets are still right, because the bytes were added after the archive and moved
    // nothing in it.
    EXPECT_EQ(readAll(path("out/docs/inner/big.dat")), pattern(200003, 200003));
    payload_marker_set_digits("0");
}

// The two archives differ in their magic alone. The last open shows that the file itself is sound
// and that the refusal came from the magic.
TEST_F(MarkerTest, AnotherMagicAtTheEndIsNoArchive)
{
    TPayload writer(TStr("oThEr"));
    writeArchive(writer, writeStub(), archive());
    TPayload payload(kMagic);
    EXPECT_FALSE(payload.open(text(archive())));
    EXPECT_EQ(payload.lastError(), 1004);
    TPayload other(TStr("oThEr"));
    EXPECT_TRUE(other.open(text(archive())));
}

// This object has been given no destination before, so there is no last one to reuse and the
// per-user cache directory takes its place. Cleanup then removes that directory too, as unpack
// created it.
TEST_F(ArchiveTest, AnEmptyDestinationUnpacksIntoTheUsersOwnDirectory)
{
    writeSampleArchive();
    TPayload payload(kMagic);
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr("config"), TStr()));
    EXPECT_TRUE(QFileInfo::exists(path("home/.cache/qelt/payload/setup.xml")));
    EXPECT_TRUE(payload.cleanup(TStr(""), TStr()));
    EXPECT_FALSE(QFileInfo::exists(path("home/.cache/qelt/payload")));
}

TEST_F(ArchiveTest, NoticesReachTheCallback)
{
    writeSampleArchive();
    // The callback captures nothing, so it can be passed as a plain function pointer; a static
    // list is still within its reach. The list outlives the test, hence the clear() before use.
    static QStringList notices;
    notices.clear();
    TPayload payload(kMagic);
    payload.setCallback([](void* user, int level, const char* format, va_list arguments) -> int {
        // No user pointer was passed to setCallback, yet the callback receives one.
        EXPECT_NE(user, nullptr);
        EXPECT_EQ(level, 0);
        char line[1024];
        vsnprintf(line, sizeof line, format, arguments);
        notices << QString::fromUtf8(line);
        return 0;
    });
    ASSERT_TRUE(payload.open(text(archive())));
    ASSERT_TRUE(payload.unpack(TStr("side"), text(path("out"))));
    // Both notices concern the one unpacked member; opening the archive sends none.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], "filename tail:side.txt");
    EXPECT_TRUE(notices[1].startsWith("payload unpacking file: side.txt to ")) << notices[1].toStdString();
    EXPECT_TRUE(notices[1].endsWith("\\out\\other\\side.txt")) << notices[1].toStdString();
}

TEST_F(ArchiveTest, ContextReleasesEveryBlock)
{
    // The count is taken before any payload exists and compared after the inner scope has
    // destroyed both, so a block that either of them kept would show as a difference.
    const int blocks = mem_blocks_in_use();
    {
        TPayload writer(kMagic);
        writeSample(writer);
        TPayload payload(kMagic);
        ASSERT_TRUE(payload.open(text(archive())));
        ASSERT_TRUE(payload.unpack(TStr(""), text(path("out"))));
        payload.cleanup(TStr(""), TStr());
        // Opening again on a loaded object has to release the blocks of the first open, or they
        // would be lost when the new ones take their place.
        ASSERT_TRUE(payload.open(text(archive())));
    }
    EXPECT_EQ(mem_blocks_in_use(), blocks);
}

} // namespace
