/*
 * Turns a content control's level and markup into a field payload and back, the keyword carrying
 * the level as an offset from sdtCell.
 */
#include "hostdoc/sdt_carrier.h"

#include "frame/text_scanner.h"

FieldType FieldTypeOf(SdtLevel level)
{
    // SdtLevel::block is 2 and gives sdtCell + 2, so both enums must keep the same order.
    return static_cast<FieldType>(static_cast<int>(FieldType::sdtCell) + static_cast<int>(level));
}

std::optional<HD_SDT_FIELD_DATA> HD_SDT_FIELD_DATA::Read(ByteSpan payload)
{
    const std::u16string units = WideTextOfBytes(payload);
    TextScanner scanner(units);
    const FieldType type = FieldTypeOfWord(scanner.TakeUntil(u'\0'));
    if (!IsContentControl(type) || !scanner.Accept(u'\0'))
        return std::nullopt;
    const std::u16string_view text = scanner.TakeUntil(u'\0');
    const size_t firstTag = text.find(u'<');
    // Already at the end means that no NUL closed the markup.
    if (scanner.AtEnd() || firstTag == text.npos)
        return std::nullopt;
    return HD_SDT_FIELD_DATA{static_cast<SdtLevel>(static_cast<int>(type) - static_cast<int>(FieldType::sdtCell)),
                             std::u16string(text.substr(firstTag))};
}

Bytes HD_SDT_FIELD_DATA::Write() const
{
    Bytes payload;
    AppendWideString(payload, KeywordOf(FieldTypeOf(level)));
    AppendWideString(payload, markup);
    // The empty string adds the second closing NUL.
    AppendWideString(payload, {});
    return payload;
}
