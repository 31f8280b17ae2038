#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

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

// A slot is a variable of the host that takes a result. It need not be aligned.
template <class T>
bool IsWritableSlot(T* slot)
{
    return !IsBadWriteRange(slot, sizeof(T));
}

template <class T>
void WriteSlot(T* slot, std::type_identity_t<T> value)
{
    std::memcpy(static_cast<void*>(slot), &value, sizeof(T));
}

}  // namespace platform
