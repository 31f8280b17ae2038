#pragma once

#include "frame/color.h"
#include "xml/words.h"

#include <optional>
#include <string_view>

// Six or three hexadecimal digits after an optional '#'.
std::optional<Color> ParseHexColor(std::u16string_view text);
// "auto" gives kAutoColor.
std::optional<Color> ParseColorOrAuto(std::u16string_view text);
// "none" gives kAutoColor.
std::optional<Color> ParseHighlightColor(std::u16string_view text);
// The w:highlight value of exactly that colour.
std::optional<std::u16string_view> HighlightColorName(Color color);
std::optional<Color> ParsePresetColor(std::u16string_view text);
std::optional<Color> ParseSystemColor(std::u16string_view text);
// "#4f81bd [3204]", one of the sixteen basic colours, or a system colour.
std::optional<Color> ParseVmlColor(std::u16string_view text);

// All from 0 to 1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double luminance = 0;
};

Hsl RgbToHsl(Color color);
// Channels are truncated, so the way there and back may lose one step.
Color HslToRgb(const Hsl& hsl);

// The one colour that a pattern drawn over a fill looks like; nothing unless it is solid or a percentage.
std::optional<Color> BlendShadingPattern(Color patternColor, Color fill, ShadingPattern pattern);
