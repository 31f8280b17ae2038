/*
 * Turns the marks on character runs into fields and bookmarks. WriteFieldStart looks up the
 * current run's mark and hands its payload to the writer for its kind; the text written after that
 * is the field's result, until WriteFieldEnd closes what fields_ records as open. The results of
 * REF fields must have been gathered from the records beforehand, because WriteBookmarkStart uses
 * them to stretch a bookmark over its text. Such a bookmark's end waits in a queue until the text
 * position reaches it. Bookmark ids and gathered texts belong to the outermost export, which
 * nested frame exports share.
 */
#include "export/content/fields.h"

#include "export/cf_export.h"
#include "frame/strings.h"
#include "frame/text_scanner.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// Marks of different kinds may share an id, so both go into the key: id 0x12 with a kind of value
// 5 gives 0x1205.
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

// Stops at the first empty string or at one without its NUL, which is dropped. The strings REF,
// total and \h become "REF total \h".
std::u16string JoinedStrings(std::u16string_view payload)
{
    std::u16string joined;
    TextScanner strings(payload);
    const auto takeNext = [&strings] { return TakeString(strings).value_or(u""); };
    for (auto text = takeNext(); !text.empty(); text = takeNext())
        joined.append(joined.empty() ? u"" : u" ").append(text);
    return joined;
}

// A backslash is the escape character within a field's quoted argument and is doubled; a quote
// would end the argument and becomes %22. So a\b"c is written as "a\\b%22c".
std::u16string QuotedLinkPart(std::u16string_view text)
{
    return u'"' + ReplaceAll(ReplaceAll(text, u'\\', u"\\\\"), u'"', u"%22") + u'"';
}

// Address a.htm and place top give HYPERLINK "a.htm" \l "top". Without an address only the \l part
// follows the keyword, which makes a link within the document.
std::u16string HyperlinkInstruction(std::optional<std::u16string_view> address, std::u16string_view place)
{
    std::u16string instruction(KeywordOf(FieldType::hyperlink));
    if (address)
        instruction += u' ' + QuotedLinkPart(*address);
    if (!place.empty())
        instruction += u" \\l " + QuotedLinkPart(place);
    return instruction;
}

// The case of the value carries meaning: it selects small or capital letters and numerals. Kinds
// without a case of their own are numbered in Arabic.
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

// For these types BeginField leaves out the separator, so the field goes from its instruction
// straight to its end.
bool HasResult(FieldType type)
{
    return type != FieldType::indexEntry && type != FieldType::tocEntry && type != FieldType::privateData;
}

// \n, \r and \w show a paragraph's number, \p whether it stands above or below.
bool IsPlaceSwitch(char16_t letter)
{
    return std::u16string_view(u"nprw").find(ToLowerAscii(letter)) != std::u16string_view::npos;
}

// The bookmark that a REF field names when it shows the bookmark's text, not its number or where it stands; else empty.
std::u16string_view BookmarkShownBy(std::u16string_view payload)
{
    TextScanner strings(payload);
    const auto keyword = TakeString(strings);
    if (!keyword || FieldTypeOfWord(*keyword) != FieldType::ref)
        return {};
    const auto takeNext = [&strings] { return TakeString(strings).value_or(u""); };
    std::u16string_view name = takeNext();
    for (auto token = takeNext(); !token.empty(); token = takeNext()) {
        // Only the character after the backslash counts. REF total \h still shows the bookmark's
        // text and gives total, while REF total \p gives nothing.
        if (token.size() >= 2 && token.front() == u'\\' && IsPlaceSwitch(token[1]))
            return {};
    }
    return WithoutQuotes(name);
}

}  // namespace

