#pragma once

// Packages damaged by one or two bytes, made from the test packages, that
// libmsi cannot read without crashing: a wild read in its summary reader,
// a null read while opening the database, a crash of its SQL layer on a
// missing column of the Property table, a wild read after a damaged string
// table.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace msitest {

struct SByteChange {
    qsizetype offset;
    char before;
    char after;
};

struct SDamagedPackage {
    const char* name; // the file the test writes
    const char* source; // the test package it changes
    QList<SByteChange> changes;
};

inline QList<SDamagedPackage> damagedPackages()
{
    return {
        {"summary-type.msi", "long-values.msi", {{0xae8, 0x0e, 0x02}}},
        {"database-open.msi", "versioned-x86.msi", {{0x18c0, 0x31, 0x30}}},
        {"property-column.msi", "versioned-x86.msi", {{0x18a3, 0x00, 0x49}, {0x21fb, 0x00, 0x54}}},
        {"string-table.msi", "sample-x86.msi", {{0xbee, 0x00, 0x29}}},
    };
}

// Writes the damaged copy of the package at source to target; false when
// source is not the package the changes were made for.
inline bool writeDamaged(const QString& source, const QString& target, const QList<SByteChange>& changes)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    for (const SByteChange& change : changes) {
        if (change.offset >= bytes.size() || bytes.at(change.offset) != change.before)
            return false;
        bytes[change.offset] = change.after;
    }
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace msitest
