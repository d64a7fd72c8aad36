// Memory running out at each allocation of the archive library in turn,
// while an archive is opened and while it is unpacked: the operation either
// succeeds whole or fails with the code of a reported error, leaves no
// block behind, and never leaves a partial file or one that cleanup cannot
// take again.
#include "memmanage.h"
#include "payloadtestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

using namespace payloadtest;

namespace {

// Far more allocations than opening or unpacking the sample takes: a walk
// that gets here never ended.
constexpr long kWalkLimit = 20000;

struct Member {
    const char* key;
    const char* source;
    const char* group;
    int size;
    const char* target;
};

const Member kMembers[] = {
    {"config", "setup.xml", "root", 40, "setup.xml"},
    {"empty", "empty.dat", "root", 0, "empty.dat"},
    {"readme", "readme.txt", "docs", 300, "doc/readme.txt"},
    {"big", "big.dat", "deep", 70001, "doc/a/b/big.dat"},
    {"side", "side.txt", "sibling", 9, "other/side.txt"},
};

// The failure: one allocation only, or that one and every one after it.
struct Mode {
    const char* name;
    int every;
};
const Mode kModes[] = {{"one allocation fails", 0}, {"every allocation from then on fails", 1}};

class OutOfMemoryTest : public PayloadTest {
protected:
    QString archive() const { return path("archive.bin"); }

    void SetUp() override
    {
        PayloadTest::SetUp();
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        ASSERT_TRUE(writer.addGroup(TStr("root"), TStr(""), TStr(""), 0, 0));
        ASSERT_TRUE(writer.addGroup(TStr("docs"), TStr("doc"), TStr("root"), 0, 0));
        ASSERT_TRUE(writer.addGroup(TStr("deep"), TStr("a/b"), TStr("docs"), 0, 0));
        ASSERT_TRUE(writer.addGroup(TStr("sibling"), TStr("other"), TStr(""), 0, 0));
        for (const Member& member : kMembers) {
            writeSource(member.source, pattern(member.size, member.size));
            ASSERT_TRUE(writer.addFile(TStr(member.key), TStr(member.source), TStr(member.group), 0));
        }
        writer.setCustomData(TStr("<requirements/>"), 32);
        writeArchive(writer, writeStub(), archive());
    }

    void TearDown() override
    {
        mem_fail_at(0, 0);
        PayloadTest::TearDown();
    }

    // The archive as it must read back when opening it succeeded.
    static void expectWholeDirectory(payload_context* context)
    {
        EXPECT_TRUE(payload_is_loaded(context));
        EXPECT_EQ(payload_file_count(context), int(std::size(kMembers)));
        EXPECT_EQ(payload_group_count(context), 4);
        EXPECT_EQ(payload_member_keys(context, nullptr, 0), int(std::size(kMembers)));
        for (const Member& member : kMembers) {
            const TStr key(member.key);
            EXPECT_EQ(payload_size(context, key.str(), 1), member.size) << member.key;
            ustr_t* target = nullptr;
            EXPECT_EQ(payload_member_target(context, key.str(), nullptr, &target), 0) << member.key;
            EXPECT_EQ(TStr(target).toQString().replace('\\', '/'), member.target) << member.key;
            ustr_free(target);
        }
        char* custom = nullptr;
        int size = 0;
        payload_get_custom_data(context, &custom, &size);
        EXPECT_EQ(QByteArray(custom, size), QByteArray("<requirements/>").leftJustified(32, '\0'));
    }

