#pragma once

#include "export/styles/styles.h"

namespace fltexp {

// The paragraph or style whose list label is to be registered, and the format of that label.
struct FE_LIST_INPUT {
    uint32_t styleNumber = 0;  // 0 for a paragraph of a story
    HD_PARA_FORMAT_ENTRY format;
    HD_FONT_ENTRY font;
    uint32_t fontIndex = 0;  // in the export's font table
    Color color = kAutoColor;
    Color background = kAutoColor;
    int16_t offset = 0;
};

struct ListState {};

}  // namespace fltexp
