#include "platform/large_memory.h"

// Windows gives large pages only to processes with a privilege that a host seldom has.
void* platform::AllocateLargeMemory(size_t size)
{
    return std::malloc(size);
}

// The arrays are heap memory, whose pages Windows takes back only when the heap frees them.
void platform::ReleasePages(void* /*memory*/, size_t /*size*/) {}

uint64_t platform::ReleasedPageBytes()
{
    return 0;
}

void platform::FreeLargeMemory(void* memory, size_t /*size*/)
{
    std::free(memory);
}
