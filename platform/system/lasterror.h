#pragma once

#include "wintypes.h"

// The calling thread's last-error code, as the stand-ins set it on failure.
DWORD GetLastError();
void SetLastError(DWORD code);
