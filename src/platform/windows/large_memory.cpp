#include "platform/large_memory.h"

// Windows gives large pages only to processes with a privilege that a host seldom has.
void* platform::AllocateLargeMemory(size_t size)
{
    return std::malloc(size);
}

platform::SmallPagesOnly::SmallPagesOnly() = default;

platform::SmallPagesOnly::~SmallPagesOnly() = default;

void platform::KeepSmallPages(void* /*memory*/, size_t /*size*/) {}

void platform::PrepareToWrite(void* /*memory*/, size_t /*size*/) {}

// Heap memory is mapped as Windows sees fit, so nothing is asked until the array moves.
void platform::GrowthAhead::Prepare(uintptr_t data, size_t /*end*/, size_t /*capacity*/)
{
    data_ = data;
    ready_ = SIZE_MAX;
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
