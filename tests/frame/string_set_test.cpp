/*
 * Checks that CompactStringSet numbers new strings from 0 in the order of insertion, and finds
 * them by text and by number after outgrowing its reserved room.
 */
#include "frame/string_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Growing past what was reserved moves the index and the text, and every string keeps its number.
TEST(CompactStringSet, NumbersEachStringOnceAsItGrows)
{
    CompactStringSet set;
    EXPECT_FALSE(set.Contains(u""));
    set.Reserve(3);
    constexpr uint32_t kCount = 5000;
    for (uint32_t number = 0; number < kCount; ++number) {
        const std::string digits = std::to_string(number);
        EXPECT_EQ(set.Insert(u"name" + std::u16string(digits.begin(), digits.end())), std::pair(number, true));
    }
    // A string already there returns its first number and false, and uses up no new number.
    EXPECT_EQ(set.Insert(u"name17"), std::pair(17u, false));
    // The empty string is an entry like the others: absent at the start, it now takes number 5000.
    EXPECT_EQ(set.Insert(u""), std::pair(kCount, true));
    EXPECT_EQ(set.Find(u""), kCount);
    EXPECT_EQ(set.Size(), kCount + 1);
    for (uint32_t number = 0; number < kCount; number += 7) {
        const std::string digits = std::to_string(number);
        const std::u16string name = u"name" + std::u16string(digits.begin(), digits.end());
        EXPECT_EQ(set.Find(name), number);
        EXPECT_EQ(set.Get(number), name);
    }
    // Lookup respects case and compares whole strings, so a mere beginning of stored names is not
    // found.
    EXPECT_EQ(set.Find(u"Name17"), CompactStringSet::kNone);
    EXPECT_EQ(set.Find(u"name"), CompactStringSet::kNone);
}

}  // namespace
