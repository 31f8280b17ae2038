#include "platform/host/registry.h"
#include "platform/large_memory.h"
#include "zq_host.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Block {
    void* bytes;
    size_t size;
    bool fixed;
    uint32_t locks = 0;
};

using Blocks = platform::Registry<Block>;

void* Allocate(size_t size, bool zeroed)
{
    if (zeroed)
        return std::calloc(size, 1);
    return size < platform::kLargeMemory ? std::malloc(size) : platform::AllocateLargeMemory(size);
}

}  // namespace

ZQ_HGLOBAL ZQ_GlobalAlloc(uint32_t flags, size_t size)
{
    // An empty block still needs an address of its own.
    void* bytes = Allocate(std::max<size_t>(size, 1), flags & ZQ_GMEM_ZEROINIT);
    if (!bytes)
        return nullptr;

    const bool fixed = !(flags & ZQ_GMEM_MOVEABLE);
    ZQ_HGLOBAL block = Blocks::Add(fixed ? bytes : platform::NewHandle(), {bytes, size, fixed});
    if (!block)
        std::free(bytes);
    return block;
}

void* ZQ_GlobalLock(ZQ_HGLOBAL block)
{
    const auto locked = Blocks::Change(block, [](Block& entry) { entry.locks += entry.fixed ? 0 : 1; });
    return locked ? locked->bytes : nullptr;
}

int ZQ_GlobalUnlock(ZQ_HGLOBAL block)
{
    const auto unlocked = Blocks::Change(block, [](Block& entry) { entry.locks -= entry.locks == 0 ? 0 : 1; });
    return unlocked && unlocked->locks != 0;
}

size_t ZQ_GlobalSize(ZQ_HGLOBAL block)
{
    const auto found = Blocks::Find(block);
    return found ? found->size : 0;
}

uint32_t ZQ_GlobalFlags(ZQ_HGLOBAL block)
{
    const auto found = Blocks::Find(block);
    return found ? std::min<uint32_t>(found->locks, ZQ_GMEM_LOCKCOUNT) : uint32_t{ZQ_GMEM_INVALID_HANDLE};
}

ZQ_HGLOBAL ZQ_GlobalFree(ZQ_HGLOBAL block)
{
    const auto removed = Blocks::Remove(block);
    if (!removed)
        return block;
    std::free(removed->bytes);
    return nullptr;
}
