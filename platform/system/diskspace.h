#pragma once

#include "wintypes.h"

// The space of the volume that holds a directory (the current directory for
// NULL): the bytes available to the caller, the volume's size and its free
// bytes; each output may be NULL. Fails with ERROR_PATH_NOT_FOUND for a path
// on no volume, ERROR_ACCESS_DENIED when the path cannot be searched, and
// ERROR_NOT_READY for a drive without a medium. Fake volumes (volumes.h)
// answer in place of the real ones.
BOOL GetDiskFreeSpaceExW(LPCWSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                         PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes);
