#include "zq_host.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalBlocks, CountLocksAndStayInvalidOnceFreed)
{
    ZQ_HGLOBAL block = ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE | ZQ_GMEM_ZEROINIT, 5);
    EXPECT_EQ(ZQ_GlobalSize(block), 5u);
    EXPECT_EQ(static_cast<char*>(ZQ_GlobalLock(block))[4], 0);
    ZQ_GlobalLock(block);
    EXPECT_TRUE(ZQ_GlobalUnlock(block));
    EXPECT_FALSE(ZQ_GlobalUnlock(block));
    EXPECT_FALSE(ZQ_GlobalUnlock(block));
    EXPECT_EQ(ZQ_GlobalFlags(block), 0u);
    EXPECT_EQ(ZQ_GlobalFree(block), nullptr);

#ifndef _WIN32  // the system's own handles are not known to be freed
    ZQ_HGLOBAL successor = ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, 5);
    EXPECT_EQ(ZQ_GlobalFlags(block), ZQ_GMEM_INVALID_HANDLE);
    EXPECT_EQ(ZQ_GlobalLock(block), nullptr);
    EXPECT_EQ(ZQ_GlobalFree(block), block);
    ZQ_GlobalFree(successor);
#endif
}

TEST(GlobalBlocks, AFixedBlockIsItsOwnAddress)
{
    ZQ_HGLOBAL block = ZQ_GlobalAlloc(ZQ_GMEM_FIXED, 1);
    EXPECT_EQ(ZQ_GlobalLock(block), block);
    EXPECT_EQ(ZQ_GlobalFree(block), nullptr);
}

TEST(HostWindow, AnswersWhileItIsRegistered)
{
    // The callback may itself use the library.
    const auto closeAndAnswer = [](void* context, uint32_t message, uintptr_t word, void*) -> intptr_t {
        ZQ_UnregisterWindow(*static_cast<ZQ_HWND*>(context));
        return message + word;
    };
    ZQ_HWND window = ZQ_RegisterWindow(closeAndAnswer, &window);
    EXPECT_TRUE(ZQ_IsWindow(window));
    EXPECT_EQ(ZQ_SendMessage(window, 40, 2, nullptr), 42);
    EXPECT_FALSE(ZQ_IsWindow(window));
    EXPECT_EQ(ZQ_SendMessage(window, 40, 2, nullptr), 0);
}

}  // namespace
