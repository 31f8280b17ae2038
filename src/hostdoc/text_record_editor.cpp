#include "hostdoc/text_record_editor.h"

#include "hostdoc/field_types.h"

#include <algorithm>

namespace {

template <class Entry, class Head, class Extension>
std::vector<Entry> JoinEntries(std::span<const Head> heads, std::span<const Extension> extensions)
{
    std::vector<Entry> entries;
    entries.reserve(heads.size());
    for (size_t i = 0; i < heads.size(); ++i)
        entries.push_back({heads[i], extensions.empty() ? Extension() : extensions[i]});
    return entries;
}

template <class T>
std::vector<T> CopyOf(std::span<const T> records)
{
    return {records.begin(), records.end()};
}

// All but the text and the objects.
TextRecordParts PartsOf(const CTextRecordView& record)
{
    TextRecordParts parts{
        .flags = record.flags,
        .charRuns = CopyOf(record.charRuns),
        .charRunExtensions = CopyOf(record.charRunExtensions),
        .fonts = JoinEntries<HD_FONT_ENTRY>(record.fonts, record.fontExtensions),
        .paragraphs = CopyOf(record.paragraphs),
        .paraRunExtensions = CopyOf(record.paraRunExtensions),
        .paraFormats = JoinEntries<HD_PARA_FORMAT_ENTRY>(record.paraFormats, record.paraFormatExtensions),
        .cellFormats = JoinEntries<HD_CELL_FORMAT_ENTRY>(record.cellFormats, record.cellFormatExtensions),
        .sectionStarts = CopyOf(record.sectionStarts)};
    for (const TableView& table : record.tables) {
        parts.tables.push_back(table.head);
        parts.cells.insert(parts.cells.end(), table.cells.begin(), table.cells.end());
    }
    for (const MarkView& mark : record.marks)
        parts.marks.Append(mark.head, mark.payload);
    for (const std::u16string& name : record.names)
        parts.names.Add(name);
    return parts;
}

template <class Object>
size_t SizeOf(const std::vector<Object>& objects)
{
    size_t size = 0;
    for (const Object& object : objects)
        size += sizeof object.head + object.head.payloadLength;
    return size;
}

// The payload's memory is given up at once, since a record may hold a great many.
template <class Head>
void MoveInto(RecordList& list, const Head& head, ObjectPayload& payload)
{
    list.Append(head, {});
    std::exchange(payload, {}).AppendTo(list.bytes);
}

// In the format of `run`, but outside its mark.
HD_CHAR_RUN UnmarkedRun(const HD_CHAR_RUN& run, int32_t start, int32_t length)
{
    return {.font = run.font,
            .start = Narrow<uint16_t>(start),
            .length = Narrow<uint16_t>(length),
            .offset = run.offset,
            .color = run.color,
            .background = run.background};
}

// The ids of the record's check boxes and drop-down lists, sorted.
std::vector<uint16_t> MarksShowingNoResult(const CTextRecordView& record)
{
    std::vector<uint16_t> ids;
    for (const MarkView& mark : record.marks) {
        if (mark.head.kind != MarkKind::field)
            continue;
        const std::u16string payload = WideTextOfBytes(mark.payload);
        if (ShowsNoResult(FieldTypeOfWord(std::u16string_view(payload).substr(0, payload.find(u'\0')))))
            ids.push_back(mark.head.id);
    }
    std::ranges::sort(ids);
    return ids;
}

}  // namespace

TextRecordEditor::TextRecordEditor(const CTextRecordView& record) : record_(record), parts_(PartsOf(record)) {}

uint16_t TextRecordEditor::AddRecordName(std::u16string_view name)
{
    return Narrow<uint16_t>(parts_.names.Add(name));
}

void TextRecordEditor::InsertInlineObject(int32_t position, HD_OBJECT head, const HD_OBJECT_EXT& extension,
                                          ObjectPayload payload)
{
    head.payloadLength = payload.Length();
    const int32_t nul = Narrow<int32_t>(record_.NulPosition());
    inline_.push_back({std::clamp(position, 1, nul), head, extension, std::move(payload)});
}

void TextRecordEditor::AddAnchoredObject(HD_FRAME_OBJECT head, ObjectPayload payload)
{
    head.payloadLength = payload.Length();
    anchored_.push_back({head, std::move(payload)});
}

Bytes TextRecordEditor::Finish() &&
{
    std::ranges::stable_sort(inline_, {}, &Inline::position);
    if (!inline_.empty()) {
        ShiftCharRuns();
        ShiftRanges(std::span(parts_.paragraphs));
        ShiftRanges(std::span(parts_.sectionStarts));
        ShiftTableCells();
    }
    WriteText();
    WriteInlineObjects();
    WriteAnchoredObjects();
    return SerializeTextRecord(parts_);
}

int32_t TextRecordEditor::InsertedUpTo(int32_t position) const
{
    return Narrow<int32_t>(std::ranges::upper_bound(inline_, position, {}, &Inline::position) - inline_.begin());
}

