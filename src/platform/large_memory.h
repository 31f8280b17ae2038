#pragma once

#include "platform/call_memory.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The first touch of each page of fresh memory traps into the system, which on a virtual machine costs more than
// converting the text that fills the page. So the few arrays that grow with the document ask for huge pages.
namespace platform {

// From this size on, one huge page is cheaper than the small ones, though most of it may stay unused.
constexpr size_t kLargeMemory = 256 * 1024;

// Null when memory is exhausted; released with std::free. A system without huge pages gives ordinary ones.
void* AllocateLargeMemory(size_t size);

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
            std::free(items);
            RefundCallMemory(count * sizeof(T));
        }
    }

    bool operator==(const LargeAllocator&) const = default;
};

}  // namespace platform

template <class T>
using LargeVector = std::vector<T, platform::LargeAllocator<T>>;
template <class Unit>
using LargeString = std::basic_string<Unit, std::char_traits<Unit>, platform::LargeAllocator<Unit>>;
