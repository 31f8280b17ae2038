/*
 * Translates between the ids, the looser names and the numbers of built-in styles, and sorts the
 * numbers into kinds. One constant table ordered by id serves the look-ups: an exact id goes
 * through the sorted search, while a name or a number is compared row by row, since the table's
 * order is of no help there. The kind is worked out from the number alone, without the table, so a
 * row added for a style that is not a paragraph style needs its number covered there too. No state
 * is kept between calls.
 */
#include "hostdoc/builtin_styles.h"

#include "frame/sorted_table.h"

#include <algorithm>
#include <string>

namespace {

// One row per style, ordered by the code units of `word`. Capitals come before small letters in
// that order, so "HTMLVariable" stands ahead of "Header", and the two ids that begin with "z-"
// come last. A new row has to go in its place by this order, not by its number.
struct BuiltinStyle {
    std::u16string_view word;
    uint16_t number;  // the style identifier (sti) of [MS-DOC]
};

// clang-format off
constexpr BuiltinStyle kBuiltinStyles[] = {
    {u"111111", 109}, {u"1ai", 108}, {u"ArticleSection", 110}, {u"BalloonText", 153}, {u"Bibliography", 265},
    {u"BlockText", 84}, {u"BodyText", 66}, {u"BodyText2", 80}, {u"BodyText3", 81}, {u"BodyTextFirstIndent", 77},
    {u"BodyTextFirstIndent2", 78}, {u"BodyTextIndent", 67}, {u"BodyTextIndent2", 82}, {u"BodyTextIndent3", 83},
    {u"BookTitle", 264}, {u"Caption", 34}, {u"Closing", 63}, {u"ColorfulGrid-Accent1", 189},
    {u"ColorfulGrid-Accent2", 203}, {u"ColorfulGrid-Accent3", 217}, {u"ColorfulGrid-Accent4", 231},
    {u"ColorfulGrid-Accent5", 245}, {u"ColorfulGrid-Accent6", 259}, {u"ColorfulList-Accent1", 188},
    {u"ColorfulList-Accent2", 202}, {u"ColorfulList-Accent3", 216}, {u"ColorfulList-Accent4", 230},
    {u"ColorfulList-Accent5", 244}, {u"ColorfulList-Accent6", 258}, {u"ColorfulShading-Accent1", 187},
    {u"ColorfulShading-Accent2", 201}, {u"ColorfulShading-Accent3", 215}, {u"ColorfulShading-Accent4", 229},
    {u"ColorfulShading-Accent5", 243}, {u"ColorfulShading-Accent6", 257}, {u"CommentReference", 39},
    {u"CommentSubject", 106}, {u"CommentText", 30}, {u"DarkList-Accent1", 186}, {u"DarkList-Accent2", 200},
    {u"DarkList-Accent3", 214}, {u"DarkList-Accent4", 228}, {u"DarkList-Accent5", 242}, {u"DarkList-Accent6", 256},
    {u"Date", 76}, {u"DefaultParagraphFont", 65}, {u"DocumentMap", 89}, {u"E-mailSignature", 91}, {u"Emphasis", 88},
    {u"EndnoteReference", 42}, {u"EndnoteText", 43}, {u"EnvelopeAddress", 36}, {u"EnvelopeReturn", 37},
    {u"FollowedHyperlink", 86}, {u"Footer", 32}, {u"FootnoteReference", 38}, {u"FootnoteText", 29},
    {u"HTMLAcronym", 95}, {u"HTMLAddress", 96}, {u"HTMLCite", 97}, {u"HTMLCode", 98}, {u"HTMLDefinition", 99},
    {u"HTMLKeyboard", 100}, {u"HTMLPreformatted", 101}, {u"HTMLSample", 102}, {u"HTMLTypewriter", 103},
    {u"HTMLVariable", 104}, {u"Header", 31}, {u"Heading1", 1}, {u"Heading2", 2}, {u"Heading3", 3}, {u"Heading4", 4},
    {u"Heading5", 5}, {u"Heading6", 6}, {u"Heading7", 7}, {u"Heading8", 8}, {u"Heading9", 9}, {u"Hyperlink", 85},
    {u"Index1", 10}, {u"Index2", 11}, {u"Index3", 12}, {u"Index4", 13}, {u"Index5", 14}, {u"Index6", 15},
    {u"Index7", 16}, {u"Index8", 17}, {u"Index9", 18}, {u"IndexHeading", 33}, {u"IntenseEmphasis", 261},
    {u"IntenseQuote", 181}, {u"IntenseReference", 263}, {u"LightGrid-Accent2", 192}, {u"LightGrid-Accent3", 206},
    {u"LightGrid-Accent4", 220}, {u"LightGrid-Accent5", 234}, {u"LightGrid-Accent6", 248}, {u"LightList-Accent2", 191},
    {u"LightList-Accent3", 205}, {u"LightList-Accent4", 219}, {u"LightList-Accent5", 233}, {u"LightList-Accent6", 247},
    {u"LightShading-Accent2", 190}, {u"LightShading-Accent3", 204}, {u"LightShading-Accent4", 218},
    {u"LightShading-Accent5", 232}, {u"LightShading-Accent6", 246}, {u"LineNumber", 40}, {u"List", 47}, {u"List2", 50},
    {u"List3", 51}, {u"List4", 52}, {u"List5", 53}, {u"ListBullet", 48}, {u"ListBullet2", 54}, {u"ListBullet3", 55},
    {u"ListBullet4", 56}, {u"ListBullet5", 57}, {u"ListContinue", 68}, {u"ListContinue2", 69}, {u"ListContinue3", 70},
    {u"ListContinue4", 71}, {u"ListContinue5", 72}, {u"ListNumber", 49}, {u"ListNumber2", 58}, {u"ListNumber3", 59},
    {u"ListNumber4", 60}, {u"ListNumber5", 61}, {u"ListParagraph", 179}, {u"MacroText", 45},
    {u"MediumGrid1-Accent1", 183}, {u"MediumGrid1-Accent2", 197}, {u"MediumGrid1-Accent3", 211},
    {u"MediumGrid1-Accent4", 225}, {u"MediumGrid1-Accent5", 239}, {u"MediumGrid1-Accent6", 253},
    {u"MediumGrid2-Accent1", 184}, {u"MediumGrid2-Accent2", 198}, {u"MediumGrid2-Accent3", 212},
    {u"MediumGrid2-Accent4", 226}, {u"MediumGrid2-Accent5", 240}, {u"MediumGrid2-Accent6", 254},
    {u"MediumGrid3-Accent1", 185}, {u"MediumGrid3-Accent2", 199}, {u"MediumGrid3-Accent3", 213},
    {u"MediumGrid3-Accent4", 227}, {u"MediumGrid3-Accent5", 241}, {u"MediumGrid3-Accent6", 255},
    {u"MediumList1-Accent2", 195}, {u"MediumList1-Accent3", 209}, {u"MediumList1-Accent4", 223},
    {u"MediumList1-Accent5", 237}, {u"MediumList1-Accent6", 251}, {u"MediumList2-Accent1", 182},
    {u"MediumList2-Accent2", 196}, {u"MediumList2-Accent3", 210}, {u"MediumList2-Accent4", 224},
    {u"MediumList2-Accent5", 238}, {u"MediumList2-Accent6", 252}, {u"MediumShading1-Accent2", 193},
    {u"MediumShading1-Accent3", 207}, {u"MediumShading1-Accent4", 221}, {u"MediumShading1-Accent5", 235},
    {u"MediumShading1-Accent6", 249}, {u"MediumShading2-Accent2", 194}, {u"MediumShading2-Accent3", 208},
    {u"MediumShading2-Accent4", 222}, {u"MediumShading2-Accent5", 236}, {u"MediumShading2-Accent6", 250},
    {u"MessageHeader", 73}, {u"NoList", 107}, {u"NoSpacing", 157}, {u"Normal", 0}, {u"NormalIndent", 28},
    {u"NormalWeb", 94}, {u"NoteHeading", 79}, {u"PageNumber", 41}, {u"PlaceholderText", 156}, {u"PlainText", 90},
    {u"Quote", 180}, {u"Revision", 178}, {u"Salutation", 75}, {u"Signature", 64}, {u"Strong", 87}, {u"Subtitle", 74},
    {u"SubtleEmphasis", 260}, {u"SubtleReference", 262}, {u"TOAHeading", 46}, {u"TOC1", 19}, {u"TOC2", 20},
    {u"TOC3", 21}, {u"TOC4", 22}, {u"TOC5", 23}, {u"TOC6", 24}, {u"TOC7", 25}, {u"TOC8", 26}, {u"TOC9", 27},
    {u"TOCHeading", 266}, {u"Table3Deffects1", 142}, {u"Table3Deffects2", 143}, {u"Table3Deffects3", 144},
    {u"TableClassic1", 114}, {u"TableClassic2", 115}, {u"TableClassic3", 116}, {u"TableClassic4", 117},
    {u"TableColorful1", 118}, {u"TableColorful2", 119}, {u"TableColorful3", 120}, {u"TableColumns1", 121},
    {u"TableColumns2", 122}, {u"TableColumns3", 123}, {u"TableColumns4", 124}, {u"TableColumns5", 125},
    {u"TableContemporary", 145}, {u"TableElegant", 146}, {u"TableGrid", 154}, {u"TableGrid1", 126},
    {u"TableGrid2", 127}, {u"TableGrid3", 128}, {u"TableGrid4", 129}, {u"TableGrid5", 130}, {u"TableGrid6", 131},
    {u"TableGrid7", 132}, {u"TableGrid8", 133}, {u"TableList1", 134}, {u"TableList2", 135}, {u"TableList3", 136},
    {u"TableList4", 137}, {u"TableList5", 138}, {u"TableList6", 139}, {u"TableList7", 140}, {u"TableList8", 141},
    {u"TableNormal", 105}, {u"TableProfessional", 147}, {u"TableSimple1", 111}, {u"TableSimple2", 112},
    {u"TableSimple3", 113}, {u"TableSubtle1", 148}, {u"TableSubtle2", 149}, {u"TableTheme", 155}, {u"TableWeb1", 150},
    {u"TableWeb2", 151}, {u"TableWeb3", 152}, {u"TableofAuthorities", 44}, {u"TableofFigures", 35}, {u"Title", 62},
    {u"z-BottomofForm", 93}, {u"z-TopofForm", 92},
};
// clang-format on
static_assert(IsSortedTable(kBuiltinStyles));

}  // namespace

