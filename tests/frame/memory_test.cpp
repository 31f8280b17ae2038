/*
 * Tests who owns the memory behind CGlobalMemory and CSharedByteBuffer, when it is given back and
 * how a budget limits it. Blocks are observed through ZQ_GlobalFlags, which reports the lock count
 * or an invalid handle, and buffers through their addresses, contents and the count of released
 * page bytes. A separate check covers the size at which IsOleCompoundFile accepts a signature.
 */
#include "frame/memory.h"

#include "platform/call_memory.h"
#include "platform/large_memory.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(GlobalMemory, FreesOnlyWhatItOwns)
{
    CGlobalMemory owner;
    owner.Allocate(3);
    EXPECT_THAT(owner.Lock(), testing::SizeIs(3));
    ZQ_HGLOBAL block = owner.HandOver();
    {
        CGlobalMemory borrower(block);
        borrower.Lock();
        // Locking twice through one object counts once, and leaving the scope undoes that lock
        // without freeing the block.
        borrower.Lock();
        EXPECT_EQ(ZQ_GlobalFlags(block), 1u);
    }
    EXPECT_EQ(ZQ_GlobalFlags(block), 0u);
    EXPECT_EQ(ZQ_GlobalFree(block), nullptr);
    EXPECT_THROW(CGlobalMemory(block).Lock(), std::bad_alloc);

    owner.Allocate(3);
    block = owner.Handle();
    // Allocating 0 bytes frees the block held so far and leaves no handle.
    owner.Allocate(0);
    EXPECT_EQ(ZQ_GlobalFlags(block), ZQ_GMEM_INVALID_HANDLE);
    EXPECT_EQ(owner.Handle(), nullptr);
}

TEST(SharedByteBuffer, ResizingUnsharesAndZeroesAddedBytes)
{
    const auto bytesOf = [](const CSharedByteBuffer& buffer) {
        return Bytes(buffer.View().begin(), buffer.View().end());
    };
    const CSharedByteBuffer original(Bytes{1, 2, 3});
    CSharedByteBuffer copy = original;
    EXPECT_EQ(copy.View().data(), original.View().data());

    copy.Resize(3)[0] = 9;
    copy.Resize(1);
    // Growing back from 1 to 3 must give 9, 0, 0: the old 2 and 3 may not reappear.
    copy.Resize(3);
    EXPECT_THROW(copy.Resize(uint64_t{1} << 32), std::bad_alloc);
    EXPECT_THAT(bytesOf(copy), ElementsAre(9, 0, 0));
    EXPECT_THAT(bytesOf(original), ElementsAre(1, 2, 3));
}

// Pictures are held in them for the whole conversion.
TEST(SharedByteBuffer, CountsAgainstTheBudget)
{
    const platform::CallMemory call;
    platform::CallMemory::SetBudget(1 << 20);
    EXPECT_THROW(CSharedByteBuffer(Bytes(2 << 20)), std::bad_alloc);
    CSharedByteBuffer held(Bytes(600 << 10));
    // 600 KiB are held already, so another 600 would make 1200 against a budget of 1024. After the
    // release, 900 fit.
    EXPECT_THROW(CSharedByteBuffer(Bytes(600 << 10)), std::bad_alloc);
    EXPECT_THROW(held.Resize(1200 << 10), std::bad_alloc);
    held.Release();
    EXPECT_NO_THROW(CSharedByteBuffer(Bytes(900 << 10)));
}

TEST(SharedByteBuffer, DiscardingGivesBackThePagesOnlyOfTheLastHolder)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no pages back from heap memory";
#endif
    constexpr size_t kSize = 1 << 20;
    CSharedByteBuffer first(Bytes(kSize, 7));
    CSharedByteBuffer second = first;
    uint64_t before = platform::ReleasedPageBytes();
    first.Discard();
    EXPECT_TRUE(first.Empty());
    EXPECT_EQ(platform::ReleasedPageBytes(), before);
    EXPECT_EQ(std::ranges::count(second.View(), 7), kSize);

    before = platform::ReleasedPageBytes();
    second.Discard();
    EXPECT_TRUE(second.Empty());
    // The buffer need not start or end on a page boundary, so up to a page at either end may stay.
    EXPECT_GE(platform::ReleasedPageBytes() - before, kSize - 2 * 4096);
}

TEST(CompoundFileSignature, CountsOnlyInMoreThanOneSector)
{
    Bytes bytes{0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    bytes.resize(512);
    EXPECT_FALSE(IsOleCompoundFile(bytes));
    bytes.resize(513);
    EXPECT_TRUE(IsOleCompoundFile(bytes));
}

}  // namespace
