#pragma once

// What the registry itself holds, read and written through the registry
// functions that base builds on, so that tests see where settings land
// without the key class of a later layer.
#include "winreg.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

namespace registrytext {

inline LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// An open key that closes itself; null when it cannot be opened.
struct SKey {
    HKEY handle = nullptr;
    SKey(HKEY root, const QString& subkey) { RegOpenKeyExW(root, wide(subkey), 0, KEY_READ, &handle); }
    SKey(HKEY root, const QString& subkey, DWORD* disposition)
    {
        RegCreateKeyExW(root, wide(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle,
                        disposition);
    }
    ~SKey()
    {
        if (handle)
            RegCloseKey(handle);
    }
    SKey(const SKey&) = delete;
    SKey& operator=(const SKey&) = delete;
};

} // namespace registrytext

// A value as the registry holds it.
struct SRegistryValue {
    DWORD type = REG_NONE;
    QString text; // null when the value is absent or holds no text
};

inline SRegistryValue registryValue(HKEY root, const QString& subkey, const QString& name)
{
    SRegistryValue value;
    registrytext::SKey key(root, subkey);
    if (!key.handle)
        return value;
    std::vector<WCHAR> buffer(16385, 0);
    DWORD length = DWORD(16384 * sizeof(WCHAR));
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key.handle, registrytext::wide(name), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                         &length)
        != ERROR_SUCCESS)
        return value;
    value.type = type;
    const WCHAR* begin = buffer.data();
    const WCHAR* end = begin + length / sizeof(WCHAR);
    value.text = QString(reinterpret_cast<const QChar*>(begin), std::find(begin, end, WCHAR(0)) - begin);
    return value;
}

// The text of a string value; null when the key or the value is absent.
inline QString registryText(HKEY root, const QString& subkey, const QString& name)
{
    return registryValue(root, subkey, name).text;
}

inline bool registryKeyPresent(HKEY root, const QString& subkey)
{
    return registrytext::SKey(root, subkey).handle != nullptr;
}

inline void writeRegistryValue(HKEY root, const QString& subkey, const QString& name, DWORD type, const void* data,
                               DWORD size)
{
    DWORD disposition = 0;
    registrytext::SKey key(root, subkey, &disposition);
    ASSERT_NE(nullptr, key.handle);
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key.handle, registrytext::wide(name), 0, type, static_cast<const BYTE*>(data), size));
}

inline void writeRegistryString(HKEY root, const QString& subkey, const QString& name, const QString& value)
{
    writeRegistryValue(root, subkey, name, REG_SZ, value.utf16(), DWORD(value.size() + 1) * sizeof(WCHAR));
}

inline void writeRegistryDword(HKEY root, const QString& subkey, const QString& name, DWORD value)
{
    writeRegistryValue(root, subkey, name, REG_DWORD, &value, sizeof value);
}
