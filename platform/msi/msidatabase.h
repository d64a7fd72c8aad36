#pragma once

// An open package: libmsi's database of it, read-only, or read with a copy
// of it to write.

#include "msigobject_p.h"
#include "msihandles.h"
#include "msisummarystream.h"

#include <QString>
#include <QStringList>

namespace qeltmsi {

class Database : public Object {
public:
    // The package at path (a Windows or host path), or null when it cannot be
    // read or is damaged (see PackageCheck; a damaged summary stream too).
    // With copyPath, writeCopy() can write a copy of it there; libmsi then
    // keeps a draft in copyPath's folder, which must exist.
    static std::shared_ptr<Database> open(const QString& path, const QString& copyPath = QString());

    LibmsiDatabase* database() const { return fDatabase.get(); }
    QString path() const { return fPath; }
    // The summary information, read when the package was opened; no
    // properties when the package has no summary stream.
    const SummaryStream& summary() const { return fSummary; }
    // Writes the copy named at open, without the named streams; false when
    // it was not opened for one or libmsi cannot write it. The package is
    // read from that copy afterwards, so the streams are gone for this
    // object too.
    bool writeCopy(const QStringList& withoutStreams);

private:
    Database(LibmsiDatabase* database, const QString& path, const QString& copyPath)
        : fDatabase(database), fPath(path), fCopyPath(copyPath)
    {
    }

    bool readSummary();

    GObjectPtr<LibmsiDatabase> fDatabase;
    QString fPath;
    QString fCopyPath;
    SummaryStream fSummary;
};

} // namespace qeltmsi
