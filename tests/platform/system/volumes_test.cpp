/*
 * Checks which drive root a path belongs to, which drives are listed and how much space they
 * report. The answers come from one of three sources: a table of fake volumes set in the process
 * or through the environment, a replaced mount table, or the real mounts of the machine. Both
 * replacements outlive the call that sets them, so the fixture takes them back after each test.
 */
#include "diskspace.h"
#include "lasterror.h"
#include "qelttestenvironment.h"
#include "volumes.h"
#include "volumes_p.h"
#include "winstring.h"

#include <QDir>
#include <QStorageInfo>

namespace {

class VolumesTest : public IsolatedTest {
protected:
    // Without these resets a later test in the same process would still see the fake volumes or
    // the replaced mount table instead of the real ones.
    void TearDown() override
    {
        qeltClearFakeVolumes();
        qeltvolumes::setMountTable(std::nullopt);
        IsolatedTest::TearDown();
    }

    // Leaves out the fourth output, the total free bytes, which may be null.
    static BOOL space(const QString& path, ULARGE_INTEGER& available, ULARGE_INTEGER& total)
    {
        return GetDiskFreeSpaceExW(qeltwin::wide(path), &available, &total, nullptr);
    }
};

// Mount point, available bytes, total bytes and whether the volume is ready. The mount points are
// nested so that several can match one path, and the sizes of /data/big need more than 32 bits, so
// both halves of the result count.
const QList<SQeltFakeVolume> fakeTable = {
    {"/", 1000, 5000, true},
    {"/data", 7000, 9000, true},
    {"/data/big", 1ull << 45, 1ull << 46, true},
    {"/media/cdrom", 0, 0, false},
};

TEST_F(VolumesTest, FakeVolumesDecideDriveRootsByTheLongestMountPoint)
{
    qeltSetFakeVolumes(fakeTable);
    struct {
        QString path;
        QString root;
    } const cases[] = {
        {"/etc/passwd", "/"},
        {"/data", "/data"},
        {"/data/", "/data"},
        {"/database/x", "/"},
        {"/data/big/not/yet/made", "/data/big"},
        {"/data/bigger", "/data"},
        {"/media/cdrom/setup", "/media/cdrom"},
        {"", ""},
    };
    // A mount point matches whole path components only: /database/x and /data/bigger begin with
    // the letters of /data and /data/big but do not lie in them. The paths need not exist, and a
    // trailing slash is dropped from the root.
    for (const auto& c : cases)
        EXPECT_EQ(c.root, qeltDriveRoot(c.path)) << c.path.toStdString();

    qeltSetFakeVolumes({{"/data", 1, 2, true}});
    EXPECT_EQ(QString(), qeltDriveRoot("/etc")) << "no volume holds it";
}

TEST_F(VolumesTest, FakeVolumesAnswerTheirSpaceAndTheirDriveList)
{
    qeltSetFakeVolumes(fakeTable);
    EXPECT_EQ((QStringList{"/", "/data", "/data/big", "/media/cdrom"}), qeltDrives());

    ULARGE_INTEGER available{}, total{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"/data/big/sub", &available, &total, &free));
    EXPECT_EQ(1ull << 45, available.QuadPart);
    EXPECT_EQ(1ull << 46, total.QuadPart);
    // A fake volume has no separate figure for free space, so the available bytes are reported for
    // both.
    EXPECT_EQ(1ull << 45, free.QuadPart);
    EXPECT_TRUE(GetDiskFreeSpaceExW(u"/data", nullptr, nullptr, nullptr));

    // A volume that is not ready still appears among the drives and as a root; asking for its
    // space is what fails.
    EXPECT_FALSE(space("/media/cdrom", available, total));
    EXPECT_EQ(DWORD(ERROR_NOT_READY), GetLastError());

    qeltSetFakeVolumes({{"/data", 1, 2, true}});
    EXPECT_FALSE(space("/etc", available, total));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), GetLastError());
    // An empty table is still a table: it yields no drives instead of a return to the real ones.
    qeltSetFakeVolumes({});
    EXPECT_TRUE(qeltDrives().isEmpty());
}

