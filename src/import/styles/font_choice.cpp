#include "frame/strings.h"
#include "import/cf_import.h"
#include "import/styles/code_pages.h"
#include "platform/text.h"

using fltimp::FI_CHAR_FONT_STATE;
using fltimp::FI_RUN_PROPS;

namespace {

constexpr char16_t kLastAscii = 0x7f;
constexpr char16_t kFirstLatin1 = 0xa0;

// Which of a run's fonts shows a character. The last four give the hAnsi font unless the run's hint is eastAsia.
enum class Script : uint8_t {
    ascii,
    hAnsi,
    eastAsia,
    hinted,
    hintedLatin1,
    hintedChinese,      // in Chinese text
    hintedChineseFont,  // in Chinese text, or when the eastAsia font is a Chinese one
};

struct ScriptRange {
    char16_t last;
    Script script;
};

// clang-format off
constexpr ScriptRange kScriptRanges[] = {
    {0x007f, Script::ascii},    {0x009f, Script::hAnsi},    {0x00ff, Script::hintedLatin1},
    {0x02af, Script::hintedChineseFont},                    {0x04ff, Script::hinted},   {0x058f, Script::hAnsi},
    {0x07bf, Script::ascii},    {0x10ff, Script::hAnsi},    {0x11ff, Script::eastAsia}, {0x1dff, Script::hAnsi},
    {0x1eff, Script::hintedChinese},                        {0x1fff, Script::hAnsi},    {0x27bf, Script::hinted},
    {0x2e7f, Script::hAnsi},    {0x2eff, Script::hinted},   {0x2fdf, Script::eastAsia}, {0x2fef, Script::hAnsi},
    {0x319f, Script::eastAsia}, {0x31ff, Script::hAnsi},    {0x4dbf, Script::eastAsia}, {0x4dff, Script::hAnsi},
    {0x9faf, Script::eastAsia}, {0x9fff, Script::hAnsi},    {0xa4cf, Script::eastAsia}, {0xabff, Script::hAnsi},
    {0xd7af, Script::eastAsia}, {0xd7ff, Script::hAnsi},    {0xdfff, Script::eastAsia}, {0xf8ff, Script::hinted},
    {0xfaff, Script::eastAsia}, {0xfb1c, Script::hinted},   {0xfdff, Script::ascii},    {0xfe2f, Script::hAnsi},
    {0xfe6f, Script::eastAsia}, {0xfefe, Script::ascii},    {0xfeff, Script::hAnsi},    {0xffef, Script::eastAsia},
    {0xffff, Script::hAnsi},
};
// clang-format on

constexpr size_t kPageSize = 256;

constexpr auto kFirstRangeOfPage = [] {
    std::array<uint8_t, 0x10000 / kPageSize> ranges = {};
    uint8_t range = 0;
    for (size_t page = 0; page < ranges.size(); ++page) {
        while (kScriptRanges[range].last < page * kPageSize)
            ++range;
        ranges[page] = range;
    }
    return ranges;
}();

// The characters of Latin-1 that East Asian fonts have too, and those that only Chinese fonts have, for pinyin.
constexpr std::u16string_view kEastAsianLatin1 =
    u"\xa1\xa4\xa7\xa8\xaa\xad\xaf\xb0\xb1\xb2\xb3\xb4\xb6\xb7\xb8\xb9\xba\xbc\xbd\xbe\xbf\xd7\xf7";
constexpr std::u16string_view kChineseLatin1 = u"\xe0\xe1\xe8\xe9\xea\xec\xed\xf2\xf3\xf9\xfa\xfc";

Script ScriptOf(char16_t character)
{
    const ScriptRange* range = &kScriptRanges[kFirstRangeOfPage[character / kPageSize]];
    while (range->last < character)
        ++range;
    return range->script;
}

bool IsChinese(const FI_RUN_PROPS& props)
{
    constexpr uint16_t kTraditional = 1028;
    constexpr uint16_t kSimplified = 2052;
    return props.languages[kEastAsiaLanguage] == kTraditional || props.languages[kEastAsiaLanguage] == kSimplified;
}

bool FollowsEastAsiaHint(char16_t character, Script script, bool chineseText, uint8_t eastAsiaCharset)
{
    switch (script) {
    case Script::hintedLatin1:
        return kEastAsianLatin1.find(character) != std::u16string_view::npos ||
               (chineseText && kChineseLatin1.find(character) != std::u16string_view::npos);
    case Script::hintedChinese:
        return chineseText;
    case Script::hintedChineseFont:
        return chineseText || eastAsiaCharset == charset::kBig5 || eastAsiaCharset == charset::kGb2312;
    default:
        return script == Script::hinted;
    }
}

LanguageSlot LanguageSlotFor(FontSlot slot)
{
    if (slot == kComplexFont)
        return kBidiLanguage;
    return slot == kEastAsiaFont ? kEastAsiaLanguage : kLatinLanguage;
}

bool IsRightToLeftCharset(uint8_t value)
{
    return value == charset::kHebrew || value == charset::kArabic;
}

// Hebrew or Arabic for a language whose ANSI code page is that script's.
std::optional<uint8_t> RightToLeftCharsetOfLanguage(uint16_t language)
{
    constexpr uint16_t kPrimaryLanguageMask = 0x3ff;
    constexpr uint16_t kHebrew = 0x0d;
    // Arabic, Urdu, Persian, Uyghur, Dari and Central Kurdish.
    constexpr uint16_t kArabicScriptLanguages[] = {0x01, 0x20, 0x29, 0x80, 0x8c, 0x92};
    // Tamazight of Morocco, and Punjabi and Sindhi of Pakistan.
    constexpr uint16_t kArabicScriptLocales[] = {0x045f, 0x0846, 0x0859};

    const uint16_t primary = language & kPrimaryLanguageMask;
    if (primary == kHebrew)
        return charset::kHebrew;
    if (std::ranges::count(kArabicScriptLanguages, primary) || std::ranges::count(kArabicScriptLocales, language))
        return charset::kArabic;
    return std::nullopt;
}

// A symbol font's characters are written as their byte, or as that byte moved into the private use area.
char16_t SymbolCharacter(char16_t code, bool inSymbolFont)
{
    constexpr char16_t kFirstPrivate = 0xf020;
    constexpr char16_t kLastPrivate = 0xf0ff;
    const bool isByte = (code >= kFirstPrivate && code <= kLastPrivate) || (inSymbolFont && code <= UINT8_MAX);
    return isByte ? platform::AnsiToWide(static_cast<uint8_t>(code)) : code;
}

}  // namespace

