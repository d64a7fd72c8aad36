#pragma once

// The host's volumes as the system sees drives. The drive root of a path is
// the mount point that holds it, and the drive list names the mounted volumes
// a program can write to. Every comparison of drive roots goes through
// qeltDriveRoot, so that roots from the list and from paths always match.
//
// Tests replace the real volumes with a table of fake ones, either through
// qeltSetFakeVolumes or, for a child process, through the environment:
// QELT_FAKE_VOLUMES="free:total:path;..." with byte counts in decimal and
// "-" for free meaning a drive without a medium. While a table is in force
// only its volumes exist (for drive roots, the drive list and
// GetDiskFreeSpaceExW).

#include <QList>
#include <QString>
#include <QStringList>

struct SQeltFakeVolume {
    QString path;            // mount point
    quint64 freeBytes = 0;   // available to the caller
    quint64 totalBytes = 0;
    bool ready = true;       // false: a drive without a medium, which answers no space
};

// Puts a table of fake volumes in force for this process (before any
// QELT_FAKE_VOLUMES); an empty table means no volume at all.
void qeltSetFakeVolumes(const QList<SQeltFakeVolume>& volumes);

// Removes the table of qeltSetFakeVolumes again.
void qeltClearFakeVolumes();

// The mount point that holds the path, with native separators ("/" or
// "/home", never a trailing separator but on "/"). A path that does not exist
// yet belongs to the volume of its nearest existing parent; a relative path is
// taken in the current directory. A path that no mount point of the host's
// mount table holds (in a chroot "/" is not in it) has "/" as its root. Empty
// for an empty path, and while fake volumes are in force when none holds it.
QString qeltDriveRoot(const QString& path);

// The drives of the host in their roots' order: every mounted, ready, local,
// writable volume that is a directory, and always "/" and the volumes of the
// system directory and of the temporary directory. Memory file systems and
// network shares are left out. While fake volumes are in force: every fake
// volume in the table's order, ready or not.
QStringList qeltDrives();
