#include "platform/large_memory.h"

// Windows gives large pages only to processes with a privilege that a host seldom has.
void* platform::AllocateLargeMemory(size_t size)
{
    return std::malloc(size);
}
