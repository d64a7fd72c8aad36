#pragma once

// What the stand-in demands of a package's tables before any of their values
// comes near a path: File keys are identifiers (the column's type on
// Windows), file sizes are not negative, and an external cabinet is a plain
// file name beside the package. A package that breaks a rule is refused
// with ERROR_INSTALL_PACKAGE_INVALID (or ERROR_PATCH_PACKAGE_INVALID).

#include "msipackage.h"

#include <QString>

namespace qeltmsi {

class PackageRules {
public:
    static bool isSound(const Package& package);

    // A letter or "_", then letters, digits, "_" and ".", all ASCII.
    static bool isIdentifier(const QString& text);
    // A name that stays in the folder it is joined to: not empty, not "." or
    // "..", no "/", "\" or NUL.
    static bool isPlainFileName(const QString& name);
    // A Media row's Cabinet: none, "#" and the name of an embedded stream,
    // or a plain file name.
    static bool isCabinetName(const QString& cabinet);
};

} // namespace qeltmsi
