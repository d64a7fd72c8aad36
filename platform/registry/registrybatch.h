#pragma once

// Changes below the predefined roots that are written together in one
// transaction of the store: either every change is there afterwards or none
// is, whatever happens to the process meanwhile. Windows Installer
// registers and unregisters a product this way, so that no other process
// ever sees a product half registered.

#include "winreg.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qeltreg {

class Batch {
public:
    // Sets the value name of the key at path below root (a predefined root),
    // creating the missing levels. view is KEY_WOW64_64KEY, KEY_WOW64_32KEY or
    // 0, as for RegCreateKeyExW.
    void setValue(HKEY root, REGSAM view, const QString& path, const QString& name, DWORD type,
                  const QByteArray& data);
    // A REG_SZ or REG_EXPAND_SZ with its terminating null.
    void setString(HKEY root, REGSAM view, const QString& path, const QString& name, const QString& text,
                   DWORD type = REG_SZ);
    void setDword(HKEY root, REGSAM view, const QString& path, const QString& name, DWORD value);
    // Removes the key at path with its subkeys and values; a missing key is no failure.
    void removeTree(HKEY root, REGSAM view, const QString& path);
    // Removes one value; a missing key or value is no failure.
    void removeValue(HKEY root, REGSAM view, const QString& path, const QString& name);

    bool isEmpty() const { return fChanges.isEmpty(); }
    // Writes the changes in order in one transaction: 0, or the first
    // failure (5 for a read-only hive, 87 for a root that is not predefined)
    // with nothing written.
    LONG commit() const;

private:
    struct SChange {
        enum Kind { Set, RemoveTree, RemoveValue } kind;
        HKEY root;
        REGSAM view;
        QString path;
        QString name;
        DWORD type;
        QByteArray data;
    };

    QList<SChange> fChanges;
};

} // namespace qeltreg
