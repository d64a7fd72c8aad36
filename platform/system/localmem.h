#pragma once

#include "wintypes.h"

#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// A block of bytes that stand-ins hand to their callers (argument lists,
// message texts); the caller releases it with LocalFree. Only fixed blocks
// exist here. Answers NULL with ERROR_NOT_ENOUGH_MEMORY when none is left.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);

// Releases a block of LocalAlloc; answers NULL (a null block is accepted).
HLOCAL LocalFree(HLOCAL memory);
