#include "platform/large_memory.h"

#include <gtest/gtest.h>

namespace {

// Large arrays count against the conversion's budget as long as they live; small ones and those outside it do not.
TEST(CallMemory, LargeArraysCountAgainstTheBudget)
{
    const size_t large = platform::kLargeMemory;
    const platform::CallMemory outer;
    platform::CallMemory::SetBudget(3 * large);
    {
        LargeVector<char> first(2 * large);
        EXPECT_THROW(LargeVector<char>(2 * large), std::bad_alloc);
        const LargeVector<char> small(large - 1);
        {
            // A conversion that the host starts from inside this one has its own count.
            const platform::CallMemory inner;
            EXPECT_NO_THROW(LargeVector<char>(4 * large));
        }
        EXPECT_THROW(LargeVector<char>(2 * large), std::bad_alloc);
        first = {};
        first.shrink_to_fit();
        EXPECT_NO_THROW(LargeVector<char>(3 * large));
    }
}

}  // namespace
