#pragma once

#include "frame/color.h"
#include "hostdoc/records.h"
#include "import/styles/prop_list.h"
#include "xml/words.h"

#include <array>
#include <optional>
#include <string_view>

// For a side that is filled in later from the row, the table or its style.
constexpr auto kBorderNotGiven = static_cast<BorderStyle>(-2);

namespace fltimp {

struct FI_THEME_COLOR_REF {
    static constexpr int16_t kNotGiven = -1;

    ThemeColorName slot = ThemeColorName::none;
    int16_t shade = kNotGiven;  // 0 to 255
    int16_t tint = kNotGiven;

    // Takes w:themeColor, w:themeShade and w:themeTint.
    void Set(at attribute, int32_t value);

    bool operator==(const FI_THEME_COLOR_REF&) const = default;
};

struct FI_BORDER {
    BorderStyle style = BorderStyle::none;
    bool shadow = false;
    bool frame = false;
    int32_t size = 0;   // eighths of a point
    int32_t space = 0;  // twips
    Color color = kAutoColor;
    FI_THEME_COLOR_REF themeColor;

    void Set(at attribute, int32_t value);
};

// The sides of a border set. In a paragraph's set insideH is w:between and insideV is w:bar.
enum BorderSide : uint8_t { kTopBorder, kLeftBorder, kBottomBorder, kRightBorder, kInsideHBorder, kInsideVBorder };
using FI_BORDER_SET = std::array<FI_BORDER, 6>;

struct FI_SHADING {
    ShadingPattern pattern = ShadingPattern::nil;
    Color color = kAutoColor;  // of the pattern
    Color fill = kAutoColor;
    FI_THEME_COLOR_REF themeColor;
    FI_THEME_COLOR_REF themeFill;

    void Set(at attribute, int32_t value);

    bool operator==(const FI_SHADING&) const = default;
};

struct FI_WIDTH {
    WidthType type = WidthType::dxa;
    int32_t value = 0;  // twips, or fiftieths of a percent

    void Set(at attribute, int32_t number);
    // For a margin or an indent, which cannot be relative.
    int32_t TwipsOrZero() const { return type == WidthType::dxa ? value : 0; }
};

}  // namespace fltimp

PropValue ParseThemeColorAttribute(at attribute, std::u16string_view text);
PropValue ParseBorderAttribute(at attribute, std::u16string_view text);
PropValue ParseShadingAttribute(at attribute, std::u16string_view text);

// What a child of a border container names.
std::optional<fltimp::BorderSide> BorderSideOf(el element);

// A set whose six sides have that style and nothing else.
fltimp::FI_BORDER_SET InitBorderSet(BorderStyle style);
void CopyBorderSetSkippingUnset(fltimp::FI_BORDER_SET& to, const fltimp::FI_BORDER_SET& from);

// Each reads one recorded group whose element the cursor has just given.
fltimp::FI_SHADING ReplayShading(PropListCursor& cursor);
fltimp::FI_WIDTH ReplayWidth(PropListCursor& cursor);
fltimp::FI_BORDER ReplayBorder(PropListCursor& cursor);
// Reads a recorded container of sides, each by ReplayBorder, into the set; true when it held a side.
bool ReplayBorders(PropListCursor& cursor, fltimp::FI_BORDER_SET& borders);

// What the children of a border or margin container fill; the container's handler prepares it, its end takes it.
struct BorderState {
    fltimp::FI_BORDER_SET sides;
    HD_SIDES<int32_t> margins;
    fltimp::FI_SHADING background{.pattern = ShadingPattern::solid, .color = kNoPageColor};
};
