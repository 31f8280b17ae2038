#pragma once

#include <cstdint>

// Lengths are twips throughout, and percentages fiftieths of a percent.
constexpr int32_t kTwipsPerPoint = 20;
constexpr int32_t kTwipsPerHalfPoint = 10;
constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kEmuPerTwip = 635;
constexpr int32_t kHundredPercent = 5000;

// Half a twip rounds away from zero on either side, so that a length written back as EMU reads as it was.
constexpr int64_t EmuToTwips(int64_t emu)
{
    return emu < 0 ? -((kEmuPerTwip / 2 - emu) / kEmuPerTwip) : (emu + kEmuPerTwip / 2) / kEmuPerTwip;
}

// Border widths are given in eighths of a point.
constexpr int64_t EighthPointsToTwips(int64_t eighths)
{
    constexpr int64_t kEighthsPerPoint = 8;
    return (eighths * kTwipsPerPoint + kEighthsPerPoint / 2) / kEighthsPerPoint;
}

// To the nearest half point, half of one away from zero.
constexpr int32_t RoundedHalfPoints(int32_t twips)
{
    constexpr int32_t kHalf = kTwipsPerHalfPoint / 2;
    return twips < 0 ? -((kHalf - twips) / kTwipsPerHalfPoint) : (twips + kHalf) / kTwipsPerHalfPoint;
}

constexpr int64_t TwipsToEmu(int64_t twips)
{
    return twips * kEmuPerTwip;
}

constexpr int64_t TwipsToHimetric(int64_t twips)
{
    return (twips * 254 + 72) / 144;
}
