#pragma once

#include "wintypes.h"

// Named mutexes across processes. A name stands for a lock file in the
// per-user runtime directory (XDG_RUNTIME_DIR, else a private directory of
// the user's own below the temporary-files directory), named by a hash of the mutex name and held with flock, so the
// kernel releases it when its holder ends, however it ends: a killed holder
// leaves no stale mutex behind. The handle that created a mutex keeps it in
// existence until it is closed; a handle opened on an existing mutex holds no
// lock of its own, so the mutex ends with the handle that created it.
// Nothing waits for a mutex here, so initial ownership has no effect: the
// system only asks whether a mutex exists.

#define ERROR_ALREADY_EXISTS 183L

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// Creates the named mutex, or opens it when it already exists (last error
// ERROR_ALREADY_EXISTS; otherwise ERROR_SUCCESS). A mutex without a name is private to its
// handle. The handle is closed with CloseHandle. NULL when the lock file
// cannot be created or opened (a link under its name is refused), with
// ERROR_ACCESS_DENIED or ERROR_PATH_NOT_FOUND.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
