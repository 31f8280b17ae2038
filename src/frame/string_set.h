#pragma once

#include "platform/large_memory.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Distinct strings, numbered from 0 in the order of their addition. A document may name tens of thousands, so they lie
// in one buffer, and the index holds only their numbers.
class CompactStringSet {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Room for that many, so that the index does not grow step by step.
    void Reserve(size_t count);
    // The string's number, and whether it was added now.
    std::pair<uint32_t, bool> Insert(std::u16string_view text);
    // kNone for a string that is not there.
    uint32_t Find(std::u16string_view text) const;
    bool Contains(std::u16string_view text) const { return Find(text) != kNone; }
    // Good until the next addition.
    std::u16string_view Get(uint32_t number) const;
    size_t Size() const { return ends_.size(); }

private:
    // The slot that holds the string, or the empty one where it would go.
    size_t SlotOf(std::u16string_view text, uint32_t hash) const;
    void Rehash(size_t slots);

    LargeString<char16_t> text_;
    std::vector<uint32_t> ends_;    // of each string in `text_`
    std::vector<uint32_t> hashes_;  // of each string, so that a slot is compared by its text only when they agree
    std::vector<uint32_t> slots_;   // a power of two of them, at most three quarters used; 1 + a number, or 0
};
