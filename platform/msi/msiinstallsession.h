#pragma once

// One MsiInstallProductW call: decides between installing, reinstalling,
// doing nothing and removing, and carries the install out. Files are
// extracted into a staging folder first; only when everything is staged and
// the interface has not cancelled are they placed and the product
// registered in one registry transaction. A reinstall (REINSTALL set for an
// installed product: a repair, or with REINSTALLMODE's "v" a minor upgrade
// to the package given) goes the same way over the product's files.

#include "msidirectories.h"
#include "msifilestager.h"
#include "msifiletransaction.h"
#include "msipackage.h"
#include "msiregistration.h"
#include "msireinstallmode.h"
#include "msisessionmessages.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace qeltmsi {

class InstallSession {
public:
    InstallSession(const QString& packagePath, const QString& commandLine);
    // The Windows Installer result of the whole call.
    UINT run();

private:
    UINT decide(const std::optional<SProductRegistration>& installed);
    UINT install();
    QSet<QString> chosenComponents() const;
    bool planFiles(const Directories& directories);
    bool replaces(const QString& key, const QString& target) const;
    QString stageCachedPackage(FileTransaction& files);
    void registerProduct(qeltreg::Batch& batch, const Directories& directories, const QString& localPackage) const;
    SProductRegistration registration(const Directories& directories, const QString& localPackage) const;
    QMap<QString, QString> componentPaths(const Directories& directories) const;
    QMap<QString, QString> installedFolders() const;
    bool restartNeeded() const;
    UINT fail(UINT code, int message, const QString& text);

    QString fPackagePath;
    QString fCommandLine;
    // Made before the package is opened, and so outlives it.
    std::unique_ptr<FileTransaction> fTransaction;
    std::unique_ptr<Package> fPackage;
    QMap<QString, QString> fProperties;
    // What the Directory table is resolved with: the command line, and for
    // a reinstall the folders of the components installed.
    QMap<QString, QString> fFolderProperties;
    SessionMessages fMessages;
    // By File key: where each file of the chosen components goes.
    QHash<QString, QString> fTargets;
    // By File key: the files to stage and place.
    QHash<QString, SPlannedFile> fFiles;
    qint64 fTotalBytes = 0;
    // For a reinstall: the product installed, its files' versions, the mode.
    std::optional<SProductRegistration> fInstalled;
    QHash<QString, QString> fInstalledVersions;
    QHash<QString, QString> fOfferedVersions;
    std::optional<ReinstallMode> fMode;
};

} // namespace qeltmsi
