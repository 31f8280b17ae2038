#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

// What the readers and writers of this layer's little-endian file formats share.
namespace platform {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// Nothing when the range does not lie wholly inside the bytes.
inline std::optional<ByteSpan> BytesAt(ByteSpan bytes, uint64_t offset, uint64_t size)
{
    if (offset > bytes.size() || size > bytes.size() - offset)
        return std::nullopt;
    return bytes.subspan(offset, size);
}

template <class Record>
std::optional<Record> RecordAt(ByteSpan bytes, uint64_t offset = 0)
{
    const auto source = BytesAt(bytes, offset, sizeof(Record));
    if (!source)
        return std::nullopt;
    Record record;
    std::memcpy(&record, source->data(), sizeof record);
    return record;
}

template <class Record>
ByteSpan RecordBytes(const Record& record)
{
    static_assert(std::has_unique_object_representations_v<Record>);
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <class Record>
ByteSpan ArrayBytes(const std::vector<Record>& records)
{
    static_assert(std::has_unique_object_representations_v<Record>);
    return {reinterpret_cast<const uint8_t*>(records.data()), records.size() * sizeof(Record)};
}

// Not vector::insert, about which GCC 12 gives false overflow warnings when optimising.
inline void Put(Bytes& out, ByteSpan bytes)
{
    const size_t start = out.size();
    out.resize(start + bytes.size());
    std::ranges::copy(bytes, out.begin() + start);
}

// How many units hold `size` bytes.
constexpr uint64_t UnitsFor(uint64_t size, uint64_t unit)
{
    return size / unit + (size % unit != 0);
}

inline void PadToMultiple(Bytes& out, size_t unit)
{
    out.resize(UnitsFor(out.size(), unit) * unit);
}

}  // namespace platform
