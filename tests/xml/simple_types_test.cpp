/*
 * Runs each lexical check over one table row, which holds the texts it must take and the texts it
 * must refuse, so another case is only another string in its row.
 */
#include "xml/simple_types.h"

#include <gtest/gtest.h>

TEST(SimpleTypes, AcceptOnlyWhatTheSchemaDoes)
{
    // Many refused texts sit just past a bound: 2020 has a 29 February and 2021 has none, a zone
    // offset may reach 14:00 but not 14:30, and a text scale ends at 600.
    const struct {
        bool (*isValid)(std::u16string_view);
        std::vector<std::u16string> valid;
        std::vector<std::u16string> invalid;
    } cases[] = {
        {IsNumber, {u"-5", u"+007"}, {u"", u"1.0", u"5x"}},
        {IsUnsignedNumber, {u"0"}, {u"", u"-1"}},
        {IsMeasure, {u"-5", u"-2.5cm"}, {u"", u"-", u"--5", u"+1pt"}},
        {IsUnsignedMeasure, {u"12", u"12pt"}, {u"-1pt", u".5in", u"1.in", u"1px", u"1pts", u"10.5"}},
        {IsTextScale, {u"0", u"600%"}, {u"%", u"601", u"1.5%"}},
        {IsHexByte, {u"fF"}, {u"F", u"FFF"}},
        {IsHexColor, {u"auto", u"00ff7F"}, {u"", u"#00ff7F", u"F00", u"red"}},
        {IsDateTime,
         {u"2020-02-29T23:59:59", u"2020-01-01T00:00:00.5Z", u"2020-01-01T00:00:00-14:00"},
         {u"2020-01-01", u"2021-02-29T00:00:00", u"0000-01-01T00:00:00", u"2020-01-01T00:60:00",
          u"2020-01-01T00:00:00+14:30", u"2020-01-01T00:00:00Zx"}},
    };
    for (const auto& c : cases) {
        for (const std::u16string& text : c.valid)
            EXPECT_TRUE(c.isValid(text)) << testing::PrintToString(text);
        for (const std::u16string& text : c.invalid)
            EXPECT_FALSE(c.isValid(text)) << testing::PrintToString(text);
    }
}
