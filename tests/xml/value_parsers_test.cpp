/*
 * Checks the parsers that turn attribute texts into numbers, twips, fractions and widths. Tables
 * for parsers that take the text alone go through ExpectParses, which widens the text, calls the
 * parser and compares optionals, so a refusal is compared like a value. Parsers with further
 * arguments are called directly. The expected numbers fix how each parser rounds, where its range
 * ends and which malformed texts it refuses.
 */
#include "xml/value_parsers.h"

#include <gtest/gtest.h>

namespace {

constexpr auto refused = std::nullopt;

// T is deduced from the parser, since the braced cases give the compiler no type to deduce from.
template <class T>
void ExpectParses(std::optional<T> (*parse)(std::u16string_view),
                  std::initializer_list<std::pair<std::string, std::optional<T>>> cases)
{
    // Each char is copied into a char16_t of its own, which spells the same text only for ASCII.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parse(std::u16string(text.begin(), text.end())), value) << text;
}

TEST(ValueParsers, IntegersAreWholeTextsWithinTheirRange)
{
    // The least int64_t is refused although the type could hold it. 18446744073709551617 is 2^64 +
    // 1, which would pass as 1 if an overflow went unnoticed.
    ExpectParses(ParseInt64, {{"+007", 7},
                              {"9223372036854775807", INT64_MAX},
                              {"-9223372036854775808", refused},
                              {"18446744073709551617", refused},
                              {"", refused},
                              {"-", refused},
                              {"+-1", refused},
                              {" 1", refused},
                              {"1.0", refused}});
    ExpectParses(ParseInt32, {{"-2147483648", INT32_MIN}, {"2147483648", refused}});
    ExpectParses(ParseInt8, {{"-128", -128}, {"128", refused}});
    ExpectParses(ParseUInt32, {{"-0", 0}, {"-1", refused}, {"4294967295", UINT32_MAX}});
    // Four hexadecimal digits are taken as such, and the x after them is ignored: 1033 gives
    // 0x1033. The shorter 999 is read as decimal.
    ExpectParses(ParseHexOrNumber, {{"1033", 0x1033}, {"aBcDx", 0xabcd}, {"999", 999}, {"0", refused}});
    ExpectParses(ParseLanguageId, {{"0407", 0x407}, {"en-US", 0x409}, {"0000", refused}, {"", refused}});
    // The count says how many leading digits are read: the first three of 1012 are 101, that is 5,
    // while the fourth is not binary. A text shorter than the count is refused.
    EXPECT_EQ(ParseBinaryDigits(u"1012", 3), 5u);
    EXPECT_EQ(ParseBinaryDigits(u"1012", 4), refused);
    EXPECT_EQ(ParseHexDigits(u"f", 2), refused);
}

TEST(ValueParsers, OnAndOffAreNoStrictBooleans)
{
    ExpectParses(ParseOnOff, {{"on", true}, {"off", false}, {"1", true}, {"false", false}, {"On", refused}});
    ExpectParses(ParseStrictBool, {{"true", true}, {"0", false}, {"on", refused}});
    EXPECT_TRUE(NormalizeOnOff(u"on") == u"true" && NormalizeOnOff(u"0") == u"0" && !NormalizeOnOff(u"yes"));
}

TEST(ValueParsers, MeasuresBecomeTwips)
{
    // An inch has 1440 twips, so 1cm is 1440 / 2.54 = 566.9 and rounds to 567, while 1.5cm is
    // 850.4 and gives 850. A letter after the unit is ignored, as in 12ptx. 9999999in would be
    // 14399998560 twips, more than 32 bits hold.
    ExpectParses(ParseUniversalMeasure, {{"1cm", 567},
                                         {"1.5cm", 850},
                                         {"2.54cm", 1440},
                                         {"+.5in", 720},
                                         {"10mm", 567},
                                         {"1pi", 240},
                                         {"12ptx", 240},
                                         {"0.33333333333333333333in", 480},
                                         {"30000cm", 17007874},
                                         {"9999999in", refused},
                                         {"99999999999999999999.5pt", refused},
                                         {"12", refused},
                                         {"pt", refused},
                                         {"-12pt", refused}});
    ExpectParses(ParseIntOrMeasure, {{"24", 24}, {"12pt", 240}, {"-1", refused}, {"9360.0", refused}});
    ExpectParses(ParseIntOrMeasureTenths, {{"24", 24}, {"12pt", 24}});
    // 4294966576 is 2^32 - 720, a negative number written as an unsigned one.
    ExpectParses(ParseSignedIntOrMeasure, {{"-12pt", -240}, {"4294966576", -720}});
    ExpectParses(ParseSignedIntOrMeasureTenths, {{"-7", -7}, {"-1.25pt", -2}});
    // A twip is 635 EMU: 952 / 635 is 1.499 and gives 1, 953 / 635 is 1.501 and gives 2, and
    // negative numbers mirror this.
    ExpectParses(ParseEmuOrMeasure,
                 {{"952", 1}, {"953", 2}, {"-635", -1}, {"-952", -1}, {"-953", -2}, {"2147483647", 3381864}});
    // The limit is 22in, or 31680 twips. A bare 31680 counts EMU, so it is far below that: 31680 /
    // 635 = 49.9, rounded to 50.
    ExpectParses(ParsePageMeasure, {{"22in", 31680}, {"22.1in", refused}, {"31680", 50}, {"-1in", refused}});
    // 27273042316900 / 635 is 42949672940, which would wrap to -20 in 32 bits instead of being
    // refused.
    ExpectParses(
        ParseCoordinate,
        {{"6350000000", 10000000}, {"27273042316900", refused}, {"-1in", -1440}, {"9223372036854775807", refused}});
    ExpectParses(ParsePositiveCoordinate, {{"914400", 1440}, {"-1", refused}, {"1in", refused}});
}

TEST(ValueParsers, CssLengths)
{
    using enum BareNumber;
    const struct {
        std::string text;
        int32_t twips;
        // Says how a number without a unit is taken. By default it gives 0, as 12 does; under emu,
        // 12700 is 12700 / 635 = 20 twips; asWritten rounds 12.5pt to 13 without converting it.
        BareNumber bareNumber = BareNumber::refused;
    } cases[] = {
        {"1in", 1440},
        {"-1.5in", -2160},
        {"1.29pt", 25},
        {"1.5cm", 850},
        {"1e2pt", 2000},
        {"25E-1pt", 50},
        {"96px", 1440},
        {"50%", 500},
        {"2em", 20},
        {"12", 0},
        {"abc", 0},
        {"1ptx", 0},
        {"12700", 20, emu},
        {"1pt", 20, emu},
        {"12.5pt", 13, asWritten},
        {"1.00000000000000001in", 1440},
        {"9999999in", 0},
        {"1e99999999999999999999pt", 0},
        {"0.0e999pt", 0},
    };
    // 96 is the number of pixels to an inch, and 1000 is what a percentage is taken of, so 50%
    // gives 500. An unusable length gives 0, not nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(ParseCssLength(std::u16string(c.text.begin(), c.text.end()), 96, 1000, c.bareNumber), c.twips)
            << c.text;
    EXPECT_EQ(ParseCssLength(u"50%", 96, 0, emu), 0);
    EXPECT_EQ(ParseCssLength(u"5px", 0, 0, emu), 0);
}

TEST(ValueParsers, FractionsAndPercentages)
{
    using Unit = WidthValue::Unit;
    // 0x10000 stands for 1 and is the cap, which both 70000f and 1.5 reach. With an f the number
    // counts 65536ths already; without it, .25 becomes 0x4000.
    ExpectParses(ParseVmlFraction, {{"32768f", 0x8000},
                                    {"70000f", 0x10000},
                                    {"1.5", 0x10000},
                                    {"0", 0},
                                    {" .25", 0x4000},
                                    {"0.500000000000", 0x8000},
                                    {"0.", refused},
                                    {"f", refused}});
    // The result counts fiftieths of a percent. A bare number counts thousandths and is divided by
    // 20, so 50 gives 2.5, rounded away from zero to 3; 50.5% is multiplied by 50 and gives 2525.
    ExpectParses(ParsePercentage, {{"100000", 5000},
                                   {"50", 3},
                                   {"-50", -3},
                                   {"50.5%", 2525},
                                   {"-3%", -150},
                                   {"33.333333333333336%", 1667},
                                   {"%", refused},
                                   {"5.%", refused},
                                   {"99999999%", refused}});
    ExpectParses(ParsePercentageUpTo100, {{"100%", 5000}, {"101%", refused}, {"-1%", refused}});
    ExpectParses(ParseWidthOrPercent, {{"5000", WidthValue{5000, Unit::none}},
                                       {"50%", WidthValue{2500, Unit::percent}},
                                       {"-1in", WidthValue{-1440, Unit::twips}},
                                       {"wide", refused}});
}

TEST(ValueParsers, BorderAndTableWidths)
{
    using enum BorderStyle;
    const struct {
        BorderStyle style;
        int32_t size;
        bool artSizeInPoints;
        int32_t twips;
    } cases[] = {
        {single, 4, true, 10},   {single, 0, false, 15},  {double_, 4, false, 20}, {double_, 0, false, 30},
        {thick, 3, false, 15},   {thick, 0, false, 15},   {triple, 3, false, 23},  {triple, 0, false, 45},
        {apples, 10, true, 200}, {apples, 10, false, 25}, {nil, 4, false, 0},      {unknown, 4, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BorderWidthInTwips(c.style, c.size, c.artSizeInPoints), c.twips) << &c - cases;
    EXPECT_EQ(ResolveTableWidth(WidthType::pct, 2500, 9000), 4500);
    // 5000 is the whole width. The product 5000 * 1000000 does not fit into 32 bits, though the
    // result does.
    EXPECT_EQ(ResolveTableWidth(WidthType::pct, 5000, 1000000), 1000000);
    EXPECT_EQ(ResolveTableWidth(WidthType::auto_, 2500, 9000), 0);
}

}  // namespace
