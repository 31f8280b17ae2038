#include "platform/call_memory.h"

#include <algorithm>
#include <new>
#include <utility>

namespace platform {
namespace {

[[gnu::tls_model("initial-exec")]] thread_local uint64_t held = 0;
[[gnu::tls_model("initial-exec")]] thread_local uint64_t budget = UINT64_MAX;

}  // namespace

void ChargeCallMemory(size_t size)
{
    if (held > budget || size > budget - held)
        throw std::bad_alloc();
    held += size;
}

void RefundCallMemory(size_t size)
{
    held -= std::min<uint64_t>(held, size);
}

CallMemory::CallMemory() : outerHeld_(std::exchange(held, 0)), outerBudget_(std::exchange(budget, UINT64_MAX)) {}

CallMemory::~CallMemory()
{
    held = outerHeld_;
    budget = outerBudget_;
}

void CallMemory::SetBudget(uint64_t bytes)
{
    budget = bytes;
}

}  // namespace platform
