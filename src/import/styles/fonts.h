#pragma once

#include "hostdoc/charsets.h"
#include "hostdoc/records.h"

#include <vector>

// Stands for any plain character, to let the font choice follow new properties before text arrives.
constexpr char16_t kAnyAsciiCharacter = 1;

namespace fltimp {

struct FI_FONT {
    HD_FONT_ENTRY entry;
};

// The choice made for the last character.
struct FI_CHAR_FONT_STATE {
    static constexpr uint8_t kNotChosen = 255;

    uint32_t font = 0;  // 0-based index into the import's fonts
    uint16_t language = 0;
    uint8_t charset = kNotChosen;
};

}  // namespace fltimp

struct FontState {
    std::vector<fltimp::FI_FONT> list;
    fltimp::FI_CHAR_FONT_STATE choice;
};
