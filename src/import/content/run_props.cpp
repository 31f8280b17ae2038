/*
 * Reads the children of w:rPr into run_.current, the properties that inserted text gets.
 * HandleRunProperties takes one element at a time and writes over what the paragraph or a style
 * left there, so elements take effect in document order. On/off elements go through
 * FI_RUN_PROPS::Switch; colours, languages and fonts have readers of their own that loop over the
 * attributes, the latter two mapping them to slots. A size or colour that cannot be read leaves
 * the earlier value in force.
 */
#include "import/content/run_props.h"

#include "import/cf_import.h"
#include "xml/color_parsers.h"
#include "xml/value_parsers.h"

namespace {

// Most colours are written as six hex digits, which read the same without widening them.
std::optional<Color> ParseRgbDigits(std::string_view text)
{
    // Other spellings, such as auto with its four characters, are left to ParseColorOrAuto in
    // ReadRunColor.
    if (text.size() != 6)
        return std::nullopt;
    uint32_t rgb = 0;
    for (const char unit : text) {
        const int digit = HexDigitValue(static_cast<unsigned char>(unit));
        if (digit < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: 1F gives 1, then 1 << 4 | 15 = 31.
        // Six digits fill 24 bits, so none is shifted out.
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    return ColorFromRgb(rgb);
}

}  // namespace

bool* fltimp::FI_RUN_PROPS::Switch(el element)
{
    switch (element) {
    case el::b:
        return &bold;
    case el::bCs:
        return &complexBold;
    case el::caps:
        return &caps;
    case el::cs:
        return &complexScript;
    case el::dstrike:
        return &doubleStrike;
    case el::i:
        return &italic;
    case el::iCs:
        return &complexItalic;
    case el::noProof:
        return &noProof;
    case el::rtl:
        return &rightToLeft;
    case el::specVanish:
        return &specVanish;
    case el::strike:
        return &strike;
    case el::vanish:
        return &vanish;
    default:
        return nullptr;
    }
}

void fltimp::FI_RUN_PROPS::SetFont(FontSlot slot, uint32_t font)
{
    fonts[slot] = font;
    // Without this reset, a theme font taken over from a style would go on hiding the font named
    // here.
    themeFonts[slot] = ThemeFont::unknown;
}

std::optional<FontSlot> FontSlotOf(at attribute)
{
    switch (attribute) {
    case at::ascii:
        return kAsciiFont;
    case at::eastAsia:
        return kEastAsiaFont;
    case at::hAnsi:
        return kHAnsiFont;
    case at::cs:
        return kComplexFont;
    default:
        return std::nullopt;
    }
}

std::optional<FontSlot> ThemeFontSlotOf(at attribute)
{
    switch (attribute) {
    case at::asciiTheme:
        return kAsciiFont;
    case at::eastAsiaTheme:
        return kEastAsiaFont;
    case at::hAnsiTheme:
        return kHAnsiFont;
    case at::cstheme:
        return kComplexFont;
    default:
        return std::nullopt;
    }
}

// A plain w:val stands for the Latin language here, so this mapping suits only the attributes of
// w:lang.
std::optional<LanguageSlot> LanguageSlotOf(at attribute)
{
    switch (attribute) {
    case at::val:
        return kLatinLanguage;
    case at::eastAsia:
        return kEastAsiaLanguage;
    case at::bidi:
        return kBidiLanguage;
    default:
        return std::nullopt;
    }
}

void CFImport::HandleRunProperties()
{
    fltimp::FI_RUN_PROPS& props = run_.current;
    switch (WordElement()) {
    case el::color:
        return ReadRunColor();
    case el::highlight:
        props.highlight = ParseHighlightColor(ReadVal()).value_or(kAutoColor);
        return;
    case el::lang:
        return ReadRunLanguages();
    case el::position:
        props.position = ParseSignedIntOrMeasureTenths(ReadVal()).value_or(0);
        return;
    case el::rFonts:
        return ReadRunFonts();
    case el::rStyle:
        return ApplyCharacterStyle();
    case el::shd:
        props.shading = ReadShading();
        return;
    case el::sz:
        props.size = ReadFontSize().value_or(props.size);
        return;
    case el::szCs:
        props.complexSize = ReadFontSize().value_or(props.complexSize);
        return;
    case el::u:
        // Without w:val the underline stays as it was; a word that is not known counts as a single
        // line.
        if (const auto kind = FindWordAttribute(at::val))
            props.underline = FindWord(*kind, Underline::single);
        return;
    case el::vertAlign:
        props.vertAlign = ReadValWord(VerticalAlignment::baseline).value_or(props.vertAlign);
        return;
    default:
        // Switch gives null for an element that is no on/off property, and such an element changes
        // nothing.
        if (bool* property = props.Switch(WordElement()))
            *property = ReadValOnOff();
    }
}

void CFImport::HandleMarkRunProperties()
{
    HandleRunProperties();
}

void CFImport::EndRunProperties()
{
    SelectCharFont(kAnyAsciiCharacter);
}

// A size of 0 would make the text invisible, so it counts as not given.
std::optional<int32_t> CFImport::ReadFontSize()
{
    const auto text = FindAttribute(at::val);
    auto size = text ? ParseShortDigits(AttributeUtf8()) : std::nullopt;
    if (!size)
        size = ParseIntOrMeasureTenths(text.value_or(u""));
    // An empty optional does not equal 0, so a failed parse also comes out empty, and the callers
    // then keep the size they had.
    return size == 0 ? std::nullopt : size;
}

void CFImport::ReadRunColor()
{
    fltimp::FI_RUN_PROPS& props = run_.current;
    while (NextAttribute()) {
        // Whatever is not w:val is offered to the theme colour, which is kept apart from the
        // colour itself.
        if (WordAttribute() != at::val)
            ReadThemeColorAttribute(props.colorTheme);
        else if (const auto rgb = ParseRgbDigits(AttributeUtf8()))
            props.color = *rgb;
        else
            props.color = ParseColorOrAuto(AttributeValue()).value_or(props.color);
    }
}

void CFImport::ReadRunLanguages()
{
    while (NextAttribute()) {
        if (const auto slot = LanguageSlotOf(WordAttribute()))
            run_.current.languages[*slot] = ParseLanguageId(AttributeValue()).value_or(0);
    }
}

void CFImport::ReadRunFonts()
{
    fltimp::FI_RUN_PROPS& props = run_.current;
    while (NextAttribute()) {
        if (const auto slot = FontSlotOf(WordAttribute())) {
            // The name starts out unset, which differs even from an empty string, so the first
            // font is always looked up. Arial for three slots in a row costs one lookup; Arial,
            // Times, Arial costs three, as only the last name is remembered.
            if (run_.lastFontName != AttributeUtf8()) {
                run_.lastFont = FindOrAddFontByName(AttributeValue());
                run_.lastFontName = AttributeUtf8();
            }
            props.SetFont(*slot, run_.lastFont);
        } else if (const auto themeSlot = ThemeFontSlotOf(WordAttribute())) {
            // The slot's index in fonts stays as it is beneath the theme font.
            props.themeFonts[*themeSlot] = FindWord<ThemeFont>(AttributeValue());
        } else if (WordAttribute() == at::hint) {
            props.hint = FindWord(AttributeValue(), FontHint::default_);
        }
    }
}

void CFImport::ApplyCharacterStyle()
{
    const auto id = FindWordAttribute(at::val);
    // Styles are numbered from 1, so 0 serves for both a missing w:val and an id that names no
    // style; either leaves the run unchanged.
    if (const uint32_t style = id ? FindStyleById(*id) : 0) {
        // Toggling works against what the run has so far: a style with w:b in a bold paragraph
        // makes the run regular, and a w:b that follows in the same w:rPr sets bold outright.
        run_.current.ApplyRecorded(styles_.At(style).recorded.run, {.toggle = true});
        run_.current.style = style;
    }
}
