#pragma once

// What installing needs of a package: its properties, summary, directories,
// components, files, media and embedded cabinets, read once when it is
// opened.

#include "msidatabase.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gio/gio.h>

namespace qeltmsi {

struct SDirectoryRow {
    QString key;
    QString parent;
    QString defaultDir;
};

struct SComponentRow {
    QString key;
    QString componentId;
    QString directory;
    QString keyPath;
};

struct SFileRow {
    QString key;
    QString component;
    QString fileName;
    qint64 size = 0;
    int sequence = 0;
};

struct SMediaRow {
    int lastSequence = 0;
    QString cabinet;
};

class Package {
public:
    // The package at path; ERROR_INSTALL_PACKAGE_OPEN_FAILED when there is no
    // such file, ERROR_INSTALL_PACKAGE_INVALID when it is not a package.
    // patch opens a patch package (.msp). With copyPath, writeCopy() can
    // write a copy of the package there (see Database::open).
    static std::unique_ptr<Package> open(const QString& path, UINT& error, bool patch = false,
                                         const QString& copyPath = QString());

    QString path() const { return fDatabase->path(); }
    QString property(const QString& name) const { return fProperties.value(name); }
    const QMap<QString, QString>& properties() const { return fProperties; }
    QString packageCode() const { return fPackageCode; }
    // The summary Template: the platform and languages of a package, the
    // target product codes of a patch.
    QString summaryTemplate() const { return fTemplate; }
    bool is64Bit() const;
    // Whether the host can install it (an x64 package needs a 64-bit host).
    bool isSupported() const;

    const QList<SDirectoryRow>& directories() const { return fDirectories; }
    const QList<SComponentRow>& components() const { return fComponents; }
    const QList<SFileRow>& files() const { return fFiles; }
    const QList<SMediaRow>& media() const { return fMedia; }
    // The components of the features installed by default (level 1 up to
    // INSTALLLEVEL), of those among only when it names any; every component
    // when the package has no features.
    QSet<QString> selectedComponents(int installLevel, const QSet<QString>& only = {}) const;
    // The File table's Version of each file that has one, by File key.
    QHash<QString, QString> fileVersions() const;
    // Whether a sequence table runs the standard action.
    bool schedules(const QString& table, const QString& action) const;
    // The embedded stream name as a stream of its own; null when missing.
    GInputStream* openStream(const QString& name) const;
    // Writes the copy named at open without the named streams, which are
    // gone for this object afterwards (see Database::writeCopy).
    bool writeCopy(const QStringList& withoutStreams) { return fDatabase->writeCopy(withoutStreams); }

private:
    explicit Package(std::shared_ptr<Database> database) : fDatabase(std::move(database)) {}

    QList<QStringList> rows(const QString& query) const;
    void readSummary();
    void readTables();

    std::shared_ptr<Database> fDatabase;
    QMap<QString, QString> fProperties;
    QString fPackageCode;
    QString fTemplate;
    QList<SDirectoryRow> fDirectories;
    QList<SComponentRow> fComponents;
    QList<SFileRow> fFiles;
    QList<SMediaRow> fMedia;
};

} // namespace qeltmsi
