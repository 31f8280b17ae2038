/*
 * Turns the imported styles into the host's style records, and collects the texts of their labels
 * in a string list of their own. The host styles are numbered first, since a record names its base
 * and next style by number. Each is then run through the paragraph and run formatting of the
 * import, and the record is read from the state that this leaves behind. As that state is shared,
 * a conversion must clear what the next style would otherwise inherit.
 */
#include "hostdoc/font_face.h"
#include "import/cf_import.h"
#include "platform/text.h"

#include <algorithm>

using fltimp::FI_STYLE;

namespace {

// Gives how many host styles there are.
uint16_t AssignHostNumbers(StyleState& styles)
{
    uint16_t count = 0;
    for (FI_STYLE& style : styles.list) {
        if (!style.isHostStyle)
            continue;
        // The block numbers styles from 1 in 16 bits.
        Require(count < UINT16_MAX, ZQ_ERROR_OUT_OF_MEMORY);
        style.hostNumber = ++count;
    }
    // This takes a second pass because the default style can stand later in the list than the
    // styles that borrow its number.
    for (FI_STYLE& style : styles.list) {
        if (!style.isHostStyle)
            style.hostNumber = styles.HostNumber(styles.defaultParagraphStyle);
    }
    return count;
}

void DeriveAnsiFace(HD_FONT_ENTRY& font)
{
    const std::string face = WideStringToMultiByte(WideFace(font), platform::kAnsiCodePage);
    // The zeros come first because copy() writes no NUL. It stops one byte short of the field, so
    // even the longest name stays terminated.
    std::ranges::fill(font.head.face, '\0');
    face.copy(font.head.face, HD_FONT::kFaceSize - 1);
}

// A character style without any property keeps them all.
void EmptyUnsetProperties(HD_STYLE& record)
{
    // With a mask that holds only kSetsSize, the height stays and the rest is emptied.
    const auto isUnset = [mask = record.characterMask](uint32_t bit) { return mask != 0 && !(mask & bit); };
    HD_FONT& font = record.font.head;
    if (isUnset(HD_STYLE::kSetsFont)) {
        constexpr size_t kClearedFaceBytes = 4;  // enough to end the name
        font.charset = 0;
        font.pitchAndFamily = 0;
        std::fill_n(font.face, kClearedFaceBytes, '\0');
        SetWideFace(record.font, u"");
    }
    if (isUnset(HD_STYLE::kSetsSize))
        font.height = 0;
    if (isUnset(HD_STYLE::kSetsWeight))
        font.weight = 0;
    if (isUnset(HD_STYLE::kSetsItalic))
        font.italic = 0;
    if (isUnset(HD_STYLE::kSetsUnderline))
        font.underline = 0;
    if (isUnset(HD_STYLE::kSetsStrike))
        font.strike = 0;
    if (isUnset(HD_STYLE::kSetsOffset))
        record.offset = 0;
    if (isUnset(HD_STYLE::kSetsColor))
        record.color = 0;
    if (isUnset(HD_STYLE::kSetsBackground))
        record.background = 0;
}

void AppendStyle(Bytes& out, HD_STYLE record, std::u16string_view name)
{
    // This is 65535 / 2 - 1 = 32766 characters. With the NUL they take 32767 * 2 = 65534 bytes,
    // which still fits the 16-bit count.
    constexpr size_t kMaxNameLength = UINT16_MAX / sizeof(char16_t) - 1;  // the byte count includes the NUL
    // If the last character kept is the first half of a surrogate pair, it goes too, as the cut
    // would part it from its second half.
    if (name.size() > kMaxNameLength)
        name = name.substr(0, kMaxNameLength - (IsHighSurrogate(name[kMaxNameLength - 1]) ? 1 : 0));
    record.nameBytes = Narrow<uint16_t>((name.size() + 1) * sizeof(char16_t));
    // The size spans the record and its name, so the name has to be appended right behind the
    // record.
    record.size = Narrow<uint32_t>(sizeof record + record.nameBytes);
    AppendRecord(out, record);
    AppendWideString(out, name);
}

}  // namespace

