/*
 * Measures the stack left to the calling thread, from the current frame down to the system's low
 * limit; a frame outside the limits gives SIZE_MAX.
 */
#include "platform/stack.h"

#include <windows.h>

#include <cstdint>

namespace platform {

StackRange ThreadStack()
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return {low, high};
}

[[gnu::noinline]] size_t StackLeft()
{
    const StackRange stack = ThreadStack();
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here <= stack.low || here > stack.high)
        return SIZE_MAX;
    return here - stack.low;
}

}  // namespace platform
