#pragma once

#include "platform/call_memory.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The first touch of each page of fresh memory traps into the system, which on a virtual machine costs more than
// converting the text that fills the page. So the few arrays that grow with the document ask for huge pages.
namespace platform {

// From this size on an array is counted against the conversion's budget, and may get huge pages.
constexpr size_t kLargeMemory = 256 * 1024;

constexpr size_t kHugePage = 2 * 1024 * 1024;

// How much of an array is given back or mapped ahead at a time: a multiple of the system's pages, and large enough that
// an array of many megabytes costs a few hundred calls.
constexpr size_t kMemoryStep = 64 * 1024;

// Null when memory is exhausted; released with std::free. A system without huge pages gives ordinary ones.
void* AllocateLargeMemory(size_t size);

// How many of the first bytes of such an array are asked for as huge pages, where the system gives them. A touched huge
// page is resident whole, and an array is often reserved for more than it comes to hold; so a last page that the array
// does not span whole keeps small pages.
constexpr size_t HugePageBytes(size_t size)
{
    return size / kHugePage * kHugePage;
}

// While one lives, the large arrays that its thread allocates get small pages only.
class SmallPagesOnly {
public:
    SmallPagesOnly();
    SmallPagesOnly(const SmallPagesOnly&) = delete;
    SmallPagesOnly& operator=(const SmallPagesOnly&) = delete;
    ~SmallPagesOnly();

private:
    bool outer_ = false;  // whether an enclosing one lives
};

// Reserves room in small pages, for an array that is often reserved for more than it comes to hold: its last touched
// huge page would be resident whole. Asked afterwards, KeepSmallPages would come too late for a string, whose end
// makes its first huge page resident at once.
template <class Array>
void ReserveInSmallPages(Array& array, size_t count)
{
    const SmallPagesOnly scope;
    array.reserve(count);
}

// Takes back the huge pages asked for such an array, for one that is reserved for more than it may come to hold: its
// last touched huge page would be resident whole. The array must hold nothing yet but zeros, such as a string's end, or
// nothing that is read before it is written.
void KeepSmallPages(void* memory, size_t size);

// Maps these bytes of an array in one call, where the system can, rather than page by page at their first touch, which
// traps into the system each time. What they hold stays.
void PrepareToWrite(void* memory, size_t size);

// Gives back to the system the whole pages inside these bytes of such an array, or of one from malloc, which nobody
// reads again before the array is freed: were they touched, they would read as zeros. Windows takes no pages back from
// heap memory, so there it does nothing. Under the address sanitizer the pages stay, and any access is reported.
void ReleasePages(void* memory, size_t size);

// How many bytes ReleasePages has given back in this process.
uint64_t ReleasedPageBytes();

// Frees such an array.
void FreeLargeMemory(void* memory, size_t size);

template <class T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class Other>
    LargeAllocator(const LargeAllocator<Other>& /*other*/)
    {
    }

    T* allocate(size_t count)
    {
        if (count * sizeof(T) < kLargeMemory)
            return std::allocator<T>().allocate(count);
        ChargeCallMemory(count * sizeof(T));
        if (void* memory = AllocateLargeMemory(count * sizeof(T))) {
            KeepLargeMemory(memory);
            return static_cast<T*>(memory);
        }
        RefundCallMemory(count * sizeof(T));
        throw std::bad_alloc();
    }

    void deallocate(T* items, size_t count)
    {
        if (count * sizeof(T) < kLargeMemory) {
            std::allocator<T>().deallocate(items, count);
        } else {
            ForgetLargeMemory(items);
            FreeLargeMemory(items, count * sizeof(T));
            RefundCallMemory(count * sizeof(T));
        }
    }

    bool operator==(const LargeAllocator&) const = default;
};

// Maps the room that a large array is about to grow into at its end a stretch at a time, with PrepareToWrite.
class GrowthAhead {
public:
    template <class Array>
    void Before(const Array& array, size_t added)
    {
        const auto data = reinterpret_cast<uintptr_t>(array.data());
        const size_t end = (array.size() + added + 1) * sizeof(array[0]);
        if (data != data_ || end > ready_)
            Prepare(data, end, array.capacity() * sizeof(array[0]));
    }

private:
    void Prepare(uintptr_t data, size_t end, size_t capacity);

    uintptr_t data_ = 0;
    size_t ready_ = 0;
};

}  // namespace platform

template <class T>
using LargeVector = std::vector<T, platform::LargeAllocator<T>>;
template <class Unit>
using LargeString = std::basic_string<Unit, std::char_traits<Unit>, platform::LargeAllocator<Unit>>;
