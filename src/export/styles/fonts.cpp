/*
 * Keeps one numbered list of fonts for the whole export and writes it as the font table. Standard
 * faces are listed at the start; fonts of host records and fonts asked for by name then join
 * through FindOrAddFont, which merges repeated uses of a face into one entry. Nested exports add
 * to the outermost list but keep their own map from record fonts to its numbers. Since uses may
 * still change an entry's character set and code pages, the table is written after the stories.
 */
#include "export/styles/fonts.h"

#include "export/cf_export.h"
#include "hostdoc/charsets.h"
#include "hostdoc/font_face.h"

#include <algorithm>
#include <array>

namespace {

bool IsDefaultOrSymbol(uint8_t set)
{
    return set == charset::kDefault || set == charset::kSymbol;
}

bool IsEastAsian(uint8_t set)
{
    return set == charset::kShiftJis || set == charset::kHangul || set == charset::kGb2312 || set == charset::kBig5;
}

// A face is listed with one character set, though it may be used with several.
bool ReplacesCharset(uint8_t used, uint8_t listed)
{
    // ANSI and East Asian sets replace a listed set such as Greek, but not an East Asian, default
    // or symbol one. Default and symbol replace whatever is listed, and the remaining sets replace
    // nothing. So a face used with Hangul and then ANSI stays Hangul, and one used with Greek and
    // then ANSI becomes ANSI.
    if (used == charset::kAnsi || IsEastAsian(used))
        return !IsDefaultOrSymbol(listed) && !IsEastAsian(listed);
    return IsDefaultOrSymbol(used);
}

struct CharsetCoverage {
    uint8_t charset;
    uint32_t codePage;                      // its bit of a signature's code pages
    std::array<uint32_t, 2> unicodeRanges;  // the first two words of a signature's Unicode ranges
};

// Bits of Unicode ranges. Latin letters beyond ASCII are in every set; each adds its script's ranges.
namespace range {
constexpr uint32_t kLatin = 0x3;
constexpr uint32_t kLatinExtendedA = 0x4;
constexpr uint32_t kLatinExtendedB = 0x8;
constexpr uint32_t kGreek = 0x80;
constexpr uint32_t kCyrillic = 0x200;
constexpr uint32_t kHebrew = 0x800;
constexpr uint32_t kArabic = 0x2000;
constexpr uint32_t kThai = 0x1000000;
constexpr uint32_t kLatinExtendedAdditional = 0x20000000;
constexpr uint32_t kKana = 0x70000;  // CJK punctuation, Hiragana and Katakana
// This and the kana and ideograph bits belong to the second word of the ranges, the others to the
// first. That is why kHangul can have the same value as kThai; mixing up the words would claim the
// wrong script.
constexpr uint32_t kHangul = 0x1000000;
constexpr uint32_t kIdeographs = 0x8000000;
}  // namespace range

// Each code page is a bit of its own, so the sets of a face can be joined with OR. The default and
// symbol sets have no row.
constexpr CharsetCoverage kCoverage[] = {
    {charset::kAnsi, 0x1, {0, 0}},
    {charset::kEastEurope, 0x2, {range::kLatinExtendedA, 0}},
    {charset::kCyrillic, 0x4, {range::kCyrillic, 0}},
    {charset::kGreek, 0x8, {range::kGreek, 0}},
    {charset::kTurkish, 0x10, {range::kLatinExtendedA, 0}},
    {charset::kHebrew, 0x20, {range::kHebrew, 0}},
    {charset::kArabic, 0x40, {range::kArabic, 0}},
    {charset::kBaltic, 0x80, {range::kLatinExtendedA, 0}},
    {charset::kVietnamese,
     0x100,
     {range::kLatinExtendedA | range::kLatinExtendedB | range::kLatinExtendedAdditional, 0}},
    {charset::kThai, 0x10000, {range::kThai, 0}},
    {charset::kShiftJis, 0x20000, {0, range::kKana | range::kIdeographs}},
    {charset::kGb2312, 0x40000, {0, range::kKana | range::kIdeographs}},
    {charset::kHangul, 0x80000, {0, range::kKana | range::kHangul | range::kIdeographs}},
    {charset::kBig5, 0x100000, {0, range::kKana | range::kIdeographs}},
    {charset::kJohab, 0x200000, {0, range::kKana | range::kHangul | range::kIdeographs}},
};

uint32_t CodePageOf(uint8_t set)
{
    // A set without a row gives 0, and so adds nothing to a font's code pages.
    const auto found = std::ranges::find(kCoverage, set, &CharsetCoverage::charset);
    return found == std::end(kCoverage) ? 0 : found->codePage;
}

std::u16string HexWord(uint32_t word)
{
    std::u16string digits = IntToWideString(word, 16, 8);
    MakeUpperAscii(digits);
    return digits;
}

// A face listed as ANSI loses the other character sets it is used with unless a signature names their code pages, from
// which a reader takes the character set of each letter that ANSI lacks.
void WriteSignature(CXmlElementWriter font, uint32_t codePages)
{
    // For ANSI and Cyrillic the code pages are 0x1 | 0x4 = 0x5. The Cyrillic row adds 0x200 to the
    // Latin 0x3, so usb0 becomes 00000203 and csb0 00000005.
    std::array<uint32_t, 2> ranges = {range::kLatin, 0};
    for (const CharsetCoverage& coverage : kCoverage) {
        if (codePages & coverage.codePage) {
            ranges[0] |= coverage.unicodeRanges[0];
            ranges[1] |= coverage.unicodeRanges[1];
        }
    }
    font.AddChild(el::sig)
        .SetAttribute(at::usb0, HexWord(ranges[0]))
        .SetAttribute(at::usb1, HexWord(ranges[1]))
        .SetAttribute(at::usb2, HexWord(0))
        .SetAttribute(at::usb3, HexWord(0))
        .SetAttribute(at::csb0, HexWord(codePages))
        .SetAttribute(at::csb1, HexWord(0));
}

std::string_view FamilyName(uint8_t pitchAndFamily)
{
    // Family and pitch share one byte, so each is masked out before it is compared.
    switch (pitchAndFamily & HD_FONT::kFamilyMask) {
    case HD_FONT::kRomanFamily:
        return "roman";
    case HD_FONT::kSwissFamily:
        return "swiss";
    case HD_FONT::kModernFamily:
        return "modern";
    case HD_FONT::kScriptFamily:
        return "script";
    case HD_FONT::kDecorativeFamily:
        return "decorative";
    default:
        return "auto";
    }
}

std::string_view PitchName(uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & HD_FONT::kPitchMask) {
    case HD_FONT::kFixedPitch:
        return "fixed";
    case HD_FONT::kVariablePitch:
        return "variable";
    default:
        return "default";
    }
}

