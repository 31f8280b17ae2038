#include "platform/faults.h"

#include "platform/call_memory.h"

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace platform {
namespace {

#ifdef ZQ_SANITIZED
constexpr bool kCatchFaults = false;
#else
constexpr bool kCatchFaults = true;
#endif

struct FaultSignal {
    int number;
    struct sigaction hostAction;
};

// Signal handlers belong to the process, so ours stay installed from the first of the concurrent calls to the last.
std::mutex handlersMutex;
int runningCalls = 0;
FaultSignal faultSignals[] = {{SIGSEGV}, {SIGBUS}, {SIGFPE}, {SIGILL}};

// Null outside a call. Any other model may allocate on a thread's first access, which a signal handler must not do.
[[gnu::tls_model("initial-exec")]] thread_local sigjmp_buf* landing = nullptr;

// As opposed to a signal that somebody sent.
bool IsFault(const siginfo_t& info)
{
    return info.si_code > 0;
}

void PassToHost(int number, siginfo_t* info, void* context)
{
    struct sigaction& stored = std::ranges::find(faultSignals, number, &FaultSignal::number)->hostAction;
    const struct sigaction action = stored;
    if (action.sa_handler == SIG_IGN && !IsFault(*info))
        return;
    if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN) {
        // The process ends as it would have without us: a fault recurs when this handler returns.
        signal(number, SIG_DFL);
        if (!IsFault(*info))
            raise(number);
        return;
    }

    if (action.sa_flags & SA_RESETHAND)
        stored.sa_handler = SIG_DFL;
    pthread_sigmask(SIG_BLOCK, &action.sa_mask, nullptr);
    if (action.sa_flags & SA_SIGINFO)
        action.sa_sigaction(number, info, context);
    else
        action.sa_handler(number);
}

void TranslateStructuredException(int number, siginfo_t* info, void* context)
{
    if (landing && IsFault(*info))
        siglongjmp(*landing, 1);
    PassToHost(number, info, context);
}

void EnterCall()
{
    const std::lock_guard lock(handlersMutex);
    if (runningCalls++ > 0)
        return;
    struct sigaction ours {};
    ours.sa_sigaction = TranslateStructuredException;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (FaultSignal& fault : faultSignals) {
        // Read first: another thread may need the host's action the moment ours is in place.
        sigaction(fault.number, nullptr, &fault.hostAction);
        sigaction(fault.number, &ours, nullptr);
    }
}

void LeaveCall()
{
    const std::lock_guard lock(handlersMutex);
    if (--runningCalls > 0)
        return;
    for (const FaultSignal& fault : faultSignals) {
        // A handler that the host installed in the meantime stays.
        struct sigaction current {};
        sigaction(fault.number, nullptr, &current);
        if (current.sa_sigaction == TranslateStructuredException)
            sigaction(fault.number, &fault.hostAction, nullptr);
    }
}

class InstalledHandlers {
public:
    InstalledHandlers() { EnterCall(); }
    ~InstalledHandlers() { LeaveCall(); }
};

// Prepares the calling thread. The handler needs a stack of its own to run after an overflow, and a fault whose
// signal is blocked would end the process.
class PreparedThread {
public:
    explicit PreparedThread(sigjmp_buf& target) : outerLanding_(std::exchange(landing, &target))
    {
        const stack_t ours{.ss_sp = stack_.get(), .ss_size = kStackSize};
        sigaltstack(stack_ ? &ours : nullptr, &hostStack_);

        sigset_t faults;
        sigemptyset(&faults);
        for (const FaultSignal& fault : faultSignals)
            sigaddset(&faults, fault.number);
        pthread_sigmask(SIG_UNBLOCK, &faults, &hostMask_);
    }

    ~PreparedThread()
    {
        landing = outerLanding_;
        pthread_sigmask(SIG_SETMASK, &hostMask_, nullptr);
        sigaltstack(&hostStack_, nullptr);
    }

private:
    static constexpr size_t kStackSize = 64 * 1024;

    // Null when memory is short. The work must begin all the same, since it has the host's result slot to clear.
    std::unique_ptr<char[]> stack_{new (std::nothrow) char[kStackSize]};
    sigjmp_buf* outerLanding_;  // of the call whose window callback has made this one
    stack_t hostStack_{.ss_flags = SS_DISABLE};
    sigset_t hostMask_{};
};

}  // namespace

bool RunCatchingFaults(const std::function<void()>& work)
{
    if constexpr (kCatchFaults) {
        sigjmp_buf target;
        const InstalledHandlers handlers;
        const PreparedThread thread(target);
        if (sigsetjmp(target, 0) != 0)
            return false;
        work();
    } else {
        work();
    }
    return true;
}

// The host's code may leave by a jump past the call, as a host's fault handler does; so while it runs, this thread
// does not count as in a call, and the count is right however it is left.
HostCode::HostCode() : outerLanding_(std::exchange(landing, nullptr)), callMemory_(SuspendCallMemory())
{
    if constexpr (kCatchFaults)
        LeaveCall();
}

HostCode::~HostCode()
{
    if constexpr (kCatchFaults)
        EnterCall();
    ResumeCallMemory(callMemory_);
    landing = static_cast<sigjmp_buf*>(outerLanding_);
}

}  // namespace platform
