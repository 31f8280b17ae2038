#pragma once

#include <functional>

namespace platform {

class CallMemory;

// False when a memory fault, a division by zero or a stack overflow on this thread ended `work`; exceptions pass.
// Faults of other threads go to the host's handlers, which are back in place once no thread is in here.
//
// This is the last resort that keeps a host alive, and no code may rely on it: after a fault no destructor runs, so
// whatever `work` held is lost. Builds under a sanitizer do without it.
bool RunCatchingFaults(const std::function<void()>& work);

// While it lives, the calling thread runs the host's own code, such as its window callback: a fault there is the
// host's, and goes to the host's handlers as it would outside a call.
class HostCode {
public:
    HostCode();
    HostCode(const HostCode&) = delete;
    HostCode& operator=(const HostCode&) = delete;
    ~HostCode();

private:
    void* outerLanding_;
    CallMemory* callMemory_;
};

}  // namespace platform
