#include "qeltlog.h"
#include "qeltplatform.h"
#include "qelttestenvironment.h"
#include "shutdown.h"
#include "volumes.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

class PlatformTest : public IsolatedTest {
protected:
    void TearDown() override
    {
        qeltSetExitWindowsHandler({});
        qeltSetShutdownPrivilegeHeld(true);
        qeltClearFakeVolumes();
        qeltLog().close();
        IsolatedTest::TearDown();
    }

    QString readFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(in.readAll()) : QString();
    }
};

TEST_F(PlatformTest, PlatformListsAreMatchedByWordInAnyCase)
{
    struct {
        QString list;
        bool onIa32;
        bool onAmd64;
    } const cases[] = {
        {"IA32   amd64", true, true},
        {"", false, false},
        {"  \t ", false, false},
        {"ia32", true, false},
        {"AMD64", false, true},
        {"\tamd64\n", false, true},
        {"ia64", false, false},
        {"amd64x ia", false, false},
        {"ia32,amd64", false, false},
    };
    for (const char* wow64 : {"0", "1"}) {
        ::setenv("QELT_WOW64", wow64, 1);
        const bool amd64 = wow64[0] == '1';
        EXPECT_EQ(amd64 ? 3 : 1, qeltPlatformCode());
        EXPECT_EQ(amd64 ? "amd64" : "ia32", qeltPlatformName());
        for (const auto& c : cases)
            EXPECT_EQ(amd64 ? c.onAmd64 : c.onIa32, qeltPlatformMatches(c.list))
                << c.list.toStdString() << " on WOW64=" << wow64;
    }
}

TEST_F(PlatformTest, RebootAsksForAPlannedForcedRestartAndLogsReasonAndTimeout)
{
    struct SRequest {
        UINT flags;
        DWORD reason;
    };
    std::vector<SRequest> requests;
    qeltSetExitWindowsHandler([&](UINT flags, DWORD reason) {
        requests.push_back({flags, reason});
        return TRUE;
    });
    const QString log = path("setup.log");
    qeltLog().open(log);

    const QString reason = "Demo %2 setup needs to reboot %1";
    EXPECT_TRUE(qeltReboot(reason, 30));
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(UINT(EWX_REBOOT | EWX_FORCE), requests[0].flags);
    EXPECT_EQ(DWORD(SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION),
              requests[0].reason);

    const QString written = readFile(log);
    EXPECT_TRUE(written.contains(reason)) << written.toStdString();
    EXPECT_TRUE(written.contains("30")) << written.toStdString();
}

TEST_F(PlatformTest, RebootStopsWhenThePrivilegeIsNotHeld)
{
    int calls = 0;
    qeltSetExitWindowsHandler([&](UINT, DWORD) {
        ++calls;
        return TRUE;
    });
    qeltSetShutdownPrivilegeHeld(false);
    EXPECT_FALSE(qeltReboot("no privilege", 0));
    EXPECT_EQ(0, calls);
}

TEST_F(PlatformTest, RebootWithTheDefaultHandlerIsRecordedAndAnswersFalse)
{
    const QString record = path("reboot.txt");
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"QELT_REBOOT_RECORD=" + record}));
        EXPECT_EQ("flags=0x00000006 reason=0x80040002\n", readFile(record));
        return;
    }
    EXPECT_FALSE(qeltReboot("Demo setup needs to reboot", 0));
}

TEST_F(PlatformTest, FreeSpaceCountsUnitsOfTheDriveRootAndSaturates)
{
    const quint64 kib = 1024;
    qeltSetFakeVolumes({
        {"/", 10 * 1048576 + 5, 1ull << 40, true},
        {"/huge", 1ull << 45, 1ull << 46, true},
        {"/edge", quint64(INT_MAX) * kib + kib - 1, 1ull << 46, true},
        {"/over", (quint64(INT_MAX) + 1) * kib, 1ull << 46, true},
        {"/cdrom", 0, 0, false},
    });
    struct {
        QString path;
        int unit;
        int expected;
    } const cases[] = {
        {"/anything/below", 1024, 10240},
        {"/anything", 1048576, 10},
        {"/huge/not/made/yet", 1024, INT_MAX},
        {"/huge", 1, INT_MAX},
        {"/edge", 1024, INT_MAX},
        {"/over/x", 1024, INT_MAX},
        {"/over", 1048576, 2097152},
        {"/cdrom/setup", 1024, 0},
        {"/anything", 0, 0},
        {"/anything", -1024, 0},
        {"", 1024, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qeltFreeSpace(c.path, c.unit)) << c.path.toStdString() << " / " << c.unit;

    qeltSetFakeVolumes({{"/data", 1 << 20, 1 << 21, true}});
    EXPECT_EQ(0, qeltFreeSpace("/etc", 1024)) << "a path on a missing volume";
    EXPECT_EQ(1024, qeltFreeSpace("/data/x", 1024));
}

TEST_F(PlatformTest, DiskSpaceWritesItsOutputsOnlyOnSuccess)
{
    qeltSetFakeVolumes({{"/data", 3000, 9000, true}, {"/cdrom", 0, 0, false}});
    double free = -1;
    double total = -1;
    EXPECT_FALSE(qeltDiskSpace("/cdrom", free, total));
    EXPECT_FALSE(qeltDiskSpace("/elsewhere", free, total));
    EXPECT_EQ(-1, free);
    EXPECT_EQ(-1, total);
    EXPECT_TRUE(qeltDiskSpace("/data/dir", free, total));
    EXPECT_EQ(3000, free);
    EXPECT_EQ(9000, total);

    qeltClearFakeVolumes();
    EXPECT_TRUE(qeltDiskSpace(tempPath(), free, total));
    EXPECT_GT(total, 0);
    EXPECT_LE(free, total);
}

TEST_F(PlatformTest, SystemAndTempDrivesAreTheRootsOfTheirVolumes)
{
    const QStringList drives = qeltDrives();
    EXPECT_TRUE(drives.contains(qeltSystemDrive())) << qeltSystemDrive().toStdString();
    EXPECT_TRUE(drives.contains(qeltTempDrive())) << qeltTempDrive().toStdString();
    EXPECT_EQ(qeltDriveRoot(QDir::tempPath()), qeltTempDrive());

    qeltSetFakeVolumes({{"/", 1, 2, true}, {tempPath(), 1, 2, true}});
    EXPECT_EQ("/", qeltSystemDrive());
    EXPECT_EQ(tempPath(), qeltTempDrive());
    qeltSetFakeVolumes({{tempPath(), 1, 2, true}});
    EXPECT_EQ(QString(), qeltSystemDrive());
}

TEST_F(PlatformTest, ArgumentsComeFromTheProcessCommandLine)
{
    QFile cmdline("/proc/self/cmdline");
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    ASSERT_GE(arguments.size(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(arguments[0]), qeltArgument(0));
    EXPECT_EQ(QString::fromLocal8Bit(arguments[1]), qeltArgument(1));
    EXPECT_TRUE(qeltArgument(arguments.size() + 5).isNull());
    EXPECT_TRUE(qeltArgument(-1).isNull());
}

TEST_F(PlatformTest, SmallSystemServices)
{
    EXPECT_TRUE(qeltSleep(0));
    EXPECT_TRUE(qeltSleep(2));
    EXPECT_TRUE(qeltDesktopRect().isNull()) << "no desktop without a GUI application";

    EXPECT_TRUE(qeltAppDirectory().isEmpty());
    qeltSetAppDirectory("/opt/disc");
    EXPECT_EQ("/opt/disc", qeltAppDirectory());
}

} // namespace
