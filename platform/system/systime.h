#pragma once

#include "wintypes.h"

// The current time (UTC) as a file time: 100-nanosecond intervals since
// 1 January 1601.
void GetSystemTimeAsFileTime(LPFILETIME systemTime);
