#include "platform/large_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#ifdef ZQ_SANITIZED
#include <sanitizer/asan_interface.h>
#endif

namespace {

std::atomic<uint64_t> releasedPageBytes{0};
[[gnu::tls_model("initial-exec")]] thread_local bool smallPagesOnly = false;

}  // namespace

void* platform::AllocateLargeMemory(size_t size)
{
    if (size > SIZE_MAX - kHugePage)
        return nullptr;
    const size_t huge = HugePageBytes(size);
    if (huge == 0 || smallPagesOnly)
        return std::malloc(size);
    // Aligned, so that the huge pages begin with the array, and rounded up as aligned_alloc asks; the bytes beyond the
    // array are never touched.
    const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (memory)
        madvise(memory, huge, MADV_HUGEPAGE);
    return memory;
}

platform::SmallPagesOnly::SmallPagesOnly() : outer_(std::exchange(smallPagesOnly, true)) {}

platform::SmallPagesOnly::~SmallPagesOnly()
{
    smallPagesOnly = outer_;
}

// A string's end has already made its first huge page resident; given back, it reads as zeros again.
void platform::KeepSmallPages(void* memory, size_t size)
{
    if (const size_t huge = HugePageBytes(size)) {
        madvise(memory, huge, MADV_NOHUGEPAGE);
        madvise(memory, huge, MADV_DONTNEED);
    }
}

void platform::PrepareToWrite(void* memory, size_t size)
{
#ifdef MADV_POPULATE_WRITE
    static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t begin = start / kPage * kPage;
    // An older system refuses, and the pages are mapped at their first touch.
    madvise(reinterpret_cast<void*>(begin), start + size - begin, MADV_POPULATE_WRITE);
#endif
}

// An array moved to new memory has been copied there, and mapping its pages again costs little.
void platform::GrowthAhead::Prepare(uintptr_t data, size_t end, size_t capacity)
{
    constexpr size_t kStretch = kMemoryStep;
    if (data != data_) {
        data_ = data;
        ready_ = 0;
    }
    const size_t next = std::min(capacity, std::max(end, ready_) + kStretch);
    if (capacity >= kLargeMemory && next > ready_)
        PrepareToWrite(reinterpret_cast<void*>(data + ready_), next - ready_);
    ready_ = std::max(next, end);
}

// The memory came from malloc, which keeps its own words outside the array: only the pages inside it are given back. A
// huge page is split by the system first.
void platform::ReleasePages(void* memory, size_t size)
{
    static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t begin = (start + kPage - 1) / kPage * kPage;
    const uintptr_t end = (start + size) / kPage * kPage;
    if (end <= begin)
        return;
#ifdef ZQ_SANITIZED
    __asan_poison_memory_region(reinterpret_cast<void*>(begin), end - begin);
#else
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0)
        return;
#endif
    releasedPageBytes += end - begin;
}

uint64_t platform::ReleasedPageBytes()
{
    return releasedPageBytes;
}

void platform::FreeLargeMemory(void* memory, [[maybe_unused]] size_t size)
{
#ifdef ZQ_SANITIZED
    __asan_unpoison_memory_region(memory, size);
#endif
    std::free(memory);
}
