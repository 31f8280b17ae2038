#pragma once

#include "frame/string_map.h"
#include "hostdoc/records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fltexp {

// The fonts of the font table, numbered from 1. Faces that differ only in the case of A to Z are one font.
class FontList {
public:
    struct Font {
        std::u16string face;
        uint8_t pitchAndFamily = 0;
        uint8_t charset = 0;
        uint32_t codePages = 0;   // of every character set the face is used with, as a signature gives them
        bool isStandard = false;  // listed before any use
    };

    // 0 for an empty face.
    uint32_t FindOrAddFont(Font font);
    // 0 for a face that is not listed.
    uint32_t Find(std::u16string_view face) const;

    std::span<const Font> Fonts() const { return fonts_; }

private:
    std::vector<Font> fonts_;
    WideStringMap<uint32_t> indexes_;  // by the face in lower case
};

struct FontState {
    FontList list;                                 // only that of the outermost export is used
    std::vector<uint32_t> recordFonts;             // the index in it of each font of the current record
    std::vector<HD_FONT_ENTRY> recordFontEntries;  // each font of the current record, as MakeFontEntry gives it
};

}  // namespace fltexp
