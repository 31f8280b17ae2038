#include "frame/sorted_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Long shared beginnings, words that begin other words, and units above ASCII, also where four are compared at once.
constexpr std::u16string_view kWords[] = {
    u"",
    u"a",
    u"ab",
    u"abc",
    u"abd",
    u"http://x/a/",
    u"http://x/a/b",
    u"http://x/a/c",
    u"http://x/ab",
    u"http://x/b",
    u"http://x/\u0101",  // differs from the next in the upper byte of a unit alone
    u"http://x/\u0201",
    u"http://y",
    u"z",
    u"z\u00e9",
    u"z\u00e9a",
    u"\u00e9",
};
static_assert(IsSortedTable(kWords));

TEST(SortedTable, AgreementEndsAtTheFirstUnitThatDiffers)
{
    const struct {
        std::u16string_view a, b;
        size_t from;
        size_t agreed;
    } cases[] = {
        {u"abcdefgh", u"abcdefgh", 0, 8}, {u"abcdefgh", u"Xbcdefgh", 0, 0},   {u"abcdefgh", u"abcdeXgh", 0, 5},
        {u"abcdefgh", u"abcXefgh", 1, 3}, {u"ab\u0101d", u"ab\u0201d", 0, 2}, {u"abcdefghij", u"abcdefghiX", 0, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgreeUpTo(c.a, c.b, c.from, c.a.size()), c.agreed) << std::string(c.b.begin(), c.b.end());
}

TEST(SortedTable, FindsEveryWordAndNothingElse)
{
    for (size_t i = 0; i < std::size(kWords); ++i) {
        const std::u16string word(kWords[i]);
        EXPECT_EQ(FindSortedString(word, kWords), static_cast<int32_t>(i));
        // Longer, shorter and changed in its last unit, which a shared beginning must not hide.
        for (std::u16string near : {word + u'a', word + u'\0', word.substr(0, word.size() - (word.empty() ? 0 : 1)),
                                    word.empty() ? u"!" : word.substr(0, word.size() - 1) + u'!'}) {
            const auto position = std::ranges::find(kWords, std::u16string_view(near));
            const int32_t expected = position == std::end(kWords) ? -1 : static_cast<int32_t>(position - kWords);
            EXPECT_EQ(FindSortedString(near, kWords), expected);
        }
    }
    EXPECT_EQ(FindSortedString(u"a", std::span<const std::u16string_view>()), -1);
}

}  // namespace
