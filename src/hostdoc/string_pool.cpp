#include "hostdoc/string_pool.h"

uint32_t CStringPool::Add(std::u16string_view text)
{
    if (text.empty())
        return 0;
    const auto next = ids_.lower_bound(text);
    if (next != ids_.end() && next->first == text)
        return next->second;
    // The text may be part of a pooled string, so it is copied before the vector grows.
    strings_.push_back(std::u16string(text));
    ids_.emplace_hint(next, strings_.back(), Count());
    return Count();
}

size_t CStringPool::WrittenSize() const
{
    size_t size = 0;
    for (const std::u16string& text : strings_)
        size += (text.size() + 1) * sizeof(char16_t);
    return size;
}

void CStringPool::WriteStrings(Bytes& out) const
{
    for (const std::u16string& text : strings_)
        AppendWideString(out, text);
}
