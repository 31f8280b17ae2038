#pragma once

#include <cstddef>
#include <cstdint>

// What a conversion holds in its large arrays and blocks, counted against a budget, so that a document which would
// take more than a host can afford ends with std::bad_alloc before the system ends the host.
namespace platform {

// Counts memory that the calling thread's conversion takes; throws std::bad_alloc past its budget.
void ChargeCallMemory(size_t size);
void RefundCallMemory(size_t size);

// One conversion's count, from nothing and without a budget until it sets one; the outer count is back afterwards.
class CallMemory {
public:
    CallMemory();
    CallMemory(const CallMemory&) = delete;
    CallMemory& operator=(const CallMemory&) = delete;
    ~CallMemory();

    // For the conversion that runs on the calling thread.
    static void SetBudget(uint64_t bytes);

private:
    uint64_t outerHeld_;
    uint64_t outerBudget_;
};

}  // namespace platform
