/*
 * Finds the charset byte for an encoding name or a right-to-left character, and converts between
 * language tags and LCIDs. The first two use constant sorted tables; the language conversions are
 * left to the platform layer.
 */
#include "hostdoc/charsets.h"

#include "frame/sorted_table.h"
#include "platform/text.h"

namespace {

struct CharsetName {
    std::u16string_view word;
    uint8_t charset;
};

// In lower case. A name of letters and digits only also stands for every spelling with other characters among them.
constexpr CharsetName kCharsetNames[] = {
    {u"big5", charset::kBig5},
    {u"gb2312", charset::kGb2312},
    {u"gbk", charset::kGb2312},
    {u"ibm437", charset::kPc437},
    {u"ibm850", charset::kOem},
    {u"iso88591", charset::kAnsi},
    {u"iso88599", charset::kTurkish},
    {u"johab", charset::kJohab},
    {u"ksc56011987", charset::kHangul},
    {u"ksc56011992", charset::kJohab},
    {u"macintosh", charset::kMac},
    {u"shiftjis", charset::kShiftJis},
    {u"windows-1250", charset::kEastEurope},
    {u"windows-1251", charset::kCyrillic},
    {u"windows-1252", charset::kAnsi},
    {u"windows-1253", charset::kGreek},
    {u"windows-1254", charset::kTurkish},
    {u"windows-1255", charset::kHebrew},
    {u"windows-1256", charset::kArabic},
    {u"windows-1257", charset::kBaltic},
    {u"windows-1258", charset::kVietnamese},
    {u"windows-874", charset::kThai},
    {u"x-mac-arabic", charset::kMacArabic},
    {u"x-mac-ce", charset::kMacEastEurope},
    {u"x-mac-chinesesimp", charset::kMacGb2312},
    {u"x-mac-chinesetrad", charset::kMacBig5},
    {u"x-mac-cyrillic", charset::kMacCyrillic},
    {u"x-mac-greek", charset::kMacGreek},
    {u"x-mac-hebrew", charset::kMacHebrew},
    {u"x-mac-japanese", charset::kMacShiftJis},
    {u"x-mac-korean", charset::kMacHangul},
    {u"x-mac-thai", charset::kMacThai},
    {u"x-mac-turkish", charset::kMacTurkish},
};
// The order is by code units, not by numeric value, so "windows-874" follows "windows-1258".
static_assert(IsSortedTable(kCharsetNames));

struct ScriptRange {
    char16_t first;
    char16_t last;
    uint8_t charset;
};

// Ascending and without overlap, which the early exit in RightToLeftCharsetOf depends on. The last
// range stops short of U+FEFF, the byte order mark.
constexpr ScriptRange kRightToLeftRanges[] = {
    {0x0590, 0x05ff, charset::kHebrew}, {0x0600, 0x077f, charset::kArabic}, {0x08a0, 0x08ff, charset::kArabic},
    {0xfb1d, 0xfb4f, charset::kHebrew}, {0xfb50, 0xfdff, charset::kArabic}, {0xfe70, 0xfefe, charset::kArabic},
};

}  // namespace

std::optional<uint8_t> CharsetFromCharsetName(std::u16string_view name)
{
    std::u16string key = FoldAsciiCase(name);
    int32_t position = FindSortedStringStrided(key, kCharsetNames);
    // The full name has to be tried first, since stripping would turn "windows-1252" into
    // "windows1252", which has no row. The second try serves spellings such as "Shift_JIS", which
    // becomes "shiftjis" and gives 128.
    if (position < 0) {
        std::erase_if(key, [](char16_t unit) { return !IsAsciiLetter(unit) && !IsAsciiDigit(unit); });
        position = FindSortedStringStrided(key, kCharsetNames);
    }
    if (position < 0)
        return std::nullopt;
    return kCharsetNames[position].charset;
}

uint8_t RightToLeftCharsetOf(char16_t unit)
{
    for (const ScriptRange& range : kRightToLeftRanges) {
        // All later ranges start higher still, so Latin text leaves at the first one.
        if (unit < range.first)
            break;
        if (unit <= range.last)
            return range.charset;
    }
    return 0;
}

uint32_t LcidFromLanguageTag(std::u16string_view tag)
{
    return platform::LocaleNameToLcid(tag);
}

std::u16string LanguageTagFromLcid(uint32_t lcid)
{
    // Only the low 16 bits, the language identifier, are passed on: 0x10407 is looked up as
    // 0x0407.
    return platform::LcidToLocaleName(static_cast<uint16_t>(lcid));
}
