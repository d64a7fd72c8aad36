#pragma once

#include "wintypes.h"

// Finds a file the way Windows finds a program to start, among the
// directories of path (separated by ";"). A NULL path searches only the
// running program's own directory: the current directory and the host's
// PATH are never searched, so a command names what ships beside the
// programs, not whatever a host happens to have under that name. The
// extension (".exe") is added to a file name that has none. Names compare
// without regard to case, as Windows file names do, and a Windows program
// name "x.exe" also finds the host's program "x". A name with a folder part
// is taken against each directory (an absolute one stands alone).
// Answers the length of the full path copied without the null, and points
// *filePart (when given) at its file name; when the buffer is too small, the
// size it needs with the null. 0 with ERROR_FILE_NOT_FOUND when nothing is
// found, ERROR_INVALID_PARAMETER for an empty name.
DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension, DWORD bufferLength, LPWSTR buffer,
                  LPWSTR* filePart);