void WriteFont(CXmlElementWriter root, const fltexp::FontList::Font& font)
{
    std::u16string charsetDigits = IntToWideString(font.charset, 16, 2);
    MakeUpperAscii(charsetDigits);

    const auto element = root.AddChild(el::font).SetAttribute(at::name, font.face);
    element.AddValue(el::charset, charsetDigits);
    element.AddValue(el::family, FamilyName(font.pitchAndFamily));
    element.AddValue(el::pitch, PitchName(font.pitchAndFamily));
    // A face used with ANSI alone has just that one bit and needs no signature. A face listed with
    // another set gets none either.
    if (font.charset == charset::kAnsi && (font.codePages & ~CodePageOf(charset::kAnsi)) != 0)
        WriteSignature(element, font.codePages);
}

}  // namespace

uint32_t fltexp::FontList::FindOrAddFont(Font font)
{
    if (font.face.empty())
        return 0;
    // Derived from the character set here, so whatever the caller put in codePages is overwritten.
    font.codePages = CodePageOf(font.charset);
    // The number is taken before the font is added, which makes the first one 1 and leaves 0 free
    // for "no font". An existing entry is left as it is, so the spelling, pitch and family of the
    // first listing stay.
    const auto [entry, isNew] = indexes_.try_emplace(FoldAsciiCase(font.face), Narrow<uint32_t>(fonts_.size() + 1));
    if (isNew) {
        fonts_.push_back(std::move(font));
        return entry->second;
    }
    Font& listed = Numbered(fonts_, entry->second);
    // A standard ANSI face takes the character set of its first use, as though it had been listed by that.
    if (listed.isStandard && !font.isStandard && listed.charset == charset::kAnsi) {
        // Arial listed as standard ANSI and first used with Cyrillic becomes Cyrillic with code
        // pages 0x4, dropping the unused ANSI bit. A later ANSI use makes the pages 0x5 and the
        // set ANSI again, and WriteFont then adds a signature.
        listed.charset = font.charset;
        listed.codePages = font.codePages;
    }
    // The first real use clears the mark for good, so the step above happens at most once for a
    // face.
    listed.isStandard &= font.isStandard;
    listed.codePages |= font.codePages;
    if (ReplacesCharset(font.charset, listed.charset))
        listed.charset = font.charset;
    return entry->second;
}

