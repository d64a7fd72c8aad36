#pragma once

// Direct registry access for the settings tests, so that what the settings
// write is checked in the store itself.
#include "winreg.h"

#include <QString>

struct SRegistryValue {
    DWORD type = REG_NONE;
    QString text; // null when the value is absent or holds no text
};

SRegistryValue registryValue(HKEY root, const QString& subkey, const QString& name);
bool registryKeyExists(HKEY root, const QString& subkey);
void writeRegistryString(HKEY root, const QString& subkey, const QString& name, const QString& value);
void writeRegistryDword(HKEY root, const QString& subkey, const QString& name, DWORD value);