// Case and punctuation must match the table: "Heading1" gives 1, but "heading1" and "Heading 1"
// give nothing.
std::optional<uint16_t> FindBuiltinStyleIndex(std::u16string_view id)
{
    const int32_t row = FindSortedStringStrided(id, kBuiltinStyles);
    // A negative row means that the id was not found. Row 0 is a real hit, and so is the number 0,
    // which belongs to "Normal"; hence the empty optional for a miss instead of a special number.
    return row < 0 ? std::nullopt : std::optional(kBuiltinStyles[row].number);
}

// Reduces the name to the spelling of an id in lower case and compares that with each row. "Table
// 3D effects 1" becomes "table3deffects1" and gives 142. An empty name leaves an empty key, which
// equals no row.
std::optional<uint16_t> FindBuiltinStyleByName(std::u16string_view name)
{
    // Of a name, only letters, digits and hyphens count, and case does not: "heading 1" and "Normal (Web)".
    std::u16string key;
    for (const char16_t unit : name) {
        // Hyphens stay in the key because some ids contain them: "E-mail Signature" becomes
        // "e-mailsignature" and gives 91, whereas without its hyphen it would match no row. Spaces
        // and parentheses are dropped, and any other character, a tab or a non-ASCII letter
        // included, ends the search at once, so that such a name is not taken for a built-in one.
        if (IsAsciiLetter(unit) || IsAsciiDigit(unit) || unit == u'-')
            key += ToLowerAscii(unit);
        else if (unit != u' ' && unit != u'(' && unit != u')')
            return std::nullopt;
    }
    // The sorted search cannot be used with this key, because the rows are ordered with case: in
    // lower case "htmlvariable" would belong behind "header". Only the table's word is lowered
    // here, as the key already is.
    for (const BuiltinStyle& style : kBuiltinStyles) {
        if (std::ranges::equal(style.word, key, {}, ToLowerAscii))
            return style.number;
    }
    return std::nullopt;
}

