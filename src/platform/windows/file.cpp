/*
 * Reads, writes and measures files through Windows handles. Transfers start at the file's current
 * position and either complete the whole span or fail, looping over as many system calls as that
 * takes.
 */
#include "platform/file.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

// The system counts bytes in 32 bits, so a span of 3 GiB goes in three or more calls.
constexpr size_t kLargestTransfer = 1 << 30;

}  // namespace

std::optional<uint64_t> FileSize(ZQ_HFILE file)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return std::nullopt;
    return size.QuadPart;
}

std::optional<uint64_t> FilePosition(ZQ_HFILE file)
{
    LARGE_INTEGER position{};
    // Moving by zero from the current position reports it without changing it.
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, &position, FILE_CURRENT))
        return std::nullopt;
    return position.QuadPart;
}

bool ReadFile(ZQ_HFILE file, std::span<uint8_t> bytes)
{
    while (!bytes.empty()) {
        DWORD count = 0;
        const auto asked = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        // Success with a count of 0 means the end of the file; without this test the loop would
        // never finish.
        if (!::ReadFile(file, bytes.data(), asked, &count, nullptr) || count == 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool WriteFile(ZQ_HFILE file, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        DWORD count = 0;
        const auto asked = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!::WriteFile(file, bytes.data(), asked, &count, nullptr) || count == 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool SetEndOfFile(ZQ_HFILE file)
{
    // The file is cut or extended to its current position, so that has to be set first.
    return ::SetEndOfFile(file);
}

}  // namespace platform
