#include "platform/faults.h"

#include "platform/call_memory.h"

#include <windows.h>

#include <malloc.h>

#include <utility>

// A fault raises a structured exception. A vectored handler sees it first, and takes it only on a thread that is
// inside a call and not in the host's own code; everything else goes on to the host's handlers, untouched.
namespace platform {
namespace {

#ifdef ZQ_SANITIZED
constexpr bool kCatchFaults = false;
#else
constexpr bool kCatchFaults = true;
#endif

// What __builtin_setjmp keeps: frame, resumption and stack addresses.
using Landing = void* [5];

thread_local Landing* landing = nullptr;
thread_local bool overflowed = false;

bool IsFault(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return false;
    }
}

LONG CALLBACK TakeFault(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (!landing || !IsFault(code))
        return EXCEPTION_CONTINUE_SEARCH;
    overflowed = code == EXCEPTION_STACK_OVERFLOW;
    __builtin_longjmp(*landing, 1);
}

// Installed once for the process: a handler that declines costs nothing, and removing it while another thread
// faults would race.
void InstallHandler()
{
    static const void* const handler = AddVectoredExceptionHandler(1, TakeFault);
    (void)handler;
}

}  // namespace

bool RunCatchingFaults(const std::function<void()>& work)
{
    if constexpr (kCatchFaults) {
        InstallHandler();
        struct Landed {
            Landing* outer;
            ~Landed() { landing = outer; }
        };
        Landing target{};
        const Landed landed{std::exchange(landing, &target)};
        if (__builtin_setjmp(target) != 0) {
            // The page that guards the stack is used up by an overflow, and must be put back for the next one.
            if (std::exchange(overflowed, false))
                _resetstkoflw();
            return false;
        }
        work();
    } else {
        work();
    }
    return true;
}

// The host's code may leave by a jump past the call, as a host's handler does; while it runs, the thread has no
// conversion's count, so that such a jump leaves none behind.
HostCode::HostCode() : outerLanding_(std::exchange(landing, nullptr)), callMemory_(SuspendCallMemory()) {}

HostCode::~HostCode()
{
    ResumeCallMemory(callMemory_);
    landing = static_cast<Landing*>(outerLanding_);
}

}  // namespace platform
