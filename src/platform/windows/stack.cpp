#include "platform/stack.h"

#include <windows.h>

#include <cstdint>

namespace platform {

[[gnu::noinline]] size_t StackLeft()
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here <= low || here > high)
        return SIZE_MAX;
    return here - low;
}

}  // namespace platform
