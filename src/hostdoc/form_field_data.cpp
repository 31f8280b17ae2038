/*
 * Converts the properties of a form field to and from a description, a row of strings that each
 * end in a NUL. Description has a DescriptionWriter put down the common properties and then those
 * of the field's type. ParseDescription splits the text at the NULs, has ReadProperty make a
 * Property of each string and applies it with the function for the type, which passes on to
 * ApplyCommon what it does not treat itself.
 */
#include "hostdoc/form_field_data.h"

#include "frame/text_scanner.h"

#include <optional>

namespace {

// clang-format off
ZQ_WORD_TABLE(FormProperty,
    calcOnExit, checked, default_, enabled, entryMacro, exitMacro, format, helpText, listEntry, maxLength, name, result,
    size, sizeAuto, statusText, type);
// clang-format on

constexpr std::u16string_view kAutoText = u"autotext";

// Appends one property at a time in the prefixed form, for example w:size w:val="20" and a NUL.
class DescriptionWriter {
public:
    void WriteFormFieldString(FormProperty property, std::u16string_view value)
    {
        WriteName(property);
        WriteFormFieldValue(value);
    }

    void WriteStringIfGiven(FormProperty property, std::u16string_view value)
    {
        if (!value.empty())
            WriteFormFieldString(property, value);
    }

    void WriteFormFieldOnOff(FormProperty property, bool on)
    {
        WriteFormFieldString(property, on ? u"true" : u"false");
    }

    void WriteFormFieldNumber(FormProperty property, int32_t number)
    {
        // The number must not be negative, as the cast would turn it into a large one.
        WriteFormFieldString(property, IntToWideString(static_cast<uint32_t>(number)));
    }

    void WriteFormFieldTextType(FormTextType type) { WriteFormFieldString(FormProperty::type, WordOf(type)); }

    void WriteHint(FormProperty property, const CFormFieldData::Hint& hint)
    {
        if (hint.text.empty())
            return;
        WriteName(property);
        // The type goes before the value, because WriteFormFieldValue ends the string.
        if (hint.namesAutoText)
            WriteFormFieldAttribute(u"type", kAutoText);
        WriteFormFieldValue(hint.text);
    }

    std::u16string Finish() { return std::move(text_); }

private:
    void WriteName(FormProperty property) { text_.append(u"w:").append(WordOf(property)); }

    void WriteFormFieldAttribute(std::u16string_view name, std::u16string_view value)
    {
        text_.append(u" w:").append(name).append(u"=\"");
        // Ampersands are replaced first, or those of the new &quot; would be replaced again. A
        // value of a"b is written as a&quot;b, and ReplaceEntities turns it back.
        text_ += ReplaceAll(ReplaceAll(value, u'&', u"&amp;"), u'"', u"&quot;");
        text_ += u'"';
    }

    void WriteFormFieldValue(std::u16string_view value)
    {
        WriteFormFieldAttribute(u"val", value);
        text_ += u'\0';
    }

    std::u16string text_;
};

void DescribeTextInput(DescriptionWriter& writer, const CFormFieldData& form)
{
    writer.WriteStringIfGiven(FormProperty::default_, form.defaultText);
    writer.WriteStringIfGiven(FormProperty::format, form.format);
    if (form.maxLength != 0)
        writer.WriteFormFieldNumber(FormProperty::maxLength, form.maxLength);
    writer.WriteFormFieldTextType(form.textType);
}

void DescribeCheckBox(DescriptionWriter& writer, const CFormFieldData& form)
{
    if (form.defaultValue != 0)
        writer.WriteFormFieldOnOff(FormProperty::default_, true);
    // Without a result no checked string is written, so that off and not set stay distinct.
    if (form.result != CFormFieldData::kNoResult)
        writer.WriteFormFieldOnOff(FormProperty::checked, form.result != 0);
    if (form.size != 0)
        writer.WriteFormFieldNumber(FormProperty::size, form.size);
    // Has to follow the size: ApplyCommon turns sizeAuto off when it reads a size, and this string
    // then restores the real setting.
    writer.WriteFormFieldOnOff(FormProperty::sizeAuto, form.sizeAuto);
}

void DescribeDropDownList(DescriptionWriter& writer, const CFormFieldData& form)
{
    for (const std::u16string& entry : form.listEntries)
        writer.WriteFormFieldString(FormProperty::listEntry, entry);
    if (form.defaultValue != 0)
        writer.WriteFormFieldNumber(FormProperty::default_, form.defaultValue);
    if (form.result != CFormFieldData::kNoResult)
        writer.WriteFormFieldNumber(FormProperty::result, form.result);
}

// One string of a description.
struct Property {
    FormProperty name = FormProperty::unknown;
    std::optional<std::u16string> value;
    bool namesAutoText = false;

