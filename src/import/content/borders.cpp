/*
 * Reads border, shading, width and margin markup into fltimp records and works out the one colour
 * that a shading shows. Border and shading attributes pass through a Parse function, which turns
 * text into a number, and a Set method, which stores it, so both switches must agree on what a
 * number means. The Replay functions fill the same records from a recorded property list. Handlers
 * collect sides, margins and the page background in borders_.
 */
#include "import/content/borders.h"

#include "import/cf_import.h"
#include "xml/color_parsers.h"
#include "xml/value_parsers.h"

namespace {

constexpr Color kWindowTextColor = kBlack;

// The attributes of a shading's theme fill read as those of a theme colour.
at FillAsColorAttribute(at attribute)
{
    switch (attribute) {
    case at::themeFill:
        return at::themeColor;
    case at::themeFillShade:
        return at::themeShade;
    case at::themeFillTint:
        return at::themeTint;
    default:
        return at::unknown;
    }
}

// Calls are nested to rank sources: the first colour that is not automatic wins.
Color OrIfAutomatic(Color color, Color otherwise)
{
    return color == kAutoColor ? otherwise : color;
}

template <class Record>
Record ReplayRecord(PropListCursor& cursor)
{
    // A fresh record each time, so an attribute that was not recorded keeps its default.
    Record record;
    cursor.ReadGroup(record);
    return record;
}

}  // namespace

// Gives nullopt for an attribute that is no part of a theme colour, which ReadThemeColorAttribute
// takes as nothing to set. A shade or tint that cannot be read becomes kNotGiven instead, while
// "BF" becomes 191.
PropValue ParseThemeColorAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::themeColor:
        return ToPropValue(FindWord(text, ThemeColorName::none));
    case at::themeShade:
    case at::themeTint:
        return ToPropValue(ParseHexDigits(text, 2)).value_or(fltimp::FI_THEME_COLOR_REF::kNotGiven);
    default:
        return std::nullopt;
    }
}

void fltimp::FI_THEME_COLOR_REF::Set(at attribute, int32_t value)
{
    if (attribute == at::themeColor)
        slot = static_cast<ThemeColorName>(value);
    else if (attribute == at::themeShade)
        shade = static_cast<int16_t>(value);
    else if (attribute == at::themeTint)
        tint = static_cast<int16_t>(value);
}

PropValue ParseBorderAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::val:
        return ToPropValue(FindWord(text, BorderStyle::none));
    case at::sz:
        return ParseWideDecimal(text, false);
    case at::space:
        // Points become twips, so 4 gives 80. The product is made in 64 bits and then clamped,
        // since a large number of points would overflow 32 bits.
        return Saturate<int32_t>(int64_t{ParseWideDecimal(text, false)} * kTwipsPerPoint);
    case at::color:
        return ToPropValue(ParseColorOrAuto(text));
    case at::shadow:
    case at::frame:
        // An attribute that is present but unreadable counts as on.
        return ParseOnOff(text).value_or(true);
    default:
        return ParseThemeColorAttribute(attribute, text);
    }
}

void fltimp::FI_BORDER::Set(at attribute, int32_t value)
{
    switch (attribute) {
    case at::val:
        style = static_cast<BorderStyle>(value);
        return;
    case at::sz:
        size = value;
        return;
    case at::space:
        space = value;
        return;
    case at::color:
        color = static_cast<Color>(value);
        return;
    case at::shadow:
        shadow = value != 0;
        return;
    case at::frame:
        frame = value != 0;
        return;
    default:
        return themeColor.Set(attribute, value);
    }
}

PropValue ParseShadingAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::val:
        return ToPropValue(FindWord<ShadingPattern>(text));
    case at::color:
    case at::fill:
        return ToPropValue(ParseColorOrAuto(text));
    case at::themeFill:
    case at::themeFillShade:
    case at::themeFillTint:
        // Renamed to its themeColor twin, so one parser serves both references; Set renames it
        // again but stores it in themeFill, which keeps the two apart.
        return ParseThemeColorAttribute(FillAsColorAttribute(attribute), text);
    default:
        return ParseThemeColorAttribute(attribute, text);
    }
}

