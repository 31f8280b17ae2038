/*
 * Checks that RunInFrame turns exceptions and faults into numeric results, cleans up after a fault
 * and leaves faults outside its reach to the host. WriteNowhere and Descend provoke a bad write
 * and a stack overflow, and ExpectFaultsToEndTheCall repeats them on different threads. The death
 * tests run in a child process, because there the fault, or a handler of the host, ends the
 * process.
 */
#include "frame/call_frame.h"

#include "frame/error.h"
#include "frame/memory.h"
#include "platform/faults.h"
#include "platform/large_memory.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <malloc.h>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(CallFrame, ExceptionsBecomeResults)
{
    EXPECT_EQ(RunInFrame([] { ThrowCFError(ZQ_ERROR_INCONSISTENT_CONTENT); }), 2);
    EXPECT_EQ(RunInFrame([] { throw std::bad_alloc(); }), 3);
    EXPECT_EQ(RunInFrame([] { throw std::out_of_range("index"); }), 9);
    EXPECT_EQ(RunInFrame([] { throw 1; }), 9);
    EXPECT_EQ(RunInFrame([] {}), 0);
}

#ifndef ZQ_SANITIZED

// Volatile, so that the compiler can neither work out the division or the null write below nor
// drop them.
volatile int zero = 0;
volatile int* volatile nowhere = nullptr;

void WriteNowhere()
{
    *nowhere = 1;
}

int Descend()
{
    // The array takes stack at each level, and the addition after the recursive call keeps that
    // call from being turned into a loop.
    volatile char frame[256] = {};
    return zero == 0 ? Descend() + frame[zero] : 0;
}

void ExpectFaultsToEndTheCall()
{
    // The second round shows that the guards, the one for the stack included, work again after a
    // fault.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RunInFrame(WriteNowhere), 9);
        EXPECT_EQ(RunInFrame(Descend), 9);
#ifdef __x86_64__  // elsewhere a division by zero need not trap
        // The division traps before anything is stored, so zero is still 0 when Descend tests it
        // in the next round.
        EXPECT_EQ(RunInFrame([] { zero = 7 / zero; }), 9);
#endif
        EXPECT_EQ(RunInFrame([] {}), 0);
    }
}

// No destructor runs after a fault, so the frame gives back what it knows: the host's blocks unlocked, the call's own
// blocks and large arrays freed.
TEST(CallFrame, AFaultLeavesLittleBehind)
{
    ZQ_HGLOBAL hostBlock = ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, 10);
    ZQ_HGLOBAL ownBlock = nullptr;
    const auto heldBytes = [] {
#ifdef _WIN32
        size_t held = 0;  // what the process has committed for itself
        MEMORY_BASIC_INFORMATION region{};
        for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
             at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
            if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
                held += region.RegionSize;
        }
        return held;
#else
        const struct mallinfo2 heap = mallinfo2();
        // Large allocations may be mapped on their own and are then counted in hblkhd, not in
        // uordblks.
        return heap.uordblks + heap.hblkhd;
#endif
    };
    const size_t before = heldBytes();
    for (int call = 0; call < 16; ++call) {
        EXPECT_EQ(RunInFrame([&] {
                      CGlobalMemory host(hostBlock);
                      host.Lock();
                      CGlobalMemory own;
                      own.Allocate(1 << 20);
                      own.Lock();
                      // Stored before the fault, since the handle is needed afterwards to see that
                      // the block is gone.
                      ownBlock = own.Handle();
                      LargeVector<char> large(4 << 20, 'x');
                      WriteNowhere();
                  }),
                  9);
        // Flags of 0 mean that no lock is left, although the destructor of host never ran.
        EXPECT_EQ(ZQ_GlobalFlags(hostBlock), 0);
        EXPECT_EQ(ZQ_GlobalFlags(ownBlock), ZQ_GMEM_INVALID_HANDLE);
    }
    // A call takes 1 MiB and 4 MiB, so 16 calls that gave nothing back would hold 80 MiB.
    EXPECT_LT(heldBytes(), before + (4 << 20));
    ZQ_GlobalFree(hostBlock);
}

TEST(CallFrame, FaultsEndTheCallOnAnyThread)
{
#ifdef _WIN32  // no signals, but another thread
    std::jthread(ExpectFaultsToEndTheCall).join();
#else
    // The thread is joined only when the test ends, so both threads may fault at the same time.
    const std::jthread withBlockedSignals([] {
        sigset_t signals;
        sigfillset(&signals);
        // A fault whose signal is blocked would end the process, so the frame has to unblock it
        // for the call and then put back the thread's mask, which is checked below.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        ExpectFaultsToEndTheCall();
        pthread_sigmask(SIG_BLOCK, nullptr, &signals);
        EXPECT_TRUE(sigismember(&signals, SIGSEGV));
    });
#endif
    ExpectFaultsToEndTheCall();
}

TEST(CallFrame, ACallWithinACallHasItsOwnFrame)
{
    ZQ_RESULT inner = ZQ_OK;
    const ZQ_RESULT outer = RunInFrame([&] {
        inner = RunInFrame(WriteNowhere);
        // This second fault must land in the outer frame, not in the inner one that has already
        // ended.
        WriteNowhere();
    });
    EXPECT_EQ(inner, 9);
    EXPECT_EQ(outer, 9);
}

#ifndef _WIN32  // the jump of a host's signal handler
// A host's handler may leave a fault in the host's own code by a jump past the call, which then never ends.
TEST(CallFrameDeathTest, AJumpOutOfTheHostsCodeLeavesTheGuardsWorking)
{
    static sigjmp_buf hostLanding;
    const auto jumpOutThenFault = [] {
        std::signal(SIGSEGV, [](int) { siglongjmp(hostLanding, 1); });
        // The 1 saves the signal mask. SIGSEGV is blocked while its handler runs, and the jump has
        // to unblock it again for the next fault.
        if (sigsetjmp(hostLanding, 1) == 0) {
            RunInFrame([] {
                const platform::HostCode hostCode;
                WriteNowhere();
            });
        }
        std::signal(SIGSEGV, SIG_DFL);
        // The child's exit status is the result of a new call, so 9 shows that a fault is still
        // caught after the jump.
        std::_Exit(RunInFrame(WriteNowhere));
    };
    EXPECT_EXIT(jumpOutThenFault(), testing::ExitedWithCode(9), "");
}
#endif

TEST(CallFrameDeathTest, OtherFaultsStayTheHosts)
{
    const auto faultOnAnotherThread = [] { RunInFrame([] { std::thread(WriteNowhere).join(); }); };
    const auto faultAfterACall = [] {
        RunInFrame(WriteNowhere);
        WriteNowhere();
    };
#ifdef _WIN32
    const auto installHostHandler = [] {
        AddVectoredExceptionHandler(0, [](EXCEPTION_POINTERS*) -> LONG { std::_Exit(42); });
    };
    const auto killedByFault = testing::ExitedWithCode(static_cast<int>(EXCEPTION_ACCESS_VIOLATION));
#else
    // Status 42 tells a run of the host's handler from a death by the signal and from a result of
    // 9.
    const auto installHostHandler = [] { std::signal(SIGSEGV, [](int) { std::_Exit(42); }); };
    const auto killedByFault = testing::KilledBySignal(SIGSEGV);
#endif

    EXPECT_EXIT(faultOnAnotherThread(), killedByFault, "");
    EXPECT_EXIT((installHostHandler(), faultOnAnotherThread()), testing::ExitedWithCode(42), "");
    EXPECT_EXIT((installHostHandler(), faultAfterACall()), testing::ExitedWithCode(42), "");
}

#endif

}  // namespace
