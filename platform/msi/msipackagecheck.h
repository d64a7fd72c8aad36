#pragma once

// libmsi reads a damaged package with faults of its own (null and wild
// reads, a crash in its SQL layer), which would end the calling process.
// Before libmsi reads a package in this process, a short-lived child
// process (the program qeltmsi-check beside the stand-in) reads everything
// of it that the stand-in will read; a package whose check does not end
// normally is damaged. The verdict is kept per file (its path, inode, size
// and modification time), so a package is checked once.

#include <QString>

namespace qeltmsi {

class PackageCheck {
public:
    // Whether the package file at the host path is safe to read here; false
    // also when the check cannot be run (no checker beside the stand-in).
    static bool passes(const QString& hostPath);

    // The checker's path: beside the library this code is part of.
    static QString checkerPath();
};

} // namespace qeltmsi
