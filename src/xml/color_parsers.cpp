/*
 * Turns the colour notations of the markup into Color values and does the arithmetic on them.
 * Names are looked up in sorted tables, hex text is read in its short and long form, and the VML
 * parser picks one of these ways by the look of the text. Parsers answer text they cannot read
 * with nullopt and keep kAutoColor for an explicit "auto" or "none". The rest converts between RGB
 * and HSL and mixes the two colours of a shading pattern into one.
 */
#include "xml/color_parsers.h"

#include "platform/system.h"
#include "xml/value_parsers.h"

namespace {

// The number has red in its high byte, as markup writes it, and has to pass through ColorFromRgb
// to become a Color.
struct NamedColor {
    std::u16string_view word;
    uint32_t rrggbb;
};

struct SystemColorName {
    std::u16string_view word;
    int index;
};

// clang-format off
constexpr NamedColor kHighlightColors[] = {
    {u"black", 0x000000}, {u"blue", 0x0000ff}, {u"cyan", 0x00ffff}, {u"darkBlue", 0x000080}, {u"darkCyan", 0x008080},
    {u"darkGray", 0x808080}, {u"darkGreen", 0x008000}, {u"darkMagenta", 0x800080}, {u"darkRed", 0x800000},
    {u"darkYellow", 0x808000}, {u"green", 0x00ff00}, {u"lightGray", 0xc0c0c0}, {u"magenta", 0xff00ff},
    {u"red", 0xff0000}, {u"white", 0xffffff}, {u"yellow", 0xffff00},
};

// The CSS colour keywords, except for dkSeaGreen and ltGoldenrodYellow, which DrawingML defines differently.
constexpr NamedColor kPresetColors[] = {
    {u"aliceBlue", 0xf0f8ff}, {u"antiqueWhite", 0xfaebd7}, {u"aqua", 0x00ffff}, {u"aquamarine", 0x7fffd4},
    {u"azure", 0xf0ffff}, {u"beige", 0xf5f5dc}, {u"bisque", 0xffe4c4}, {u"black", 0x000000},
    {u"blanchedAlmond", 0xffebcd}, {u"blue", 0x0000ff}, {u"blueViolet", 0x8a2be2}, {u"brown", 0xa52a2a},
    {u"burlyWood", 0xdeb887}, {u"cadetBlue", 0x5f9ea0}, {u"chartreuse", 0x7fff00}, {u"chocolate", 0xd2691e},
    {u"coral", 0xff7f50}, {u"cornflowerBlue", 0x6495ed}, {u"cornsilk", 0xfff8dc}, {u"crimson", 0xdc143c},
    {u"cyan", 0x00ffff}, {u"deepPink", 0xff1493}, {u"deepSkyBlue", 0x00bfff}, {u"dimGray", 0x696969},
    {u"dkBlue", 0x00008b}, {u"dkCyan", 0x008b8b}, {u"dkGoldenrod", 0xb8860b}, {u"dkGray", 0xa9a9a9},
    {u"dkGreen", 0x006400}, {u"dkKhaki", 0xbdb76b}, {u"dkMagenta", 0x8b008b}, {u"dkOliveGreen", 0x556b2f},
    {u"dkOrange", 0xff8c00}, {u"dkOrchid", 0x9932cc}, {u"dkRed", 0x8b0000}, {u"dkSalmon", 0xe9967a},
    {u"dkSeaGreen", 0x8fbc8b}, {u"dkSlateBlue", 0x483d8b}, {u"dkSlateGray", 0x2f4f4f}, {u"dkTurquoise", 0x00ced1},
    {u"dkViolet", 0x9400d3}, {u"dodgerBlue", 0x1e90ff}, {u"firebrick", 0xb22222}, {u"floralWhite", 0xfffaf0},
    {u"forestGreen", 0x228b22}, {u"fuchsia", 0xff00ff}, {u"gainsboro", 0xdcdcdc}, {u"ghostWhite", 0xf8f8ff},
    {u"gold", 0xffd700}, {u"goldenrod", 0xdaa520}, {u"gray", 0x808080}, {u"green", 0x008000},
    {u"greenYellow", 0xadff2f}, {u"honeydew", 0xf0fff0}, {u"hotPink", 0xff69b4}, {u"indianRed", 0xcd5c5c},
    {u"indigo", 0x4b0082}, {u"ivory", 0xfffff0}, {u"khaki", 0xf0e68c}, {u"lavender", 0xe6e6fa},
    {u"lavenderBlush", 0xfff0f5}, {u"lawnGreen", 0x7cfc00}, {u"lemonChiffon", 0xfffacd}, {u"lime", 0x00ff00},
    {u"limeGreen", 0x32cd32}, {u"linen", 0xfaf0e6}, {u"ltBlue", 0xadd8e6}, {u"ltCoral", 0xf08080},
    {u"ltCyan", 0xe0ffff}, {u"ltGoldenrodYellow", 0xfafa78}, {u"ltGray", 0xd3d3d3}, {u"ltGreen", 0x90ee90},
    {u"ltPink", 0xffb6c1}, {u"ltSalmon", 0xffa07a}, {u"ltSeaGreen", 0x20b2aa}, {u"ltSkyBlue", 0x87cefa},
    {u"ltSlateGray", 0x778899}, {u"ltSteelBlue", 0xb0c4de}, {u"ltYellow", 0xffffe0}, {u"magenta", 0xff00ff},
    {u"maroon", 0x800000}, {u"medAquamarine", 0x66cdaa}, {u"medBlue", 0x0000cd}, {u"medOrchid", 0xba55d3},
    {u"medPurple", 0x9370db}, {u"medSeaGreen", 0x3cb371}, {u"medSlateBlue", 0x7b68ee}, {u"medSpringGreen", 0x00fa9a},
    {u"medTurquoise", 0x48d1cc}, {u"medVioletRed", 0xc71585}, {u"midnightBlue", 0x191970}, {u"mintCream", 0xf5fffa},
    {u"mistyRose", 0xffe4e1}, {u"moccasin", 0xffe4b5}, {u"navajoWhite", 0xffdead}, {u"navy", 0x000080},
    {u"oldLace", 0xfdf5e6}, {u"olive", 0x808000}, {u"oliveDrab", 0x6b8e23}, {u"orange", 0xffa500},
    {u"orangeRed", 0xff4500}, {u"orchid", 0xda70d6}, {u"paleGoldenrod", 0xeee8aa}, {u"paleGreen", 0x98fb98},
    {u"paleTurquoise", 0xafeeee}, {u"paleVioletRed", 0xdb7093}, {u"papayaWhip", 0xffefd5}, {u"peachPuff", 0xffdab9},
    {u"peru", 0xcd853f}, {u"pink", 0xffc0cb}, {u"plum", 0xdda0dd}, {u"powderBlue", 0xb0e0e6}, {u"purple", 0x800080},
    {u"red", 0xff0000}, {u"rosyBrown", 0xbc8f8f}, {u"royalBlue", 0x4169e1}, {u"saddleBrown", 0x8b4513},
    {u"salmon", 0xfa8072}, {u"sandyBrown", 0xf4a460}, {u"seaGreen", 0x2e8b57}, {u"seaShell", 0xfff5ee},
    {u"sienna", 0xa0522d}, {u"silver", 0xc0c0c0}, {u"skyBlue", 0x87ceeb}, {u"slateBlue", 0x6a5acd},
    {u"slateGray", 0x708090}, {u"snow", 0xfffafa}, {u"springGreen", 0x00ff7f}, {u"steelBlue", 0x4682b4},
    {u"tan", 0xd2b48c}, {u"teal", 0x008080}, {u"thistle", 0xd8bfd8}, {u"tomato", 0xff6347}, {u"turquoise", 0x40e0d0},
    {u"violet", 0xee82ee}, {u"wheat", 0xf5deb3}, {u"white", 0xffffff}, {u"whiteSmoke", 0xf5f5f5}, {u"yellow", 0xffff00},
    {u"yellowGreen", 0x9acd32},
};

// Sorted by word for the search, not by index. The indices are those of the Win32 system colours,
// such as 5 for window and 15 for btnFace.
constexpr SystemColorName kSystemColors[] = {
    {u"3dDkShadow", 21}, {u"3dLight", 22}, {u"activeBorder", 10}, {u"activeCaption", 2}, {u"appWorkspace", 12},
    {u"background", 1}, {u"btnFace", 15}, {u"btnHighlight", 20}, {u"btnShadow", 16}, {u"btnText", 18},
    {u"captionText", 9}, {u"gradientActiveCaption", 27}, {u"gradientInactiveCaption", 28}, {u"grayText", 17},
    {u"highlight", 13}, {u"highlightText", 14}, {u"hotLight", 26}, {u"inactiveBorder", 11}, {u"inactiveCaption", 3},
    {u"inactiveCaptionText", 19}, {u"infoBk", 24}, {u"infoText", 23}, {u"menu", 4}, {u"menuBar", 30},
    {u"menuHighlight", 29}, {u"menuText", 7}, {u"scrollBar", 0}, {u"window", 5}, {u"windowFrame", 6},
    {u"windowText", 8},
};

// The names that ParseVmlColor looks up as presets. Each of them is also in kPresetColors, and a
// name added here must be there too, or it will give nothing.
ZQ_WORD_TABLE(BasicColorName,
    aqua, black, blue, fuchsia, gray, green, lime, maroon, navy, olive, purple, red, silver, teal, white, yellow);
// clang-format on

static_assert(IsSortedTable(kHighlightColors) && IsSortedTable(kPresetColors) && IsSortedTable(kSystemColors));

// Thousandths, because whole percents could not hold an eighth such as 12.5%, which is 125 here.
constexpr uint32_t kSolidWeight = 1000;

// The search depends on the sorted order that the static_assert above checks. A negative position
// means that the name is not in the table.
std::optional<Color> FindNamedColor(std::u16string_view name, std::span<const NamedColor> colors)
{
    const int32_t position = FindSortedStringStrided(name, colors);
    return position < 0 ? std::nullopt : std::optional(ColorFromRgb(colors[position].rrggbb));
}

// One channel as a function of hue, where 1 is the full circle: it rises over the first sixth,
// stays high until a half, falls until two thirds and is low for the rest.
double HueToChannel(double low, double high, double hue)
{
    // Callers shift the hue by a third either way, so one turn is enough to bring it back into 0
    // to 1.
    if (hue < 0)
        hue += 1;
    else if (hue > 1)
        hue -= 1;
    if (6 * hue < 1)
        return low + (high - low) * (6 * hue);
    if (2 * hue < 1)
        return high;
    if (3 * hue < 2)
        return low + (high - low) * (2.0 / 3 - hue) * 6;
    return low;
}

// Cuts off the fraction, so 0.5 gives 127. The comparison sends negative values and NaN to 0, as
// converting them to an unsigned integer would be undefined, and the minimum stops rounding errors
// above 1 from passing 255.
uint32_t ChannelByte(double channel)
{
    return channel > 0 ? static_cast<uint32_t>(std::min(channel, 1.0) * 255) : 0;
}

// The share of the pattern colour, in thousandths.
uint32_t WeightOf(ShadingPattern pattern)
{
    constexpr std::u16string_view kPercentPrefix = u"pct";
    if (pattern == ShadingPattern::solid)
        return kSolidWeight;
    // Relies on the order of the enum, where the percentages have to stand together between these
    // two. Any other pattern but solid weighs 0, which BlendShadingPattern takes as no blend.
    if (pattern < ShadingPattern::pct10 || pattern > ShadingPattern::pct95)
        return 0;
    // The number comes from the word itself: pct25 leaves 25 and gives 250, while pct37 leaves 37,
    // no multiple of 5, and gives 370 + 5 = 375.
    const uint32_t percent = ParseUInt32(WordOf(pattern).substr(kPercentPrefix.size())).value_or(0);
    // pct12, pct37, pct62 and pct87 are eighths, named without their half percent.
    return percent * 10 + (percent % 5 == 0 ? 0 : 5);
}

}  // namespace

