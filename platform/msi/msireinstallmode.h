#pragma once

// REINSTALLMODE, as Windows Installer reads it for a reinstall (REINSTALL
// set for an installed product): which files that are there already a
// reinstall replaces, and whether the package given is run and cached in
// place of the one the product was installed from.

#include <QString>

namespace qeltmsi {

class ReinstallMode {
public:
    // letters of "pecdoamusv" in any case; empty is Windows' default "omus".
    explicit ReinstallMode(const QString& letters);

    bool isValid() const { return fValid; }
    // "v": run from the package given and cache it as the product's package.
    bool recaches() const { return fRecache; }
    // Whether a file that is there, installed at installedVersion, gives way
    // to the package's copy at newVersion (empty, or not a version: an
    // unversioned file). A missing file is always installed.
    //   a  every file
    //   o  an older version
    //   e  an older or equal version
    //   d  another version
    //   p, c  none (the stand-in keeps no checksums to tell a damaged file)
    // A versioned copy replaces an unversioned file, never the other way
    // round; with o and e an unversioned copy replaces an unversioned file
    // (the stand-in cannot tell one the user changed).
    bool replaces(const QString& installedVersion, const QString& newVersion) const;

private:
    bool fValid = true;
    bool fRecache = false;
    bool fAll = false;
    bool fOlder = false;
    bool fEqual = false;
    bool fDifferent = false;
};

} // namespace qeltmsi
