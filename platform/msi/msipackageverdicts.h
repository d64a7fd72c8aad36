#pragma once

// The verdicts of package checks kept on the machine (below the install
// root), so that a package is checked once, not once per process: one small
// file for each package path, written whole under a draft name and renamed
// into place. A verdict counts only for the file as it was checked: the
// same path, device, inode, size and modification and change times; any
// other file, and a verdict file that is not whole, is checked again.

#include <QString>

#include <optional>

namespace qeltmsi {

struct SFileStamp {
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    // The stamp of the regular file at path; false for anything else.
    static bool of(const QByteArray& path, SFileStamp& stamp);

    bool operator==(const SFileStamp& other) const;
    bool operator!=(const SFileStamp& other) const { return !(*this == other); }
};

class PackageVerdicts {
public:
    // The verdict kept for the package at the absolute path with stamp;
    // none when there is none for the file as it is now.
    static std::optional<bool> find(const QString& path, const SFileStamp& stamp);
    // Keeps the verdict; a verdict that cannot be written is simply not kept.
    static void keep(const QString& path, const SFileStamp& stamp, bool passed);

private:
    static QString fileFor(const QString& path);
    static QByteArray text(const QString& path, const SFileStamp& stamp, bool passed);
};

} // namespace qeltmsi
