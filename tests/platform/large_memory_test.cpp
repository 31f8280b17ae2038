#include "platform/large_memory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#endif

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

#ifndef _WIN32
// How many of the system's pages of these bytes are resident.
size_t ResidentPages(const void* memory, size_t size)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(size / page);
    EXPECT_EQ(mincore(const_cast<void*>(memory), size, resident.data()), 0);
    return static_cast<size_t>(std::ranges::count_if(resident, [](unsigned char flags) { return flags & 1; }));
}
#endif

// An array reserved for more than it may hold: what it held, the end of an empty string, reads as zeros again, and a
// touch makes one small page resident, not a huge one.
TEST(LargeMemory, AnArrayCanKeepSmallPages)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives no huge pages";
#else
    constexpr size_t kSize = 4 << 20;
    auto* memory = static_cast<char*>(platform::AllocateLargeMemory(kSize));
    ASSERT_NE(memory, nullptr);
    std::fill_n(memory, 1 << 20, 'x');
    platform::KeepSmallPages(memory, kSize);
    EXPECT_EQ(memory[0], 0);
    memory[1] = 1;
    memory[3 << 20] = 1;
    EXPECT_EQ(ResidentPages(memory, kSize), 2u);
    std::free(memory);
#endif
}

// The room that an array grows into next is mapped before it is touched, a stretch at a time.
TEST(LargeMemory, GrowthIsMappedAhead)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows maps heap memory as it sees fit";
#else
    LargeVector<char> array;
    array.reserve(4 << 20);
    platform::KeepSmallPages(array.data(), array.capacity());
    EXPECT_EQ(ResidentPages(array.data(), array.capacity()), 0u);
    platform::GrowthAhead ahead;
    ahead.Before(array, 1);
    const size_t first = ResidentPages(array.data(), array.capacity());
    EXPECT_GT(first, 1u);
    array.resize(first * static_cast<size_t>(sysconf(_SC_PAGESIZE)) - 1);
    ahead.Before(array, 1);
    EXPECT_GT(ResidentPages(array.data(), array.capacity()), first);
#endif
}

}  // namespace
