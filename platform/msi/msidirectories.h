#pragma once

// The target and source paths of a package's Directory table.

#include "msipackage.h"

#include <QHash>
#include <QMap>
#include <QString>

namespace qeltmsi {

class Directories {
public:
    // Resolves every directory: a directory whose name the command line sets
    // (INSTALLDIR=...) or that is a standard folder lies there, any other
    // one below its parent under the long target name of its DefaultDir;
    // roots lie at the top of the install root. Source paths start at the
    // package's own folder.
    Directories(const Package& package, const QMap<QString, QString>& properties);

    // The directory's target path with a trailing separator; null for a key the table lacks.
    QString target(const QString& key) const { return fTargets.value(key); }
    QString source(const QString& key) const { return fSources.value(key); }
    // Whether path is a folder the system owns (the drive, a standard folder):
    // removing a product never removes those.
    bool isSystemFolder(const QString& path) const;

    // The long name of a "short|long" pair.
    static QString longName(const QString& names);

private:
    QString resolve(const QString& key, bool source);
    QString ownPath(const SDirectoryRow& row, bool source) const;

    const Package& fPackage;
    const QMap<QString, QString>& fProperties;
    QHash<QString, SDirectoryRow> fRows;
    QHash<QString, QString> fTargets;
    QHash<QString, QString> fSources;
};

} // namespace qeltmsi
