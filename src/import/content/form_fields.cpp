/*
 * Collects the form data nested in a field's begin character and later writes it into the payload
 * of the field's mark. Child handlers descend from w:ffData to the check box, list or text input,
 * and all of them fill the `form` of the innermost open field. The data has to be in place before
 * the field's instruction is interpreted, at its separate or end character, as
 * WriteFormFieldPayload reads it then.
 */
#include "import/cf_import.h"
#include "xml/value_parsers.h"

namespace {

ZQ_WORD_TABLE(HintType, autoText, text);

void SetFormTextType(CFormFieldData& form, std::u16string_view value)
{
    form.textType = FindWord(value, FormTextType::regular);
}

}  // namespace

void CFImport::HandleFldCharChild()
{
    if (WordElement() != el::ffData)
        return;
    // A second w:ffData in the same field starts afresh; otherwise its list entries would be
    // appended to those of the first.
    fields_.Innermost().form = {};
    PushChildHandler(&CFImport::HandleFormFieldData);
}

void CFImport::HandleFormFieldData()
{
    CFormFieldData& form = fields_.Innermost().form;
    switch (WordElement()) {
    case el::calcOnExit:
        form.calcOnExit = ReadValOnOff();
        return;
    case el::enabled:
        form.enabled = ReadValOnOff();
        return;
    case el::name:
        form.name = ReadVal();
        return;
    case el::entryMacro:
        form.entryMacro = ReadVal();
        return;
    case el::exitMacro:
        form.exitMacro = ReadVal();
        return;
    case el::helpText:
        return ReadFormFieldHint(form.help);
    case el::statusText:
        return ReadFormFieldHint(form.status);
    case el::checkBox:
        return PushChildHandler(&CFImport::HandleCheckBox);
    case el::ddList:
        return PushChildHandler(&CFImport::HandleDropDownList);
    case el::textInput:
        return PushChildHandler(&CFImport::HandleTextInput);
    default:
        return;
    }
}

void CFImport::ReadFormFieldHint(CFormFieldData::Hint& hint)
{
    HintType type = HintType::text;
    std::u16string text;
    while (NextAttribute()) {
        if (WordAttribute() == at::type)
            type = FindWord<HintType>(AttributeValue());
        else if (WordAttribute() == at::val)
            text = AttributeValue();
    }
    // Judged after the loop, as the attributes may come in any order. Without a type the hint is
    // plain text; an unknown type or an empty text leaves the hint as it was.
    if (type != HintType::unknown && !text.empty())
        hint = {std::move(text), type == HintType::autoText};
}

void CFImport::HandleCheckBox()
{
    CFormFieldData& form = fields_.Innermost().form;
    switch (WordElement()) {
    case el::checked:
        form.result = ReadValOnOff();
        return;
    case el::default_:
        form.defaultValue = ReadValOnOff();
        return;
    case el::size:
        form.size = ParseIntOrMeasureTenths(ReadVal()).value_or(0);
        // A size given in figures turns the automatic size off, unless a later w:sizeAuto turns it
        // on again.
        form.sizeAuto = false;
        return;
    case el::sizeAuto:
        form.sizeAuto = ReadValOnOff();
        return;
    default:
        return;
    }
}

void CFImport::HandleDropDownList()
{
    // Entry 0 is a valid choice, so a missing or unreadable result needs a value of its own.
    constexpr int32_t kNoEntry = -1;
    CFormFieldData& form = fields_.Innermost().form;
    switch (WordElement()) {
    case el::default_:
        form.defaultValue = ReadValInt().value_or(0);
        return;
    case el::result:
        form.result = ReadValInt(kNoEntry).value_or(kNoEntry);
        return;
    case el::listEntry:
        form.listEntries.emplace_back(ReadVal());
        return;
    default:
        return;
    }
}

void CFImport::HandleTextInput()
{
    CFormFieldData& form = fields_.Innermost().form;
    switch (WordElement()) {
    case el::default_:
        form.defaultText = ReadVal();
        return;
    case el::format:
        form.format = ReadVal();
        return;
    case el::maxLength:
        form.maxLength = ReadValInt().value_or(0);
        return;
    case el::type:
        return SetFormTextType(form, ReadVal());
    default:
        return;
    }
}

void CFImport::WriteFormFieldPayload(FieldType type, std::u16string& tokens)
{
    // Word processors put a bookmark of the field's name around it, which would take the field's position.
    const CFormFieldData& form = fields_.Innermost().form;
    builder_.RemoveMarkByName(form.name);
    // The keyword and its NUL are already in `tokens`; the description takes the place of the
    // argument tokens.
    tokens += form.Description(type);
}
