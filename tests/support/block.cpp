/*
 * Takes document blocks apart for the tests and builds others the way a host might. The Block
 * constructor moves one cursor through its own copy of the bytes and requires each length-bounded
 * part to be used up, so a wrong size or count shows at once. HostBlock::Build writes the same
 * order of parts from the other side and works out sizes and counts itself. The functions between
 * them turn a parsed record into runs and formats, or make the parts of a simple record for
 * Build's input.
 */
#include "support/block.h"

#include "hostdoc/font_face.h"

#include <algorithm>

namespace {

// A count of zero means that nothing is stored, not even a terminator. Otherwise the string is
// read from a cursor of its own, so it cannot run past its count, and the outer cursor moves on by
// the full count.
std::u16string ReadCountedString(ByteCursor& cursor, size_t bytes)
{
    return bytes == 0 ? u"" : ByteCursor(cursor.ReadBytes(bytes)).ReadWideString();
}

// The record's length is known only once it is parsed, so the parser gets everything that is left
// and the cursor then skips what the record took.
CTextRecordView ReadRecord(ByteCursor& cursor)
{
    CTextRecordView record = CTextRecordView::Parse(cursor.Rest());
    cursor.Skip(record.record.size());
    return record;
}

std::vector<int32_t> ReadLengths(ByteCursor& cursor, int count)
{
    std::vector<int32_t> lengths;
    // The count can be -1, since gaps are one fewer than columns. Without the clamp it would
    // become a huge size here; the loop below then reads nothing.
    lengths.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        lengths.push_back(cursor.Read<int32_t>());
    return lengths;
}

// The declared size includes the fixed head, so only the remainder is cut off for the inner
// cursor. What follows there has a fixed order: leading stories, columns, widths, gaps, borders,
// then the even slots.
Block::Section ReadSection(ByteCursor& block)
{
    Block::Section section;
    section.head = block.Read<HD_SECTION>();
    ByteCursor cursor(block.ReadBytes(section.head.size - sizeof(HD_SECTION)));
    const auto has = [&](uint16_t part) { return (section.head.parts & part) != 0; };
    // The head packs its sources in the order of kLeadingSlots, so they are taken by position and
    // filed under the slot's own index.
    size_t stored = 0;
    for (const Slot slot : kLeadingSlots) {
        section.sources[slot] = section.head.sources[stored++];
        if (has(kSlots[slot].storyBit))
            section.stories[slot] = ReadRecord(cursor);
    }
    section.columns = cursor.Read<HD_COLUMNS>();
    // With 3 columns there are up to 3 widths and 2 gaps, each list present only if its bit is
    // set.
    section.widths = ReadLengths(cursor, has(HD_SECTION::kColumnWidths) ? section.columns.count : 0);
    section.gaps = ReadLengths(cursor, has(HD_SECTION::kColumnGaps) ? section.columns.count - 1 : 0);
    if (has(HD_SECTION::kPageBorders))
        section.borders = cursor.Read<HD_PAGE_BORDERS>();
    for (const Slot slot : kEvenSlots) {
        if (!has(kSlots[slot].storyBit))
            continue;
        section.sources[slot] = cursor.Read<uint16_t>();
        // An even slot's bit announces a source number, and a story follows only when that number
        // is 0. Reading a record after another number would take the next slot's bytes for it.
        if (section.sources[slot] == 0)
            section.stories[slot] = ReadRecord(cursor);
    }
    Require(cursor.Remaining() == 0);
    return section;
}

}  // namespace

// The bytes are copied first because the record views point into them and must outlive the
// caller's source.
Block::Block(ByteSpan source) : bytes(Bytes(source.begin(), source.end()))
{
    ByteCursor cursor(bytes.View());
    header = cursor.Read<HD_HEADER>();
    for (int i = 0; i < header.textRecords; ++i)
        records.push_back(ReadRecord(cursor));
    Require(cursor.Read<uint32_t>() == 0);

    // The length is read before the bytes it counts. The sections lie behind this part and stay
    // with the outer cursor.
    ByteCursor document(cursor.ReadBytes(cursor.Read<uint32_t>()));
    info = document.Read<HD_DOC_INFO>();
    title = ReadCountedString(document, info.titleBytes);
    location = ReadCountedString(document, info.locationBytes);
    for (int i = 0; i < info.styles; ++i) {
        // The style's size covers the record and its name, so the difference is the name's length
        // in bytes.
        const auto style = document.Read<HD_STYLE>();
        styles.push_back({style, ReadCountedString(document, style.size - sizeof style)});
    }
    for (int i = 0; i < info.strings; ++i)
        strings.push_back(document.ReadWideString());

    for (int i = cursor.Read<uint16_t>(); i > 0; --i)
        sections.push_back(ReadSection(cursor));
    Require(document.Remaining() == 0 && cursor.Remaining() == 0);
}