void CFImport::SelectCharFont(char16_t character)
{
    const FI_CHAR_FONT_STATE choice = ChooseCharFont(character);
    if (choice != fonts_.choice) {
        FlushCharRun(false);
        fonts_.choice = choice;
    }
}

size_t CFImport::SelectStretchFont(std::u16string_view text)
{
    SelectCharFont(text.front());
    // While the choice stands, what holds for one ASCII character holds for all.
    bool asciiFits = text.front() <= kLastAscii;
    size_t length = 1;
    for (; length < text.size(); ++length) {
        if (asciiFits) {
            length += LeadingAsciiLength(text.substr(length));
            if (length == text.size())
                break;
        }
        const bool isAscii = text[length] <= kLastAscii;
        if (ChooseCharFont(text[length]) != fonts_.choice)
            break;
        asciiFits |= isAscii;
    }
    return length;
}

FI_CHAR_FONT_STATE CFImport::ChooseCharFont(char16_t character) const
{
    const FontSlot slot = ChooseFontSlot(character);
    FI_CHAR_FONT_STATE choice{.font = FontOfSlot(slot), .language = run_.current.languages[LanguageSlotFor(slot)]};
    choice.charset = ChooseCharset(character, choice);
    choice.charset = AdjustCharsetToDirection(character, choice);
    return choice;
}

