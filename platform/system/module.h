#pragma once

#include "wintypes.h"

// The full path of the running program's executable (from /proc/self/exe,
// never from the command line) for a NULL module; other modules answer 0 with
// ERROR_MOD_NOT_FOUND. Answers the length copied without the null; a buffer
// too small receives the path cut to size - 1 characters and a null, and the
// answer is then size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