TEST_F(VolumesTest, AChildProcessTakesItsFakeVolumesFromTheEnvironment)
{
    // The parent starts this same test again with the variable set and checks just the exit code;
    // the expectations further down run in the child.
    if (!qelttest::isChildRun()) {
        // Entries are split at semicolons and read as available:total:path, with dashes for a
        // volume that is not ready. The empty entry and "bad" are skipped, and the path keeps its
        // own colon in /x:y.
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"QELT_FAKE_VOLUMES=100:200:/;-:-:/mnt/dvd;;bad;5:6:/x:y"}));
        return;
    }
    EXPECT_EQ((QStringList{"/", "/mnt/dvd", "/x:y"}), qeltDrives());
    ULARGE_INTEGER available{}, total{};
    ASSERT_TRUE(space("/home", available, total));
    EXPECT_EQ(100u, available.QuadPart);
    EXPECT_EQ(200u, total.QuadPart);
    EXPECT_FALSE(space("/mnt/dvd", available, total));
    ASSERT_TRUE(space("/x:y/z", available, total));
    EXPECT_EQ(5u, available.QuadPart);

    // The table set in the process wins over the environment.
    qeltSetFakeVolumes({{"/only", 1, 1, true}});
    EXPECT_EQ(QStringList{"/only"}, qeltDrives());
}

TEST_F(VolumesTest, RealDriveRootsAreTheMountPointsOfExistingParents)
{
    // Where the toolkit finds no mount point (a chroot), the volume is that of "/".
    const QString mountPoint = QStorageInfo(tempPath()).rootPath();
    const QString expected = mountPoint.isEmpty() ? QString("/") : QDir::toNativeSeparators(mountPoint);
    EXPECT_EQ(expected, qeltDriveRoot(tempPath()));
    // A path not made yet takes the root of its nearest existing parent.
    EXPECT_EQ(expected, qeltDriveRoot(path("not/made/yet")));
    EXPECT_EQ("/", qeltDriveRoot("/"));

    const QStringList drives = qeltDrives();
    EXPECT_TRUE(drives.contains("/"));
    EXPECT_TRUE(drives.contains(qeltDriveRoot(QDir::tempPath())));
    // A listed drive must be its own root, or the list and the lookup would disagree.
    for (const QString& drive : drives)
        EXPECT_EQ(drive, qeltDriveRoot(drive)) << drive.toStdString();
}

// As in a chroot: the host's mount table without "/". Every path that "/"
// held keeps "/" as its root, and "/" stays a drive.
TEST_F(VolumesTest, AMountTableWithoutTheRootChangesNoRootAndNoDrive)
{
    const QStringList paths = {"/", tempPath(), path("not/made/yet"), QDir::homePath(), "/proc/self", "relative"};
    QStringList roots;
    for (const QString& each : paths)
        roots << qeltDriveRoot(each);
    // Roots and drives are recorded before the mount table is replaced, since they are what the
    // results afterwards are compared with.
    const QStringList drives = qeltDrives();

    // The first function finds the mount point of a path and the second lists the volumes. Both
    // hide "/", so the two views stay consistent.
    qeltvolumes::setMountTable(qeltvolumes::SMountTable{
        [](const QString& path) {
            const QString mountPoint = QStorageInfo(path).rootPath();
            return mountPoint == "/" ? QString() : mountPoint;
        },
        [] {
            QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
            volumes.removeIf([](const QStorageInfo& volume) { return volume.rootPath() == "/"; });
            return volumes;
        }});
    for (qsizetype i = 0; i < paths.size(); ++i)
        EXPECT_EQ(roots[i], qeltDriveRoot(paths[i])) << paths[i].toStdString();
    EXPECT_EQ(drives, qeltDrives());
}

TEST_F(VolumesTest, WithNothingMountedEveryPathIsOnTheRootVolume)
{
    qeltvolumes::setMountTable(
        qeltvolumes::SMountTable{[](const QString&) { return QString(); }, [] { return QList<QStorageInfo>(); }});
    for (const QString& each : {QString("/"), tempPath(), path("not/made/yet"), QString("relative")})
        EXPECT_EQ("/", qeltDriveRoot(each)) << each.toStdString();
    // An empty path names no place, so it gets no root even here.
    EXPECT_EQ(QString(), qeltDriveRoot(""));
    EXPECT_EQ(QStringList{"/"}, qeltDrives()) << "the system and temporary drives are \"/\" too";
}

TEST_F(VolumesTest, RealSpaceComesFromTheVolume)
{
    ULARGE_INTEGER available{}, total{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(qeltwin::wide(tempPath()), &available, &total, &free));
    EXPECT_GT(total.QuadPart, 0u);
    // Available may be smaller than free because file systems can reserve blocks for privileged
    // users.
    EXPECT_LE(available.QuadPart, free.QuadPart);
    EXPECT_LE(free.QuadPart, total.QuadPart);

    // Space is asked of an existing folder; unlike qeltDriveRoot, the call does not fall back to a
    // parent.
    EXPECT_FALSE(space(path("missing/dir"), available, total));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), GetLastError());
    EXPECT_FALSE(space("", available, total));
}

} // namespace
