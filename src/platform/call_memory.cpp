/*
 * Counts and lists what the calling thread's conversion holds, through a thread-local pointer to
 * its CallMemory. Constructing one makes it current and remembers the one before, and destroying
 * it puts that one back, so objects must end in reverse order on their own thread. Without a
 * current object the free functions let a charge pass and record nothing.
 */
#include "platform/call_memory.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace platform {
namespace {

[[gnu::tls_model("initial-exec")]] thread_local CallMemory* current = nullptr;

template <class T>
void Keep(std::vector<T>& list, T item)
{
    // Keeping nothing is better than failing a conversion that would not fault.
    try {
        list.push_back(item);
    } catch (const std::bad_alloc&) {
    }
}

// Most go in the order opposite to the one they came in.
template <class T>
void Forget(std::vector<T>& list, T item)
{
    // An item that Keep had no memory to record is not found, and nothing is erased.
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend())
        list.erase(std::next(found).base());
}

}  // namespace

void ChargeCallMemory(size_t size)
{
    if (!current)
        return;
    // The first test keeps the subtraction from wrapping when SetBudget has set less than is
    // already held. With a budget of 100 and 60 held, 40 more passes and 41 throws.
    if (current->held_ > current->budget_ || size > current->budget_ - current->held_)
        throw std::bad_alloc();
    current->held_ += size;
}

bool TryChargeCallMemory(size_t size) noexcept
{
    if (!current)
        return true;
    if (current->held_ > current->budget_ || size > current->budget_ - current->held_)
        return false;
    current->held_ += size;
    return true;
}

void RefundCallMemory(size_t size)
{
    // Stops at zero, so giving back more than was counted cannot wrap the unsigned total.
    if (current)
        current->held_ -= std::min<uint64_t>(current->held_, size);
}

void KeepLargeMemory(void* memory)
{
    if (current)
        Keep(current->largeMemory_, memory);
}

void ForgetLargeMemory(void* memory)
{
    if (current)
        Forget(current->largeMemory_, memory);
}

void KeepOwnBlock(ZQ_HGLOBAL block)
{
    if (current)
        Keep(current->ownBlocks_, block);
}

void ForgetOwnBlock(ZQ_HGLOBAL block)
{
    if (current)
        Forget(current->ownBlocks_, block);
}

void KeepHostLock(ZQ_HGLOBAL block)
{
    if (current)
        Keep(current->hostLocks_, block);
}

void ForgetHostLock(ZQ_HGLOBAL block)
{
    if (current)
        Forget(current->hostLocks_, block);
}

CallMemory* SuspendCallMemory()
{
    return std::exchange(current, nullptr);
}

void ResumeCallMemory(CallMemory* memory)
{
    current = memory;
}

CallMemory::CallMemory() : outer_(std::exchange(current, this)) {}

CallMemory::~CallMemory()
{
    current = outer_;
}

void CallMemory::SetBudget(uint64_t bytes)
{
    if (current)
        current->budget_ = bytes;
}

void CallMemory::ReleaseAfterFault()
{
    // Each list is emptied before its walk, so a call made inside the loop cannot change what is
    // being walked.
    for (void* memory : std::exchange(largeMemory_, {}))
        std::free(memory);
    for (ZQ_HGLOBAL block : std::exchange(ownBlocks_, {}))
        ZQ_GlobalFree(block);
    for (ZQ_HGLOBAL block : std::exchange(hostLocks_, {}))
        ZQ_GlobalUnlock(block);
    held_ = 0;
}

}  // namespace platform
