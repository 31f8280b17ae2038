#pragma once

#include "frame/bytes.h"
#include "frame/checked.h"
#include "frame/string_set.h"

// Distinct strings, numbered from 1 in the order of their first addition. The id 0 stands for the empty string.
class CStringPool {
public:
    uint32_t Add(std::u16string_view text) { return text.empty() ? 0 : strings_.Insert(text).first + 1; }

    // An id beyond the pool ends the conversion. Adding a string invalidates the view.
    std::u16string_view Get(uint32_t id) const
    {
        if (id == 0)
            return {};
        Require(id <= Count());
        return strings_.Get(id - 1);
    }
    uint32_t Count() const { return static_cast<uint32_t>(strings_.Size()); }
    bool Empty() const { return strings_.Size() == 0; }

    // Appends every string with its NUL, in id order.
    void WriteStrings(Bytes& out) const;
    // What WriteStrings appends.
    size_t WrittenSize() const;

private:
    CompactStringSet strings_;
};
