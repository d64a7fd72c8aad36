#pragma once

// Reads with libmsi everything of a package that the stand-in reads: the
// database, every row of every table that _Tables names, the stream names,
// the summary information. A damaged package makes libmsi fail or crash
// here, so this runs only in a child process (see PackageCheck): the
// program qeltmsi-check, or a fork of a process that runs one thread.
//
// Plain C++ on libmsi alone, so that qeltmsi-check links nothing else and
// starts fast.

namespace qeltmsi {

class PackageProbe {
public:
    // 0 when libmsi read the package at path; 1 when it could not.
    static int run(const char* path);
};

} // namespace qeltmsi