    // What the walk found below the destination: every file there must be
    // one of the members the name selects, whole.
    void expectOnlyWholeMembers(const QString& destination, const QStringList& wanted, bool all)
    {
        QStringList files;
        for (const QString& entry : entriesBelow(destination)) {
            if (!entry.endsWith('/'))
                files << entry;
        }
        for (const QString& file : files)
            EXPECT_TRUE(wanted.contains(file)) << "a file that is no member: " << file.toStdString();
        if (all) {
            EXPECT_EQ(files, wanted) << "success was reported with members missing";
        }
        for (const Member& member : kMembers) {
            if (files.contains(member.target)) {
                EXPECT_EQ(readAll(destination + "/" + member.target), pattern(member.size, member.size))
                    << member.target;
            }
        }
    }
};

TEST_F(OutOfMemoryTest, CreatingAndOpeningFailCleanlyAtEveryAllocation)
{
    const TStr magic(kMagic);
    const TStr file = text(archive());
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        long n = 1;
        for (; n < kWalkLimit; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            const int blocks = mem_blocks_in_use();
            mem_fail_at(n, mode.every);
            payload_context* context = payload_create(magic.str());
            const int opened = context ? payload_open(context, file.str()) : -1;
            const long failures = mem_injected_failures();
            mem_fail_at(0, 0);
            if (opened == 0) {
                expectWholeDirectory(context);
            } else if (context) {
                EXPECT_FALSE(payload_is_loaded(context));
                EXPECT_EQ(opened, 1006);
                // The context stays usable: with memory back, it opens.
                EXPECT_EQ(payload_open(context, file.str()), 0);
                expectWholeDirectory(context);
            }
            payload_destroy(context);
            EXPECT_EQ(mem_blocks_in_use(), blocks);
            if (failures == 0)
                break;
        }
        EXPECT_LT(n, kWalkLimit);
        EXPECT_GT(n, 1);
    }
}

// The handle of a context that could not be created says so.
TEST_F(OutOfMemoryTest, AHandleWithoutItsContextReportsAnError)
{
    const TStr magic(kMagic);
    mem_fail_at(1, 1);
    TPayload payload(magic);
    mem_fail_at(0, 0);
    EXPECT_FALSE(payload.open(text(archive())));
    EXPECT_EQ(payload.lastError(), 1006);
    EXPECT_FALSE(payload.isLoaded());
}

TEST_F(OutOfMemoryTest, UnpackingFailsCleanlyAtEveryAllocation)
{
    struct Case {
        const char* name; // what is unpacked: everything, a group, a member
        QStringList wanted;
        bool cleanupTakesDirectories; // a member's cleanup takes its file only
    };
    const Case cases[] = {
        {"", {"doc/a/b/big.dat", "doc/readme.txt", "empty.dat", "other/side.txt", "setup.xml"}, true},
        {"docs", {"doc/readme.txt"}, true},
        {"big", {"doc/a/b/big.dat"}, false},
    };
    const TStr file = text(archive());
    int run = 0;
    for (const Case& c : cases) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string("unpacking \"") + c.name + "\", " + mode.name);
            long n = 1;
            for (; n < kWalkLimit; ++n) {
                SCOPED_TRACE("allocation " + std::to_string(n));
                const int blocks = mem_blocks_in_use();
                const QString destination = path(QString("out/%1").arg(++run));
                long failures = 0;
                {
                    TPayload payload(kMagic);
                    ASSERT_TRUE(payload.open(file));
                    const TStr name(c.name);
                    const TStr target = text(destination);
                    mem_fail_at(n, mode.every);
                    const bool unpacked = payload.unpack(name, target);
                    failures = mem_injected_failures();
                    mem_fail_at(0, 0);
                    if (!unpacked) {
                        EXPECT_EQ(payload.lastError(), 1006);
                    }
                    expectOnlyWholeMembers(destination, c.wanted, unpacked);
                    // Whatever was made, cleanup takes it again.
                    EXPECT_TRUE(payload.cleanup(name, target));
                    const QStringList left = entriesBelow(destination);
                    if (c.cleanupTakesDirectories) {
                        EXPECT_FALSE(QFileInfo::exists(destination)) << "left: " << left.join(' ').toStdString();
                    } else {
                        EXPECT_TRUE(left.filter(QRegularExpression("[^/]$")).isEmpty()) << left.join(' ').toStdString();
                    }
                }
                EXPECT_EQ(mem_blocks_in_use(), blocks);
                if (failures == 0)
                    break;
            }
            EXPECT_LT(n, kWalkLimit);
            EXPECT_GT(n, 1);
        }
    }
}

} // namespace
