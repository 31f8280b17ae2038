/*
 * Imports the theme's colours and fonts and resolves references to theme colours. Nested handlers
 * descend from the theme root to the colour scheme and the font scheme, filling one slot of theme_
 * per element. Slots that have no element of their own are then copied from related ones, which is
 * why that happens after parsing.
 */
#include "import/styles/theme.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

namespace {

ThemeColorName SchemeSlotOf(el element)
{
    using enum ThemeColorName;
    constexpr std::pair<el, ThemeColorName> kSlots[] = {
        {el::accent1, accent1}, {el::accent2, accent2}, {el::accent3, accent3}, {el::accent4, accent4},
        {el::accent5, accent5}, {el::accent6, accent6}, {el::dk1, dark1},       {el::dk2, dark2},
        {el::lt1, light1},      {el::lt2, light2},      {el::hlink, hyperlink}, {el::folHlink, followedHyperlink},
    };
    for (const auto& [name, slot] : kSlots) {
        if (name == element)
            return slot;
    }
    return unknown;
}

// Never returns one of the HAnsi slots; ImportTheme fills those from the Ascii slots.
ThemeFont ThemeFontOf(el element, bool major)
{
    switch (element) {
    case el::latin:
        return major ? ThemeFont::majorAscii : ThemeFont::minorAscii;
    case el::cs:
        return major ? ThemeFont::majorBidi : ThemeFont::minorBidi;
    case el::ea:
        return major ? ThemeFont::majorEastAsia : ThemeFont::minorEastAsia;
    default:
        return ThemeFont::unknown;
    }
}

// DrawingML writes a byte as a signed number.
uint8_t ParseFontByte(std::u16string_view text)
{
    // The cast keeps the bit pattern, so "-122" becomes 134. Text that cannot be parsed gives 0.
    return static_cast<uint8_t>(ParseInt8(text).value_or(0));
}

}  // namespace

void CFImport::ImportTheme()
{
    // Every slot gets a usable font first, so a theme that is absent or incomplete still resolves.
    // This needs fonts_.defaultFont to be set already.
    theme_.fonts.fill(fonts_.defaultFont);
    ParsePart(StandardPart::theme, FI_PHASE::theme, &CFImport::HandleThemeRoot);
    // The pointer refers to the last colour slot read and must not be used once parsing is over.
    theme_.colorTarget = nullptr;
    theme_.Font(ThemeFont::majorHAnsi) = theme_.Font(ThemeFont::majorAscii);
    theme_.Font(ThemeFont::minorHAnsi) = theme_.Font(ThemeFont::minorAscii);
    // These four are only the initial assignment; a colour mapping in the settings may replace
    // them later.
    theme_.Slot(ThemeColorName::background1) = theme_.Slot(ThemeColorName::light1);
    theme_.Slot(ThemeColorName::background2) = theme_.Slot(ThemeColorName::light2);
    theme_.Slot(ThemeColorName::text1) = theme_.Slot(ThemeColorName::dark1);
    theme_.Slot(ThemeColorName::text2) = theme_.Slot(ThemeColorName::dark2);
}

void CFImport::HandleThemeRoot()
{
    if (ElementIn(ns::a) == el::theme)
        PushChildHandler(&CFImport::HandleThemeChild);
}

void CFImport::HandleThemeChild()
{
    if (ElementIn(ns::a) == el::themeElements)
        PushChildHandler(&CFImport::HandleThemeElementsChild);
}

void CFImport::HandleThemeElementsChild()
{
    if (ElementIn(ns::a) == el::clrScheme)
        PushChildHandler(&CFImport::HandleClrSchemeChild);
    else if (ElementIn(ns::a) == el::fontScheme)
        PushChildHandler(&CFImport::HandleFontSchemeChild);
}

void CFImport::HandleClrSchemeChild()
{
    const ThemeColorName slot = SchemeSlotOf(ElementIn(ns::a));
    if (slot == ThemeColorName::unknown)
        return;
    // Must be set before the child is handled, because HandleColorElement is shared by all slots
    // and does not know which one it is in.
    theme_.colorTarget = &theme_.Slot(slot);
    PushChildHandler(&CFImport::HandleColorElement);
}

void CFImport::HandleFontSchemeChild()
{
    if (ElementIn(ns::a) == el::majorFont || ElementIn(ns::a) == el::minorFont)
        PushChildHandler(&CFImport::HandleThemeFontChild);
}

void CFImport::HandleThemeFontChild()
{
    // Both font collections use this handler, so the enclosing element decides between the major
    // and the minor slot.
    const ThemeFont slot = ThemeFontOf(ElementIn(ns::a), GetOuterElementId() == el::majorFont);
    if (slot == ThemeFont::unknown)
        return;
    fltimp::FI_FONT font(fltimp::FI_FONT::kDefaultFace);
    while (NextAttribute()) {
        // An empty typeface is skipped and leaves the default face in place, but the slot is still
        // assigned.
        if (AttributeName() == at::charset)
            font.entry.head.charset = ParseFontByte(AttributeValue());
        else if (AttributeName() == at::pitchFamily)
            font.entry.head.pitchAndFamily = ParseFontByte(AttributeValue());
        else if (AttributeName() == at::typeface && !AttributeValue().empty())
            font.SetFace(AttributeValue());
    }
    theme_.Font(slot) = FindOrAddScratchFont(font);
}

Color CFImport::ResolveThemeColor(const fltimp::FI_THEME_COLOR_REF& reference) const
{
    constexpr double kWhole = 255;
    if (reference.slot == ThemeColorName::none || reference.slot == ThemeColorName::unknown)
        return kAutoColor;
    fltimp::FI_THEME_COLOR color = theme_.Slot(reference.slot);
    // An automatic colour has no components to lighten or darken, so it is returned before any
    // adjustment.
    if (color.rgb == kAutoColor)
        return kAutoColor;
    // A negative value means that the attribute is absent, and a tint wins over a shade. The
    // values run from 0 to 255, so a tint of 51 is passed on as 0.2. The adjustment works on a
    // copy and leaves the theme's slot unchanged.
    if (reference.tint >= 0)
        color.Tint(reference.tint / kWhole);
    else if (reference.shade >= 0)
        color.ScaleLightness(reference.shade / kWhole);
    return color.rgb;
}
