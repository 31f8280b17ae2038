#pragma once

#include "hostdoc/records.h"

#include <cstdint>
#include <string_view>

// The field type numbers of [MS-DOC], and four more for content controls. Only the types that the filter treats in a
// way of their own have a name here.
enum class FieldType : uint8_t {
    none = 0,
    ref = 3,
    indexEntry = 4,
    set = 6,
    tocEntry = 9,
    pageCount = 26,
    page = 33,
    pageRef = 37,
    formula = 34,
    ask = 38,
    symbol = 57,
    embed = 58,
    includePicture = 67,
    formText = 70,
    formCheckBox = 71,
    noteRef = 72,
    privateData = 77,
    formDropDown = 83,
    hyperlink = 88,
    shape = 95,
    sdtCell = 98,
    sdtRun = 99,
    sdtBlock = 100,
    sdtRow = 101,
};

constexpr size_t kFieldTypes = 102;

constexpr bool IsContentControl(FieldType type)
{
    return type >= FieldType::sdtCell;
}

constexpr bool IsFormField(FieldType type)
{
    return type == FieldType::formText || type == FieldType::formCheckBox || type == FieldType::formDropDown;
}

// A kept check box or drop-down list shows its own state: the characters under its mark are neither shown nor written.
constexpr bool ShowsNoResult(FieldType type)
{
    return type == FieldType::formCheckBox || type == FieldType::formDropDown;
}

// The value of the mark that stands for a PAGE or NUMPAGES field.
constexpr uint32_t PageMarkValue(NumberKind style, uint16_t firstPage)
{
    return static_cast<uint32_t>(style) << 16 | firstPage;
}

constexpr NumberKind StyleOfPageMark(uint32_t value)
{
    return static_cast<NumberKind>(value >> 16);
}

constexpr uint16_t FirstPageOfPageMark(uint32_t value)
{
    return static_cast<uint16_t>(value);
}

// The keyword must be in upper case.
FieldType FieldTypeFromKeyword(std::u16string_view keyword);
// In any case, and with or without spaces around it.
FieldType FieldTypeOfWord(std::u16string_view word);
std::u16string_view KeywordOf(FieldType type);