// The leading # is optional.
std::optional<Color> ParseHexColor(std::u16string_view text)
{
    if (text.starts_with(u'#'))
        text.remove_prefix(1);
    // Anything under six characters is tried as the short form with three digits.
    const bool isShort = text.size() < 6;
    const auto digits = ParseHexDigits(text, isShort ? 3 : 6);
    if (!digits)
        return std::nullopt;
    // For f80 the digits f, 8 and 0 become ff, 88 and 00. One multiplication does all three
    // channels, since a digit times 0x11 is at most 0xff and never carries into the next channel.
    return isShort ? MakeColor(*digits >> 8, *digits >> 4 & 0xf, *digits & 0xf) * 0x11 : ColorFromRgb(*digits);
}

std::optional<Color> ParseColorOrAuto(std::u16string_view text)
{
    // The automatic colour is a result of its own, so callers can tell it from text that is no
    // colour.
    return text == u"auto" ? kAutoColor : ParseHexColor(text);
}

std::optional<Color> ParseHighlightColor(std::u16string_view text)
{
    return text == u"none" ? kAutoColor : FindNamedColor(text, kHighlightColors);
}

// Finds exact matches only, not the nearest colour. No two rows have the same value, so the order
// of the table does not matter.
std::optional<std::u16string_view> HighlightColorName(Color color)
{
    for (const NamedColor& named : kHighlightColors) {
        if (ColorFromRgb(named.rrggbb) == color)
            return named.word;
    }
    return std::nullopt;
}

