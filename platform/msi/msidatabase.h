#pragma once

// An open package: libmsi's database of it, read-only.

#include "msigobject_p.h"
#include "msihandles.h"

#include <QString>

namespace qeltmsi {

class Database : public Object {
public:
    // The package at path (a Windows or host path), or null when it cannot be read.
    static std::shared_ptr<Database> open(const QString& path);

    LibmsiDatabase* database() const { return fDatabase.get(); }
    QString path() const { return fPath; }

private:
    Database(LibmsiDatabase* database, const QString& path) : fDatabase(database), fPath(path) {}

    GObjectPtr<LibmsiDatabase> fDatabase;
    QString fPath;
};

} // namespace qeltmsi
