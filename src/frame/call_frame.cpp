#include "frame/call_frame.h"

#include "frame/error.h"
#include "platform/call_memory.h"
#include "platform/faults.h"
#include "platform/stack.h"

#include <cstdint>
#include <new>

namespace {

// Instrumented and unoptimised code takes several times the stack.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kStackScale = 4;
#elif defined(__OPTIMIZE__)
constexpr size_t kStackScale = 1;
#else
constexpr size_t kStackScale = 2;
#endif

// What the deepest work below one level of nesting takes, with a margin: unpacking, parsing, decoding a picture.
constexpr size_t kStackBelowNesting = 20 * 1024 * kStackScale;
// A plain one-page letter, with the same margin.
constexpr size_t kStackToStart = 28 * 1024 * kStackScale;
// Taken for the size of a stack whose bounds the system cannot tell, such as a coroutine's, below the call's
// beginning: the smallest stack on which deep documents end with a result.
constexpr size_t kStackWithoutBounds = 48 * 1024;

// The frames of the thread's own stack that are sure to leave enough for another level of nesting. Every level asks,
// so the answer is looked up once in each call, which runs on one stack throughout; a frame outside, or close to the
// limit, asks the system.
struct NestingFrames {
    uintptr_t lowest = UINTPTR_MAX;
    uintptr_t highest = 0;
    bool looked = false;
};
[[gnu::tls_model("initial-exec")]] thread_local NestingFrames nestingFrames;

// The system measures from a frame a little below the one that asks; near the limit it decides, as it always did.
constexpr uintptr_t kMeasuringSlack = 4096;

size_t StackLeft()
{
    const size_t left = platform::StackLeft();
    if (left != SIZE_MAX)
        return left;
    const size_t used = platform::StackUsedInCall();
    return used < kStackWithoutBounds ? kStackWithoutBounds - used : 0;
}

}  // namespace

ZQ_RESULT RunInFrame(const std::function<void()>& conversion) noexcept
{
    const platform::CallStackStart stackStart;
    nestingFrames = {};
    platform::CallMemory memory;
    try {
        if (platform::RunCatchingFaults(conversion))
            return ZQ_OK;
        memory.ReleaseAfterFault();
        return ZQ_ERROR_OTHER;
    } catch (const CFError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return ZQ_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return ZQ_ERROR_OTHER;
    }
}

void RequireStackForNesting()
{
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here >= nestingFrames.lowest && here <= nestingFrames.highest)
        return;
    if (!nestingFrames.looked) {
        const platform::StackRange stack = platform::ThreadStack();
        if (stack.high != 0 && stack.high - stack.low > kStackBelowNesting + kMeasuringSlack)
            nestingFrames.lowest = stack.low + kStackBelowNesting + kMeasuringSlack;
        nestingFrames.highest = stack.high;
        nestingFrames.looked = true;
    }
    Require(StackLeft() >= kStackBelowNesting, ZQ_ERROR_INCONSISTENT_CONTENT);
}

void RequireStackToStart()
{
    Require(StackLeft() >= kStackToStart, ZQ_ERROR_OUT_OF_MEMORY);
}
