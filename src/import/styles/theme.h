#pragma once

#include "frame/units.h"
#include "xml/color_parsers.h"

namespace fltimp {

// One colour in two forms, which every change keeps in step.
struct FI_THEME_COLOR {
    Hsl hsl;
    Color rgb = kAutoColor;
    int32_t alpha = kHundredPercent;

    // Each result is clamped to the range from 0 to 1; a hue does not wrap around.
    void SetHue(double value);
    void AddHue(double value) { SetHue(hsl.hue + value); }
    void ScaleHue(double factor) { SetHue(hsl.hue * factor); }
    void SetSaturation(double value);
    void AddSaturation(double value) { SetSaturation(hsl.saturation + value); }
    void ScaleSaturation(double factor) { SetSaturation(hsl.saturation * factor); }
    void SetLightness(double value);
    void AddLightness(double value) { SetLightness(hsl.luminance + value); }
    void ScaleLightness(double factor) { SetLightness(hsl.luminance * factor); }
    // Keeps that share of the colour, and takes the rest from white.
    void Tint(double share) { SetLightness(hsl.luminance * share + (1 - share)); }
    void SetRgb(Color color);

private:
    void SyncHslFromRgb();
    void SyncRgbFromHsl();
};

}  // namespace fltimp

struct ThemeState {
    std::array<fltimp::FI_THEME_COLOR, kWordsOfThemeColorName.size()> colors;
    std::array<uint32_t, kWordsOfThemeFont.size()> fonts = {};  // 0-based indexes into the import's fonts
    fltimp::FI_THEME_COLOR* colorTarget = nullptr;              // what HandleColorElement fills

    fltimp::FI_THEME_COLOR& Slot(ThemeColorName name) { return colors.at(static_cast<size_t>(name)); }
    const fltimp::FI_THEME_COLOR& Slot(ThemeColorName name) const { return colors.at(static_cast<size_t>(name)); }
    uint32_t& Font(ThemeFont name) { return fonts.at(static_cast<size_t>(name)); }
    uint32_t Font(ThemeFont name) const { return fonts.at(static_cast<size_t>(name)); }
};
