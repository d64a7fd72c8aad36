#pragma once

// The process token, the shutdown privilege and ExitWindowsEx. The host is
// never restarted: every restart request that holds the enabled privilege
// goes to a replaceable handler. The default handler writes the request to
// the debug output and, when QELT_REBOOT_RECORD names a file, appends one
// line "flags=0x%08X reason=0x%08X" to it, then answers the privilege as not
// held (FALSE, ERROR_PRIVILEGE_NOT_HELD).

#include "wintypes.h"

#include <functional>

#define TOKEN_QUERY 0x0008u
#define TOKEN_ADJUST_PRIVILEGES 0x0020u

#define SE_PRIVILEGE_ENABLED 0x00000002u
#define SE_PRIVILEGE_REMOVED 0x00000004u
#define SE_SHUTDOWN_NAME u"SeShutdownPrivilege"

#define EWX_LOGOFF 0x00000000u
#define EWX_SHUTDOWN 0x00000001u
#define EWX_REBOOT 0x00000002u
#define EWX_FORCE 0x00000004u
#define EWX_POWEROFF 0x00000008u
#define EWX_FORCEIFHUNG 0x00000010u

#define SHTDN_REASON_FLAG_PLANNED 0x80000000u
#define SHTDN_REASON_MAJOR_APPLICATION 0x00040000u
#define SHTDN_REASON_MINOR_INSTALLATION 0x00000002u

typedef struct _LUID {
    DWORD LowPart;
    LONG HighPart;
} LUID, *PLUID;

typedef struct _LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
} LUID_AND_ATTRIBUTES;

typedef struct _TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
} TOKEN_PRIVILEGES, *PTOKEN_PRIVILEGES;

// Opens the token of the current process (only GetCurrentProcess() is
// accepted); the token is closed with CloseHandle.
BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token);

// The identifier of a privilege on the local system; only SeShutdownPrivilege
// exists (any case). Others answer ERROR_NO_SUCH_PRIVILEGE.
BOOL LookupPrivilegeValueW(LPCWSTR systemName, LPCWSTR name, PLUID luid);

// Enables or disables privileges of a token opened with
// TOKEN_ADJUST_PRIVILEGES. As on Windows, success may still leave a privilege
// unassigned: the answer is then TRUE with ERROR_NOT_ALL_ASSIGNED as the last
// error, and ERROR_SUCCESS otherwise.
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAllPrivileges, PTOKEN_PRIVILEGES newState,
                           DWORD bufferLength, PTOKEN_PRIVILEGES previousState, LPDWORD returnLength);

// Asks for a log-off, shutdown or restart. Shutdown, restart and power-off
// need the shutdown privilege enabled (otherwise FALSE with
// ERROR_PRIVILEGE_NOT_HELD); the request then goes to the handler, whose
// answer this is.
BOOL ExitWindowsEx(UINT flags, DWORD reason);

// Receives each ExitWindowsEx request and answers it; it sets the last error
// when it answers FALSE.
using TQeltExitWindowsHandler = std::function<BOOL(UINT flags, DWORD reason)>;

// Replaces the handler; an empty handler restores the default.
void qeltSetExitWindowsHandler(const TQeltExitWindowsHandler& handler);

// Whether the process token holds the shutdown privilege at all (true until
// changed), so that a test can see enabling it fail.
void qeltSetShutdownPrivilegeHeld(bool held);
