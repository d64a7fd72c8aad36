#pragma once

#include "wintypes.h"

// Closes a handle that a stand-in handed out (a process token, for one).
// The pseudo handle of the current process may be closed and stays valid;
// anything else answers FALSE with ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE handle);
