#pragma once

#include "frame/color.h"
#include "frame/units.h"

namespace fltimp {

struct FI_THEME_COLOR {
    Color rgb = kAutoColor;
    int32_t alpha = kHundredPercent;
};

}  // namespace fltimp

struct ThemeState {
    fltimp::FI_THEME_COLOR* colorTarget = nullptr;  // what HandleColorElement fills
};
