#pragma once

#include "frame/string_map.h"
#include "hostdoc/charsets.h"
#include "hostdoc/records.h"

#include <array>
#include <optional>
#include <vector>

// Stands for any plain character, to let the font choice follow new properties before text arrives.
constexpr char16_t kAnyAsciiCharacter = 1;

// w:sig. The fonts of the machine are never asked for one, so that a result does not depend on them.
struct FontSignature {
    std::array<uint32_t, 4> unicodeRanges = {};
    std::array<uint32_t, 2> codePages = {};

    // The bits of the ANSI code pages; none for a signature that names no Unicode range.
    uint32_t AnsiCodePages() const { return unicodeRanges == decltype(unicodeRanges){} ? 0 : codePages[0]; }
};

namespace fltimp {

struct FI_FONT {
    static constexpr int16_t kDefaultHeight = -200;
    static constexpr std::u16string_view kDefaultFace = u"Times New Roman";

    explicit FI_FONT(std::u16string_view face = {});

    // Cuts the name to what the host's field holds beside its NUL.
    void SetFace(std::u16string_view face);

    HD_FONT_ENTRY entry;
    FontSignature signature;
};

// The choice made for the last character.
struct FI_CHAR_FONT_STATE {
    static constexpr uint8_t kNotChosen = 255;

    uint32_t font = 0;  // 0-based index into the import's fonts
    uint16_t language = 0;
    uint8_t charset = kNotChosen;

    bool operator==(const FI_CHAR_FONT_STATE&) const = default;
};

}  // namespace fltimp

// Those entries of one face that a search can end at.
struct FontsOfFace {
    std::vector<uint32_t> firstOfEachCharset;  // ascending
    std::optional<uint32_t> lastAnsi;
};

struct FontState {
    std::vector<fltimp::FI_FONT> list;  // only ever appended to
    WideStringMap<FontsOfFace> byFace;  // in upper case
    WideStringMap<uint32_t> byName;     // as w:rFonts spells it
    uint32_t defaultFont = 0;
    fltimp::FI_FONT scratch;  // of the w:font being read
    fltimp::FI_CHAR_FONT_STATE choice;

    uint8_t CharsetOf(uint32_t font) const { return list.at(font).entry.head.charset; }
    // Null when no entry has the face.
    const FontsOfFace* Find(std::u16string face) const;
};