void fltimp::FI_SHADING::Set(at attribute, int32_t value)
{
    switch (attribute) {
    case at::val:
        pattern = static_cast<ShadingPattern>(value);
        return;
    case at::color:
        color = static_cast<Color>(value);
        return;
    case at::fill:
        fill = static_cast<Color>(value);
        return;
    case at::themeFill:
    case at::themeFillShade:
    case at::themeFillTint:
        return themeFill.Set(FillAsColorAttribute(attribute), value);
    default:
        return themeColor.Set(attribute, value);
    }
}

void fltimp::FI_WIDTH::Set(at attribute, int32_t number)
{
    if (attribute == at::type)
        type = static_cast<WidthType>(number);
    else if (attribute == at::w)
        value = number;
}

// Takes start and end as left and right, whatever the direction of the text.
std::optional<fltimp::BorderSide> BorderSideOf(el element)
{
    switch (element) {
    case el::top:
        return fltimp::kTopBorder;
    case el::left:
    case el::start:
        return fltimp::kLeftBorder;
    case el::bottom:
        return fltimp::kBottomBorder;
    case el::right:
    case el::end:
        return fltimp::kRightBorder;
    case el::insideH:
    case el::between:
        return fltimp::kInsideHBorder;
    case el::insideV:
    case el::bar:
        return fltimp::kInsideVBorder;
    default:
        return std::nullopt;
    }
}

fltimp::FI_BORDER_SET InitBorderSet(BorderStyle style)
{
    fltimp::FI_BORDER_SET borders;
    for (fltimp::FI_BORDER& side : borders)
        side.style = style;
    return borders;
}

// Sides are replaced whole, not merged attribute by attribute. A side with style none is still
// copied and so removes a border; only kBorderNotGiven leaves the target as it was.
void CopyBorderSetSkippingUnset(fltimp::FI_BORDER_SET& to, const fltimp::FI_BORDER_SET& from)
{
    for (size_t side = 0; side < from.size(); ++side) {
        if (from[side].style != kBorderNotGiven)
            to[side] = from[side];
    }
}

fltimp::FI_SHADING ReplayShading(PropListCursor& cursor)
{
    return ReplayRecord<fltimp::FI_SHADING>(cursor);
}

fltimp::FI_WIDTH ReplayWidth(PropListCursor& cursor)
{
    return ReplayRecord<fltimp::FI_WIDTH>(cursor);
}

fltimp::FI_BORDER ReplayBorder(PropListCursor& cursor)
{
    return ReplayRecord<fltimp::FI_BORDER>(cursor);
}

bool ReplayBorders(PropListCursor& cursor, fltimp::FI_BORDER_SET& borders)
{
    bool heldSide = false;
    for (el element; (element = cursor.NextElement()) != el::unknown; heldSide = true) {
        // Read before the side is looked up, so that the cursor also gets past the group of an
        // element that names no side.
        const fltimp::FI_BORDER border = ReplayBorder(cursor);
        if (const auto side = BorderSideOf(element))
            borders[*side] = border;
    }
    return heldSide;
}

void CFImport::HandleBorderSide()
{
    if (const auto side = BorderSideOf(WordElement()))
        borders_.sides[*side] = ReadBorder();
}

fltimp::FI_BORDER CFImport::ReadBorder()
{
    fltimp::FI_BORDER border;
    ReadGroup(ParseBorderAttribute, border);
    return border;
}

// In strict markup only start and end name the horizontal sides; left and right count only
// otherwise.
std::optional<Side> CFImport::MarginSide() const
{
    switch (WordElement()) {
    case el::top:
        return Side::top;
    case el::bottom:
        return Side::bottom;
    case el::start:
        return Side::left;
    case el::end:
        return Side::right;
    case el::left:
        return IsStrictElement() ? std::nullopt : std::optional(Side::left);
    case el::right:
        return IsStrictElement() ? std::nullopt : std::optional(Side::right);
    default:
        return std::nullopt;
    }
}

void CFImport::ReadMarginSide()
{
    // A percentage comes back from ReadWidthTwips as 0, so such a margin is set to 0 rather than
    // skipped.
    if (const auto side = MarginSide())
        borders_.margins.Set(*side, ReadWidthTwips());
}

