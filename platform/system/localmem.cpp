#include "localmem.h"

#include "lasterror.h"

#include <cstdlib>

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    // A zero-byte request still answers a block that LocalFree accepts.
    const SIZE_T size = bytes ? bytes : 1;
    void* block = (flags & LMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
    if (!block)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

HLOCAL LocalFree(HLOCAL memory)
{
    std::free(memory);
    return nullptr;
}
