#pragma once

// One MsiApplyPatchW call. A patch names the products it applies to in its
// summary Template (product codes separated by ";"); the stand-in takes
// from it the new ProductVersion of its Property table and the files of its
// File table whose components the installed product has, out of its own
// cabinets. The installed product then has the new files, the new version
// in its registration and a cached package that carries the new version.

#include "msifilestager.h"
#include "msiregistration.h"
#include "msisessionmessages.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>

namespace qeltmsi {

class PatchSession {
public:
    PatchSession(const QString& patchPath, const QString& commandLine);
    UINT run();

private:
    std::optional<SProductRegistration> target() const;
    bool planFiles(const Package& installed, const SProductRegistration& product);
    QString stageCachedPackage(FileTransaction& files, const SProductRegistration& product, const QString& version);

    QString fPatchPath;
    QString fCommandLine;
    std::unique_ptr<Package> fPatch;
    QMap<QString, QString> fProperties;
    SessionMessages fMessages;
    QHash<QString, SPlannedFile> fFiles;
};

} // namespace qeltmsi
