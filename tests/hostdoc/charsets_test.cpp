#include "hostdoc/charsets.h"
#include "support/system.h"

#include <gtest/gtest.h>

namespace {

using testing::PrintToString;

TEST(Charsets, NamesAreFoundWithoutCaseOrPunctuation)
{
    const std::pair<std::u16string, std::optional<uint8_t>> cases[] = {
        {u"BIG5", 136},    {u"Windows-1250", 238}, {u"iso_8859-1", 0},   {u"KS C 5601-1987", 129}, {u"Shift-JIS", 128},
        {u"IBM 850", 255}, {u"x-mac-ce", 88},      {u"windows1250", {}}, {u"utf-8", {}},           {u"", {}},
    };
    for (const auto& [name, charset] : cases)
        EXPECT_EQ(CharsetFromCharsetName(name), charset) << PrintToString(name);
}

TEST(Charsets, RightToLeftScriptsHaveTheirOwn)
{
    EXPECT_EQ(RightToLeftCharsetOf(0x05d0), charset::kHebrew);
    EXPECT_EQ(RightToLeftCharsetOf(0xfefe), charset::kArabic);
    EXPECT_EQ(RightToLeftCharsetOf(0xfeff), 0);
    EXPECT_EQ(RightToLeftCharsetOf(0x0780), 0);
}

TEST(LanguageTags, ConvertBothWays)
{
    const std::pair<std::u16string, uint32_t> cases[] = {
        {u"en-US", 0x0409},  {u"he-IL", 0x040d},      {u"nb-NO", 0x0414},        {u"zh-CN", 0x0804},
        {u"zh-TW", 0x0404},  {u"es-ES", 0x0c0a},      {u"es-ES_tradnl", 0x040a}, {u"es-419", 0x580a},
        {u"prs-AF", 0x048c}, {u"ku-Arab-IQ", 0x0492}, {u"sr-Latn-RS", 0x241a},   {u"", 0},
    };
    for (const auto& [tag, lcid] : cases) {
        EXPECT_EQ(LcidFromLanguageTag(tag), lcid) << PrintToString(tag);
        EXPECT_EQ(LanguageTagFromLcid(lcid), tag);
    }
    EXPECT_EQ(LanguageTagFromLcid(0x10407), u"de-DE");
    if (!RunsUnderWine()) {  // Wine has no name for it
        EXPECT_EQ(LanguageTagFromLcid(0x1804), u"zh-Hans");
    }
    EXPECT_EQ(LanguageTagFromLcid(0x0400), u"");
    EXPECT_EQ(LanguageTagFromLcid(0xffff), u"");
}

TEST(LanguageTags, LooseTagsGiveTheUsualLocaleAndUnknownOnesZero)
{
    const std::pair<std::u16string, uint32_t> cases[] = {
        {u"EN-gb", 0x0809},
        {u"en", 0x0409},
        {u"ja", 0x0411},
        {u"zh-Hant", 0x0404},
        {u"en-Latn-GB", 0x0809},
        {u"en-QQ", 0},
        {u"x-none", 0},
        {u"und", 0},
        {u"-US", 0},
        {u"\u0165n-US", 0},
        {std::u16string(500, u'a'), 0},
    };
    for (const auto& [tag, lcid] : cases) {
        // Wine takes Hong Kong for traditional Chinese, and knows no script in a tag of a country.
        if (RunsUnderWine() && (tag == u"zh-Hant" || tag == u"en-Latn-GB"))
            continue;
        EXPECT_EQ(LcidFromLanguageTag(tag), lcid) << PrintToString(tag);
    }
}

}  // namespace
