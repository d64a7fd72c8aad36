#pragma once

#include "wintypes.h"

// Replaces every %NAME% in source by the value of the environment variable
// NAME (looked up without regard to case, an exact match first). A name that
// is not set (or set to nothing, which Windows cannot express) stays as
// written, percent signs included; TEMP and TMP fall back to the temporary
// directory and SYSTEMDRIVE to the empty text (the top of the file system, as
// "C:" is the top of the system drive on Windows). Answers the size of the
// result including its terminating null, whether or not the buffer holds it;
// the buffer is written only when it does. 0 with ERROR_INVALID_PARAMETER for a null source.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);
