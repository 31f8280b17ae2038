/*
 * Turns what the builder has gathered into one serialized text record and appends it to a story
 * list. WriteTextRecord settles the runs and pools, has the Describe methods copy them into a
 * TextRecordParts, serializes that and clears the builder. Positions and ids are narrowed to 16
 * bits on the way. Sections and marks can run on past a record, so both are converted to the
 * record's own numbering.
 */
#include "hostdoc/doc_builder.h"

#include <cstring>

using fltimp::FI_BUILDER_CELL;
using fltimp::FI_CHAR_RUN;
using fltimp::FI_PARA_RUN;
using fltimp::FI_TABLE_BLOCK;

namespace {

// A story may have more marks than 16 bits can number, so its ids start over. They are consecutive, which keeps those
// of one record distinct, and a mark that spans two records has the same id in both.
uint16_t RecordMarkId(uint32_t id)
{
    // The modulus is 65535, not 65536: 65535 stays as it is and 65536 becomes 1, so a mark's id
    // cannot turn into 0.
    return id == 0 ? 0 : static_cast<uint16_t>((id - 1) % UINT16_MAX + 1);
}

template <class T>
std::vector<T> RecordsOf(const ValuePool<T>& pool)
{
    // Pool ids count from 1, so the record of id n lands at index n - 1, and runs can keep the ids
    // they hold.
    std::vector<T> records;
    records.reserve(pool.Count());
    for (uint32_t id = 1; id <= pool.Count(); ++id)
        records.push_back(pool.Get(id));
    return records;
}

// The heads and payloads are copied into room made for all of them at once.
void DescribeMarks(const CMarkList& list, RecordList& records)
{
    size_t size = records.bytes.size();
    for (const CMarkList::Entry& mark : list.Marks())
        size += sizeof(HD_MARK) + mark.payloadLength;
    Bytes& bytes = records.bytes;
    size_t end = bytes.size();
    bytes.resize(size);
    for (const CMarkList::Entry& mark : list.Marks()) {
        const HD_MARK head{
            .id = RecordMarkId(mark.id), .kind = mark.kind, .value = mark.value, .payloadLength = mark.payloadLength};
        std::memcpy(bytes.data() + end, &head, sizeof head);
        end += sizeof head;
        const ByteSpan payload = list.PayloadOf(mark);
        // An empty payload may come with a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (!payload.empty())
            std::memcpy(bytes.data() + end, payload.data(), payload.size());
        end += payload.size();
        ++records.count;
    }
}

// The entries for a record of `length` characters and a NUL. What stays in `pending` counts from the next record's
// start.
std::vector<HD_SECTION_START> TakeSectionStarts(std::vector<SectionStart>& pending, int32_t length, bool last)
{
    // Positions count from 1: a record of 10 characters has its NUL at 11, which is position 1 of
    // the next record.
    const int32_t nul = length + 1;
    // The NUL is a position of the story only in its last record.
    const int32_t reach = last ? nul : length;

    std::vector<HD_SECTION_START> entries;
    const auto write = [&](const SectionStart& entry, int32_t end) {
        entries.push_back({Narrow<uint16_t>(entry.section), Narrow<uint16_t>(entry.start), Narrow<uint16_t>(end)});
    };
    auto entry = pending.begin();
    for (; entry != pending.end() && entry->start <= reach; ++entry) {
        const auto next = entry + 1;
        // The last section has all that follows it, be that only a record with an empty run.
        const bool takesTheRest = next == pending.end() && entry->end == length;
        // An open end (0), an end past this record or the last section's end here means that the
        // entry runs to the NUL and the section stays pending. With length 10 and more records to
        // come, a section from 5 to 25 is written as 5 to 11 and goes on as 1 to 15.
        if (entry->end == 0 || entry->end > reach || takesTheRest) {
            write(*entry, nul);
            entry->start = nul;
            break;
        }
        write(*entry, entry->end);
        // The next section starts with the next record, but gets an entry for the NUL here as well
        // and stays pending. There is a next one, or takesTheRest would have ended the loop.
        if (!last && entry->end == length && next->start == nul)
            write(*next, nul);
    }

    // Drops the sections that are finished. An open end stays 0 through the max, and an end equal
    // to the length becomes 0, which leaves that section open.
    pending.erase(pending.begin(), entry);
    for (SectionStart& later : pending)
        later = {later.section, later.start - length, std::max(0, later.end - length)};
    return entries;
}

}  // namespace