std::optional<Color> ParsePresetColor(std::u16string_view text)
{
    return FindNamedColor(text, kPresetColors);
}

std::optional<Color> ParseSystemColor(std::u16string_view text)
{
    const int32_t position = FindSortedStringStrided(text, kSystemColors);
    return position < 0 ? std::nullopt : platform::SystemColor(kSystemColors[position].index);
}

std::optional<Color> ParseVmlColor(std::u16string_view text)
{
    // Drops an index in brackets, so "red [10]" is read as "red".
    if (const size_t bracket = text.find(u'['); bracket != text.npos)
        text = TrimSpaces(text.substr(0, bracket));
    if (text.starts_with(u'#'))
        return ParseHexColor(text);
    // Names outside the basic ones are tried as system colours only. So "orange" gives nothing
    // here, although kPresetColors has it.
    return FindWord<BasicColorName>(text) == BasicColorName::unknown ? ParseSystemColor(text) : ParsePresetColor(text);
}

// All three results lie between 0 and 1, the hue as a fraction of the circle.
Hsl RgbToHsl(Color color)
{
    const double red = RedOf(color) / 255.0;
    const double green = GreenOf(color) / 255.0;
    const double blue = BlueOf(color) / 255.0;
    const auto [low, high] = std::minmax({red, green, blue});
    const double luminance = (high + low) / 2;
    // Greys have no hue, and leaving here also avoids dividing by a spread of zero below.
    if (high == low)
        return {0, 0, luminance};

    const double spread = high - low;
    // Counts in sixths of the circle from the strongest channel: red at 0, green at 2, blue at 4.
    // On a tie the first match wins.
    const double sixths = red == high     ? (green - blue) / spread
                          : green == high ? (blue - red) / spread + 2
                                          : (red - green) / spread + 4;
    const double hue = sixths / 6;
    // Hues between magenta and red come out negative: ff00ff gives -1 sixth, so 5/6 after the
    // turn. Neither divisor can be zero, since the channels are not all equal.
    return {hue < 0 ? hue + 1 : hue, spread / (luminance < 0.5 ? high + low : 2 - high - low), luminance};
}

