#pragma once

#include "wintypes.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_IO_COMPLETION 0x000000C0u

// Sleeps for the given milliseconds (INFINITE: for ever). No asynchronous
// calls are ever queued to a thread here, so even an alertable sleep runs its
// full time and answers 0; signals do not cut it short.
DWORD SleepEx(DWORD milliseconds, BOOL alertable);