// Tests the number against fixed sets that have no number in common, so the order of the tests
// does not affect the result. Whatever is in none of them, including numbers beyond the last row,
// falls through to paragraph.
BuiltinStyleKind KindOfBuiltinStyle(uint16_t number)
{
    // Scattered among paragraph styles, so listed one by one. The gaps matter: 96 (HTMLAddress)
    // and 101 (HTMLPreformatted) are missing between their neighbours because they are paragraph
    // styles.
    constexpr uint16_t kCharacterStyles[] = {38, 39, 40,  41,  42,  65,  85,  86,  87,  88,  95,  97,
                                             98, 99, 100, 102, 103, 104, 156, 260, 261, 262, 263, 264};
    // The binary search below relies on ascending order; a number inserted out of place stops the
    // build instead of being missed at run time.
    static_assert(std::ranges::is_sorted(kCharacterStyles));
    if (std::ranges::binary_search(kCharacterStyles, number))
        return BuiltinStyleKind::character;
    // NoList, 1ai, 111111 and ArticleSection.
    if (number >= 107 && number <= 110)
        return BuiltinStyleKind::numbering;
    const auto within = [number](uint16_t first, uint16_t last) { return number >= first && number <= last; };
    // The holes between the ranges are paragraph styles, such as 106 (CommentSubject) and 153
    // (BalloonText), except for those caught above, such as 156. The numbers 158 to 177 have no
    // row in the table, yet they count as table styles, so a number can have a kind and still no
    // id.
    if (number == 105 || within(111, 152) || within(154, 155) || within(158, 177) || within(182, 259))
        return BuiltinStyleKind::table;
    return BuiltinStyleKind::paragraph;
}

// The reverse of FindBuiltinStyleIndex. The view returned refers to a string literal, so it stays
// valid for the whole run and need not be copied.
std::optional<std::u16string_view> BuiltinStyleId(uint16_t number)
{
    // Rows are not in order of their numbers, so they are tried in turn: 0 is found only at
    // "Normal", far down the table.
    for (const BuiltinStyle& style : kBuiltinStyles) {
        if (style.number == number)
            return style.word;
    }
    // Reached for numbers without a row, such as 160 or 267.
    return std::nullopt;
}