Color HslToRgb(const Hsl& hsl)
{
    const auto [hue, saturation, luminance] = hsl;
    if (saturation == 0)
        return MakeColor(ChannelByte(luminance), ChannelByte(luminance), ChannelByte(luminance));
    // The strongest and weakest channels lie equally far from the luminance. Pure red, with hue 0,
    // saturation 1 and luminance 0.5, gives high 1 and low 0.
    const double high =
        luminance <= 0.5 ? luminance * (1 + saturation) : luminance + saturation - luminance * saturation;
    const double low = 2 * luminance - high;
    const auto channel = [&](double at) { return ChannelByte(HueToChannel(low, high, at)); };
    // Red, green and blue read the same curve a third of the circle apart.
    return MakeColor(channel(hue + 1.0 / 3), channel(hue), channel(hue - 1.0 / 3));
}

// Nothing when the pattern has no weight, so the caller has to choose a colour itself.
std::optional<Color> BlendShadingPattern(Color patternColor, Color fill, ShadingPattern pattern)
{
    const uint32_t weight = WeightOf(pattern);
    if (weight == 0)
        return std::nullopt;
    const auto blend = [&](auto channelOf) {
        // Whole-number arithmetic that rounds down: black at pct25 over white gives 255 * 750 /
        // 1000 = 191 in each channel.
        return (channelOf(patternColor) * weight + channelOf(fill) * (kSolidWeight - weight)) / kSolidWeight;
    };
    return MakeColor(blend(RedOf), blend(GreenOf), blend(BlueOf));
}
