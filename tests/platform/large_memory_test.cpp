#include "platform/large_memory.h"

#include <gtest/gtest.h>

namespace {

// A touched huge page is resident whole, so only the pages that the array spans whole are asked for as huge ones.
TEST(LargeMemory, HugePagesCoverOnlyWholePagesOfTheArray)
{
    constexpr size_t kPage = 2 << 20;
    const struct {
        size_t size;
        size_t huge;
    } cases[] = {
        {platform::kLargeMemory, 0}, {kPage - 1, 0}, {kPage, kPage}, {2 * kPage - 1, kPage}, {5 * kPage + 1, 5 * kPage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::HugePageBytes(c.size), c.huge) << c.size;
        void* memory = platform::AllocateLargeMemory(c.size);
        ASSERT_NE(memory, nullptr) << c.size;
        static_cast<char*>(memory)[c.size - 1] = 1;
        std::free(memory);
    }
}

}  // namespace
