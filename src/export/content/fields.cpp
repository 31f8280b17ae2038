#include "export/content/fields.h"

#include "export/cf_export.h"
#include "frame/text_scanner.h"

#include <utility>

namespace {

uint32_t MarkKey(uint16_t id, MarkKind kind)
{
    return uint32_t{id} << 8 | static_cast<uint8_t>(kind);
}

// Nothing when the text ends before the NUL.
std::optional<std::u16string_view> TakeString(TextScanner& payload)
{
    const std::u16string_view text = payload.TakeUntil(u'\0');
    return payload.Accept(u'\0') ? std::optional(text) : std::nullopt;
}

std::u16string JoinedStrings(std::u16string_view payload)
{
    std::u16string joined;
    TextScanner strings(payload);
    const auto takeNext = [&strings] { return TakeString(strings).value_or(u""); };
    for (auto text = takeNext(); !text.empty(); text = takeNext())
        joined.append(joined.empty() ? u"" : u" ").append(text);
    return joined;
}

std::u16string QuotedLinkPart(std::u16string_view text)
{
    return u'"' + ReplaceAll(ReplaceAll(text, u'\\', u"\\\\"), u'"', u"%22") + u'"';
}

std::u16string HyperlinkInstruction(std::optional<std::u16string_view> address, std::u16string_view place)
{
    std::u16string instruction(KeywordOf(FieldType::hyperlink));
    if (address)
        instruction += u' ' + QuotedLinkPart(*address);
    if (!place.empty())
        instruction += u" \\l " + QuotedLinkPart(place);
    return instruction;
}

std::u16string_view FormatSwitchValue(NumberKind kind)
{
    switch (kind) {
    case NumberKind::lowerLetter:
        return u"alphabetic";
    case NumberKind::upperLetter:
        return u"ALPHABETIC";
    case NumberKind::upperRoman:
        return u"ROMAN";
    case NumberKind::lowerRoman:
        return u"roman";
    default:
        return u"Arabic";
    }
}

// The others are written, if at all, as objects and content controls.
bool IsWrittenAsField(FieldType type)
{
    return type != FieldType::none && type != FieldType::embed && type != FieldType::shape && !IsContentControl(type);
}

bool HasResult(FieldType type)
{
    return type != FieldType::indexEntry && type != FieldType::tocEntry && type != FieldType::privateData;
}

}  // namespace

const MarkView* fltexp::MarkIndex::Find(const CTextRecordView& record, uint16_t id, MarkKind kind)
{
    if (indexedRecord_ != record.record.data()) {
        indexedRecord_ = record.record.data();
        positions_ = decltype(positions_)(record.marks.size());
        for (size_t position = 0; const MarkView& mark : record.marks)
            positions_.try_emplace(MarkKey(mark.head.id, mark.head.kind), position++);
    }
    const auto found = positions_.find(MarkKey(id, kind));
    return found == positions_.end() ? nullptr : &record.marks[found->second];
}

void CFExport::WriteFieldStart(Writer runs)
{
    fields_.markId = story_.run.markId;
    const MarkView* mark =
        fields_.markId == 0 ? nullptr : fields_.marks.Find(Record(), fields_.markId, story_.run.markKind);
    if (!mark)
        return;
    const std::u16string payload = WideTextOfBytes(mark->payload);
    switch (mark->head.kind) {
    case MarkKind::link:
    case MarkKind::localLink:
        return WriteHyperlinkField(runs, mark->head.kind, payload);
    case MarkKind::pageNumber:
        return WritePageNumberField(runs, mark->head, FieldType::page);
    case MarkKind::pageCount:
        return WritePageNumberField(runs, mark->head, FieldType::pageCount);
    case MarkKind::bookmark:
        return WriteBookmarkStart(runs, payload);
    case MarkKind::field:
        return WriteInstructionField(runs, payload);
    case MarkKind::storedField:
        return WriteStoredField(runs, payload);
    default:
        return;
    }
}

void CFExport::WriteFieldEnd(Writer runs)
{
    if (const auto bookmark = std::exchange(fields_.openBookmark, std::nullopt))
        runs.AddChild(el::bookmarkEnd).SetAttributeInt(at::id, *bookmark);
    if (std::exchange(fields_.endIsDue, false))
        WriteFieldChar(runs, FieldCharKind::end);
    fields_.markId = 0;
    fields_.hidesResult = false;
}

CXmlElementWriter CFExport::WriteFieldChar(Writer runs, FieldCharKind kind)
{
    fields_.endIsDue |= kind == FieldCharKind::begin;
    return AddRun(runs).AddChild(el::fldChar).SetAttribute(at::fldCharType, WordOf(kind));
}

void CFExport::WriteInstrText(Writer runs, std::u16string_view instruction)
{
    Require(!instruction.empty());
    const std::u16string text = u' ' + std::u16string(instruction) + u' ';
    AddRun(runs).AddChild(el::instrText).SetAttribute(ns::xml, at::space, "preserve").SetText(text);
}

void CFExport::BeginField(Writer runs, std::u16string_view instruction, bool hasResult)
{
    WriteFieldChar(runs, FieldCharKind::begin);
    WriteInstrText(runs, instruction);
    if (hasResult)
        WriteFieldChar(runs, FieldCharKind::separate);
}

void CFExport::WriteBookmarkStart(Writer runs, std::u16string_view payload)
{
    TextScanner strings(payload);
    const auto name = TakeString(strings);
    if (!name || !strings.AtEnd())
        return;
    fields_.openBookmark = Outermost().fields_.nextBookmarkId++;
    runs.AddChild(el::bookmarkStart).SetAttributeInt(at::id, *fields_.openBookmark).SetAttribute(at::name, *name);
}

void CFExport::WriteHyperlinkField(Writer runs, MarkKind kind, std::u16string_view payload)
{
    TextScanner link(UpToNul(payload));
    const bool isPlace = kind == MarkKind::localLink || link.Accept(u'#');
    if (link.AtEnd())
        return;
    if (isPlace)
        return BeginField(runs, HyperlinkInstruction(std::nullopt, link.Rest()));

    const std::u16string target = MakeRelativeLinkTarget(link.Rest());
    if (target.empty())
        return;
    TextScanner parts(target);
    const std::u16string_view address = parts.TakeUntil(u'#');
    parts.Accept(u'#');
    BeginField(runs, HyperlinkInstruction(address, parts.Rest()));
}

void CFExport::WritePageNumberField(Writer runs, const HD_MARK& mark, FieldType type)
{
    std::u16string instruction = u" ";
    instruction.append(KeywordOf(type)).append(u" \\* ");
    instruction.append(FormatSwitchValue(StyleOfPageMark(mark.value))).append(u" \\* MERGEFORMAT");
    BeginField(runs, instruction);
}

void CFExport::WriteStoredField(Writer runs, std::u16string_view payload)
{
    Require(!payload.empty());
    TextScanner strings(payload);
    if (const auto instruction = TakeString(strings))
        BeginField(runs, *instruction);
}

void CFExport::WriteInstructionField(Writer runs, std::u16string_view payload)
{
    constexpr size_t kShortestPayload = 3;  // "=" with its NUL, and the empty last string
    TextScanner strings(payload);
    const auto keyword = TakeString(strings);
    if (!keyword || payload.size() < kShortestPayload)
        return;
    const FieldType type = FieldTypeOfWord(*keyword);
    if (IsFormField(type))
        WriteFormField(runs, type, strings.Rest());
    else if (IsWrittenAsField(type))
        BeginField(runs, JoinedStrings(payload), HasResult(type));
}
