#include "hostdoc/string_pool.h"

uint32_t CStringPool::HashOf(std::u16string_view text)
{
    const uint64_t hash = std::hash<std::u16string_view>{}(text);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

uint32_t CStringPool::Add(std::u16string_view text)
{
    if (text.empty())
        return 0;
    uint32_t& last = *lastOfHash_.TryEmplace(HashOf(text)).first;
    for (uint32_t id = last; id != 0; id = strings_[id - 1].sameHash) {
        if (strings_[id - 1].text == text)
            return id;
    }
    // The text may be part of a pooled string, so it is copied before the vector grows.
    strings_.push_back({std::u16string(text), last});
    last = Count();
    return Count();
}

size_t CStringPool::WrittenSize() const
{
    size_t size = 0;
    for (const Entry& entry : strings_)
        size += (entry.text.size() + 1) * sizeof(char16_t);
    return size;
}

void CStringPool::WriteStrings(Bytes& out) const
{
    for (const Entry& entry : strings_)
        AppendWideString(out, entry.text);
}
