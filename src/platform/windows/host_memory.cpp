#include "platform/host_memory.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

// The system tells what a region of memory allows; copies go through it too, so that a range that changes meanwhile
// makes a call fail instead of faulting.
namespace platform {
namespace {

constexpr DWORD kNotReadable = PAGE_NOACCESS | PAGE_EXECUTE | PAGE_GUARD;
constexpr DWORD kNotWritable = kNotReadable | PAGE_READONLY | PAGE_EXECUTE_READ;

// The bytes from `start` to the end of its region, if the region allows what is asked.
size_t UsableBytesAt(const void* start, DWORD refused)
{
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(start, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT ||
        (region.Protect & refused) != 0)
        return 0;
    const auto address = reinterpret_cast<uintptr_t>(start);
    const auto first = reinterpret_cast<uintptr_t>(region.BaseAddress);
    if (address < first || address - first >= region.RegionSize)
        return 0;
    return region.RegionSize - (address - first);
}

bool IsBadRange(const void* start, size_t size, DWORD refused)
{
    auto address = reinterpret_cast<uintptr_t>(start);
    if (size > UINTPTR_MAX - address)
        return true;
    for (const uintptr_t end = address + size; address < end;) {
        const size_t usable = UsableBytesAt(reinterpret_cast<const void*>(address), refused);
        if (usable == 0)
            return true;
        address += std::min<uintptr_t>(usable, end - address);
    }
    return false;
}

}  // namespace

bool IsBadReadRange(const void* start, size_t size)
{
    return IsBadRange(start, size, kNotReadable);
}

bool IsBadWriteRange(void* start, size_t size)
{
    return IsBadRange(start, size, kNotWritable);
}

size_t ReadableBytesAt(const void* start)
{
    return UsableBytesAt(start, kNotReadable);
}

bool CopyFromHost(void* destination, const void* source, size_t size)
{
    SIZE_T copied = 0;
    return size == 0 || (ReadProcessMemory(GetCurrentProcess(), source, destination, size, &copied) && copied == size);
}

std::optional<std::u16string> ReadHostString(const char16_t* text)
{
    if (!text)
        return std::nullopt;

    // A piece at a time, each within one region, since the region after the NUL may be unreadable.
    constexpr size_t kPieceUnits = 2048;
    std::u16string result;
    char16_t piece[kPieceUnits] = {};
    for (;;) {
        const char16_t* next = text + result.size();
        const size_t units = std::clamp<size_t>(ReadableBytesAt(next) / sizeof(char16_t), 1, kPieceUnits);
        if (!CopyFromHost(piece, next, units * sizeof(char16_t)))
            return std::nullopt;
        char16_t* end = std::find(piece, piece + units, u'\0');
        result.append(piece, end);
        if (end != piece + units)
            return result;
    }
}

}  // namespace platform