void CFImport::ConvertStylesForHost()
{
    // Styles are referred to by position counted from 1, with 0 for none. The default must be
    // settled before the numbering, which gives its number to the styles that are not host styles.
    if (styles_.defaultParagraphStyle == 0)
        styles_.defaultParagraphStyle = styles_.normalStyle;
    if (styles_.defaultParagraphStyle == 0)
        AddDefaultParagraphStyle();
    const uint16_t count = AssignHostNumbers(styles_);

    Bytes records;
    CStringPool labelTexts;
    // The records go out in the order in which the numbers were given, so the nth record is style
    // n.
    for (const FI_STYLE& style : styles_.list) {
        if (style.isHostStyle)
            AppendStyle(records, ConvertStyle(style, labelTexts), style.name);
    }
    docInfo_.SetStyles(count, std::move(records));
    docInfo_.SetStringList(labelTexts);

    // The label of a numbered style is none of the first story's.
    builder_.recordFlags &= static_cast<uint16_t>(~HD_TEXT_COUNTS::kParaFormatExtensions);
}

void CFImport::AddDefaultParagraphStyle()
{
    // The set holds views into the names of the list, so it is used only before the new style is
    // appended, which can move them.
    std::unordered_set<std::u16string_view> takenNames;
    for (const FI_STYLE& other : styles_.list)
        takenNames.insert(other.name);

    FI_STYLE style{.id = u"Normal", .name = u"Normal", .isHostStyle = true};
    // Tries Normal, Normal1, Normal2 and so on. Each try starts from the id, so the digits do not
    // pile up.
    for (int64_t number = 1; takenNames.contains(style.name); ++number)
        style.name = style.id + IntToWideString(number);

    styles_.defaultParagraphStyle = Narrow<uint32_t>(styles_.list.size() + 1);
    styles_.indexOfId.emplace(style.id, styles_.defaultParagraphStyle);
    styles_.list.push_back(std::move(style));
}

// The style is formatted as a paragraph of the document would be, and the outcome is read off.
HD_STYLE CFImport::ConvertStyle(const FI_STYLE& style, CStringPool& labelTexts)
{
    const bool isCharacterStyle = style.type == StyleType::character;
    styles_.convertingCharacterStyle = isCharacterStyle;
    paragraph_.current = style.paragraphProps;
    run_.current = style.runProps;
    // Numbering comes before the conversion of the paragraph format, because the list level lays
    // its own paragraph properties over those of the style.
    if (style.paragraphProps.numId != 0)
        ApplyNumbering();
    ConvertParagraphFormat();
    SelectCharFont(kAnyAsciiCharacter);
    FlushCharRun(true);
    ResetParagraphState();
    styles_.convertingCharacterStyle = false;

    HD_STYLE record{.type = isCharacterStyle ? HD_STYLE::kCharacterStyle : HD_STYLE::kParagraphStyle,
                    .isBuiltIn = style.builtInNumber.has_value(),
                    .base = styles_.HostNumber(style.base),
                    .font = text_.font,
                    .offset = text_.format.offset,
                    .color = text_.format.color,
                    .background = text_.format.background,
                    .format = paragraph_.format,
                    .builtInNumber = style.builtInNumber.value_or(0)};
    // The record has its copy of the label by now. FinishListLabel writes this field only for a
    // label with a number or bullet, so a later style without one would otherwise inherit this
    // label.
    paragraph_.format.ext = {};
    DeriveAnsiFace(record.font);
    HD_PARA_FORMAT_EXT& label = record.format.ext;
    // The ids so far refer to the import's names. The texts are added to the styles' own string
    // list, and the record takes the ids from there.
    label.prefixText = Narrow<uint16_t>(labelTexts.Add(names_.Get(label.prefixText)));
    label.suffixText = Narrow<uint16_t>(labelTexts.Add(names_.Get(label.suffixText)));

    if (isCharacterStyle) {
        record.characterMask = style.runMask;
        EmptyUnsetProperties(record);
    } else if (const uint32_t next = style.next.empty() ? 0 : FindStyleById(style.next)) {
        // The comparison is by host number, not by position, since styles that are not host styles
        // share the number of the default. A next style that comes out as this one is not written.
        if (styles_.HostNumber(next) != style.hostNumber)
            record.next = styles_.HostNumber(next);
    }
    return record;
}
