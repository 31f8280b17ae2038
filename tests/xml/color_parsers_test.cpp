/*
 * Checks the colour parsers, the HSL conversion and the blending of shading patterns against
 * tables and a sweep of colours. A Color holds red in its lowest byte, so the text FF0080 is the
 * value 0x8000ff. Text that a parser does not take gives an empty optional.
 */
#include "xml/color_parsers.h"

#include <gtest/gtest.h>

TEST(ColorParsers, ReadDigitsAndNames)
{
    const struct {
        std::optional<Color> (*parse)(std::u16string_view);
        std::u16string_view text;
        std::optional<Color> color;
    } cases[] = {
        {ParseHexColor, u"FF0080", 0x8000ff},
        {ParseHexColor, u"#1a2", 0x22aa11},
        {ParseHexColor, u"#ab", {}},
        {ParseHexColor, u"12345G", {}},
        {ParseColorOrAuto, u"auto", kAutoColor},
        {ParseColorOrAuto, u"Auto", {}},
        {ParseHighlightColor, u"darkYellow", 0x008080},
        {ParseHighlightColor, u"none", kAutoColor},
        {ParsePresetColor, u"limeGreen", 0x32cd32},
        {ParsePresetColor, u"ltGoldenrodYellow", 0x78fafa},
        {ParseVmlColor, u"#4f81bd [3204]", 0xbd814f},
        {ParseVmlColor, u"navy", 0x800000},
        {ParseVmlColor, u"window [9]", kWhite},
        {ParseVmlColor, u"windowText", kBlack},
        {ParseVmlColor, u"aliceBlue", {}},
        {ParseVmlColor, u" red", {}},
        {ParseVmlColor, u"[1]", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parse(c.text), c.color) << &c - cases;
}

TEST(ColorParsers, HslLosesAtMostOneStepOfEachChannel)
{
    EXPECT_DOUBLE_EQ(RgbToHsl(ColorFromRgb(0xff00ff)).hue, 5.0 / 6);
    // Half of 255 is 127.5, which is cut to 127; such cuts are why a round trip may lose a step.
    EXPECT_EQ(HslToRgb({0, 0, 0.5}), 0x7f7f7fu);
    // 4099 is 0x1003, so a step adds 3 to red and 16 to green, with carries into blue, and visits
    // 4094 colours.
    for (Color color = 0; color <= kWhite; color += 4099) {
        const Color back = HslToRgb(RgbToHsl(color));
        // The comparison is unsigned, so a channel that came back larger wraps round and fails
        // too.
        for (const auto channelOf : {RedOf, GreenOf, BlueOf})
            ASSERT_LE(channelOf(color) - channelOf(back), 1u) << color;
    }
}

TEST(ColorParsers, OnlySolidAndPercentPatternsBlend)
{
    using enum ShadingPattern;
    // A quarter of black on white leaves 255 * 0.75 = 191, or 0xbf. pct12 counts as 12.5 percent,
    // which leaves 223, or 0xdf.
    const std::pair<ShadingPattern, std::optional<Color>> cases[] = {
        {pct25, 0xbfbfbf}, {pct5, 0xf2f2f2}, {pct12, 0xdfdfdf}, {solid, kBlack},
        {clear, {}},       {vertStripe, {}}, {unknown, {}},
    };
    for (const auto& [pattern, blend] : cases)
        EXPECT_EQ(BlendShadingPattern(kBlack, kWhite, pattern), blend);
}
