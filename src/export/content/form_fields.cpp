/*
 * Writes a form field's begin character with its settings, the instruction keyword and, where a
 * result is shown, the separator. The description is parsed into form data, and one of three
 * writers, picked by field type, turns it into that type's element. The end character comes later,
 * when the walk over the character runs leaves the field's mark.
 */
#include "export/cf_export.h"
#include "hostdoc/form_field_data.h"

namespace {

using Writer = CXmlElementWriter;

constexpr size_t kLongestName = 65;  // of ST_FFName

// An on/off element without a value means true, so only "off" needs an explicit value.
void WriteOnOff(Writer parent, el name, bool on)
{
    if (on)
        parent.AddChild(name);
    else
        parent.AddValue(name, "0");
}

// The schema fixes the order of these children, so the four checks can't be rearranged.
void WriteTextInput(Writer textInput, const CFormFieldData& form)
{
    if (form.textType != FormTextType::regular)
        textInput.AddValue(el::type, WordOf(form.textType));
    if (!form.defaultText.empty())
        textInput.AddValue(el::default_, form.defaultText);
    if (form.maxLength != 0)
        textInput.AddValue(el::maxLength, form.maxLength);
    if (!form.format.empty())
        textInput.AddValue(el::format, form.format);
}

void WriteCheckBox(Writer checkBox, const CFormFieldData& form)
{
    // The schema allows only one of the two.
    if (!form.sizeAuto && form.size != 0)
        checkBox.AddValue(el::size, form.size);
    else
        WriteOnOff(checkBox, el::sizeAuto, form.sizeAuto);
    checkBox.AddValue(el::default_, form.defaultValue);
    // A result of 0 is still written, as unchecked; only kNoResult leaves the element out, and
    // then the default decides.
    if (form.result != CFormFieldData::kNoResult)
        WriteOnOff(checkBox, el::checked, form.result != 0);
}

void WriteDropDownList(Writer ddList, const CFormFieldData& form)
{
    if (form.result != CFormFieldData::kNoResult)
        ddList.AddValue(el::result, form.result);
    if (form.defaultValue != 0)
        ddList.AddValue(el::default_, form.defaultValue);
    for (const std::u16string& entry : form.listEntries)
        ddList.AddValue(el::listEntry, entry);
}

}  // namespace

void CFExport::WriteFormField(Writer runs, FieldType type, std::u16string_view description)
{
    WriteFfData(WriteFieldChar(runs, FieldCharKind::begin), type, description);
    WriteInstrText(runs, KeywordOf(type));
    // Without a separator there is no result part, so WriteStretch passes over the field's
    // characters while this flag is set.
    if (ShowsNoResult(type))
        fields_.hidesResult = true;
    else
        WriteFieldChar(runs, FieldCharKind::separate);
}

void CFExport::WriteFfData(Writer fldChar, FieldType type, std::u16string_view description)
{
    const CFormFieldData form = CFormFieldData::ParseDescription(type, description);
    const Writer ffData = fldChar.AddChild(el::ffData);
    // A name of 70 UTF-16 units loses its last 5.
    ffData.AddValue(el::name, std::u16string_view(form.name).substr(0, kLongestName));
    WriteOnOff(ffData, el::enabled, form.enabled);
    WriteOnOff(ffData, el::calcOnExit, form.calcOnExit);
    if (type == FieldType::formText)
        WriteTextInput(ffData.AddChild(el::textInput), form);
    else if (type == FieldType::formCheckBox)
        WriteCheckBox(ffData.AddChild(el::checkBox), form);
    else
        WriteDropDownList(ffData.AddChild(el::ddList), form);
}
