#pragma once

#include "wintypes.h"

// The pseudo handle of the running process.
HANDLE GetCurrentProcess();

// Whether the process counts as a 32-bit process on 64-bit Windows. The
// programs are built as 32-bit programs, so on a 64-bit host the answer is
// TRUE and on a 32-bit host FALSE; QELT_WOW64=0 or 1 overrides it. Answers
// FALSE (and leaves *wow64 alone) for a null result pointer.
BOOL IsWow64Process(HANDLE process, BOOL* wow64);
