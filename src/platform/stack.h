#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The bytes of stack that the calling thread has left below the caller's frame; SIZE_MAX when the system cannot tell,
// or when the caller runs on a stack other than its thread's own.
size_t StackLeft();

// The addresses of the calling thread's own stack; both 0 when the system cannot tell.
struct StackRange {
    uintptr_t low = 0;
    uintptr_t high = 0;
};
StackRange ThreadStack();

// Marks where a call begins on the calling thread's stack. A call made inside another counts from the outer one's
// beginning, as does one that finds a beginning left behind below its own frame.
class CallStackStart {
public:
    CallStackStart();
    CallStackStart(const CallStackStart&) = delete;
    CallStackStart& operator=(const CallStackStart&) = delete;
    ~CallStackStart();

private:
    bool outermost_ = false;
};

// The bytes of stack used between the beginning of the calling thread's call and the caller's frame; 0 outside a call.
size_t StackUsedInCall();

}  // namespace platform
