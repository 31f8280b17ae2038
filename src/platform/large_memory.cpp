#include "platform/large_memory.h"

#include <cstdint>
#include <sys/mman.h>

void* platform::AllocateLargeMemory(size_t size)
{
    constexpr size_t kHugePage = 2 * 1024 * 1024;
    if (size > SIZE_MAX - kHugePage)
        return nullptr;
    const size_t wholePages = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, wholePages);
    if (memory)
        madvise(memory, wholePages, MADV_HUGEPAGE);
    return memory;
}
