#pragma once

#include "frame/bytes.h"
#include "frame/checked.h"
#include "frame/id_map.h"

#include <vector>

// Distinct strings, numbered from 1 in the order of their first addition. The id 0 stands for the empty string.
class CStringPool {
public:
    uint32_t Add(std::u16string_view text);

    // An id beyond the pool ends the conversion. Adding a string invalidates the view.
    std::u16string_view Get(uint32_t id) const { return id == 0 ? std::u16string_view() : Numbered(strings_, id).text; }
    uint32_t Count() const { return static_cast<uint32_t>(strings_.size()); }
    bool Empty() const { return strings_.empty(); }

    // Appends every string with its NUL, in id order.
    void WriteStrings(Bytes& out) const;
    // What WriteStrings appends.
    size_t WrittenSize() const;

private:
    struct Entry {
        std::u16string text;
        uint32_t sameHash = 0;  // the id added before it whose text has the same hash, 0 for none
    };

    static uint32_t HashOf(std::u16string_view text);

    std::vector<Entry> strings_;
    // By the hash of a text, the last id added with it. A pool of many names takes a few bytes for each beside its
    // text, where a tree keyed by the texts would hold every text twice.
    IdMap<uint32_t> lastOfHash_;
};
