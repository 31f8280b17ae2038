#include "platform/stack.h"

#include <cstdint>

namespace platform {
namespace {

// Where the outermost call on the thread began; 0 outside one.
[[gnu::tls_model("initial-exec")]] thread_local uintptr_t callStart = 0;

}  // namespace

// A host that jumps out of a call leaves its beginning behind. Stacks grow down, so one that lies below the frame of a
// new call is such a leftover, and the new call begins afresh.
[[gnu::noinline]] CallStackStart::CallStackStart()
{
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (callStart == 0 || callStart < here) {
        callStart = here;
        outermost_ = true;
    }
}

CallStackStart::~CallStackStart()
{
    if (outermost_)
        callStart = 0;
}

[[gnu::noinline]] size_t StackUsedInCall()
{
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return callStart > here ? callStart - here : 0;
}

}  // namespace platform
