#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Pointers that come from the host are checked before use. None of these functions can fault.
namespace platform {

// True unless the whole range can be read, or written. An empty range is good, one that wraps is bad.
bool IsBadReadRange(const void* start, size_t size);
bool IsBadWriteRange(void* start, size_t size);

// The bytes from `start` to the end of its memory region; 0 when it cannot be read.
size_t ReadableBytesAt(const void* start);

bool CopyFromHost(void* destination, const void* source, size_t size);

// The string without its NUL; nothing when the pointer is null or readable memory ends before the NUL.
std::optional<std::u16string> ReadHostString(const char16_t* text);

}  // namespace platform
