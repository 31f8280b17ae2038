#pragma once

#include "frame/error.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
// Takes bytes piece by piece; a piece lasts only for the call.
using ByteSink = std::function<void(ByteSpan)>;
// Hands all its bytes to the sink.
using ByteSource = std::function<void(const ByteSink&)>;

// A type whose bytes are its value: an integer, or a packed record of them.
template <class T>
concept PlainRecord = std::has_unique_object_representations_v<T>;

template <PlainRecord T>
ByteSpan BytesOf(const T& record)
{
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <PlainRecord T>
ByteSpan BytesOfArray(std::span<T> records)
{
    return {reinterpret_cast<const uint8_t*>(records.data()), records.size_bytes()};
}

inline ByteSpan BytesOfText(std::string_view text)
{
    return BytesOfArray(std::span(text));
}

inline ByteSpan BytesOfText(std::u16string_view text)
{
    return BytesOfArray(std::span(text));
}

inline std::string_view TextOfBytes(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <PlainRecord T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline void AppendBytes(Bytes& out, ByteSpan bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

template <PlainRecord T>
void AppendRecord(Bytes& out, T record)
{
    AppendBytes(out, BytesOf(record));
}

// UTF-16 with its NUL.
void AppendWideString(Bytes& out, std::u16string_view text);

// The whole code units of `bytes`, which need not be aligned.
std::u16string WideTextOfBytes(ByteSpan bytes);

// Reads untrusted bytes front to back. Reading past their end ends the conversion with the given code.
class ByteCursor {
public:
    explicit ByteCursor(ByteSpan bytes, ZQ_RESULT overrun = ZQ_ERROR_OTHER) : rest_(bytes), overrun_(overrun) {}

    ByteSpan Rest() const { return rest_; }
    size_t Remaining() const { return rest_.size(); }

    ByteSpan ReadBytes(uint64_t count)
    {
        Require(count <= rest_.size(), overrun_);
        const ByteSpan bytes = rest_.first(count);
        rest_ = rest_.subspan(count);
        return bytes;
    }

    void Skip(uint64_t count) { ReadBytes(count); }

    template <PlainRecord T>
    T Read()
    {
        T record;
        std::memcpy(&record, ReadBytes(sizeof(T)).data(), sizeof(T));
        return record;
    }

    // Packed records, in place.
    template <PlainRecord T>
    std::span<const T> ReadArray(uint32_t count)
    {
        static_assert(alignof(T) == 1);
        return {reinterpret_cast<const T*>(ReadBytes(uint64_t{count} * sizeof(T)).data()), count};
    }

    // UTF-16 up to and past its NUL.
    std::u16string ReadWideString();

private:
    ByteSpan rest_;
    ZQ_RESULT overrun_;
};
