#pragma once

// The packages that the test fixtures build, and small helpers for calling
// the stand-in with wide strings.

#include "msiquery.h"
#include "winstring.h"

#include <QMap>
#include <QString>

#include <string>

namespace msitest {

inline QString package(const QString& name)
{
    return QStringLiteral(QELT_MSI_TEST_PACKAGES "/") + name;
}

// Opens the package at path read-only; 0 when it cannot be opened.
inline MSIHANDLE openPackageAt(const QString& path)
{
    MSIHANDLE database = 0;
    return MsiOpenDatabaseW(qeltwin::wide(path), MSIDBOPEN_READONLY, &database) == ERROR_SUCCESS ? database : 0;
}

// Opens a package read-only; 0 when it cannot be opened.
inline MSIHANDLE openPackage(const QString& name)
{
    return openPackageAt(package(name));
}

// Field of a record as text, through a buffer large enough.
inline QString field(MSIHANDLE record, UINT index)
{
    WCHAR buffer[4096];
    DWORD length = 4096;
    if (MsiRecordGetStringW(record, index, buffer, &length) != ERROR_SUCCESS)
        return QStringLiteral("<failed>");
    return QString::fromUtf16(buffer, int(length));
}

// Every row of the Property table.
inline QMap<QString, QString> propertyRows(MSIHANDLE database)
{
    QMap<QString, QString> rows;
    MSIHANDLE view = 0;
    if (MsiDatabaseOpenViewW(database, u"SELECT * FROM `Property`", &view) != ERROR_SUCCESS)
        return rows;
    MsiViewExecute(view, 0);
    MSIHANDLE record = 0;
    while (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        rows.insert(field(record, 1), field(record, 2));
        MsiCloseHandle(record);
    }
    MsiViewClose(view);
    MsiCloseHandle(view);
    return rows;
}

} // namespace msitest
