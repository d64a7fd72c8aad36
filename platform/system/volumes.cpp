#include "volumes.h"

#include "systemdirs.h"
#include "volumes_p.h"
#include "winstring_p.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <mutex>

namespace qeltvolumes {

namespace {

std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<QList<SQeltFakeVolume>>& installedTable()
{
    static std::optional<QList<SQeltFakeVolume>> table;
    return table;
}

std::optional<SMountTable>& installedMountTable()
{
    static std::optional<SMountTable> table;
    return table;
}

bool parseEntry(const QString& entry, SQeltFakeVolume& volume)
{
    const int firstColon = entry.indexOf(':');
    const int secondColon = entry.indexOf(':', firstColon + 1);
    if (firstColon < 0 || secondColon < 0)
        return false;
    const QString free = entry.left(firstColon).trimmed();
    const QString total = entry.mid(firstColon + 1, secondColon - firstColon - 1).trimmed();
    volume.path = entry.mid(secondColon + 1);
    if (volume.path.isEmpty())
        return false;
    if (free == "-") {
        volume.ready = false;
        return true;
    }
    bool freeOk = false;
    bool totalOk = false;
    volume.freeBytes = free.toULongLong(&freeOk);
    volume.totalBytes = total.toULongLong(&totalOk);
    return freeOk && totalOk;
}

QList<SQeltFakeVolume> parseTable(const QString& text)
{
    QList<SQeltFakeVolume> volumes;
    for (const QString& entry : text.split(';', Qt::SkipEmptyParts)) {
        SQeltFakeVolume volume;
        if (parseEntry(entry, volume))
            volumes.append(volume);
    }
    return volumes;
}

bool holds(const QString& mountPoint, const QString& path)
{
    if (mountPoint == "/")
        return path.startsWith('/');
    return path == mountPoint || path.startsWith(mountPoint + '/');
}

} // namespace

std::optional<QList<SQeltFakeVolume>> fakeVolumes()
{
    {
        std::lock_guard<std::mutex> guard(tableLock());
        if (installedTable())
            return installedTable();
    }
    if (!qEnvironmentVariableIsSet("QELT_FAKE_VOLUMES"))
        return std::nullopt;
    return parseTable(qEnvironmentVariable("QELT_FAKE_VOLUMES"));
}

const SQeltFakeVolume* fakeVolumeOf(const QList<SQeltFakeVolume>& volumes, const QString& path)
{
    const SQeltFakeVolume* best = nullptr;
    qsizetype bestLength = -1;
    for (const SQeltFakeVolume& volume : volumes) {
        const QString mountPoint = absoluteCleanPath(volume.path);
        if (holds(mountPoint, path) && mountPoint.size() > bestLength) {
            best = &volume;
            bestLength = mountPoint.size();
        }
    }
    return best;
}

QString absoluteCleanPath(const QString& path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

SMountTable mountTable()
{
    {
        std::lock_guard<std::mutex> guard(tableLock());
        if (installedMountTable())
            return *installedMountTable();
    }
    return SMountTable{[](const QString& path) { return QStorageInfo(path).rootPath(); },
                       [] { return QStorageInfo::mountedVolumes(); }};
}

void setMountTable(const std::optional<SMountTable>& table)
{
    std::lock_guard<std::mutex> guard(tableLock());
    installedMountTable() = table;
}

} // namespace qeltvolumes

using namespace qeltvolumes;

namespace {

// In a chroot "/" is not in the mount table: a path that no listed mount
// point holds is on the volume of "/", which the process always has.
QString realDriveRoot(const QString& path)
{
    QString existing = absoluteCleanPath(path);
    while (!QFileInfo::exists(existing) && existing != "/")
        existing = QFileInfo(existing).path();
    const QString mountPoint = mountTable().mountPointOf(existing);
    return QDir::toNativeSeparators(mountPoint.isEmpty() ? QStringLiteral("/") : mountPoint);
}

bool isNetworkOrMemoryFileSystem(const QByteArray& type)
{
    static const char* const excluded[] = {
        "tmpfs", "ramfs", "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph",
        "glusterfs", "lustre", "gpfs", "davfs", "fuse.sshfs", "fuse.davfs2", "fuse.glusterfs", "fuse.rclone",
    };
    for (const char* name : excluded)
        if (type == name)
            return true;
    return false;
}

bool isListedDrive(const QStorageInfo& volume)
{
    return volume.isValid() && volume.isReady() && !volume.isReadOnly() && volume.bytesTotal() > 0
           && !isNetworkOrMemoryFileSystem(volume.fileSystemType()) && QFileInfo(volume.rootPath()).isDir();
}

QString directoryOf(UINT (*query)(LPWSTR, UINT))
{
    WCHAR buffer[4096];
    const UINT length = query(buffer, sizeof buffer / sizeof buffer[0]);
    if (length == 0 || length >= sizeof buffer / sizeof buffer[0])
        return QString();
    return QString::fromUtf16(buffer, length);
}

UINT tempPathQuery(LPWSTR buffer, UINT size)
{
    return GetTempPathW(size, buffer);
}

QStringList realDrives()
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : mountTable().mountedVolumes())
        if (isListedDrive(volume))
            roots.append(QDir::toNativeSeparators(volume.rootPath()));
    for (const QString& path : {directoryOf(GetSystemDirectoryW), directoryOf(tempPathQuery)})
        if (!path.isEmpty())
            roots.append(realDriveRoot(path));
    roots.sort();
    roots.removeDuplicates();
    return roots;
}

} // namespace

void qeltSetFakeVolumes(const QList<SQeltFakeVolume>& volumes)
{
    std::lock_guard<std::mutex> guard(tableLock());
    installedTable() = volumes;
}

void qeltClearFakeVolumes()
{
    std::lock_guard<std::mutex> guard(tableLock());
    installedTable().reset();
}

QString qeltDriveRoot(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const std::optional<QList<SQeltFakeVolume>> fakes = fakeVolumes();
    if (!fakes)
        return realDriveRoot(path);
    const SQeltFakeVolume* volume = fakeVolumeOf(*fakes, absoluteCleanPath(path));
    return volume ? QDir::toNativeSeparators(absoluteCleanPath(volume->path)) : QString();
}

QStringList qeltDrives()
{
    const std::optional<QList<SQeltFakeVolume>> fakes = fakeVolumes();
    if (!fakes)
        return realDrives();
    QStringList roots;
    for (const SQeltFakeVolume& volume : *fakes)
        roots.append(QDir::toNativeSeparators(absoluteCleanPath(volume.path)));
    roots.removeDuplicates();
    return roots;
}