// Works in three passes: find the record's REF marks, join the text of the runs that carry each
// one, then file the complete results under their bookmark's name. The results are kept per
// record, so one that may continue in the next record is not used.
void fltexp::ReferredTexts::Gather(const CTextRecordView& record, bool storyGoesOn)
{
    struct Result {
        std::u16string bookmark;
        std::u16string text;
        uint32_t end = 0;  // of the last part
        bool isWhole = true;
    };
    std::unordered_map<uint16_t, Result> results;
    for (const MarkView& mark : record.marks) {
        if (mark.head.kind != MarkKind::field)
            continue;
        const std::u16string payload = WideTextOfBytes(mark.payload);
        if (const std::u16string_view bookmark = BookmarkShownBy(payload); !bookmark.empty())
            results.try_emplace(mark.head.id, Result{.bookmark = std::u16string(bookmark)});
    }
    if (results.empty())
        return;
    // As the writer takes them, each run holds the text from where the one before ended to its own end. A result that
    // another run cuts is not what the field shows. The runs are not checked yet, and may reach past the text.
    const std::u16string_view text(record.text);
    // Positions count from 1, and `to` is the position after the run. With `from` at 5, a run of
    // start 5 and length 3 gives `to` 8, and substr(4, 3) takes characters 5 to 7. The maximum
    // below keeps `to` from falling behind `from` when a run ends too early.
    uint32_t from = 1;
    for (size_t index = 0; index < record.charRuns.size(); ++index) {
        const HD_CHAR_RUN& run = record.charRuns[index];
        const uint32_t to = std::max(from, uint32_t{run.start} + run.length);
        const uint16_t markId = run.markId;  // the record is packed
        const auto found = run.markKind == MarkKind::field ? results.find(markId) : results.end();
        if (found != results.end()) {
            Result& result = found->second;
            // The record's last run may go on in the next record, and each further part must begin
            // where the one before ended. Parts that end at 8 and resume at 12 had another run
            // between them.
            result.isWhole &=
                (index + 1 < record.charRuns.size() || !storyGoesOn) && (result.end == 0 || result.end == from);
            // substr throws when its start lies beyond the text, hence the clamp; it shortens an
            // excessive count by itself.
            result.text.append(text.substr(std::min<size_t>(from - 1, text.size()), to - from));
            result.end = to;
        }
        from = to;
    }
    for (auto& [id, result] : results) {
        if (!result.isWhole || result.text.empty())
            continue;
        auto& texts = texts_.try_emplace(std::move(result.bookmark)).first->second;
        // Several fields may show the same bookmark with different results, so each distinct text
        // is kept as a candidate for ReferredTextEnd.
        if (std::ranges::find(texts, result.text) == texts.end())
            texts.push_back(std::move(result.text));
    }
}

// The span looks into the stored list, so it must not be held across a further Gather, which may
// move the strings.
std::span<const std::u16string> fltexp::ReferredTexts::Of(std::u16string_view bookmark) const
{
    const auto found = texts_.find(bookmark);
    return found == texts_.end() ? std::span<const std::u16string>() : found->second;
}

// Holds the index of one record at a time, recognised by the address of its bytes. Alternating
// between two records would rebuild it at every call. The result points into the marks of the
// record passed in.
const MarkView* fltexp::MarkIndex::Find(const CTextRecordView& record, uint16_t id, MarkKind kind)
{
    if (indexedRecord_ != record.record.data()) {
        indexedRecord_ = record.record.data();
        positions_ = {};
        positions_.Reserve(record.marks.size());
        for (size_t position = 0; const MarkView& mark : record.marks)
            positions_.TryEmplace(MarkKey(mark.head.id, mark.head.kind), position++);
    }
    const size_t* position = positions_.Find(MarkKey(id, kind));
    return position ? &record.marks[*position] : nullptr;
}

void CFExport::WriteFieldStart(Writer runs)
{
    // Kept even when no mark is found or its writer adds nothing; the run's text then stands
    // without a field, and WriteFieldEnd resets the id.
    fields_.markId = story_.run.markId;
    const MarkView* mark =
        fields_.markId == 0 ? nullptr : fields_.marks.Find(Record(), fields_.markId, story_.run.markKind);
    if (!mark)
        return;
    // The writers get views into this local string, so whatever must outlast the call has to be
    // copied.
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

// Each flag is cleared as it is read, so a second call adds no further end.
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
    // Only a begin sets the flag; a separator leaves it as it was, and for the end WriteFieldEnd
    // has already cleared it.
    fields_.endIsDue |= kind == FieldCharKind::begin;
    return AddRun(runs).AddChild(el::fldChar).SetAttribute(at::fldCharType, WordOf(kind));
}

void CFExport::WriteInstrText(Writer runs, std::u16string_view instruction)
{
    Require(!instruction.empty());
    std::u16string text;
    text.reserve(instruction.size() + 2);
    text.append(1, u' ').append(instruction).append(1, u' ');
    // Without xml:space="preserve" a reader may drop the spaces that surround the instruction.
    AddRun(runs).AddChild(el::instrText).SetAttribute(ns::xml, at::space, "preserve").SetText(text);
}

void CFExport::BeginField(Writer runs, std::u16string_view instruction, bool hasResult)
{
    WriteFieldChar(runs, FieldCharKind::begin);
    WriteInstrText(runs, instruction);
    if (hasResult)
        WriteFieldChar(runs, FieldCharKind::separate);
}

// The payload must be exactly one string with its NUL; with anything else no bookmark is written
// and no id is used up.
void CFExport::WriteBookmarkStart(Writer runs, std::u16string_view payload)
{
    TextScanner strings(payload);
    const auto name = TakeString(strings);
    if (!name || !strings.AtEnd())
        return;
    const uint32_t id = Outermost().fields_.nextBookmarkId++;
    runs.AddChild(el::bookmarkStart).SetAttributeInt(at::id, id).SetAttribute(at::name, *name);
    // A known end is queued and does not depend on the mark. Otherwise the bookmark stays open
    // until WriteFieldEnd, so it closes with the mark itself.
    if (const auto end = ReferredTextEnd(*name))
        fields_.dueBookmarkEnds.push_back({id, *end});
    else
        fields_.openBookmark = id;
}

