#include "registryhandles.h"

#include "wow64.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qeltreg {

namespace {

constexpr REGSAM kGenericRead = 0x80000000u;
constexpr REGSAM kGenericWrite = 0x40000000u;
constexpr REGSAM kGenericExecute = 0x20000000u;
constexpr REGSAM kGenericAll = 0x10000000u;
constexpr REGSAM kMaximumAllowed = 0x02000000u;

constexpr REGSAM kSpecificRights = KEY_ALL_ACCESS | 0x000C0000u /* WRITE_DAC | WRITE_OWNER */;

} // namespace

HKEY HandleTable::add(const Handle& handle)
{
    const uintptr_t number = fNext;
    fNext += 4;
    fHandles[number] = handle;
    return reinterpret_cast<HKEY>(number);
}

const Handle* HandleTable::find(HKEY key) const
{
    const auto found = fHandles.find(reinterpret_cast<uintptr_t>(key));
    return found == fHandles.end() ? nullptr : &found->second;
}

bool HandleTable::remove(HKEY key)
{
    return fHandles.erase(reinterpret_cast<uintptr_t>(key)) == 1;
}

std::optional<Hive> predefinedHive(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return ClassesRoot;
    if (key == HKEY_CURRENT_USER)
        return CurrentUser;
    if (key == HKEY_LOCAL_MACHINE)
        return LocalMachine;
    if (key == HKEY_USERS)
        return Users;
    if (key == HKEY_CURRENT_CONFIG)
        return CurrentConfig;
    return std::nullopt;
}

REGSAM grantedRights(REGSAM desired, Hive hive)
{
    REGSAM rights = desired & kSpecificRights;
    if (desired & kGenericRead)
        rights |= KEY_READ;
    if (desired & kGenericWrite)
        rights |= KEY_WRITE;
    if (desired & kGenericExecute)
        rights |= KEY_EXECUTE;
    if (desired & (kGenericAll | kMaximumAllowed))
        rights |= kSpecificRights;
    if ((desired & kMaximumAllowed) && isReadOnly(hive))
        rights &= ~kWriteRights;
    return rights;
}

REGSAM rootRights(Hive hive)
{
    return isReadOnly(hive) ? REGSAM(KEY_READ) : kSpecificRights;
}

bool isReadOnly(Hive hive)
{
    const QString knob = qEnvironmentVariable("QELT_REGISTRY_READONLY");
    if (knob.isEmpty())
        return false;
    static const struct {
        Hive hive;
        const char* name;
        const char* shortName;
    } hives[] = {{ClassesRoot, "HKEY_CLASSES_ROOT", "HKCR"},
                 {CurrentUser, "HKEY_CURRENT_USER", "HKCU"},
                 {LocalMachine, "HKEY_LOCAL_MACHINE", "HKLM"},
                 {Users, "HKEY_USERS", "HKU"},
                 {CurrentConfig, "HKEY_CURRENT_CONFIG", "HKCC"}};
    for (const QString& entry : knob.split(',', Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        for (const auto& candidate : hives)
            if (candidate.hive == hive
                && (name.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String(candidate.shortName), Qt::CaseInsensitive) == 0))
                return true;
    }
    return false;
}

bool uses32BitView(REGSAM desired, bool inherited)
{
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64)
        return false;
    if (desired & KEY_WOW64_64KEY)
        return false;
    if (desired & KEY_WOW64_32KEY)
        return true;
    return inherited;
}

} // namespace qeltreg
