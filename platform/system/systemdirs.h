#pragma once

#include "wintypes.h"

#include <QStringList>

// The system directory: the folder of the host's shared libraries (/usr/lib).
// Answers the length copied without the null, or, when the buffer is too
// small, the size it needs with the null.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);

// The temporary-files directory with a trailing separator, from TMP, TEMP,
// TMPDIR (the first that is set and not empty, made absolute), else /tmp.
// Answers as GetSystemDirectoryW.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

// Where setup looks for room to extract its payload besides %TEMP% and %TMP%,
// in the place of the Windows drive roots C:\ to F:\ and %WINSYSDIR%\tmp,
// which name nothing here: "%TMPDIR%", "/var/tmp" and "/tmp". Not
// XDG_RUNTIME_DIR, a small memory file system meant for sockets and locks.
QStringList qeltExtractionRoots();
