#pragma once

#include "import/content/borders.h"

#include <optional>
#include <string>
#include <vector>

// The scripts for which w:rFonts names a font.
enum FontSlot : uint8_t { kAsciiFont, kEastAsiaFont, kHAnsiFont, kComplexFont };
constexpr size_t kFontSlots = 4;

// The languages that w:lang names.
enum LanguageSlot : uint8_t { kLatinLanguage, kEastAsiaLanguage, kBidiLanguage };
constexpr uint16_t kUnsetLanguage = 1024;

struct ReplayOptions {
    bool toggle = false;    // a character style inverts b, bCs, caps, i, iCs, strike and vanish
    bool keepSize = false;  // in a table, the default paragraph style's 12 points yield to the table style's size
};

namespace fltimp {

struct FI_RUN_PROPS {
    static constexpr int32_t kDefaultSize = 20;

    uint32_t style = 0;           // 1-based index into the import's styles
    int32_t size = kDefaultSize;  // half-points
    int32_t complexSize = kDefaultSize;
    int32_t position = 0;  // half-points above the baseline
    Color highlight = kAutoColor;
    Color color = kAutoColor;
    FI_THEME_COLOR_REF colorTheme;  // read, but the host's format has no place for it
    std::array<uint16_t, 3> languages = {kUnsetLanguage, kUnsetLanguage, kUnsetLanguage};
    std::array<uint32_t, kFontSlots> fonts = {};  // 0-based indexes into the import's fonts
    // A known theme font takes the place of the slot's font.
    std::array<ThemeFont, kFontSlots> themeFonts = {ThemeFont::unknown, ThemeFont::unknown, ThemeFont::unknown,
                                                    ThemeFont::unknown};
    FontHint hint = FontHint::default_;
    FI_SHADING shading;
    Underline underline = Underline::none;
    VerticalAlignment vertAlign = VerticalAlignment::baseline;
    bool bold = false;
    bool italic = false;
    bool complexBold = false;
    bool complexItalic = false;
    bool complexScript = false;
    bool rightToLeft = false;
    bool caps = false;
    bool strike = false;
    bool doubleStrike = false;
    bool vanish = false;
    bool specVanish = false;
    bool noProof = false;

    // The property that an on/off element of w:rPr sets; null for any other element.
    bool* Switch(el element);
    // A named font also takes the place of the slot's theme font.
    void SetFont(FontSlot slot, uint32_t font);

    void ApplyRecorded(const FI_PROP_LIST& list, ReplayOptions options = {});

    bool operator==(const FI_RUN_PROPS&) const = default;
};

}  // namespace fltimp

// What an attribute of w:rFonts or w:lang names.
std::optional<FontSlot> FontSlotOf(at attribute);
std::optional<FontSlot> ThemeFontSlotOf(at attribute);
std::optional<LanguageSlot> LanguageSlotOf(at attribute);

struct RunState {
    fltimp::FI_RUN_PROPS current;                  // what inserted text gets
    fltimp::FI_RUN_PROPS defaults;                 // the document's
    fltimp::FI_RUN_PROPS baseline;                 // what each run of the paragraph starts from
    fltimp::FI_RUN_PROPS mark;                     // of the paragraph mark, when it has its own
    std::vector<fltimp::FI_RUN_PROPS> aroundRuby;  // of each run whose ruby is being read, the innermost last
    // The font that w:rFonts named last, as written: a run names the same one for several slots, and runs repeat it.
    std::optional<std::string> lastFontName;
    uint32_t lastFont = 0;
};
