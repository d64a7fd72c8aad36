#include "qeltsettings.h"

#include "winreg.h"
#include "winstring.h"

#include <QByteArray>
#include <QStringList>

#include <cstring>

namespace {

// Where a settings key lives in the registry, below a root.
struct SSettingLocation {
    QString subkey;
    QString valueName;
    bool isValid = false;
};

SSettingLocation locationOf(const QString& key)
{
    const QString path = key.startsWith(QLatin1Char('/')) ? key : QStringLiteral("/zkfw/global/%1").arg(key);
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    SSettingLocation location;
    if (parts.isEmpty())
        return location;
    location.valueName = parts.takeLast();
    parts.prepend(QStringLiteral("Korvale"));
    parts.prepend(QStringLiteral("Software"));
    location.subkey = parts.join(QLatin1Char('\\'));
    location.isValid = true;
    return location;
}

// The text of a registry value as the settings read it; null for kinds that
// hold no text.
QString textOf(DWORD type, const QByteArray& data)
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const auto* units = reinterpret_cast<const char16_t*>(data.constData());
        qsizetype length = 0;
        const qsizetype available = data.size() / qsizetype(sizeof(char16_t));
        while (length < available && units[length] != 0)
            ++length;
        return QString::fromUtf16(units, length); // never null: an empty value stays empty
    }
    case REG_DWORD: {
        if (data.size() < 4)
            return QString();
        qint32 number;
        std::memcpy(&number, data.constData(), sizeof number);
        return QString::number(number);
    }
    case REG_QWORD: {
        if (data.size() < 8)
            return QString();
        qint64 number;
        std::memcpy(&number, data.constData(), sizeof number);
        return QString::number(number);
    }
    default:
        return QString();
    }
}

// The value below one root, or a null string when it is absent there.
QString readFrom(HKEY root, const SSettingLocation& location)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, qeltwin::wide(location.subkey), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return QString();
    DWORD type = REG_NONE;
    DWORD size = 0;
    QByteArray data;
    LONG result = RegQueryValueExW(key, qeltwin::wide(location.valueName), nullptr, &type, nullptr, &size);
    // The value may grow between the two calls (another process writes it).
    while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        data.resize(qsizetype(size) + 2);
        DWORD filled = DWORD(data.size());
        result = RegQueryValueExW(key, qeltwin::wide(location.valueName), nullptr, &type,
                                  reinterpret_cast<LPBYTE>(data.data()), &filled);
        if (result == ERROR_SUCCESS) {
            data.resize(qsizetype(filled));
            break;
        }
        size = filled;
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? textOf(type, data) : QString();
}

} // namespace

void qeltWriteSetting(const QString& key, const QString& value, bool persist)
{
    if (!persist)
        return;
    const SSettingLocation location = locationOf(key);
    if (!location.isValid)
        return;
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, qeltwin::wide(location.subkey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return;
    const QString text = value.isNull() ? QStringLiteral("") : value;
    const DWORD size = DWORD((text.size() + 1) * qsizetype(sizeof(char16_t)));
    RegSetValueExW(handle, qeltwin::wide(location.valueName), 0, REG_SZ, qeltwin::wideBytes(text), size);
    RegCloseKey(handle);
}

QString qeltReadSetting(const QString& key)
{
    const SSettingLocation location = locationOf(key);
    if (!location.isValid)
        return QString();
    const QString user = readFrom(HKEY_CURRENT_USER, location);
    if (!user.isNull())
        return user;
    return readFrom(HKEY_LOCAL_MACHINE, location);
}