FontSlot CFImport::ChooseFontSlot(char16_t character) const
{
    const FI_RUN_PROPS& props = run_.current;
    if (props.complexScript || props.rightToLeft)
        return kComplexFont;
    const Script script = ScriptOf(character);
    if (script == Script::ascii)
        return kAsciiFont;
    const bool isEastAsian =
        script == Script::eastAsia ||
        (props.hint == FontHint::eastAsia &&
         FollowsEastAsiaHint(character, script, IsChinese(props), fonts_.CharsetOf(FontOfSlot(kEastAsiaFont))));
    return isEastAsian ? kEastAsiaFont : kHAnsiFont;
}

uint32_t CFImport::FontOfSlot(FontSlot slot) const
{
    const ThemeFont themeFont = run_.current.themeFonts[slot];
    return themeFont == ThemeFont::unknown ? run_.current.fonts[slot] : theme_.Font(themeFont);
}

// The character set before is kept wherever it will do, so that spaces and punctuation do not split a run. For a
// character that every code page has, one chosen to cover an earlier character holds whatever the language, as it
// does for the others: the language changes where paragraphs and runs settle their properties. A right-to-left one
// is chosen again, because the language may decide between Hebrew and Arabic.
uint8_t CFImport::ChooseCharset(char16_t character, FI_CHAR_FONT_STATE choice) const
{
    const FI_CHAR_FONT_STATE& before = fonts_.choice;
    const fltimp::FI_FONT& font = fonts_.list.at(choice.font);
    const uint8_t own = font.entry.head.charset;
    const bool sameFont = choice.font == before.font && before.charset != FI_CHAR_FONT_STATE::kNotChosen;
    if (own != charset::kAnsi || character < kFirstLatin1) {
        const bool holds =
            choice.language == before.language || (own == charset::kAnsi && !IsRightToLeftCharset(before.charset));
        return sameFont && holds ? before.charset : own;
    }
    return FindCoveringCodePage(character, font.signature.AnsiCodePages(), sameFont ? before.charset : own);
}

// The host takes a run's direction from its character set.
uint8_t CFImport::AdjustCharsetToDirection(char16_t character, FI_CHAR_FONT_STATE choice) const
{
    if (const uint8_t own = character <= kLastAscii ? 0 : RightToLeftCharsetOf(character))
        return own;
    if (!run_.current.rightToLeft)
        return IsRightToLeftCharset(choice.charset) ? charset::kAnsi : choice.charset;
    if (styles_.converting || choice.charset == charset::kSymbol || IsRightToLeftCharset(choice.charset))
        return choice.charset;
    if (const auto ofLanguage = RightToLeftCharsetOfLanguage(choice.language))
        return *ofLanguage;
    const HD_FONT_ENTRY* before =
        builder_.lastFlushEnd > builder_.LastParagraphEnd() ? builder_.LastRunFont() : nullptr;
    return before && before->head.charset == charset::kHebrew ? charset::kHebrew : charset::kArabic;
}

void CFImport::InsertSymbolChar(char16_t character, uint32_t font, int32_t size)
{
    const FI_RUN_PROPS saved = run_.current;
    run_.current.caps = false;  // the upper case of a symbol's code is an unrelated glyph
    if (font != 0) {
        run_.current.themeFonts.fill(ThemeFont::unknown);
        run_.current.fonts.fill(font - 1);
    }
    if (size != 0)
        run_.current.size = run_.current.complexSize = size;
    const char16_t symbol = SymbolCharacter(character, font != 0 && fonts_.CharsetOf(font - 1) == charset::kSymbol);
    FlushCharRun(false);
    AppendText({&symbol, 1});
    FlushCharRun(false);
    run_.current = saved;
}
