/*
 * Translates between field keywords and type numbers. The names stand in the order of the type
 * numbers, so KeywordOf just indexes them, while FieldTypeFromKeyword searches them through a
 * second table, sorted by name at compile time.
 */
#include "hostdoc/field_types.h"

#include "frame/sorted_table.h"

#include <numeric>

namespace {

// clang-format off
constexpr std::array<std::u16string_view, kFieldTypes> FieldTypeNameTable = {
    u"", u"", u"", u"REF", u"XE", u"FTNREF", u"SET", u"IF", u"INDEX", u"TC", u"STYLEREF", u"RD", u"SEQ", u"TOC",
    u"INFO", u"TITLE", u"SUBJECT", u"AUTHOR", u"KEYWORDS", u"COMMENTS", u"LASTSAVEDBY", u"CREATEDATE", u"SAVEDATE",
    u"PRINTDATE", u"REVNUM", u"EDITTIME", u"NUMPAGES", u"NUMWORDS", u"NUMCHARS", u"FILENAME", u"TEMPLATE", u"DATE",
    u"TIME", u"PAGE", u"=", u"QUOTE", u"INCLUDE", u"PAGEREF", u"ASK", u"FILLIN", u"DATA", u"NEXT", u"NEXTIF", u"SKIPIF",
    u"MERGEREC", u"DDE", u"DDEAUTO", u"GLOSSARY", u"PRINT", u"EQ", u"GOTOBUTTON", u"MACROBUTTON", u"AUTONUMOUT",
    u"AUTONUMLGL", u"AUTONUM", u"IMPORT", u"LINK", u"SYMBOL", u"EMBED", u"MERGEFIELD", u"USERNAME", u"USERINITIALS",
    u"USERADDRESS", u"BARCODE", u"DOCVARIABLE", u"SECTION", u"SECTIONPAGES", u"INCLUDEPICTURE", u"INCLUDETEXT",
    u"FILESIZE", u"FORMTEXT", u"FORMCHECKBOX", u"NOTEREF", u"TOA", u"TA", u"MERGESEQ", u"", u"PRIVATE", u"DATABASE",
    u"AUTOTEXT", u"COMPARE", u"ADDIN", u"SUBSCRIBER", u"FORMDROPDOWN", u"ADVANCE", u"DOCPROPERTY", u"DISPLAYNFC",
    u"CONTROL", u"HYPERLINK", u"AUTOTEXTLIST", u"LISTNUM", u"HTMLCONTROL", u"BIDIOUTLINE", u"ADDRESSBLOCK",
    u"GREETINGLINE", u"SHAPE", u"CITATION", u"BIBLIOGRAPHY", u"SDTCELL", u"SDTRUN", u"SDTBLOCK", u"SDTROW"
};
// clang-format on

constexpr auto kKeywordOrder = [] {
    std::array<uint8_t, kFieldTypes> order{};
    std::iota(order.begin(), order.end(), uint8_t{0});
    // Sorts the type numbers by the names they stand for and leaves the name table as it is. The
    // 102 types fit into uint8_t.
    std::ranges::sort(order, {}, [](uint8_t type) { return FieldTypeNameTable[type]; });
    return order;
}();

}  // namespace

FieldType FieldTypeFromKeyword(std::u16string_view keyword)
{
    // The search gives a type number, not a place in the sorted order: PAGE gives 33, which is
    // FieldType::page. DATE gives 31, a valid result although the enum has no name for it.
    const int32_t type = keyword.empty() ? -1 : FindSortedStringIndirect(keyword, FieldTypeNameTable, kKeywordOrder);
    return type < 0 ? FieldType::none : static_cast<FieldType>(type);
}

FieldType FieldTypeOfWord(std::u16string_view word)
{
    // The upper-case form needs a copy, as the view's text cannot be changed.
    std::u16string keyword(TrimSpaces(word));
    MakeUpperAscii(keyword);
    return FieldTypeFromKeyword(keyword);
}

std::u16string_view KeywordOf(FieldType type)
{
    // The type must be below kFieldTypes.
    return FieldTypeNameTable[static_cast<size_t>(type)];
}
