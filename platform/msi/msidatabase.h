#pragma once

// An open package: libmsi's database of it, read-only.

#include "msigobject_p.h"
#include "msihandles.h"
#include "msisummarystream.h"

#include <QString>

namespace qeltmsi {

class Database : public Object {
public:
    // The package at path (a Windows or host path), or null when it cannot be
    // read or is damaged (see PackageCheck; a damaged summary stream too).
    static std::shared_ptr<Database> open(const QString& path);

    LibmsiDatabase* database() const { return fDatabase.get(); }
    QString path() const { return fPath; }
    // The summary information, read when the package was opened; no
    // properties when the package has no summary stream.
    const SummaryStream& summary() const { return fSummary; }

private:
    Database(LibmsiDatabase* database, const QString& path) : fDatabase(database), fPath(path) {}

    bool readSummary();

    GObjectPtr<LibmsiDatabase> fDatabase;
    QString fPath;
    SummaryStream fSummary;
};

} // namespace qeltmsi
