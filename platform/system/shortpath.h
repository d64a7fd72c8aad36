#pragma once

#include "wintypes.h"

// The short (8.3) form of an existing path. This host keeps no short names,
// so the short form is the path itself, unchanged. Answers the length copied
// without the null, or, when the buffer is too small, the size it needs with
// the null; 0 with ERROR_FILE_NOT_FOUND for a path that does not exist and
// ERROR_INVALID_PARAMETER for a null path. The buffers may be the same.
DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferLength);
