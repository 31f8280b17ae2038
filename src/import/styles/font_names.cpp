/*
 * Brings a font entry's character set, pitch, family and face name into the form the host expects.
 * NormalizeFont first reduces the character set to one the host takes, then applies what is known
 * of the face, then cuts a suffix such as " CE" from the name and takes the character set from it.
 * The order matters: the later steps compare with the reduced character set, and a suffix
 * overrides what the known face has set.
 */
#include "import/styles/font_names.h"

#include "frame/strings.h"
#include "hostdoc/charsets.h"
#include "hostdoc/font_face.h"

#include <algorithm>

namespace {

enum class Match {
    exact,
    prefix,
    // "Wingdings 2" and "Wingdings2" match, "Wingdings-Regular" does not and so reaches its own
    // row.
    numbered,  // the name alone, or followed by a number
};

enum class Trait { symbol, fixedSymbol, courier, times, cyrillic, japanese, neverJapanese };

struct KnownFace {
    std::u16string_view name;
    Match match;
    Trait trait;
    std::u16string_view spelling = {};  // replaces the name
};

constexpr std::u16string_view kMincho = u"MS Mincho";

// The first row that matches decides. Exact rows see the name before its suffix is cut, so
// "Courier New CE" gets no trait from here.
constexpr KnownFace kKnownFaces[] = {
    {u"Bookshelf Symbol ", Match::prefix, Trait::symbol},
    {u"Courier", Match::exact, Trait::courier},
    {u"Courier New", Match::exact, Trait::neverJapanese},
    {u"ER Kurier 1251", Match::exact, Trait::cyrillic},
    {u"Marlett", Match::exact, Trait::symbol},
    {u"Monotype Sorts", Match::exact, Trait::symbol},
    {u"MS LineDraw", Match::exact, Trait::fixedSymbol},
    {kMincho, Match::exact, Trait::japanese},
    {u"MT Extra", Match::exact, Trait::symbol},
    {u"Russian Baltica", Match::exact, Trait::cyrillic},
    {u"StarBats", Match::exact, Trait::symbol},
    {u"StarMath", Match::exact, Trait::symbol},
    {u"Symbol", Match::exact, Trait::symbol},
    {u"Times New Roman", Match::exact, Trait::times},
    {u"Webdings", Match::exact, Trait::symbol},
    {u"Wingdings", Match::numbered, Trait::symbol, u"Wingdings"},
    {u"Wingdings-Regular", Match::exact, Trait::symbol, u"Wingdings"},
    {u"Zapf Dingbats", Match::exact, Trait::symbol, u"ZapfDingbats"},
    {u"ZapfDingbats", Match::exact, Trait::symbol},
    {u"ZqFntB", Match::prefix, Trait::symbol},
    {u"ZqFntN", Match::prefix, Trait::symbol},
    {u"\uff2d\uff33 \u660e\u671d", Match::exact, Trait::japanese},  // MS Mincho in Japanese
};

struct CharsetSuffix {
    std::u16string_view text;
    uint8_t charset;
};

// Unlike the known faces, these are compared with regard to case.
constexpr CharsetSuffix kCharsetSuffixes[] = {
    {u" Baltic", charset::kBaltic},   {u" CE", charset::kEastEurope},
    {u" Cyr", charset::kCyrillic},    {u" Greek", charset::kGreek},
    {u" Tur", charset::kTurkish},     {u" Western", charset::kAnsi},
    {u" (Arabic)", charset::kArabic}, {u" (Hebrew)", charset::kHebrew},
    {u" (Thai)", charset::kThai},     {u" (Vietnamese)", charset::kVietnamese},
};

uint8_t HostCharset(uint8_t given)
{
    using namespace charset;
    constexpr uint8_t kKept[] = {kDefault, kSymbol, kMac,      kShiftJis, kHangul,     kJohab,
                                 kGb2312,  kBig5,   kGreek,    kTurkish,  kVietnamese, kHebrew,
                                 kArabic,  kBaltic, kCyrillic, kThai,     kEastEurope};
    if (given == kMacShiftJis)
        return kShiftJis;
    // A character set that is not in the list becomes ANSI, which later steps treat as open to
    // change.
    return std::ranges::count(kKept, given) != 0 ? given : kAnsi;
}

bool StartsWithNumber(std::u16string_view text)
{
    // One space at most is skipped, and only the first digit is examined; a leading zero does not
    // count as a number.
    if (text.starts_with(u' '))
        text.remove_prefix(1);
    return !text.empty() && IsAsciiDigit(text[0]) && text[0] != u'0';
}

bool Matches(const KnownFace& known, std::u16string_view face)
{
    // A face shorter than the known name fails here, which keeps the substr below from starting
    // past its end and throwing.
    if (!EqualsIgnoreAsciiCase(face.substr(0, known.name.size()), known.name))
        return false;
    const std::u16string_view rest = face.substr(known.name.size());
    return rest.empty() || known.match == Match::prefix || (known.match == Match::numbered && StartsWithNumber(rest));
}

void MakeSymbolFont(HD_FONT& font, uint8_t pitch)
{
    // The pitch is a default for entries that give none. The character set likewise gives way only
    // if it is ANSI or the default one.
    if ((font.pitchAndFamily & HD_FONT::kPitchMask) == 0)
        font.pitchAndFamily |= pitch;
    if (font.charset == charset::kAnsi || font.charset == charset::kDefault)
        font.charset = charset::kSymbol;
}

void ApplyTrait(HD_FONT& font, Trait trait)
{
    switch (trait) {
    case Trait::symbol:
        return MakeSymbolFont(font, HD_FONT::kVariablePitch);
    case Trait::fixedSymbol:
        return MakeSymbolFont(font, HD_FONT::kFixedPitch);
    case Trait::courier:
        // The whole byte is replaced, so a pitch given by the document is lost too.
        font.pitchAndFamily = HD_FONT::kModernFamily;
        return;
    case Trait::times:
        font.pitchAndFamily = kTimesPitchAndFamily;
        return;
    case Trait::cyrillic:
        // A default character set stays here, unlike in MakeSymbolFont.
        if (font.charset == charset::kAnsi)
            font.charset = charset::kCyrillic;
        return;
    case Trait::japanese:
        font.charset = charset::kShiftJis;
        return;
    case Trait::neverJapanese:
        if (font.charset == charset::kShiftJis)
            font.charset = charset::kAnsi;
        return;
    }
}

void ApplyKnownFace(HD_FONT& font, std::u16string& face)
{
    const auto* known = std::ranges::find_if(kKnownFaces, [&](const KnownFace& row) { return Matches(row, face); });
    if (known == std::end(kKnownFaces))
        return;
    ApplyTrait(font, known->trait);
    // Only the matched part is respelled and the rest is kept: "wingdings 2" becomes "Wingdings
    // 2".
    if (!known->spelling.empty())
        face.replace(0, known->name.size(), known->spelling);
}

void CutCharsetSuffix(HD_FONT& font, std::u16string& face)
{
    const auto* suffix = std::ranges::find_if(kCharsetSuffixes, [&](const CharsetSuffix& row) {
        // The face has to be longer than the suffix, so that a name is never cut down to nothing.
        return face.size() > row.text.size() && face.ends_with(row.text);
    });
    if (suffix == std::end(kCharsetSuffixes))
        return;
    face.resize(face.size() - suffix->text.size());
    // "Arial CE" becomes "Arial" with the East European set. " Western" leaves the character set
    // alone, except that "MS Mincho Western" matched no known face before the cut and gets its
    // Japanese set here.
    if (suffix->charset != charset::kAnsi)
        font.charset = suffix->charset;
    else if (EqualsIgnoreAsciiCase(face, kMincho))
        font.charset = charset::kShiftJis;
}

}  // namespace

void NormalizeFont(HD_FONT_ENTRY& font)
{
    // Has to come first: the traits test for ANSI, and a value the host does not take has become
    // ANSI by then.
    font.head.charset = HostCharset(font.head.charset);
    std::u16string face = WideFace(font);
    ApplyKnownFace(font.head, face);
    CutCharsetSuffix(font.head, face);
    SetWideFace(font, face);
}
