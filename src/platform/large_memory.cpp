#include "platform/large_memory.h"

#include <cstdint>
#include <sys/mman.h>

void* platform::AllocateLargeMemory(size_t size)
{
    if (size > SIZE_MAX - kHugePage)
        return nullptr;
    const size_t huge = HugePageBytes(size);
    if (huge == 0)
        return std::malloc(size);
    // Aligned, so that the huge pages begin with the array, and rounded up as aligned_alloc asks; the bytes beyond the
    // array are never touched.
    const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (memory)
        madvise(memory, huge, MADV_HUGEPAGE);
    return memory;
}
