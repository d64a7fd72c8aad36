// The Win32 registry functions on the shared store. Arguments, buffer sizes
// and answers follow Windows; the checks are made in the order Windows makes
// them where a caller could tell (a bad argument before a bad handle, a bad
// handle before a missing key).
#include "winreg.h"

#include "registryhandles.h"
#include "registryprocess_p.h"
#include "registrystore.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <mutex>
#include <string>

using namespace qeltreg;

namespace qeltreg {

std::mutex& registryLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

Store& store()
{
    static Store* instance = new Store;
    return *instance;
}

} // namespace qeltreg

namespace {

HandleTable& handles()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

QString text(LPCWSTR wide)
{
    if (!wide)
        return QString();
    return QString(reinterpret_cast<const QChar*>(wide), qsizetype(std::char_traits<char16_t>::length(wide)));
}

// Splits a subkey path into its levels. Empty levels (a doubled or trailing
// "\") are skipped, as Windows' path parser skips them; a leading "\"
// answers ERROR_BAD_PATHNAME, as on Windows.
LONG splitPath(LPCWSTR subKey, QStringList& levels)
{
    const QString path = text(subKey);
    if (path.startsWith('\\'))
        return ERROR_BAD_PATHNAME;
    levels = path.split('\\', Qt::SkipEmptyParts);
    return ERROR_SUCCESS;
}

bool asksForBothViews(REGSAM desired)
{
    return (desired & KEY_WOW64_RES) == KEY_WOW64_RES;
}

// The key a call starts from: a predefined root or an open handle of this
// store, with the rights it carries and the view the call uses below it.
struct Origin {
    KeyId key = 0;
    Hive hive = LocalMachine;
    REGSAM granted = 0;
    bool view32 = false;
};

// 6 for a zero, closed, unknown or foreign handle, 1018 for the handle of a
// deleted key. Must run inside a transaction.
LONG originOf(HKEY key, REGSAM desired, Origin& origin)
{
    if (const std::optional<Hive> hive = predefinedHive(key)) {
        origin = Origin{*hive, *hive, rootRights(*hive), uses32BitView(desired, true)};
        return ERROR_SUCCESS;
    }
    const Handle* handle = handles().find(key);
    if (!handle || handle->generation != store().generation())
        return ERROR_INVALID_HANDLE;
    if (!store().exists(handle->key))
        return ERROR_KEY_DELETED;
    origin = Origin{handle->key, handle->hive, handle->granted, uses32BitView(desired, handle->view32)};
    return ERROR_SUCCESS;
}

// The key of a handle that was opened with the given right.
LONG originWithRight(HKEY key, REGSAM right, Origin& origin)
{
    if (const LONG bad = originOf(key, 0, origin))
        return bad;
    return (origin.granted & right) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

QStringList redirected(const Origin& origin, const QStringList& levels)
{
    return redirectedLevels(origin.key, origin.view32, levels);
}

std::optional<KeyId> find(const Origin& origin, const QStringList& levels)
{
    KeyId key = origin.key;
    for (const QString& level : redirected(origin, levels)) {
        const std::optional<KeyId> next = store().child(key, level);
        if (!next)
            return std::nullopt;
        key = *next;
    }
    return key;
}

// The answer of a look-up that found a level missing where it may be created.
constexpr LONG kMustCreate = -1;

// Opens or creates every level; *created tells whether the last level is new.
// 5 when a level is missing in a read-only hive. Without mayCreate nothing is
// written and a missing level answers kMustCreate.
LONG findOrCreate(const Origin& origin, const QStringList& levels, bool mayCreate, KeyId& key, bool& created)
{
    key = origin.key;
    created = false;
    for (const QString& level : redirected(origin, levels)) {
        std::optional<KeyId> next = store().child(key, level);
        created = !next;
        if (!next) {
            if (isReadOnly(origin.hive))
                return ERROR_ACCESS_DENIED;
            if (!mayCreate)
                return kMustCreate;
            next = store().addChild(key, level);
        }
        key = *next;
    }
    return ERROR_SUCCESS;
}

// A name into a caller's buffer of *length characters, terminator included;
// on success *length is the name's length without it.
LONG copyName(const QString& name, LPWSTR buffer, LPDWORD length)
{
    const DWORD size = DWORD(name.size());
    if (*length < size + 1)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.utf16(), size * sizeof(WCHAR));
    buffer[size] = 0;
    *length = size;
    return ERROR_SUCCESS;
}

// Data into a caller's buffer: a null buffer answers the size, a short one
// ERROR_MORE_DATA with the size needed.
LONG copyData(const QByteArray& bytes, LPBYTE data, LPDWORD dataSize)
{
    if (!dataSize)
        return ERROR_SUCCESS;
    const DWORD size = DWORD(bytes.size());
    if (!data) {
        *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size)
        std::memcpy(data, bytes.constData(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

void writeFileTime(void* target, uint64_t time)
{
    // FILETIME: the low double word first.
    const DWORD parts[2] = {DWORD(time & 0xFFFFFFFFu), DWORD(time >> 32)};
    if (target)
        std::memcpy(target, parts, sizeof parts);
}

void clearClass(LPWSTR keyClass, LPDWORD classLength)
{
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = 0;
    if (classLength)
        *classLength = 0;
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (asksForBothViews(desired))
        return ERROR_INVALID_PARAMETER;
    QStringList levels;
    if (const LONG invalid = splitPath(subKey, levels))
        return invalid;

    std::lock_guard<std::mutex> lock(registryLock());
    Handle opened;
    const LONG answer = store().transact(false, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originOf(key, desired, origin))
            return bad;
        const std::optional<KeyId> target = find(origin, levels);
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        const REGSAM granted = grantedRights(desired, origin.hive);
        if ((granted & kWriteRights) && isReadOnly(origin.hive))
            return ERROR_ACCESS_DENIED;
        opened = Handle{*target, origin.hive, granted, origin.view32, store().generation()};
        return ERROR_SUCCESS;
    });
    if (answer == ERROR_SUCCESS)
        *result = handles().add(opened);
    return answer;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired, void*, PHKEY result,
                     LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!subKey || asksForBothViews(desired))
        return ERROR_INVALID_PARAMETER;
    QStringList levels;
    if (const LONG invalid = splitPath(subKey, levels))
        return invalid;

    std::lock_guard<std::mutex> lock(registryLock());
    Handle opened;
    bool created = false;
    const auto openOrCreate = [&](bool mayCreate) -> LONG {
        Origin origin;
        if (const LONG bad = originOf(key, desired, origin))
            return bad;
        const REGSAM granted = grantedRights(desired, origin.hive);
        if ((granted & kWriteRights) && isReadOnly(origin.hive))
            return ERROR_ACCESS_DENIED;
        KeyId target = 0;
        if (const LONG refused = findOrCreate(origin, levels, mayCreate, target, created))
            return refused;
        opened = Handle{target, origin.hive, granted, origin.view32, store().generation()};
        return ERROR_SUCCESS;
    };
    // Most calls open a key that is there: they read, and leave the write
    // lock to the processes that write. A key missing at the look-up is
    // looked up again under the write lock, since another process may have
    // created it in between.
    LONG answer = store().transact(false, [&]() { return openOrCreate(false); });
    if (answer == kMustCreate)
        answer = store().transact(true, [&]() { return openOrCreate(true); });
    if (answer != ERROR_SUCCESS)
        return answer;
    *result = handles().add(opened);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // The predefined roots stay usable whatever a caller does with them.
    if (predefinedHive(key))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(registryLock());
    return handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                      LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptor,
                      void* lastWriteTime)
{
    if (reserved || (keyClass && !classLength))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryLock());
    KeyStats stats;
    const LONG answer = store().transact(false, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_QUERY_VALUE, origin))
            return bad;
        stats = store().stats(origin.key);
        return ERROR_SUCCESS;
    });
    if (answer != ERROR_SUCCESS)
        return answer;
    clearClass(keyClass, classLength);
    if (subKeys)
        *subKeys = stats.subKeys;
    if (maxSubKeyLength)
        *maxSubKeyLength = stats.longestSubKeyName;
    if (maxClassLength)
        *maxClassLength = 0;
    if (values)
        *values = stats.values;
    if (maxValueNameLength)
        *maxValueNameLength = stats.longestValueName;
    if (maxValueLength)
        *maxValueLength = stats.longestData;
    if (securityDescriptor)
        *securityDescriptor = 0;
    writeFileTime(lastWriteTime, stats.writeTime);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize)
{
    if (reserved || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    const QString name = text(valueName);
    std::lock_guard<std::mutex> lock(registryLock());
    Value found;
    const LONG answer = store().transact(false, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_QUERY_VALUE, origin))
            return bad;
        const std::optional<Value> value = store().value(origin.key, name);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        found = *value;
        return ERROR_SUCCESS;
    });
    if (answer != ERROR_SUCCESS)
        return answer;
    if (type)
        *type = found.type;
    return copyData(found.data, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    const QString name = text(valueName);
    const QByteArray bytes = dataSize ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(dataSize))
                                      : QByteArray();
    std::lock_guard<std::mutex> lock(registryLock());
    return store().transact(true, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_SET_VALUE, origin))
            return bad;
        store().setValue(origin.key, name, type, bytes);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    const QString name = text(valueName);
    std::lock_guard<std::mutex> lock(registryLock());
    return store().transact(true, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_SET_VALUE, origin))
            return bad;
        return store().removeValue(origin.key, name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (!valueName || !valueNameLength || reserved || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryLock());
    Value found;
    const LONG answer = store().transact(false, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_QUERY_VALUE, origin))
            return bad;
        const std::optional<Value> value = store().valueAt(origin.key, index);
        if (!value)
            return ERROR_NO_MORE_ITEMS;
        found = *value;
        return ERROR_SUCCESS;
    });
    if (answer != ERROR_SUCCESS)
        return answer;
    if (const LONG shortName = copyName(found.name, valueName, valueNameLength))
        return shortName;
    if (type)
        *type = found.type;
    return copyData(found.data, data, dataSize);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classLength, void* lastWriteTime)
{
    if (!name || !nameLength || reserved || (keyClass && !classLength))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryLock());
    QString found;
    uint64_t written = 0;
    const LONG answer = store().transact(false, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originWithRight(key, KEY_ENUMERATE_SUB_KEYS, origin))
            return bad;
        const std::optional<std::pair<KeyId, QString>> child = store().childAt(origin.key, index);
        if (!child)
            return ERROR_NO_MORE_ITEMS;
        found = child->second;
        written = store().writeTime(child->first);
        return ERROR_SUCCESS;
    });
    if (answer != ERROR_SUCCESS)
        return answer;
    if (const LONG shortName = copyName(found, name, nameLength))
        return shortName;
    clearClass(keyClass, classLength);
    writeFileTime(lastWriteTime, written);
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    return RegDeleteKeyExW(key, subKey, 0, 0);
}

LONG RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM desired, DWORD)
{
    if (!subKey || asksForBothViews(desired))
        return ERROR_INVALID_PARAMETER;
    QStringList levels;
    if (const LONG invalid = splitPath(subKey, levels))
        return invalid;
    std::lock_guard<std::mutex> lock(registryLock());
    return store().transact(true, [&]() -> LONG {
        Origin origin;
        if (const LONG bad = originOf(key, desired, origin))
            return bad;
        const std::optional<KeyId> target = find(origin, levels);
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (*target == origin.hive || isReadOnly(origin.hive) || store().hasChildren(*target))
            return ERROR_ACCESS_DENIED;
        store().removeKey(*target);
        return ERROR_SUCCESS;
    });
}

namespace qeltreg {

QStringList redirectedLevels(KeyId from, bool view32, QStringList levels)
{
    if (!view32 || from != LocalMachine || levels.isEmpty())
        return levels;
    if (levels[0].compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) != 0)
        return levels;
    if (levels.size() > 1 && levels[1].compare(QLatin1String("WOW6432Node"), Qt::CaseInsensitive) == 0)
        return levels;
    levels.insert(1, QStringLiteral("WOW6432Node"));
    return levels;
}

} // namespace qeltreg