    // The bare name means "on".
    std::optional<bool> OnOff() const
    {
        if (!value || value == u"1" || value == u"on" || value == u"true")
            return true;
        // Other words, True with a capital among them, give nothing, and the member keeps its
        // setting.
        return value == u"0" || value == u"off" || value == u"false" ? std::optional(false) : std::nullopt;
    }

    // Never negative.
    std::optional<int32_t> Number() const
    {
        // The value has to begin with a sign or a digit, which turns away empty text and words; -5
        // gets past this but is refused below.
        if (!value || value->find_first_of(u"+-0123456789") != 0)
            return std::nullopt;
        const int32_t number = ParseWideDecimal(*value, false);
        return number < 0 ? std::nullopt : std::optional(number);
    }
};

std::u16string ReplaceEntities(std::u16string_view text)
{
    std::u16string result;
    TextScanner scanner(text);
    for (result += scanner.TakeUntil(u'&'); scanner.Accept(u'&'); result += scanner.TakeUntil(u'&')) {
        // The name also stops at an ampersand, so a bare one does not swallow the entity after it:
        // in R&D&lt; the &D is kept as text and &lt; still becomes a less-than sign.
        const std::u16string_view name = scanner.TakeWhile([](char16_t unit) { return unit != u';' && unit != u'&'; });
        const char16_t character = scanner.Peek() == u';' ? EntityNameToChar(name) : u'\0';
        if (character != u'\0') {
            result += character;
            scanner.Take(1);
        } else {
            // The semicolon of an unknown entity is still unread and is added by the next
            // TakeUntil, so such text comes through unchanged.
            result.append(u"&").append(name);
        }
    }
    return result;
}

bool AcceptPrefix(TextScanner& scanner)
{
    if (ToLowerAscii(scanner.Peek()) != u'w' || scanner.Peek(1) != u':')
        return false;
    scanner.Take(2);
    return true;
}

void ReadAttributes(TextScanner& scanner, Property& property)
{
    for (scanner.SkipSpaces(); AcceptPrefix(scanner); scanner.SkipSpaces()) {
        const std::u16string_view name = scanner.TakeWhile(IsAsciiLetter);
        scanner.SkipSpaces();
        // Text that does not fit ends the reading, and the attributes found before it stay in the
        // property.
        if (!scanner.Accept(u'='))
            return;
        scanner.SkipSpaces();
        if (scanner.AtEnd() || scanner.Peek() == u'\'')
            return;
        std::u16string value = ReplaceEntities(scanner.TakeQuoted());
        if (EqualsIgnoreAsciiCase(name, u"val"))
            property.value = std::move(value);
        else if (EqualsIgnoreAsciiCase(name, u"type"))
            property.namesAutoText = value == kAutoText;
    }
}

// The host may also write a property like a field switch (\name "Total"). Nothing when the string has no name.
std::optional<Property> ReadProperty(std::u16string_view text)
{
    TextScanner scanner(text);
    scanner.SkipBlanks();
    const bool prefixed = AcceptPrefix(scanner);
    if (!prefixed)
        scanner.Accept(u'\\');
    const std::u16string_view name = scanner.TakeWhile(IsAsciiLetter);
    if (name.empty())
        return std::nullopt;

    // The search needs the words of FormProperty in sorted order, so a new one must go in its
    // alphabetical place. A name that is not found still gives a Property, and parsing goes on
    // with the next string.
    Property property{.name = static_cast<FormProperty>(FindSortedStringNoCase(name, WordsOf(FormProperty{})))};
    scanner.SkipSpaces();
    // Written as a switch, \maxLength 12 has the value 12, and a bare \enabled has none, which
    // OnOff takes as on. Entities are replaced in the prefixed form alone.
    if (prefixed)
        ReadAttributes(scanner, property);
    else if (!scanner.AtEnd())
        property.value = scanner.Peek() == u'"' ? scanner.TakeQuoted() : scanner.TakeUntil(u' ');
    return property;
}

// Leaves the member alone when the value is missing or could not be read. A bool put into a number
// becomes 1 or 0.
template <class Member, class Value>
void SetIfGiven(Member& member, const std::optional<Value>& value)
{
    if (value)
        member = *value;
}

void ApplyHint(CFormFieldData::Hint& hint, const Property& property)
{
    // Text and flag are set together, so a later plain text also clears the flag of an earlier
    // one.
    if (property.value)
        hint = {*property.value, property.namesAutoText};
}

void ApplyCommon(CFormFieldData& form, const Property& property)
{
    switch (property.name) {
    case FormProperty::calcOnExit:
        return SetIfGiven(form.calcOnExit, property.OnOff());
    case FormProperty::enabled:
        return SetIfGiven(form.enabled, property.OnOff());
    case FormProperty::entryMacro:
        return SetIfGiven(form.entryMacro, property.value);
    case FormProperty::exitMacro:
        return SetIfGiven(form.exitMacro, property.value);
    case FormProperty::format:
        return SetIfGiven(form.format, property.value);
    case FormProperty::name:
        return SetIfGiven(form.name, property.value);
    case FormProperty::helpText:
        return ApplyHint(form.help, property);
    case FormProperty::statusText:
        return ApplyHint(form.status, property);
    case FormProperty::size:
        if (const auto size = property.Number()) {
            form.size = *size;
            form.sizeAuto = false;
        }
        return;
    default:
        return;
    }
}

void ApplyToTextInput(CFormFieldData& form, const Property& property)
{
    switch (property.name) {
    case FormProperty::default_:
        return SetIfGiven(form.defaultText, property.value);
    case FormProperty::maxLength:
        return SetIfGiven(form.maxLength, property.Number());
    case FormProperty::type:
        form.textType = FindWord(property.value.value_or(u""), form.textType);
        return;
    default:
        return ApplyCommon(form, property);
    }
}

void ApplyToCheckBox(CFormFieldData& form, const Property& property)
{
    switch (property.name) {
    case FormProperty::checked:
        return SetIfGiven(form.result, property.OnOff());
    case FormProperty::default_:
        return SetIfGiven(form.defaultValue, property.OnOff());
    case FormProperty::sizeAuto:
        return SetIfGiven(form.sizeAuto, property.OnOff());
    default:
        return ApplyCommon(form, property);
    }
}

void ApplyToDropDownList(CFormFieldData& form, const Property& property)
{
    switch (property.name) {
    case FormProperty::default_:
        // An index of kNoResult or more falls back to 0, since that value is kept for no choice at
        // all.
        if (const auto index = property.Number())
            form.defaultValue = *index < CFormFieldData::kNoResult ? *index : 0;
        return;
    case FormProperty::listEntry:
        // An empty value still makes an entry, which keeps the indexes of later ones right; a bare
        // name makes none.
        if (property.value)
            form.listEntries.push_back(*property.value);
        return;
    case FormProperty::result:
        // Larger indexes are cut to kNoResult and so count as no result.
        if (const auto index = property.Number())
            form.result = std::min(*index, CFormFieldData::kNoResult);
        return;
    default:
        return ApplyCommon(form, property);
    }
}

}  // namespace

