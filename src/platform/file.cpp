#include "platform/file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

template <class Byte, class Transfer>
bool TransferAll(ZQ_HFILE file, std::span<Byte> bytes, Transfer transfer)
{
    while (!bytes.empty()) {
        const ssize_t count = transfer(file, bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// Whether a SIGPIPE waits for the calling thread itself, which one that a write raises would merge with; one sent to
// the whole process waits apart. True when the system does not tell.
bool PipeSignalWaitsForThread()
{
    std::FILE* status = std::fopen("/proc/thread-self/status", "re");
    if (!status)
        return true;
    bool waits = true;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        unsigned long long pending = 0;
        if (std::sscanf(line, "SigPnd: %llx", &pending) == 1) {
            waits = (pending >> (SIGPIPE - 1) & 1) != 0;
            break;
        }
    }
    std::fclose(status);
    return waits;
}

// A write into a pipe or socket whose reader is gone raises SIGPIPE, which ends the process unless the host has said
// otherwise. So the signal waits on this thread while it writes, and is taken back when the write has raised it.
class HeldPipeSignal {
public:
    HeldPipeSignal()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1 && PipeSignalWaitsForThread();
        pthread_sigmask(SIG_BLOCK, &pipe_, &hostMask_);
    }
    HeldPipeSignal(const HeldPipeSignal&) = delete;
    HeldPipeSignal& operator=(const HeldPipeSignal&) = delete;

    ~HeldPipeSignal()
    {
        // One that was pending for the thread before is the host's, and signals of a kind do not queue. The thread's
        // own are taken before the process's.
        if (broken_ && !wasPending_) {
            const timespec now{};
            TEMP_FAILURE_RETRY(sigtimedwait(&pipe_, nullptr, &now));
        }
        pthread_sigmask(SIG_SETMASK, &hostMask_, nullptr);
    }

    void Note(ssize_t count)
    {
        if (count < 0 && errno == EPIPE)
            broken_ = true;
    }

private:
    sigset_t pipe_{};
    sigset_t hostMask_{};
    bool wasPending_ = false;
    bool broken_ = false;
};

}  // namespace

std::optional<uint64_t> FileSize(ZQ_HFILE file)
{
    struct stat status {};
    if (fstat(file, &status) != 0)
        return std::nullopt;
    return status.st_size;
}

std::optional<uint64_t> FilePosition(ZQ_HFILE file)
{
    const off_t position = lseek(file, 0, SEEK_CUR);
    if (position < 0)
        return std::nullopt;
    return position;
}

bool ReadFile(ZQ_HFILE file, std::span<uint8_t> bytes)
{
    return TransferAll(file, bytes, read);
}

bool WriteFile(ZQ_HFILE file, std::span<const uint8_t> bytes)
{
    HeldPipeSignal held;
    return TransferAll(file, bytes, [&held](ZQ_HFILE target, const uint8_t* start, size_t size) {
        const ssize_t count = write(target, start, size);
        held.Note(count);
        return count;
    });
}

bool SetEndOfFile(ZQ_HFILE file)
{
    const auto position = FilePosition(file);
    return position && TEMP_FAILURE_RETRY(ftruncate(file, *position)) == 0;
}

}  // namespace platform
