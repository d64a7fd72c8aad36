#pragma once

#include "volumes.h"

#include <QStorageInfo>

#include <functional>
#include <optional>

namespace qeltvolumes {

// The fake volumes in force, from qeltSetFakeVolumes or QELT_FAKE_VOLUMES;
// nothing while the real volumes count.
std::optional<QList<SQeltFakeVolume>> fakeVolumes();

// The fake volume that holds an absolute, clean path (the one with the
// longest mount point), or null.
const SQeltFakeVolume* fakeVolumeOf(const QList<SQeltFakeVolume>& volumes, const QString& path);

// The path made absolute in the current directory and cleaned.
QString absoluteCleanPath(const QString& path);

// The host's mount table as the toolkit reads it: the mount point that holds
// an existing path (empty when the table lists none) and the mounted volumes.
struct SMountTable {
    std::function<QString(const QString& path)> mountPointOf;
    std::function<QList<QStorageInfo>()> mountedVolumes;
};

// The host's table, or the one setMountTable put in force.
SMountTable mountTable();

// For tests: a table in place of the host's (for example one without "/", as
// in a chroot); nothing puts the host's table back.
void setMountTable(const std::optional<SMountTable>& table);

} // namespace qeltvolumes
