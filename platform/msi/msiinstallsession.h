#pragma once

// One MsiInstallProductW call: decides between installing, doing nothing
// and removing, and carries the install out. Files are extracted into a
// staging folder first; only when everything is staged and the interface
// has not cancelled are they placed and the product registered in one
// registry transaction.

#include "msidirectories.h"
#include "msifilestager.h"
#include "msifiletransaction.h"
#include "msipackage.h"
#include "msiregistration.h"
#include "msisessionmessages.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>

namespace qeltmsi {

class InstallSession {
public:
    InstallSession(const QString& packagePath, const QString& commandLine);
    // The Windows Installer result of the whole call.
    UINT run();

private:
    UINT decide(const std::optional<SProductRegistration>& installed);
    UINT install();
    bool planFiles(const Directories& directories);
    QString stageCachedPackage(FileTransaction& files);
    SProductRegistration registration(const Directories& directories, const QString& localPackage) const;
    bool restartNeeded() const;
    UINT fail(UINT code, int message, const QString& text);

    QString fPackagePath;
    QString fCommandLine;
    std::unique_ptr<Package> fPackage;
    QMap<QString, QString> fProperties;
    SessionMessages fMessages;
    // By File key: where each file of the chosen components goes.
    QHash<QString, SPlannedFile> fFiles;
    qint64 fTotalBytes = 0;
};

} // namespace qeltmsi
