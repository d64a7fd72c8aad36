#pragma once

#include "volumes.h"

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

} // namespace qeltvolumes
