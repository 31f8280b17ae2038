#pragma once

#include "zq_host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a conversion holds in its large arrays and blocks. It is counted against a budget, so that a document which
// would take more than a host can afford ends with std::bad_alloc before the system ends the host; and it is known, so
// that a conversion which a fault has ended leaves as little behind as can be.
namespace platform {

// Count memory that the calling thread's conversion takes; the first throws std::bad_alloc past the budget.
void ChargeCallMemory(size_t size);
void RefundCallMemory(size_t size);
// The same for code that must not throw, such as that which a C library calls: false past the budget.
bool TryChargeCallMemory(size_t size) noexcept;

// What the calling thread's conversion has taken and not yet given back or away. Outside a conversion they do nothing.
void KeepLargeMemory(void* memory);
void ForgetLargeMemory(void* memory);
void KeepOwnBlock(ZQ_HGLOBAL block);
void ForgetOwnBlock(ZQ_HGLOBAL block);
void KeepHostLock(ZQ_HGLOBAL block);
void ForgetHostLock(ZQ_HGLOBAL block);

class CallMemory;

// For the host's own code inside a conversion, which may leave by a jump past the conversion: until it resumes, the
// calling thread has no conversion's count.
CallMemory* SuspendCallMemory();
void ResumeCallMemory(CallMemory* memory);

// One conversion's count, from nothing and without a budget until it sets one. A conversion that the host starts from
// inside another has its own, and the outer one is back afterwards.
class CallMemory {
public:
    CallMemory();
    CallMemory(const CallMemory&) = delete;
    CallMemory& operator=(const CallMemory&) = delete;
    ~CallMemory();

    // For the conversion that runs on the calling thread.
    static void SetBudget(uint64_t bytes);

    // After a fault, which ran no destructor: frees what the conversion was known to hold and unlocks the host's
    // blocks.
    void ReleaseAfterFault();

private:
    friend void ChargeCallMemory(size_t size);
    friend void RefundCallMemory(size_t size);
    friend bool TryChargeCallMemory(size_t size) noexcept;
    friend void KeepLargeMemory(void* memory);
    friend void ForgetLargeMemory(void* memory);
    friend void KeepOwnBlock(ZQ_HGLOBAL block);
    friend void ForgetOwnBlock(ZQ_HGLOBAL block);
    friend void KeepHostLock(ZQ_HGLOBAL block);
    friend void ForgetHostLock(ZQ_HGLOBAL block);

    uint64_t held_ = 0;
    uint64_t budget_ = UINT64_MAX;
    std::vector<void*> largeMemory_;
    std::vector<ZQ_HGLOBAL> ownBlocks_;
    std::vector<ZQ_HGLOBAL> hostLocks_;  // once for each lock
    CallMemory* outer_;
};

}  // namespace platform