uint32_t fltexp::FontList::Find(std::u16string_view face) const
{
    // The name must be folded just as in FindOrAddFont, or a face in other case would not be
    // found.
    const auto entry = indexes_.find(FoldAsciiCase(face));
    return entry == indexes_.end() ? 0 : entry->second;
}

uint32_t CFExport::AddFontByName(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset)
{
    // The list of the outermost export is used even from within a text box, so a number means the
    // same font everywhere.
    return Outermost().fonts_.list.FindOrAddFont({std::u16string(face), pitchAndFamily, charset});
}

void CFExport::AddStandardFonts()
{
    fltexp::FontList& list = Outermost().fonts_.list;
    const auto add = [&](std::u16string_view face, uint8_t pitchAndFamily, uint8_t set) {
        list.FindOrAddFont(
            {.face = std::u16string(face), .pitchAndFamily = pitchAndFamily, .charset = set, .isStandard = true});
    };
    // On an empty list these become numbers 1, 2 and 3 in this order.
    add(u"Arial", HD_FONT::kSwissFamily | HD_FONT::kVariablePitch, charset::kAnsi);
    add(u"Times New Roman", HD_FONT::kRomanFamily | HD_FONT::kVariablePitch, charset::kAnsi);
    add(u"Symbol", HD_FONT::kRomanFamily | HD_FONT::kVariablePitch, charset::kSymbol);
}

uint32_t CFExport::AddHostFont(const HD_FONT_ENTRY& font)
{
    return AddFontByName(WideFace(font), font.head.pitchAndFamily, font.head.charset);
}

void CFExport::MapRecordFonts()
{
    // Both lists are rebuilt together and stay parallel: entry n of each belongs to font n of the
    // current record. A font with an empty face gets 0 but still keeps its position.
    fonts_.recordFonts.clear();
    fonts_.recordFontEntries.clear();
    for (size_t number = 1; number <= Record().fonts.size(); ++number) {
        const HD_FONT_ENTRY& entry = fonts_.recordFontEntries.emplace_back(Record().MakeFontEntry(number));
        // The reference has to be used before the next emplace_back, which may move the entries.
        fonts_.recordFonts.push_back(AddHostFont(entry));
    }
}

uint32_t CFExport::MappedFont(uint16_t recordFont) const
{
    // Record fonts count from 1, and MapRecordFonts must have run for the current record.
    return Numbered(fonts_.recordFonts, recordFont);
}

const HD_FONT_ENTRY& CFExport::RecordFont(uint16_t recordFont) const
{
    return Numbered(fonts_.recordFontEntries, recordFont);
}

void CFExport::WriteFontTable()
{
    const Writer root = AddPart(u"/word/fontTable.xml", ContentType::fontTable).CreateRootElement(ns::w, el::fonts);
    // The fonts are written in the order of their numbers.
    for (const auto& font : fonts_.list.Fonts())
        WriteFont(root, font);
    root.Close();
}
