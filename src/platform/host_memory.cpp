#include "platform/host_memory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

// The kernel does all the touching of doubtful memory: where the process would fault, a system call only fails.
namespace platform {
namespace {

// The smallest page of any machine. Access rights can change only at its multiples.
constexpr size_t kPageSize = 4096;

size_t BytesToPageEnd(const void* address)
{
    return kPageSize - reinterpret_cast<uintptr_t>(address) % kPageSize;
}

// For sandboxes that refuse process_vm_readv. The bare system call keeps a sanitizer from judging the source.
ssize_t CopyThroughPipe(char* destination, const char* source, size_t size)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    ssize_t count = syscall(SYS_write, ends[1], source, size);
    if (count > 0)
        count = read(ends[0], destination, count);
    close(ends[0]);
    close(ends[1]);
    return count;
}

// The number of leading bytes that were copied, or -1.
ssize_t CopySome(char* destination, const char* source, size_t size)
{
    const iovec to{destination, size};
    const iovec from{const_cast<char*>(source), size};
    const ssize_t count = process_vm_readv(getpid(), &to, 1, &from, 1, 0);
    return count >= 0 || errno == EFAULT ? count : CopyThroughPipe(destination, source, size);
}

// Tries the range's first byte in each of its pages.
template <class Probe>
bool EveryPagePasses(const void* start, size_t size, Probe probe)
{
    auto address = reinterpret_cast<uintptr_t>(start);
    if (size > UINTPTR_MAX - address)
        return false;
    for (const uintptr_t end = address + size; address < end; address += kPageSize - address % kPageSize) {
        if (!probe(reinterpret_cast<char*>(address)))
            return false;
    }
    return true;
}

}  // namespace

bool IsBadReadRange(const void* start, size_t size)
{
    return !EveryPagePasses(start, size, [](const char* byte) {
        char copy = 0;
        return CopyFromHost(&copy, byte, 1);
    });
}

bool IsBadWriteRange(void* start, size_t size)
{
    return !EveryPagePasses(start, size, [](char* byte) { return CopyFromHost(byte, byte, 1); });
}

size_t ReadableBytesAt(const void* start)
{
    const auto address = reinterpret_cast<uintptr_t>(start);
    std::ifstream regions;
    regions.imbue(std::locale::classic());
    regions.open("/proc/self/maps");

    // Each line begins "first-end rights", the addresses in hexadecimal and ascending.
    uintptr_t first = 0;
    uintptr_t end = 0;
    char dash = 0;
    char readRight = 0;
    while (regions >> std::hex >> first >> dash >> end >> readRight && first <= address) {
        if (address < end)
            return readRight == 'r' ? end - address : 0;
        regions.ignore(INT_MAX, '\n');
    }
    return 0;
}

bool CopyFromHost(void* destination, const void* source, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t count =
            CopySome(static_cast<char*>(destination) + done, static_cast<const char*>(source) + done, size - done);
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

std::optional<std::u16string> ReadHostString(const char16_t* text)
{
    if (!text)
        return std::nullopt;

    // Page by page, since the page after the NUL may be unreadable. A unit at an odd address can lie in two.
    std::u16string result;
    char16_t page[kPageSize / sizeof(char16_t)] = {};
    for (;;) {
        const char16_t* next = text + result.size();
        const size_t units = std::max<size_t>(BytesToPageEnd(next) / sizeof(char16_t), 1);
        if (!CopyFromHost(page, next, units * sizeof(char16_t)))
            return std::nullopt;
        char16_t* end = std::find(page, page + units, u'\0');
        result.append(page, end);
        if (end != page + units)
            return result;
    }
}

}  // namespace platform
