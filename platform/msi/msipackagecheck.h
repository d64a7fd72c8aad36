#pragma once

// libmsi reads a damaged package with faults of its own (null and wild
// reads, a crash in its SQL layer), which would end the calling process.
// Before libmsi reads a package in this process, a short-lived child
// process reads everything of it that the stand-in will read (see
// PackageProbe); a package whose check does not end normally is damaged.
// A process that runs one thread forks itself for it, which costs little:
// libmsi is loaded already. In one that runs more, a fork could inherit a
// lock another thread holds, so the program qeltmsi-check beside the
// stand-in is started instead. The verdict is kept for the life of the
// process and on the machine (PackageVerdicts), for the file as it was
// checked, so a package is checked once.

#include <QString>

namespace qeltmsi {

class PackageCheck {
public:
    // Whether the package file at the host path is safe to read here; false
    // also when the check cannot be run (in a process with threads: no
    // checker beside the stand-in).
    static bool passes(const QString& hostPath);

    // The checker's path: beside the library this code is part of.
    static QString checkerPath();
};

} // namespace qeltmsi
