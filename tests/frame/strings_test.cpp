/*
 * Checks the helpers for UTF-16 text: parsing and printing numbers, comparing without regard to
 * case, replacing, searching, trimming and decoding entity names. Most tests run a table of inputs
 * with expected results, chosen around the limits where a helper changes its behaviour.
 */
#include "frame/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, DecimalsClampOrWrap)
{
    // Without clamping, 4294967294 still fits 32 bits and reads as -2, and -2147483649 turns into
    // INT32_MAX. Once the digits exceed 32 bits the result is -1 for either sign, as with
    // 4294967296.
    const struct {
        std::u16string text;
        int32_t clamped;
        int32_t wrapped;
    } cases[] = {
        {u" \t-12x", -12, -12},
        {u"+", 0, 0},
        {u"  ", 0, 0},
        {u"4294967294", INT32_MAX, -2},
        {u"4294967296", INT32_MAX, -1},
        {u"-2147483649", INT32_MIN, INT32_MAX},
        {u"-99999999999999999999999", INT32_MIN, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseWideDecimal(c.text, true), c.clamped) << testing::PrintToString(c.text);
        EXPECT_EQ(ParseWideDecimal(c.text, false), c.wrapped) << testing::PrintToString(c.text);
    }
}

TEST(Strings, NumbersArePaddedAfterTheSign)
{
    EXPECT_EQ(IntToWideString(255, 16, 4), u"00ff");
    // The sign counts towards the width of 3, which leaves room for a single zero.
    EXPECT_EQ(IntToWideString(-5, 10, 3), u"-05");
    // The magnitude is 2 to the 63rd, one more than int64_t can hold: 64 binary digits and the
    // sign make 65.
    EXPECT_EQ(IntToWideString(INT64_MIN, 2).size(), 65u);
}

TEST(Strings, OnlyLettersHaveCase)
{
    EXPECT_TRUE(EqualsIgnoreAsciiCase(u"Arial Black", u"ARIAL", 5));
    EXPECT_FALSE(EqualsIgnoreAsciiCase(u"Arial Black", u"ARIAL"));
    // These two differ only in the bit 0x20 that also separates the cases of a letter, so flipping
    // that bit blindly would match them.
    EXPECT_FALSE(EqualsIgnoreAsciiCase(u"[", u"{"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase(u"é", u"É"));
    EXPECT_EQ(ToUpperWideChar(u'é'), u'É');
    EXPECT_EQ(ToUpperWideChar(u'ß'), u'ß');
}

TEST(Strings, EveryUnitIsReplacedWherever)
{
    const struct {
        std::u16string_view text, expected;
    } cases[] = {
        {u"", u""},
        {u"plain", u"plain"},
        {u"\\", u"%5C"},
        {u"\\a\\\\b\\", u"%5Ca%5C%5Cb%5C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, u'\\', u"%5C"), c.expected);
    EXPECT_EQ(ReplaceAll(u"a-b", u'-', u""), u"ab");
}

// Long text is searched eight units at a time, so the unit may lie in either half of a stretch, or after the last.
TEST(Strings, UnitsAreFoundWherever)
{
    // The text has 21 units, with # at 8 and 20. Starting at 22 or 40 lies past the end and must
    // find nothing.
    const std::u16string text = u"abcdefgh#jklmnop\\qrs#";
    const struct {
        char16_t unit;
        size_t from;
        size_t expected;
    } cases[] = {
        {u'a', 0, 0},   {u'h', 0, 7},         {u'#', 0, 8},          {u'#', 9, 20},
        {u'\\', 3, 16}, {u'z', 0, text.npos}, {u'#', 22, text.npos}, {u'a', 40, text.npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindUnit(text, c.unit, c.from), c.expected) << static_cast<int>(c.unit) << ' ' << c.from;
    EXPECT_TRUE(HasAnyUnit(text, u"z#"));
    EXPECT_TRUE(HasAnyUnit(text.substr(9), u"#?"));
    EXPECT_FALSE(HasAnyUnit(text.substr(0, 8), u"#?"));
    EXPECT_FALSE(HasAnyUnit(text, u"%?"));
    std::u16string path = u"\\server\\share\\a long folder\\name";
    ReplaceWideChar(path, u'\\', u'/');
    EXPECT_EQ(path, u"/server/share/a long folder/name");
}

TEST(Strings, TrimmingLeavesTabs)
{
    EXPECT_EQ(TrimSpaces(u" \ta b  "), u"\ta b");
    EXPECT_EQ(TrimSpaces(u"  "), u"");
}

TEST(Strings, EntitiesAreNamedOrDecimal)
{
    // A decimal number that is a control character or exceeds 16 bits gives X, while an unknown
    // name, a hexadecimal number or a missing one gives 0.
    const std::pair<std::u16string, char16_t> cases[] = {
        {u"nbsp", 160}, {u"#65", u'A'}, {u"#7", u'X'}, {u"#65536", u'X'},
        {u"#x41", 0},   {u"#", 0},      {u"copy", 0},  {u"", 0},
    };
    for (const auto& [name, character] : cases)
        EXPECT_EQ(EntityNameToChar(name), character) << testing::PrintToString(name);
}

}  // namespace
