#include "registryvalue.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

void writeValue(HKEY root, const QString& subkey, const QString& name, DWORD type, const BYTE* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, wide(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                             nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, wide(name), 0, type, data, size));
    RegCloseKey(key);
}

} // namespace

SRegistryValue registryValue(HKEY root, const QString& subkey, const QString& name)
{
    SRegistryValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, wide(subkey), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, wide(name), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        QByteArray data(qsizetype(size), '\0');
        if (RegQueryValueExW(key, wide(name), nullptr, &value.type, reinterpret_cast<LPBYTE>(data.data()), &size) == ERROR_SUCCESS
            && (value.type == REG_SZ || value.type == REG_EXPAND_SZ)) {
            value.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), qsizetype(size / 2));
            if (value.text.endsWith(QChar(0)))
                value.text.chop(1);
        }
    }
    RegCloseKey(key);
    return value;
}

bool registryKeyExists(HKEY root, const QString& subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, wide(subkey), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void writeRegistryString(HKEY root, const QString& subkey, const QString& name, const QString& value)
{
    writeValue(root, subkey, name, REG_SZ, reinterpret_cast<const BYTE*>(value.utf16()),
               DWORD((value.size() + 1) * 2));
}

void writeRegistryDword(HKEY root, const QString& subkey, const QString& name, DWORD value)
{
    writeValue(root, subkey, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