std::u16string Block::Text() const
{
    std::u16string text;
    for (const CTextRecordView& record : records)
        text += record.text;
    return text;
}

std::u16string Block::FirstParagraph() const
{
    // Without a paragraph end, find gives npos and the whole text is returned. A block without
    // records throws in First.
    return First().text.substr(0, First().text.find(kParagraphEnd));
}

std::vector<RunInfo> RunsOf(const CTextRecordView& record)
{
    std::vector<RunInfo> runs;
    for (const HD_CHAR_RUN& run : record.charRuns) {
        const HD_FONT_ENTRY font = record.MakeFontEntry(run.font);
        // Runs and extensions are numbered from 1: a run with start 1 and length 5 is substr(0,
        // 5), and runs.size() + 1 is the number of the run being added.
        runs.push_back({record.text.substr(run.start - 1, run.length), run, record.CharRunExtension(runs.size() + 1),
                        font.head, WideFace(font), u""});
        for (const MarkView& mark : record.marks) {
            if (mark.head.id == run.markId)
                runs.back().payload = WideTextOfBytes(mark.payload);
        }
    }
    return runs;
}

std::vector<RunInfo> MarkedRunsOf(const CTextRecordView& record)
{
    std::vector<RunInfo> runs = RunsOf(record);
    // Filtering comes after RunsOf because extensions are matched by a run's position among all
    // runs.
    std::erase_if(runs, [](const RunInfo& info) { return info.run.markId == 0; });
    return runs;
}

HD_PARA_FORMAT_ENTRY FormatOf(const CTextRecordView& record, size_t paragraph)
{
    return record.ParaFormat(Numbered(record.paragraphs, paragraph + 1).format);
}

TextRecordParts PlainStory(std::u16string_view text)
{
    TextRecordParts story;
    story.text = text;
    story.fonts.push_back({{.height = -200, .weight = HD_FONT::kNormalWeight}, {.face = u"Arial"}});
    story.charRuns.push_back({.font = 1, .start = 1, .length = Narrow<uint16_t>(text.size())});
    story.charRunExtensions.emplace_back();
    for (HD_TAB_STOP& stop : story.paraFormats.emplace_back().head.tabs)
        stop = {TabKind::left, HD_TAB_STOP::kUnused};
    // For "a\nb" this gives the paragraphs 1 to 2 and 3 to 4, where 4 is the place just past the
    // text. The <= gives an empty text its one paragraph, 1 to 1, and adds a last one after a
    // final mark.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(kParagraphEnd, start), text.size()) + 1;
        story.paragraphs.push_back({1, Narrow<uint16_t>(start + 1), Narrow<uint16_t>(end)});
        story.paraRunExtensions.emplace_back();
        start = end;
    }
    return story;
}

Bytes HostBlock::Build() const
{
    Bytes stories;
    for (const Bytes& record : records)
        AppendBytes(stories, record);

    HD_DOC_INFO head = info;
    Bytes tail;
    if (!title.empty())
        AppendWideString(tail, title);
    // The tail holds only the title so far. An empty title leaves 0 here, which the reader takes
    // as no string.
    head.titleBytes = Narrow<uint16_t>(tail.size());
    head.styles = Narrow<uint16_t>(styles.size());
    for (BlockStyle style : styles) {
        // Two bytes per character and a terminator: "Ab" takes 2 * (2 + 1) = 6 bytes.
        style.record.nameBytes = Narrow<uint16_t>(2 * (style.name.size() + 1));
        style.record.size = Narrow<uint32_t>(sizeof(HD_STYLE) + style.record.nameBytes);
        AppendRecord(tail, style.record);
        AppendWideString(tail, style.name);
    }
    const size_t stringsStart = tail.size();
    for (const std::u16string& string : strings)
        AppendWideString(tail, string);
    head.strings = Narrow<uint16_t>(strings.size());
    head.stringBytes = Narrow<uint32_t>(tail.size() - stringsStart);

    HD_HEADER header{.textRecords = Narrow<uint16_t>(records.size()),
                     .extraRecords = Narrow<uint16_t>(extraRecords.count)};
    // Counted from the start of the block: the extra records come right after the header and the
    // stories.
    if (extraRecords.count != 0)
        header.extraOffset = Narrow<uint32_t>(sizeof header + stories.size());
    Bytes block;
    AppendRecord(block, header);
    AppendBytes(block, stories);
    AppendBytes(block, extraRecords.bytes);
    AppendRecord(block, uint32_t{0});
    // Counts the head and the tail but not these four bytes themselves.
    AppendRecord(block, Narrow<uint32_t>(sizeof head + tail.size()));
    AppendRecord(block, head);
    AppendBytes(block, tail);
    AppendRecord(block, Narrow<uint16_t>(sections.size()));
    for (const Bytes& section : sections)
        AppendBytes(block, section);
    return block;
}
