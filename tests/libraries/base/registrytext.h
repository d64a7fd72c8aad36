#pragma once

// What the registry itself holds, read through the program's own key class,
// so that tests see where settings land.
#include "qeltregkey.h"

#include <QString>

// The text of a string value; null when the key or the value is absent.
inline QString registryText(HKEY root, const QString& subkey, const QString& name)
{
    TRegKey key(root, subkey, KEY_READ);
    QString text;
    if (key.open() != ERROR_SUCCESS || key.readString(name, text, 16384) != ERROR_SUCCESS)
        return QString();
    return text;
}

inline bool registryKeyPresent(HKEY root, const QString& subkey)
{
    TRegKey key(root, subkey, KEY_READ);
    return key.open() == ERROR_SUCCESS;
}
