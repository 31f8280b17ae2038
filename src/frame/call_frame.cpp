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
    Require(StackLeft() >= kStackBelowNesting, ZQ_ERROR_INCONSISTENT_CONTENT);
}

void RequireStackToStart()
{
    Require(StackLeft() >= kStackToStart, ZQ_ERROR_OUT_OF_MEMORY);
}
