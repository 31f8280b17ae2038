/*
 * Checks that CFormFieldData reads back the description it writes and also copes with looser ones.
 * Parse turns a readable row into the NUL-separated form, and comparing whole structs shows that
 * fields without a usable entry keep their defaults.
 */
#include "hostdoc/form_field_data.h"

#include <gtest/gtest.h>

namespace {

CFormFieldData Parse(FieldType type, std::u16string description)
{
    // A NUL inside a literal would end the string built from it, so the rows write a bar instead.
    ReplaceWideChar(description, u'|', u'\0');
    return CFormFieldData::ParseDescription(type, description);
}

}  // namespace

TEST(FormFieldData, ReadsItsOwnDescription)
{
    const CFormFieldData form{.name = u"a&amp;\"b",
                              .enabled = false,
                              .calcOnExit = true,
                              .entryMacro = u"in",
                              .exitMacro = u"out",
                              .help = {u"h", true},
                              .status = {u"s", false},
                              .textType = FormTextType::currentDate,
                              .defaultText = u"d",
                              .format = u"0.00",
                              .maxLength = 7};
    EXPECT_EQ(CFormFieldData::ParseDescription(FieldType::formText, form.Description(FieldType::formText)), form);
}

TEST(FormFieldData, ReadsWhatAHostMayWrite)
{
    // In the first row the first value wins over the second, and its unknown and unterminated
    // entities stay as text. In the last row, result 30 and default 25 leave the defaults in
    // place, and the list entry without text is dropped.
    const struct {
        FieldType type;
        std::u16string description;
        CFormFieldData form;
    } cases[] = {
        {FieldType::formText, uR"( W:NAME w:x=/1/ w:VAL = "&lt;&copy;&&gt" w:val='b')", {.name = u"<&copy;&&gt"}},
        {FieldType::formText, uR"(\name "a &amp;"|other 1|maxLength 4 5)", {.name = u"a &amp;", .maxLength = 4}},
        {FieldType::formText, u"type Date|maxLength -1|size x|enabled maybe|1|name a", {}},
        {FieldType::formText, u"|name a", {}},
        {FieldType::formCheckBox,
         u"checked|default on|size 20",
         {.defaultValue = 1, .result = 1, .sizeAuto = false, .size = 20}},
        {FieldType::formDropDown, u"result 30|default 25|checked|listEntry a|listEntry", {.listEntries = {u"a"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.type, c.description), c.form) << testing::PrintToString(c.description);
}