CFormFieldData CFormFieldData::ParseDescription(FieldType type, std::u16string_view description)
{
    // Types other than a text input or a check box are treated as a drop-down list, here and in
    // Description.
    const auto apply = type == FieldType::formText       ? ApplyToTextInput
                       : type == FieldType::formCheckBox ? ApplyToCheckBox
                                                         : ApplyToDropDownList;
    CFormFieldData form;
    TextScanner strings(description);
    for (;;) {
        const std::optional<Property> property = ReadProperty(strings.TakeUntil(u'\0'));
        // A string without a name ends the reading, be it the empty rest after the last NUL or an
        // empty string between two NULs, and what follows is ignored.
        if (!property)
            return form;
        apply(form, *property);
        strings.Take(1);
    }
}

std::u16string CFormFieldData::Description(FieldType type) const
{
    DescriptionWriter writer;
    // Empty texts are left out, but the on/off strings are written whatever their value. A size is
    // written for check boxes alone, though ApplyCommon reads one for the other types too.
    writer.WriteStringIfGiven(FormProperty::name, name);
    writer.WriteFormFieldOnOff(FormProperty::enabled, enabled);
    writer.WriteFormFieldOnOff(FormProperty::calcOnExit, calcOnExit);
    writer.WriteStringIfGiven(FormProperty::entryMacro, entryMacro);
    writer.WriteStringIfGiven(FormProperty::exitMacro, exitMacro);
    writer.WriteHint(FormProperty::helpText, help);
    writer.WriteHint(FormProperty::statusText, status);
    if (type == FieldType::formText)
        DescribeTextInput(writer, *this);
    else if (type == FieldType::formCheckBox)
        DescribeCheckBox(writer, *this);
    else
        DescribeDropDownList(writer, *this);
    return writer.Finish();
}
