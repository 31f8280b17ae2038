/*
 * Checks how MulDiv rounds, treats signs and answers -1 where there is no result.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsOverflow)
{
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(4, 1, 3), 1);
    // The product, 2 to the power of 62, needs 64 bits on the way.
    EXPECT_EQ(MulDiv(INT32_MIN, INT32_MIN, INT32_MIN), INT32_MIN);
    EXPECT_EQ(MulDiv(INT32_MAX, 2, 1), -1);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
}  // namespace platform