// The host keeps a bookmark as a point. Where what a REF field shows for it follows that point, unmarked but for other
// points, and ends in the paragraph, it spans that text again, so that the field shows the same when it is updated.
std::optional<uint32_t> CFExport::ReferredTextEnd(std::u16string_view bookmark) const
{
    const CTextRecordView& record = Record();
    const uint32_t start = story_.position;
    // The runs after the point, which must not be the last: text beyond that would take its mark.
    const auto after = record.charRuns.subspan(story_.runsTaken);
    if (story_.run.length != 0 || story_.run.start != start || after.empty())
        return std::nullopt;
    std::optional<uint32_t> end;
    for (const std::u16string& text : Outermost().fields_.referredTexts.Of(bookmark)) {
        const size_t candidate = start + text.size();
        // The longest matching text wins. For a point at 10 followed by "Total sum", the
        // candidates "Total" and "Total sum" end at 15 and 19, and 19 is kept.
        if (candidate <= story_.paragraph.end && candidate > end.value_or(0) &&
            std::u16string_view(record.text).substr(start - 1, text.size()) == text)
            end = static_cast<uint32_t>(candidate);
    }
    // Each run holds the text from where the one before it ended.
    for (uint32_t reached = start; const HD_CHAR_RUN& run : after) {
        if (!end || reached >= *end)
            break;
        // A field or link that starts inside the text rules out the span; unmarked runs and empty
        // bookmark points do not. Runs from the end onwards are not looked at.
        if (run.markId != 0 && (run.length != 0 || run.markKind != MarkKind::bookmark))
            return std::nullopt;
        reached = std::max(reached, uint32_t{run.start} + run.length);
    }
    return end;
}

// Before the characters at the current position, after those before it.
void CFExport::WriteDueBookmarkEnds()
{
    auto& ends = fields_.dueBookmarkEnds;
    const auto isDue = [this](const fltexp::DueBookmarkEnd& end) { return end.position <= story_.position; };
    // Returning early matters, because writing the collected text at every call would split it
    // into needless runs.
    if (std::ranges::none_of(ends, isDue))
        return;
    // The collected characters lie before the current position, so they must be written first, or
    // the bookmark would end ahead of text that it covers.
    WriteTextRun();
    // The last to begin ends first.
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        if (isDue(*end))
            story_.runs.AddChild(el::bookmarkEnd).SetAttributeInt(at::id, end->id);
    }
    std::erase_if(ends, isDue);
}

uint32_t CFExport::NextBookmarkEnd() const
{
    uint32_t next = UINT32_MAX;
    // The queue is in order of beginning, not of end: a bookmark from 10 to 19 may precede one
    // from 12 to 15, and the answer is then 15.
    for (const fltexp::DueBookmarkEnd& end : fields_.dueBookmarkEnds)
        next = std::min(next, end.position);
    return next;
}

void CFExport::GatherReferredTexts(const CTextRecordView& record, bool storyGoesOn)
{
    // Shared through the outermost export, so a REF field in a text frame can match a bookmark in
    // the main text, and the reverse.
    Outermost().fields_.referredTexts.Gather(record, storyGoesOn);
}

void CFExport::WriteHyperlinkField(Writer runs, MarkKind kind, std::u16string_view payload)
{
    TextScanner link(UpToNul(payload));
    // The kind is tested first, so a leading # is taken off only for an ordinary link: #top
    // becomes the place top.
    const bool isPlace = kind == MarkKind::localLink || link.Accept(u'#');
    if (link.AtEnd())
        return;
    if (isPlace)
        return BeginField(runs, HyperlinkInstruction(std::nullopt, link.Rest()));

    const std::u16string target = MakeRelativeLinkTarget(link.Rest());
    if (target.empty())
        return;
    // Splits at the first #: a.htm#top gives address a.htm and place top. Without a # the place is
    // empty and no \l is written.
    TextScanner parts(target);
    const std::u16string_view address = parts.TakeUntil(u'#');
    parts.Accept(u'#');
    BeginField(runs, HyperlinkInstruction(address, parts.Rest()));
}

void CFExport::WritePageNumberField(Writer runs, const HD_MARK& mark, FieldType type)
{
    std::u16string instruction = u" ";
    instruction.append(KeywordOf(type)).append(u" \\* ");
    // MERGEFORMAT makes an update keep the formatting applied to the result.
    instruction.append(FormatSwitchValue(StyleOfPageMark(mark.value))).append(u" \\* MERGEFORMAT");
    BeginField(runs, instruction);
}

// Only the first string is used, and as it stands, unlike in WriteInstructionField, which joins
// all of them.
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
    // A form field gets the strings after the keyword as its description; other fields get the
    // whole payload, keyword included, as their instruction. For the remaining types nothing is
    // written here.
    const FieldType type = FieldTypeOfWord(*keyword);
    if (IsFormField(type))
        WriteFormField(runs, type, strings.Rest());
    else if (IsWrittenAsField(type))
        BeginField(runs, JoinedStrings(payload), HasResult(type));
}
