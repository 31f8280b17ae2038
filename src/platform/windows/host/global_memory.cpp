#include "zq_host.h"

#include <windows.h>

// On Windows a host's global memory is the system's, and the filter's blocks are ones that the host can free.
static_assert(ZQ_GMEM_MOVEABLE == GMEM_MOVEABLE && ZQ_GMEM_ZEROINIT == GMEM_ZEROINIT &&
              ZQ_GMEM_LOCKCOUNT == GMEM_LOCKCOUNT && ZQ_GMEM_INVALID_HANDLE == GMEM_INVALID_HANDLE);

ZQ_HGLOBAL ZQ_GlobalAlloc(uint32_t flags, size_t size)
{
    return GlobalAlloc(flags & (GMEM_MOVEABLE | GMEM_ZEROINIT), size);
}

void* ZQ_GlobalLock(ZQ_HGLOBAL block)
{
    return GlobalLock(block);
}

int ZQ_GlobalUnlock(ZQ_HGLOBAL block)
{
    return GlobalUnlock(block);
}

size_t ZQ_GlobalSize(ZQ_HGLOBAL block)
{
    return GlobalSize(block);
}

uint32_t ZQ_GlobalFlags(ZQ_HGLOBAL block)
{
    const UINT flags = GlobalFlags(block);
    return flags == GMEM_INVALID_HANDLE ? flags : flags & GMEM_LOCKCOUNT;
}

ZQ_HGLOBAL ZQ_GlobalFree(ZQ_HGLOBAL block)
{
    return GlobalFree(block);
}