void CDocBuilder::WriteTextRecord(StoryList& stories, bool last)
{
    Require(!text.empty());
    // These come before anything is copied into the parts, because the ids in the runs must match
    // the pools as they are copied.
    SettleMarkRemovals();
    CompactFonts();
    CompactParaFormats();

    TextRecordParts parts;
    // The closing unit is left out, and the check above keeps size() - 1 from wrapping.
    parts.text.assign(text, 0, text.size() - 1);
    parts.flags = recordFlags;
    parts.sectionStarts = TakeSectionStarts(sectionStarts, TextLength() - 1, last);
    DescribeCharRuns(parts);
    DescribeParagraphs(parts);
    if (!pictures.empty()) {
        InlineObjects objects = owner_.WriteInlineObjects(pictures, parts.names);
        parts.objects = std::move(objects.records);
        parts.objectExtensions = std::move(objects.extensions);
    }
    if (!tableBlocks_.empty())
        DescribeTables(parts);
    DescribeMarks(marks_.kindZeroMarks, parts.marks);
    DescribeMarks(marks_.otherMarks, parts.marks);

    stories.push_back({CSharedByteBuffer(SerializeTextRecord(parts)), std::move(anchors)});
    Clear();
}

void CDocBuilder::DescribeCharRuns(TextRecordParts& parts) const
{
    parts.fonts = RecordsOf(fonts_);
    parts.charRuns.reserve(charRuns_.size());
    parts.charRunExtensions.reserve(charRuns_.size());
    for (const FI_CHAR_RUN& run : charRuns_) {
        const CharFormat& format = run.format;
        // The mark id goes through the same conversion as in DescribeMarks, so a run and its mark
        // still agree in the record.
        parts.charRuns.push_back({.font = Narrow<uint16_t>(format.font),
                                  .start = Narrow<uint16_t>(run.start),
                                  .length = Narrow<uint16_t>(run.length),
                                  .offset = format.offset,
                                  .color = format.color,
                                  .markId = RecordMarkId(format.markId),
                                  .markLock = format.markLock,
                                  .markKind = format.markKind,
                                  .background = format.background});
        parts.charRunExtensions.push_back({.style = format.style,
                                           .flags = format.noProofing ? HD_CHAR_RUN_EXT::kNoProofing : uint8_t{0},
                                           .language = format.language});
    }
}

void CDocBuilder::DescribeParagraphs(TextRecordParts& parts) const
{
    parts.paragraphs.reserve(paraRuns_.size());
    parts.paraRunExtensions.reserve(paraRuns_.size());
    for (const FI_PARA_RUN& run : paraRuns_) {
        parts.paragraphs.push_back(
            {Narrow<uint16_t>(run.format), Narrow<uint16_t>(run.start), Narrow<uint16_t>(run.end)});
        parts.paraRunExtensions.push_back({.style = run.style});
    }

    parts.paraFormats = RecordsOf(paraFormats_);
    if (recordFlags & HD_TEXT_COUNTS::kParaFormatExtensions) {
        // The formats hold ids of the builder's names_, so the text is looked up there, added to
        // the record's own names, and its new id stored in the copied format.
        const auto recordName = [&](uint16_t id) { return Narrow<uint16_t>(parts.names.Add(names_.Get(id))); };
        for (HD_PARA_FORMAT_ENTRY& format : parts.paraFormats) {
            format.ext.prefixText = recordName(format.ext.prefixText);
            format.ext.suffixText = recordName(format.ext.suffixText);
        }
    }
}

void CDocBuilder::DescribeTables(TextRecordParts& parts) const
{
    parts.cellFormats = RecordsOf(cellFormats_);
    // A block gives just its rows and cells per row; the cells of all blocks follow in one flat
    // list, in the builder's order.
    for (const FI_TABLE_BLOCK& block : tableBlocks_)
        parts.tables.push_back({Narrow<uint16_t>(block.rows), Narrow<uint16_t>(block.cellsPerRow)});
    parts.cells.reserve(cells.size());
    for (const FI_BUILDER_CELL& cell : cells) {
        parts.cells.push_back({.start = Narrow<uint16_t>(cell.firstPos),
                               .end = Narrow<uint16_t>(cell.lastPos),
                               .left = cell.leftEdge,
                               .width = cell.width,
                               .format = Narrow<uint16_t>(cell.cellFormat),
                               .mergeFlags = cell.mergeFlags});
    }
}
