#pragma once

#include "frame/bytes.h"
#include "frame/checked.h"

#include <map>

// Distinct strings, numbered from 1 in the order of their first addition. The id 0 stands for the empty string.
class CStringPool {
public:
    uint32_t Add(std::u16string_view text);

    // An id beyond the pool ends the conversion. Adding a string invalidates the view.
    std::u16string_view Get(uint32_t id) const { return id == 0 ? std::u16string_view() : Numbered(strings_, id); }
    uint32_t Count() const { return static_cast<uint32_t>(strings_.size()); }
    bool Empty() const { return strings_.empty(); }

    // Appends every string with its NUL, in id order.
    void WriteStrings(Bytes& out) const;
    // What WriteStrings appends.
    size_t WrittenSize() const;

private:
    std::vector<std::u16string> strings_;
    std::map<std::u16string, uint32_t, std::less<>> ids_;
};
