/*
 * Checks the conversions between code pages and UTF-16 in both directions, then what becomes of
 * input that has no counterpart, and last which code pages truly contain a character. The tables
 * hold literal bytes, so the results do not depend on the system's own code page.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodePages, ConvertBothWays)
{
    // Each row must convert both ways without loss. Byte 0x81 has no character in 1252 and passes
    // through as U+0081, and in 932 the byte 0x5c stays a backslash.
    const struct {
        uint32_t codePage;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {874, "\xa1", u"ก"},       {932, "\x93\xfa\\", u"日\\"},
        {936, "\xc8\xd5", u"日"},  {949, "\xc7\xd1", u"한"},
        {950, "\xa4\xe9", u"日"},  {1250, "\xf8", u"ř"},
        {1251, "\xc6", u"Ж"},      {1252, "\x80\x81\x9f\xe9", u"€\x81Ÿé"},
        {1253, "\xd9", u"Ω"},      {1254, "\xf0", u"ğ"},
        {1255, "\xe0", u"\u05d0"}, {1256, "\xc7", u"\u0627"},
        {1257, "\xe0", u"ą"},      {1258, "\xf5", u"ơ"},
        {10000, "\x8e", u"é"},     {65001, "\xc3\xa9\xf0\x9f\x8d\x8e", u"é\U0001f34e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(MultiByteToWide(c.bytes, c.codePage), c.text);
        EXPECT_EQ(WideToMultiByte(c.text, c.codePage), c.bytes);
        EXPECT_EQ(MultiByteToWide({}, c.codePage), u"");
        EXPECT_EQ(WideToMultiByte({}, c.codePage), "");
    }
}

TEST(CodePages, WhatCannotBeConvertedIsReplaced)
{
    // A surrogate pair counts as one character, so the Thai letter, the emoji and the lone
    // surrogate give three question marks, not four.
    for (const uint32_t codePage : {1252, 1250, 932})
        EXPECT_EQ(WideToMultiByte(u"aก\U0001f34e\xd800z", codePage), "a???z") << codePage;
    EXPECT_EQ(WideToMultiByte(u"\xd800", kUtf8CodePage), "\xef\xbf\xbd");
    EXPECT_EQ(MultiByteToWide("a\xffz", kUtf8CodePage), u"a\ufffdz");
    // 0x93 starts a two-byte character in 932. Cut off there, it still yields one unit, whichever
    // that is.
    EXPECT_EQ(MultiByteToWide("a\x93", 932).size(), 2u);
    // For this code page even plain ASCII gives an empty text.
    EXPECT_EQ(MultiByteToWide("a", 1361), u"");
}

TEST(CodePages, CoverNoLookAlikes)
{
    // A conversion that settles for a similar letter, such as e for é, must not count as covering
    // it. The lists ascend because the loop does.
    const std::pair<char16_t, std::vector<uint32_t>> cases[] = {
        {u'\u00a0', {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}},
        {u'§', {932, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}},
        {u'é', {1250, 1252, 1254, 1256, 1257, 1258}},
        {u'ª', {1252, 1254, 1258}},
        {u'Ё', {932, 1251}},
    };
    for (const auto& [character, expected] : cases) {
        std::vector<uint32_t> covering;
        for (uint32_t codePage = 0; codePage <= 1258; ++codePage) {
            // The expected lists say nothing about the code pages from 936 to 950.
            const bool chineseOrKorean = codePage >= 936 && codePage <= 950;
            if (!chineseOrKorean && CodePageCovers(codePage, character))
                covering.push_back(codePage);
        }
        EXPECT_EQ(covering, expected) << int{character};
    }
}

}  // namespace
}  // namespace platform
