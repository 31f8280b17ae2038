#pragma once

#include <cstdint>

// 0x00BBGGRR, or one of the markers below.
using Color = uint32_t;

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xffffff;
constexpr Color kAutoColor = 0xff000000;      // in the import's properties: automatic, or not given
constexpr Color kHostAutoColor = 0x40000000;  // in the block: automatic text or border colour
constexpr Color kNoBackground = 0x50000000;   // in the block: no shading
constexpr Color kNoPageColor = 0x80000000;    // in the block: no page or fill colour

constexpr Color MakeColor(uint32_t red, uint32_t green, uint32_t blue)
{
    return (red & 0xff) | (green & 0xff) << 8 | (blue & 0xff) << 16;
}

// From the order in which markup writes colours.
constexpr Color ColorFromRgb(uint32_t rrggbb)
{
    return MakeColor(rrggbb >> 16, rrggbb >> 8, rrggbb);
}

constexpr uint32_t RedOf(Color color)
{
    return color & 0xff;
}

constexpr uint32_t GreenOf(Color color)
{
    return color >> 8 & 0xff;
}

constexpr uint32_t BlueOf(Color color)
{
    return color >> 16 & 0xff;
}

constexpr bool IsRealColor(Color color)
{
    return color <= kWhite;
}

constexpr bool IsColorMarker(Color color)
{
    return color == kAutoColor || color == kHostAutoColor || color == kNoBackground || color == kNoPageColor;
}

// Whether automatic text must be white to be read on this background. The weights sum to 0x01010101.
constexpr bool IsDarkColor(Color color)
{
    return IsRealColor(color) &&
           (RedOf(color) * 5036060 + GreenOf(color) * 9886846 + BlueOf(color) * 1920103) >> 24 <= 0x3c;
}
