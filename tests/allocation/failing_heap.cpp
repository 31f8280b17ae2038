/*
 * Replaces the C library's allocation functions for the whole program, counts the live blocks and
 * makes one chosen allocation fail. The replacements ask Fails first and then forward to the real
 * heap, passing new blocks through Counted. The state is three plain globals without any locking.
 */
#include "allocation/failing_heap.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#ifdef ZQ_SANITIZED
// The real heap under names that the replacements below do not take over; calling plain malloc
// from there would recurse.
#define ZQ_HEAP(function) __interceptor_##function
#else
#define ZQ_HEAP(function) __libc_##function
#endif

extern "C" {
void* ZQ_HEAP(malloc)(size_t size);
void* ZQ_HEAP(calloc)(size_t count, size_t size);
void* ZQ_HEAP(realloc)(void* memory, size_t size);
void* ZQ_HEAP(memalign)(size_t alignment, size_t size);
void ZQ_HEAP(free)(void* memory);
}

namespace {

bool isArmed = false;
size_t successesLeft = 0;
ptrdiff_t liveAllocations = 0;

bool Fails()
{
    // With two successes left, two calls pass and the third finds 0 and fails. Disarming then lets
    // later allocations succeed, and tells StopFailingAllocations that the failure was used up.
    if (!isArmed || successesLeft-- > 0)
        return false;
    isArmed = false;
    errno = ENOMEM;
    return true;
}

void* Counted(void* memory)
{
    liveAllocations += memory != nullptr;
    return memory;
}

}  // namespace

void FailAllocationAfter(size_t successes)
{
    successesLeft = successes;
    isArmed = true;
}

bool StopFailingAllocations()
{
    const bool hasFailed = !isArmed;
    isArmed = false;
    return hasFailed;
}

ptrdiff_t LiveAllocations()
{
    return liveAllocations;
}

#pragma GCC visibility push(default)

// The parameters are named as in the C library's declarations.

void* malloc(size_t size) noexcept
{
    return Fails() ? nullptr : Counted(ZQ_HEAP(malloc)(size));
}

void* calloc(size_t nmemb, size_t size) noexcept
{
    return Fails() ? nullptr : Counted(ZQ_HEAP(calloc)(nmemb, size));
}

void* realloc(void* ptr, size_t size) noexcept
{
    // A null pointer means a new block, which malloc counts; resizing an existing one leaves the
    // count alone.
    if (!ptr)
        return malloc(size);
    return Fails() ? nullptr : ZQ_HEAP(realloc)(ptr, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return Fails() ? nullptr : Counted(ZQ_HEAP(memalign)(alignment, size));
}

void free(void* ptr) noexcept
{
    liveAllocations -= ptr != nullptr;
    ZQ_HEAP(free)(ptr);
}

// The library's operators go through malloc; those of a sanitizer do not.
#ifdef ZQ_SANITIZED
void* operator new(size_t size)
{
    void* memory = malloc(size);
    return memory ? memory : throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return malloc(size);
}

void operator delete(void* memory) noexcept
{
    free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept
{
    free(memory);
}
#endif

#pragma GCC visibility pop
