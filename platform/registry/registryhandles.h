#pragma once

// Open registry handles of this process and the rights and registry view
// each one carries, as Windows keeps them per handle.

#include "registrystore.h"
#include "winreg.h"

#include <cstdint>
#include <map>
#include <optional>

namespace qeltreg {

struct Handle {
    KeyId key = 0;
    Hive hive = LocalMachine;
    // The rights granted when the handle was opened.
    REGSAM granted = 0;
    // The 32-bit registry view, in which HKEY_LOCAL_MACHINE\SOFTWARE is
    // HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node.
    bool view32 = false;
    // The store file the handle belongs to (Store::generation()).
    uint64_t generation = 0;
};

// Handle numbers count up and are never given out twice in a process, so a
// closed handle cannot come back to life as somebody else's key.
class HandleTable {
public:
    HKEY add(const Handle& handle);
    const Handle* find(HKEY key) const;
    bool remove(HKEY key);

private:
    std::map<uintptr_t, Handle> fHandles;
    uintptr_t fNext = 0x100;
};

// The hive of a predefined root handle (HKEY_LOCAL_MACHINE ...), nothing for other handles.
std::optional<Hive> predefinedHive(HKEY key);

// The rights that write or delete.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | 0x00040000u /* WRITE_DAC */
    | 0x00080000u /* WRITE_OWNER */;

// The specific rights that desired asks for: generic rights mapped as Windows
// maps them for keys, the view flags removed; MAXIMUM_ALLOWED grants what the hive allows.
REGSAM grantedRights(REGSAM desired, Hive hive);
// The rights of a predefined root handle used directly.
REGSAM rootRights(Hive hive);

// Whether QELT_REGISTRY_READONLY names the hive (a comma-separated list of
// hive names such as HKEY_LOCAL_MACHINE or HKLM): write access to it answers 5.
bool isReadOnly(Hive hive);

// The view a new handle uses: none but the 64-bit one unless the process runs
// under WOW64; there the call's KEY_WOW64_64KEY/KEY_WOW64_32KEY decides,
// otherwise the view of the handle it is opened from (for a predefined root: 32-bit).
bool uses32BitView(REGSAM desired, bool inherited);

} // namespace qeltreg
