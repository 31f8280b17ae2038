/*
 * Exports to and imports from file descriptors that fail in different ways and checks which error
 * code comes back. ExportTo and ImportFrom wrap the two library calls, so a test has only to
 * prepare a descriptor: a full device, a file under a size limit, one opened for the wrong
 * direction or already closed, or a pipe without a reader. The size limit and the signal
 * dispositions belong to the whole process, so the tests that change them save them first and
 * restore them afterwards.
 */
#include "support/convert.h"

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

uint16_t ExportTo(ZQ_HFILE file)
{
    CGlobalMemory block;
    CopyInto(block, HostBlock(PlainStory(u"text")).Build());
    return ZQ_Export(block.Handle(), file, nullptr, nullptr, nullptr);
}

uint16_t ImportFrom(ZQ_HFILE file)
{
    // One variable serves both directions: it goes in holding ZQ_BLOCK_VERSION and is read
    // afterwards as the handle to free.
    uint64_t slot = ZQ_BLOCK_VERSION;
    const uint16_t result = ZQ_Import(nullptr, file, nullptr, &slot, nullptr, nullptr);
    ZQ_GlobalFree(reinterpret_cast<ZQ_HGLOBAL>(slot));
    return result;
}

}  // namespace

TEST(Filter, AFullDiskIsAWriteError)
{
    const ZQ_HFILE full = open("/dev/full", O_WRONLY);
    ASSERT_NE(full, ZQ_INVALID_FILE);
    EXPECT_EQ(ExportTo(full), ZQ_ERROR_WRITE);
    close(full);
}

TEST(Filter, AShortWriteIsAWriteError)
{
    const ZQ_HFILE file = memfd_create("short", 0);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 100 bytes. Keeping the hard limit is what allows the process to
    // raise the soft one again.
    const rlimit small{100, usual.rlim_max};
    // Going past the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write fails with an error instead.
    const auto usualHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const uint16_t result = ExportTo(file);
    setrlimit(RLIMIT_FSIZE, &usual);
    signal(SIGXFSZ, usualHandler);

    EXPECT_EQ(result, ZQ_ERROR_WRITE);
    EXPECT_EQ(lseek(file, 0, SEEK_END), 100);
    close(file);
}

TEST(Filter, AClosedFileOrOneOpenedTheWrongWayIsAnError)
{
    const ZQ_HFILE file = memfd_create("package", 0);
    ASSERT_EQ(ExportTo(file), ZQ_OK);
    // Opening through /proc gives a new open file with its own access mode and a position of 0,
    // which dup would not.
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const ZQ_HFILE readOnly = open(path.c_str(), O_RDONLY);
    const ZQ_HFILE writeOnly = open(path.c_str(), O_WRONLY);
    EXPECT_EQ(ExportTo(readOnly), ZQ_ERROR_WRITE);
    EXPECT_EQ(ImportFrom(readOnly), ZQ_OK);
    EXPECT_EQ(ImportFrom(writeOnly), ZQ_ERROR_READ);

    for (const ZQ_HFILE opened : {file, readOnly, writeOnly})
        close(opened);
    // The number must still be unused here: a descriptor opened since the loop could have been
    // given it.
    EXPECT_EQ(ExportTo(file), ZQ_ERROR_WRITE);
    EXPECT_EQ(ImportFrom(file), ZQ_ERROR_READ);
}

// The host keeps its own disposition, its mask, and a signal that was waiting for its thread or its process before the
// call, once.
TEST(Filter, APipeWithoutAReaderIsAWriteError)
{
    const auto usualHandler = signal(SIGPIPE, SIG_DFL);
    enum class Waiting { none, forThread, forProcess };
    for (const Waiting waiting : {Waiting::none, Waiting::forThread, Waiting::forProcess}) {
        const bool hostHasOneWaiting = waiting != Waiting::none;
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t hostMask;
        pthread_sigmask(SIG_SETMASK, nullptr, &hostMask);
        if (hostHasOneWaiting) {
            // Blocked first, so that the signal stays pending instead of ending the process.
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            if (waiting == Waiting::forThread)
                raise(SIGPIPE);
            else
                kill(getpid(), SIGPIPE);
            // Read again, because the mask to be preserved now includes the blocked SIGPIPE.
            pthread_sigmask(SIG_SETMASK, nullptr, &hostMask);
        }

        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        EXPECT_EQ(ExportTo(ends[1]), ZQ_ERROR_WRITE);
        close(ends[1]);

        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        EXPECT_EQ(sigismember(&mask, SIGPIPE), sigismember(&hostMask, SIGPIPE));
        sigset_t pending;
        sigpending(&pending);
        EXPECT_EQ(sigismember(&pending, SIGPIPE), hostHasOneWaiting ? 1 : 0);
        EXPECT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
        if (hostHasOneWaiting) {
            const timespec now{};
            EXPECT_EQ(sigtimedwait(&pipeSignal, nullptr, &now), SIGPIPE);
            // Thread and process keep separate pending sets, so a SIGPIPE left over from the
            // export could wait beside the host's own.
            EXPECT_EQ(sigtimedwait(&pipeSignal, nullptr, &now), -1) << "a second one waiting";
            pthread_sigmask(SIG_UNBLOCK, &pipeSignal, nullptr);
        }
    }
    signal(SIGPIPE, usualHandler);
}