fltimp::FI_SHADING CFImport::ReadShading()
{
    fltimp::FI_SHADING shading;
    ReadGroup(ParseShadingAttribute, shading);
    return shading;
}

// The number counts only when its own unit, if it has one, agrees with the type.
fltimp::FI_WIDTH CFImport::ReadWidth()
{
    WidthType type = WidthType::dxa;
    WidthValue number;
    while (NextAttribute()) {
        if (WordAttribute() == at::type)
            type = AttributeUtf8() == "dxa" ? WidthType::dxa : FindWord(AttributeUtf8(), WidthType::dxa);
        else if (WordAttribute() == at::w) {
            // Plain digits carry no unit and so agree with either type, dxa or pct.
            const auto digits = ParseShortDigits(AttributeUtf8());
            number = digits ? WidthValue{*digits, WidthValue::Unit::none}
                            : ParseWidthOrPercent(AttributeValue()).value_or(WidthValue{});
        }
    }
    // Checked after the loop because the attributes come in any order. With type pct, "2500" has
    // no unit and stays 2500, which is 50 percent; with type dxa, "50%" contradicts the type and
    // gives 0. Types other than these two give 0 as well.
    const bool agrees = (type == WidthType::dxa && number.unit != WidthValue::Unit::percent) ||
                        (type == WidthType::pct && number.unit != WidthValue::Unit::twips);
    return {type, agrees ? number.value : 0};
}

int32_t CFImport::ReadWidthTwips()
{
    return ReadWidth().TwipsOrZero();
}

void CFImport::ReadThemeColorAttribute(fltimp::FI_THEME_COLOR_REF& color)
{
    if (const PropValue value = ParseThemeColorAttribute(WordAttribute(), AttributeValue()))
        color.Set(WordAttribute(), *value);
}

// Gives the single colour that stands for fill and pattern together, or none when nothing is to be
// painted. A clear pattern shows just the fill, a solid one just the pattern colour, and the
// others a blend of both.
Color CFImport::EffectiveShadingColor(const fltimp::FI_SHADING& shading, Color none) const
{
    if (shading.pattern == ShadingPattern::unknown)
        return none;
    const Color fill = OrIfAutomatic(ResolveThemeColor(shading.themeFill), shading.fill);
    if (shading.pattern == ShadingPattern::clear || shading.pattern == ShadingPattern::nil)
        return OrIfAutomatic(fill, none);

    // An automatic pattern colour ends as black, so a solid pattern without colours gives black
    // and not none.
    const Color patternColor =
        OrIfAutomatic(ResolveThemeColor(shading.themeColor), OrIfAutomatic(shading.color, kWindowTextColor));
    if (shading.pattern == ShadingPattern::solid)
        return patternColor;
    // An automatic fill counts as white for the blend, but when the pattern yields no blend it
    // falls back to none.
    return BlendShadingPattern(patternColor, OrIfAutomatic(fill, kWhite), shading.pattern)
        .value_or(OrIfAutomatic(fill, none));
}

void CFImport::HandleBackground()
{
    fltimp::FI_SHADING& background = borders_.background;
    while (NextAttribute()) {
        if (WordAttribute() != at::color)
            ReadThemeColorAttribute(background.themeColor);
        else if (const auto color = ParseColorOrAuto(AttributeValue()))
            background.color = OrIfAutomatic(*color, kNoPageColor);  // an automatic page is not the colour of text
    }
    // The colour is settled in EndBackground, not here, because a child element may still cancel
    // it by making the pattern unknown.
    PushChildHandlerWithEnd(&CFImport::HandleBackgroundChild, &CFImport::EndBackground);
}

// The page is filled by a drawing, for which the host has no place.
void CFImport::HandleBackgroundChild()
{
    borders_.background.pattern = ShadingPattern::unknown;
}

void CFImport::EndBackground()
{
    const Color color = EffectiveShadingColor(borders_.background, kNoPageColor);
    docInfo_.head.pageColor = IsRealColor(color) ? color : kNoPageColor;
}
