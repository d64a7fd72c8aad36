#include "qeltregkey.h"

#include "winstring.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <vector>

// The operations that need the open key say so on the debug output and go
// on; the registry call then answers for itself (6 for the zero handle).
#define QELT_NEEDS_OPEN_KEY() warnWhenNotOpen(__LINE__)

namespace {

bool isPredefinedRoot(HKEY key)
{
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT || key == HKEY_USERS
        || key == HKEY_CURRENT_CONFIG || key == HKEY_DYN_DATA;
}

// Windows allows value names of up to 16383 characters.
constexpr int kLongestValueName = 16384;

} // namespace

TRegKey::TRegKey(HKEY root, const QString& path, REGSAM access)
    : fAccess(access)
    , fPath(path)
{
    setRoot(root);
}

TRegKey::TRegKey(const TRegKey& other)
    : fAccess(other.fAccess)
    , fPath(other.fPath)
{
    setRoot(other.fRoot);
}

TRegKey& TRegKey::operator=(const TRegKey& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

TRegKey::TRegKey(TRegKey&& other) noexcept
    : fValueCount(other.fValueCount)
    , fSubKeyCount(other.fSubKeyCount)
    , fMaxValueNameLength(other.fMaxValueNameLength)
    , fMaxValueLength(other.fMaxValueLength)
    , fAccess(other.fAccess)
    , fhKey(other.fhKey)
    , fRoot(other.fRoot)
    , fOwnsRoot(other.fOwnsRoot)
    , fPath(other.fPath)
{
    other.fhKey = nullptr;
    other.fOwnsRoot = false;
}

TRegKey& TRegKey::operator=(TRegKey&& other) noexcept
{
    if (this == &other)
        return *this;
    close();
    releaseRoot();
    fValueCount = other.fValueCount;
    fSubKeyCount = other.fSubKeyCount;
    fMaxValueNameLength = other.fMaxValueNameLength;
    fMaxValueLength = other.fMaxValueLength;
    fAccess = other.fAccess;
    fhKey = other.fhKey;
    fRoot = other.fRoot;
    fOwnsRoot = other.fOwnsRoot;
    fPath = other.fPath;
    other.fhKey = nullptr;
    other.fOwnsRoot = false;
    return *this;
}

TRegKey::~TRegKey()
{
    close();
    releaseRoot();
}

void TRegKey::reset(HKEY root)
{
    close();
    setRoot(root);
    fPath.clear();
    fValueCount = -1;
    fSubKeyCount = -1;
}

void TRegKey::assign(const TRegKey& other)
{
    // Taken first: other may be this object.
    const QString path = other.fPath;
    const REGSAM access = other.fAccess;
    reset(other.fRoot);
    setPath(path);
    fAccess = access;
}

void TRegKey::setPath(const QString& path)
{
    close();
    fPath = path;
    fValueCount = -1;
    fSubKeyCount = -1;
}

LONG TRegKey::open(bool reopen)
{
    if (fhKey) {
        if (!reopen)
            return ERROR_SUCCESS;
        close();
    }
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExW(fRoot, qeltwin::wide(fPath), 0, fAccess, &key);
    if (result != ERROR_SUCCESS)
        return result;
    fhKey = key;
    if (fValueCount == -1)
        queryCounts();
    return ERROR_SUCCESS;
}

LONG TRegKey::create()
{
    if (fhKey)
        return ERROR_SUCCESS;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Created for writing, in the registry view the access mask names.
    const LONG result = RegCreateKeyExW(fRoot, qeltwin::wide(fPath), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS | (fAccess & KEY_WOW64_RES), nullptr, &key, &disposition);
    if (result != ERROR_SUCCESS)
        return result;
    fhKey = key;
    if (fValueCount == -1)
        queryCounts();
    return ERROR_SUCCESS;
}

LONG TRegKey::close()
{
    if (!fhKey)
        return ERROR_SUCCESS;
    const LONG result = RegCloseKey(fhKey);
    fhKey = nullptr;
    return result;
}

HKEY TRegKey::handle()
{
    open(false);
    return fhKey;
}

void TRegKey::attach(HKEY root, HKEY key, const QString& path)
{
    adopt(root, key, path, fAccess);
}

// access is the mask key was opened with, so that a reopen asks for the same rights.
void TRegKey::adopt(HKEY root, HKEY key, const QString& path, REGSAM access)
{
    const HKEY previous = fhKey;
    fhKey = nullptr;
    if (previous && previous == root) {
        // createPath goes down a level: the handle held so far becomes the root.
        releaseRoot();
        fRoot = previous;
        fOwnsRoot = true;
    } else {
        if (previous && previous != key)
            RegCloseKey(previous);
        setRoot(root);
    }
    fhKey = key;
    fPath = path;
    fAccess = access;
    queryCounts();
}

// A handle of another key is opened again as this object's own (an empty
// subkey path names the key itself); the view of that handle carries over.
// When that fails the handle is kept as given, and calls through it answer
// for themselves.
void TRegKey::setRoot(HKEY root)
{
    HKEY own = nullptr;
    const bool opened =
        root && !isPredefinedRoot(root) && RegOpenKeyExW(root, u"", 0, KEY_READ, &own) == ERROR_SUCCESS;
    releaseRoot();
    fRoot = opened ? own : root;
    fOwnsRoot = opened;
}

void TRegKey::releaseRoot()
{
    if (fOwnsRoot)
        RegCloseKey(fRoot);
    fOwnsRoot = false;
    fRoot = nullptr;
}

LONG TRegKey::readString(const QString& name, QString& value, int size)
{
    QELT_NEEDS_OPEN_KEY();
    const int characters = std::max(size, 0);
    std::vector<WCHAR> buffer(characters + 1, 0);
    DWORD length = DWORD(characters) * sizeof(WCHAR);
    const LONG result = RegQueryValueExW(fhKey, qeltwin::wide(name), nullptr, nullptr,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &length);
    if (result != ERROR_SUCCESS)
        return result;
    const WCHAR* begin = buffer.data();
    const WCHAR* end = begin + std::min<DWORD>(length / sizeof(WCHAR), DWORD(characters));
    value = QString(reinterpret_cast<const QChar*>(begin), std::find(begin, end, WCHAR(0)) - begin);
    return ERROR_SUCCESS;
}

LONG TRegKey::readDword(const QString& name, DWORD* value)
{
    QELT_NEEDS_OPEN_KEY();
    DWORD length = sizeof(DWORD);
    return RegQueryValueExW(fhKey, qeltwin::wide(name), nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &length);
}

LONG TRegKey::readBinary(const QString& name, void* buffer, DWORD size)
{
    QELT_NEEDS_OPEN_KEY();
    return RegQueryValueExW(fhKey, qeltwin::wide(name), nullptr, nullptr, static_cast<LPBYTE>(buffer), &size);
}

LONG TRegKey::writeString(const QString& name, const QString& value)
{
    QELT_NEEDS_OPEN_KEY();
    const DWORD size = DWORD(value.size() + 1) * sizeof(WCHAR);
    const LONG result =
        RegSetValueExW(fhKey, qeltwin::wide(name), 0, REG_SZ, qeltwin::wideBytes(value), size);
    if (result == ERROR_SUCCESS)
        raiseMaxima(name, size);
    return result;
}

LONG TRegKey::writeDword(const QString& name, DWORD value)
{
    QELT_NEEDS_OPEN_KEY();
    const LONG result =
        RegSetValueExW(fhKey, qeltwin::wide(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    if (result == ERROR_SUCCESS)
        raiseMaxima(name, sizeof value);
    return result;
}

LONG TRegKey::writeBinary(const QString& name, const void* data, DWORD size)
{
    QELT_NEEDS_OPEN_KEY();
    const LONG result = RegSetValueExW(fhKey, qeltwin::wide(name), 0, REG_BINARY, static_cast<const BYTE*>(data), size);
    if (result == ERROR_SUCCESS)
        raiseMaxima(name, size);
    return result;
}

LONG TRegKey::readTypedString(const QString& name, QString& value, DWORD* type, int size)
{
    QELT_NEEDS_OPEN_KEY();
    const int characters = std::max(size, 0);
    std::vector<WCHAR> buffer(characters + 1, 0);
    DWORD length = DWORD(characters) * sizeof(WCHAR);
    DWORD found = REG_NONE;
    const LONG result = RegQueryValueExW(fhKey, qeltwin::wide(name), nullptr, &found,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &length);
    if (result != ERROR_SUCCESS)
        return result;
    if (type)
        *type = found;
    if (found != REG_SZ && found != REG_EXPAND_SZ)
        return ERROR_SUCCESS;
    const WCHAR* begin = buffer.data();
    const WCHAR* end = begin + std::min<DWORD>(length / sizeof(WCHAR), DWORD(characters));
    value = QString(reinterpret_cast<const QChar*>(begin), std::find(begin, end, WCHAR(0)) - begin);
    return ERROR_SUCCESS;
}

LONG TRegKey::writeTypedString(const QString& name, const QString& value, DWORD type)
{
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_PARAMETER;
    QELT_NEEDS_OPEN_KEY();
    const DWORD size = DWORD(value.size() + 1) * sizeof(WCHAR);
    const LONG result =
        RegSetValueExW(fhKey, qeltwin::wide(name), 0, type, qeltwin::wideBytes(value), size);
    if (result == ERROR_SUCCESS)
        raiseMaxima(name, size);
    return result;
}

LONG TRegKey::deleteValue(const QString& name)
{
    QELT_NEEDS_OPEN_KEY();
    return RegDeleteValueW(fhKey, qeltwin::wide(name));
}

LONG TRegKey::deleteAllValues()
{
    // Enumerates until the registry says there are no more, so that values
    // written since the counts were queried go too; a value that cannot be
    // deleted is stepped over instead of being retried forever.
    LONG failure = ERROR_SUCCESS;
    DWORD index = 0;
    for (;;) {
        QString name;
        DWORD type = REG_NONE;
        const LONG found = enumValue(int(index), name, &type, kLongestValueName);
        if (found == ERROR_NO_MORE_ITEMS)
            return failure;
        if (found != ERROR_SUCCESS)
            return found;
        const LONG deleted = deleteValue(name);
        if (deleted != ERROR_SUCCESS) {
            if (failure == ERROR_SUCCESS)
                failure = deleted;
            ++index;
        }
    }
}

LONG TRegKey::enumValue(int index, QString& name, DWORD* type, int size)
{
    QELT_NEEDS_OPEN_KEY();
    const int characters = std::max(size, 0);
    std::vector<WCHAR> buffer(characters + 1, 0);
    DWORD length = DWORD(characters);
    const LONG result = RegEnumValueW(fhKey, DWORD(index), buffer.data(), &length, nullptr, type, nullptr, nullptr);
    if (result == ERROR_SUCCESS)
        name = QString(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(length));
    return result;
}

LONG TRegKey::enumKey(int index, QString& name, int size)
{
    QELT_NEEDS_OPEN_KEY();
    const int characters = std::max(size, 0);
    std::vector<WCHAR> buffer(characters + 1, 0);
    DWORD length = DWORD(characters);
    const LONG result =
        RegEnumKeyExW(fhKey, DWORD(index), buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS)
        name = QString(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(length));
    return result;
}

LONG TRegKey::openSubKey(const QString& name, TRegKey& out)
{
    QELT_NEEDS_OPEN_KEY();
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExW(fhKey, qeltwin::wide(name), 0, fAccess, &key);
    if (result == ERROR_SUCCESS)
        out.adopt(fhKey, key, QString(name), fAccess);
    return result;
}

LONG TRegKey::createSubKey(const QString& name, TRegKey& out)
{
    QELT_NEEDS_OPEN_KEY();
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExW(fhKey, qeltwin::wide(name), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                        nullptr, &key, &disposition);
    if (result == ERROR_SUCCESS)
        out.adopt(fhKey, key, QString(name), KEY_ALL_ACCESS | (fAccess & KEY_WOW64_RES));
    return result;
}

LONG TRegKey::createPath(const QString& path, TRegKey& out)
{
    if (path.isEmpty())
        return ERROR_SUCCESS;
    QStringList levels = path.split('\\', Qt::SkipEmptyParts);
    if (levels.isEmpty())
        return ERROR_SUCCESS;
    const LONG created = createSubKey(levels.takeFirst(), out);
    if (created != ERROR_SUCCESS)
        return created;
    const LONG result = out.createPath(levels.join('\\'), out);
    out.close();
    return result;
}

LONG TRegKey::deleteTree()
{
    if (fPath.isEmpty() && isPredefinedRoot(fRoot))
        return ERROR_ACCESS_DENIED;
    // Enumerates until the registry says there are no more subkeys; one that
    // cannot be deleted is stepped over instead of being retried forever.
    DWORD index = 0;
    for (;;) {
        QString name;
        const LONG found = enumKey(int(index), name, 1024);
        if (found == ERROR_MORE_DATA) {
            ++index;
            continue;
        }
        if (found != ERROR_SUCCESS)
            break;
        TRegKey sub(nullptr, QString(), KEY_ALL_ACCESS | (fAccess & KEY_WOW64_RES));
        if (name.isEmpty() || openSubKey(name, sub) != ERROR_SUCCESS || sub.deleteTree() != ERROR_SUCCESS)
            ++index;
    }
    close();
    // Deleted in the view it was opened in, which the plain delete call cannot name.
    return RegDeleteKeyExW(fRoot, qeltwin::wide(fPath), fAccess & KEY_WOW64_RES, 0);
}

bool TRegKey::deleteSubTree(const QString& path)
{
    if (path.isEmpty())
        return false;
    QELT_NEEDS_OPEN_KEY();
    HKEY key = nullptr;
    if (RegOpenKeyExW(fhKey, qeltwin::wide(path), 0, KEY_ALL_ACCESS | (fAccess & KEY_WOW64_RES), &key) != ERROR_SUCCESS)
        return false;
    TRegKey sub;
    sub.adopt(fhKey, key, path, KEY_ALL_ACCESS | (fAccess & KEY_WOW64_RES));
    return sub.deleteTree() == ERROR_SUCCESS;
}

void TRegKey::queryCounts()
{
    DWORD subKeys = 0;
    DWORD values = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(fhKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &longestName,
                         &longestData, nullptr, nullptr)
        != ERROR_SUCCESS)
        return;
    fSubKeyCount = int32_t(subKeys);
    fValueCount = int32_t(values);
    fMaxValueNameLength = longestName;
    fMaxValueLength = longestData;
}

void TRegKey::raiseMaxima(const QString& name, DWORD dataSize)
{
    fMaxValueLength = std::max(fMaxValueLength, dataSize);
    fMaxValueNameLength = std::max(fMaxValueNameLength, DWORD(name.size()));
}

void TRegKey::warnWhenNotOpen(int line) const
{
    if (!fhKey)
        qWarning().noquote() << QString("ASSERT: \"%1\" in %2 (%3)").arg("fhKey", "libraries\\io\\qeltregkey").arg(line);
}
