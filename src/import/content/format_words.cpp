/*
 * Maps the word of a \* switch to a FormatWord, that to a number format, and a number format to
 * the host's page number style. The lookup makes two passes, first with the word as written and
 * then with its ASCII letters in upper case, and each pass consults a table of extra spellings as
 * well as the FormatWord names themselves. Both conversions fall back to decimal for whatever they
 * have no case for.
 */
#include "import/content/format_words.h"

namespace {

struct Spelling {
    std::u16string_view word;
    FormatWord meaning;
};

// Matched exactly.
constexpr Spelling FormatWordVariantTable[] = {
    {u"ALPHABETISCH", FormatWord::ALPHABETIC},
    {u"ARABIC", FormatWord::Arabic},
    {u"ARABISCH", FormatWord::Arabic},
    {u"Alphabetic", FormatWord::ALPHABETIC},
    {u"ROMAN", FormatWord::Roman},
    {u"Roman", FormatWord::Roman},
    {u"R\u00d6MISCH", FormatWord::Roman},
    {u"aLPHABETISCH", FormatWord::alphabetic},
    {u"alphabetisch", FormatWord::alphabetic},
    {u"r\u00d6MISCH", FormatWord::roman},
    {u"r\u00f6misch", FormatWord::roman},
};
static_assert(IsSortedTable(FormatWordVariantTable));

// Matched with the ASCII letters in upper case.
constexpr Spelling FormatWordSynonymTable[] = {
    {u"ALLEINITIAL", FormatWord::Caps},
    {u"ALPHABETISCH", FormatWord::ALPHABETIC},
    {u"ARABE", FormatWord::Arabic},
    {u"ARABIC", FormatWord::Arabic},
    {u"ARABICDASH", FormatWord::ArabicDash},
    {u"ARABISCH", FormatWord::Arabic},
    {u"CAPS", FormatWord::Caps},
    {u"CARDTEXT", FormatWord::CardText},
    {u"COMFORMATO", FormatWord::MERGEFORMAT},
    {u"DOLLARTEXT", FormatWord::DollarText},
    {u"FIRSTCAP", FormatWord::FirstCap},
    {u"FORMATVERBINDEN", FormatWord::MERGEFORMAT},
    {u"FUSIONFORMAT", FormatWord::MERGEFORMAT},
    {u"GROSSBUCHSTABEN", FormatWord::Upper},
    {u"GRO\u00dfSCHRIFT", FormatWord::Upper},
    {u"GRUNDTEXT", FormatWord::CardText},
    {u"HEX", FormatWord::Hex},
    {u"INITIAL", FormatWord::Caps},
    {u"KLEINBUCHSTABEN", FormatWord::Lower},
    {u"KLEINSCHRIFT", FormatWord::Lower},
    {u"LOWER", FormatWord::Lower},
    {u"MIN\u00daS", FormatWord::Lower},
    {u"ORDINAL", FormatWord::Ordinal},
    {u"ORDNUNGSZAHL", FormatWord::Ordinal},
    {u"ORDTEXT", FormatWord::OrdText},
    {u"ROMAN", FormatWord::Roman},
    {u"R\u00d6MISCH", FormatWord::Roman},
    {u"SATZANFANGGROSS", FormatWord::FirstCap},
    {u"UPPER", FormatWord::Upper},
    {u"W\u00c4HRUNGSTEXT", FormatWord::DollarText},
    {u"ZEICHENFORMAT", FormatWord::CHARFORMAT},
};
static_assert(IsSortedTable(FormatWordSynonymTable));

// A FormatWord name wins over the table, whose meaning is only the fallback. A negative index
// means that the table lacks the word.
FormatWord FindInEither(std::u16string_view word, std::span<const Spelling> otherSpellings)
{
    const int32_t other = FindSortedStringStrided(word, otherSpellings);
    return FindWord(word, other < 0 ? FormatWord::unknown : otherSpellings[other].meaning);
}

}  // namespace

FormatWord FormatIndexOfWord(std::u16string_view word)
{
    // The exact pass comes first because case carries meaning: roman and Roman are separate words,
    // which upper case would merge.
    if (const FormatWord exact = FindInEither(word, FormatWordVariantTable); exact != FormatWord::unknown)
        return exact;

    std::u16string upper(word);
    MakeUpperAscii(upper);
    const FormatWord found = FindInEither(upper, FormatWordSynonymTable);
    // The first letter decides the case of letters and roman numerals.
    if (found == FormatWord::ALPHABETIC && word.front() != upper.front())
        return FormatWord::alphabetic;
    // For rOMAN the table gives Roman, but r differs from R, so the result is roman. A match has
    // been found by now, so `word` is not empty and front() is valid.
    if (found == FormatWord::Roman && word.front() != upper.front())
        return FormatWord::roman;
    return found;
}

// Nothing is not the same as decimal: MERGEFORMAT says nothing about numbers, while Hex, Ordinal
// and even an unknown word give decimal.
std::optional<NumberFormat> NumberFormatOfWord(FormatWord word)
{
    switch (word) {
    case FormatWord::ALPHABETIC:
        return NumberFormat::upperLetter;
    case FormatWord::alphabetic:
        return NumberFormat::lowerLetter;
    case FormatWord::Roman:
        return NumberFormat::upperRoman;
    case FormatWord::roman:
        return NumberFormat::lowerRoman;
    case FormatWord::BAHTTEXT:
    case FormatWord::CHARFORMAT:
    case FormatWord::Caps:
    case FormatWord::DollarText:
    case FormatWord::FirstCap:
    case FormatWord::Lower:
    case FormatWord::MERGEFORMAT:
    case FormatWord::Upper:
        return std::nullopt;
    default:
        return NumberFormat::decimal;
    }
}

// Formats other than letters and roman numerals have no case here, so page marks show them as
// decimal.
NumberKind PageNumberStyleOf(NumberFormat format)
{
    switch (format) {
    case NumberFormat::lowerLetter:
        return NumberKind::lowerLetter;
    case NumberFormat::upperLetter:
        return NumberKind::upperLetter;
    case NumberFormat::upperRoman:
        return NumberKind::upperRoman;
    case NumberFormat::lowerRoman:
        return NumberKind::lowerRoman;
    default:
        return NumberKind::decimal;
    }
}
