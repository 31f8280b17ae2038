/*
 * Reads the attributes of the innermost open element through one shared cursor. NextAttribute
 * moves it, and the other readers are built on that, so a search uses up the attributes that it
 * passes. To look for an earlier one, a handler must call RestartAttributes first. The readers of
 * table looks and conditional styles gather bits from single attributes or take them from one
 * packed value.
 */
#include "import/cf_import.h"
#include "xml/value_parsers.h"

namespace {

uint32_t TableLookBit(at attribute)
{
    switch (attribute) {
    case at::firstRow:
        return TableLook::kFirstRow;
    case at::lastRow:
        return TableLook::kLastRow;
    case at::firstColumn:
        return TableLook::kFirstColumn;
    case at::lastColumn:
        return TableLook::kLastColumn;
    case at::noHBand:
        return TableLook::kNoHBand;
    case at::noVBand:
        return TableLook::kNoVBand;
    default:
        return 0;
    }
}

// Other attributes give 0, so the caller can combine the result without testing the name.
uint32_t CnfStyleBit(at attribute)
{
    constexpr std::pair<at, TableStylePart> kParts[] = {
        {at::firstRow, TableStylePart::firstRow},         {at::lastRow, TableStylePart::lastRow},
        {at::firstColumn, TableStylePart::firstCol},      {at::lastColumn, TableStylePart::lastCol},
        {at::oddVBand, TableStylePart::band1Vert},        {at::evenVBand, TableStylePart::band2Vert},
        {at::oddHBand, TableStylePart::band1Horz},        {at::evenHBand, TableStylePart::band2Horz},
        {at::firstRowLastColumn, TableStylePart::neCell}, {at::firstRowFirstColumn, TableStylePart::nwCell},
        {at::lastRowLastColumn, TableStylePart::seCell},  {at::lastRowFirstColumn, TableStylePart::swCell},
    };
    for (const auto& [name, part] : kParts) {
        if (name == attribute)
            return ConditionBit(part);
    }
    return 0;
}

}  // namespace

bool CFImport::NextAttribute()
{
    fltimp::FI_ATTR_CURSOR& cursor = parse_.attribute;
    const XmlNode element = Element().node;
    const auto attributes = element.Attributes();
    while (cursor.next < attributes.size()) {
        // The cursor advances before the name is examined, so a skipped attribute is not met
        // again.
        const XmlDocument::Attribute& attribute = attributes[cursor.next++];
        const XmlName& name = element.NameOf(attribute);
        if (name.space == ns::unknown || name.space == ns::xmlns || name.space == ns::mc)
            continue;
        // Both the written namespace and its twin are kept. They differ only for Strict markup,
        // which is how IsStrictAttribute recognises it.
        const XmlName& written = name.space == ns::none ? element.Name() : name;
        cursor.writtenSpace = written.space;
        cursor.space = written.twin;
        cursor.name = name.attribute;
        cursor.value = element.ValueOf(attribute);
        return true;
    }
    // A search that fails must not leave the last name behind, as FindWordAttribute looks at the
    // cursor afterwards.
    cursor.name = at::unknown;
    return false;
}

std::optional<std::u16string_view> CFImport::FindAttribute(at name)
{
    while (NextAttribute()) {
        if (AttributeName() == name)
            return AttributeValue();
    }
    return std::nullopt;
}

std::optional<std::u16string_view> CFImport::FindWordAttribute(at name)
{
    const auto value = FindAttribute(name);
    // The cursor still stands on the match, so its namespace can be tested here. After a failed
    // search the name is `unknown`.
    return WordAttribute() == name ? value : std::nullopt;
}

std::u16string_view CFImport::ReadVal()
{
    return FindAttribute(at::val).value_or(u"");
}

bool CFImport::ReadValOnOff()
{
    const auto text = FindAttribute(at::val);
    // Only a value that reads as off gives false; a missing or unreadable one counts as on.
    return !text || ParseOnOff(*text).value_or(true);
}

std::optional<int32_t> CFImport::ReadValInt(int32_t unreadable)
{
    const auto text = FindAttribute(at::val);
    // A missing attribute and an unreadable one stay distinct: the first gives nothing, the second
    // the caller's substitute.
    return text ? std::optional(ParseInt32(*text).value_or(unreadable)) : std::nullopt;
}

std::optional<Color> CFImport::ReadValColor()
{
    const auto rgb = ParseHexDigits(ReadVal(), 6);
    return rgb ? std::optional(ColorFromRgb(*rgb)) : std::nullopt;
}

// Strict markup has no left and right indents, only those at the start and the end.
at CFImport::GroupAttribute() const
{
    const at name = WordAttribute();
    const bool isTransitionalOnly =
        name == at::left || name == at::right || name == at::leftChars || name == at::rightChars;
    return isTransitionalOnly && IsStrictAttribute() ? at::unknown : name;
}

// Transitional markup may give all the bits in w:val; Strict markup has only an attribute for each.
uint32_t CFImport::ReadTblLook()
{
    uint32_t bits = 0;
    while (NextAttribute()) {
        // The packed value replaces any bits gathered so far, and an unreadable one gives 0.
        if (WordAttribute() == at::val && !IsStrictAttribute())
            return ParseHexDigits(AttributeValue(), 4).value_or(0);
        // With firstRow on and noHBand off, only kFirstRow is set. A value that cannot be read
        // sets its bit.
        if (ParseOnOff(AttributeValue()).value_or(true))
            bits |= TableLookBit(WordAttribute());
    }
    return bits;
}

uint32_t CFImport::ReadCnfStyle()
{
    uint32_t bits = 0;
    while (NextAttribute()) {
        // The packed form has one binary digit for each entry of kConditionalOrder, and it too
        // overrides the single attributes.
        if (WordAttribute() == at::val && !IsStrictAttribute())
            return ParseBinaryDigits(AttributeValue(), std::size(kConditionalOrder)).value_or(0);
        if (ParseOnOff(AttributeValue()).value_or(true))
            bits |= CnfStyleBit(WordAttribute());
    }
    return bits;
}
