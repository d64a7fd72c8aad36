// Small archives made to cost a lot: groups chained deep, and member keys
// chosen to collide in the lookup index. The work each causes (directory
// levels looked up or made, index slots probed) is counted for an archive
// and for one three times its size, and must grow no faster than the archive.
#include "context.h"
#include "memmanage.h"
#include "payloadtestsupport.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace payloadtest;

namespace {

// The hash that an unkeyed index used, to choose keys that all collide in
// its low 16 bits: a prefix, then two bytes found to steer the hash there.
uint32_t fnv1a(const QByteArray& bytes)
{
    uint32_t hash = 2166136261u;
    for (char c : bytes)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

QList<QByteArray> collidingKeys(int count)
{
    constexpr uint32_t kPrime = 16777619u;
    QList<QByteArray> keys;
    for (int n = 0; keys.size() < count; ++n) {
        const QByteArray prefix = "k" + QByteArray::number(n);
        const uint32_t h = fnv1a(prefix);
        for (int b1 = 0x21; b1 < 0x7F; ++b1) {
            const uint32_t x = (h ^ uint32_t(b1)) * kPrime;
            // The last step multiplies by an odd number: it keeps the low
            // 16 bits zero exactly when they are zero before it.
            if ((x & 0xFF00) != 0)
                continue;
            const uint32_t b2 = x & 0xFF;
            if (b2 < 0x21 || b2 >= 0x7F)
                continue;
            keys << prefix + char(b1) + char(b2);
            break;
        }
    }
    return keys;
}

class CostlyTest : public PayloadTest {
protected:
    // n groups, each the parent of the next, with directory dir; one member
    // in each.
    QString deepChain(int n, const char* directory)
    {
        writeSource("m.txt", "m");
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        QString parent;
        for (int i = 0; i < n; ++i) {
            const QString group = "g" + QString::number(i);
            EXPECT_TRUE(writer.addGroup(text(group), TStr(directory), text(parent), 0, 0));
            EXPECT_TRUE(writer.addFile(text("k" + QString::number(i)), TStr("m.txt"), text(group), 0));
            parent = group;
        }
        const QString archive = path("chain-" + QString::number(n) + ".bin");
        writeArchive(writer, writeStub(), archive);
        return archive;
    }

    // n members in one group (directory "d"), keys colliding for FNV-1a.
    QString floodedIndex(int n)
    {
        writeSource("m.txt", "m");
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        EXPECT_TRUE(writer.addGroup(TStr("g"), TStr("d"), TStr(""), 0, 0));
        int i = 0;
        for (const QByteArray& key : collidingKeys(n)) {
            const QString source = "m" + QString::number(i);
            writeSource(source, "m");
            EXPECT_TRUE(writer.addFile(TStr(key.constData()), text(source), TStr("g"), 0));
            ++i;
        }
        const QString archive = path("flood-" + QString::number(n) + ".bin");
        writeArchive(writer, writeStub(), archive);
        return archive;
    }

    // Everything a user does with an archive: open, list, unpack, clean up.
    uint64_t workOf(const QString& archive)
    {
        const uint64_t before = map_probe_count() + payload_directory_operations();
        const QString destination = path("dest");
        {
            TPayload payload(kMagic);
            EXPECT_TRUE(payload.open(text(archive)));
            for (const TStr& key : payload.memberKeys()) {
                EXPECT_GE(payload.size(key, 1), 1);
                (void)payload.memberTarget(key);
            }
            EXPECT_TRUE(payload.unpack(TStr(""), text(destination))) << payload.lastError();
            payload.cleanup(TStr(""), TStr());
        }
        EXPECT_FALSE(QFileInfo::exists(destination));
        QDir(destination).removeRecursively();
        return map_probe_count() + payload_directory_operations() - before;
    }
};

TEST_F(CostlyTest, WorkGrowsLinearlyWithTheArchive)
{
    struct Case {
        const char* name;
        std::function<QString(int)> make;
        int n;
    };
    const std::vector<Case> cases = {
        {"groups chained deep", [this](int n) { return deepChain(n, "a"); }, 200},
        {"groups chained deep without directories", [this](int n) { return deepChain(n, ""); }, 500},
        {"keys that collide in an unkeyed index", [this](int n) { return floodedIndex(n); }, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t once = workOf(c.make(c.n));
        const uint64_t thrice = workOf(c.make(3 * c.n));
        EXPECT_GT(once, 0u);
        // Quadratic work would come out nine times as large.
        EXPECT_LE(thrice, once * 9 / 2) << once << " then " << thrice;
        EXPECT_LE(once, uint64_t(c.n) * 40) << once;
    }
}

} // namespace
