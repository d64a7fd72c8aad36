#pragma once

#include <QString>

// One section of the licence-agreement index: the file of the agreement text
// (relative to the group folder), the name shown in the country box and the
// locale IDs the entry is chosen for.
struct SStpLicenseEntry {
    QString licenseFile;
    QString country;
    QString lcid;
};
