#include "platform/stack.h"

#include <cstdint>
#include <pthread.h>

namespace platform {
namespace {

struct StackBounds {
    uintptr_t low = 0;
    uintptr_t high = 0;  // 0 until they have been looked up, and when they cannot be
    bool looked = false;
};

// Looked up once for each thread: for the main thread the lookup reads the process's memory map.
[[gnu::tls_model("initial-exec")]] thread_local StackBounds bounds;

StackBounds LookUp()
{
    StackBounds found{.looked = true};
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return found;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &low, &size) == 0 && low && size) {
        found.low = reinterpret_cast<uintptr_t>(low);
        found.high = found.low + size;
    }
    pthread_attr_destroy(&attributes);
    return found;
}

}  // namespace

StackRange ThreadStack()
{
    if (!bounds.looked)
        bounds = LookUp();
    return {bounds.low, bounds.high};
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