// Of ranges that follow one another, an object joins the first that reaches its position.
template <class Range>
void TextRecordEditor::ShiftRanges(std::span<Range> ranges) const
{
    int32_t inserted = ranges.empty() ? 0 : InsertedUpTo(ranges.front().start - 1);
    for (Range& range : ranges) {
        range.start = Narrow<uint16_t>(range.start + inserted);
        inserted = std::max(inserted, InsertedUpTo(range.end));
        range.end = Narrow<uint16_t>(range.end + inserted);
    }
}

// An object joins the run of the character after it, unless the characters of that run are never written: then it gets
// a run of its own before them.
void TextRecordEditor::ShiftCharRuns()
{
    const std::vector<uint16_t> showingNoResult = MarksShowingNoResult(record_);
    const auto showsNoResult = [&showingNoResult](const HD_CHAR_RUN& run) {
        return run.markKind == MarkKind::field && std::ranges::binary_search(showingNoResult, run.markId);
    };
    const bool hasExtensions = !parts_.charRunExtensions.empty();
    std::vector<HD_CHAR_RUN> runs;
    std::vector<HD_CHAR_RUN_EXT> extensions;
    runs.reserve(parts_.charRuns.size());
    extensions.reserve(parts_.charRunExtensions.size());
    const auto keep = [&](const HD_CHAR_RUN& run, size_t index) {
        runs.push_back(run);
        if (hasExtensions)
            extensions.push_back(parts_.charRunExtensions[index]);
    };

    int32_t inserted = 0;
    for (size_t i = 0; i < parts_.charRuns.size(); ++i) {
        HD_CHAR_RUN run = parts_.charRuns[i];
        const int32_t joining = run.length == 0 ? 0 : InsertedUpTo(run.start + run.length - 1) - inserted;
        const int32_t start = run.start + inserted;
        run.start = Narrow<uint16_t>(start);
        if (joining != 0 && showsNoResult(run)) {
            keep(UnmarkedRun(run, start, joining), i);
            run.start = Narrow<uint16_t>(start + joining);
        } else {
            run.length = Narrow<uint16_t>(run.length + joining);
        }
        keep(run, i);
        inserted += joining;
    }
    parts_.charRuns = std::move(runs);
    parts_.charRunExtensions = std::move(extensions);

    // Objects after all the text must not lengthen a link or field that ends it.
    const int32_t trailing = Narrow<int32_t>(inline_.size()) - inserted;
    if (trailing != 0 && parts_.charRuns.back().markId != 0) {
        const HD_CHAR_RUN last = parts_.charRuns.back();
        parts_.charRuns.push_back(UnmarkedRun(last, last.start + last.length, 0));
        if (hasExtensions)
            parts_.charRunExtensions.push_back(parts_.charRunExtensions.back());
    }
    parts_.charRuns.back().length = Narrow<uint16_t>(parts_.charRuns.back().length + trailing);
}

void TextRecordEditor::ShiftTableCells()
{
    std::span cells(parts_.cells);
    for (const TableView& table : record_.tables) {
        ShiftRanges(cells.first(table.cells.size()));
        cells = cells.subspan(table.cells.size());
    }
}

void TextRecordEditor::WriteText()
{
    size_t copied = 0;
    for (const Inline& object : inline_) {
        const auto before = static_cast<size_t>(object.position - 1);
        parts_.text.append(record_.text, copied, before - copied);
        parts_.text.push_back(kObjectAnchor);
        copied = before;
    }
    parts_.text.append(record_.text, copied);
}

// The old objects and the new, in the order of their characters.
void TextRecordEditor::WriteInlineObjects()
{
    parts_.objects.bytes.reserve(SizeOf(record_.objects) + SizeOf(inline_));

    size_t next = 0;
    const auto copyOldObjects = [&](size_t count) {
        for (const size_t end = std::min(next + count, record_.objects.size()); next < end; ++next) {
            parts_.objects.Append(record_.objects[next].head, record_.objects[next].payload);
            parts_.objectExtensions.push_back(record_.objectExtensions.empty() ? HD_OBJECT_EXT()
                                                                               : record_.objectExtensions[next]);
        }
    };
    auto passed = record_.text.begin();
    for (Inline& object : inline_) {
        const auto place = record_.text.begin() + object.position - 1;
        copyOldObjects(static_cast<size_t>(std::count(std::exchange(passed, place), place, kObjectAnchor)));
        MoveInto(parts_.objects, object.head, object.payload);
        parts_.objectExtensions.push_back(object.extension);
    }
    copyOldObjects(record_.objects.size());

    const auto isBlank = [](const HD_OBJECT_EXT& extension) { return SameBytes(extension, HD_OBJECT_EXT()); };
    if (std::ranges::all_of(parts_.objectExtensions, isBlank))
        parts_.objectExtensions.clear();
}

void TextRecordEditor::WriteAnchoredObjects()
{
    parts_.frameObjects.bytes.reserve(SizeOf(anchored_));
    for (auto& [head, payload] : anchored_) {
        head.anchorPosition = Narrow<uint16_t>(head.anchorPosition + InsertedUpTo(head.anchorPosition - 1));
        MoveInto(parts_.frameObjects, head, payload);
    }
}
