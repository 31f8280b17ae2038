/*
 * Builds the bytes of one text record in the order in which CTextRecordView reads them. The flags
 * are worked out once, in CountsOf, and the same value then decides which sections are written, so
 * the counts and the content agree. The size of what follows the text is known only at the end, so
 * the counts are first written to hold their place and then overwritten.
 */
#include "hostdoc/text_record_writer.h"

#include "platform/large_memory.h"

namespace {

template <PlainRecord T>
void AppendArray(Bytes& out, const std::vector<T>& records)
{
    AppendBytes(out, BytesOfArray(std::span(records)));
}

// An entry holds a head and its extension together, but the record keeps all heads in one table
// and the extensions in a later section. Both passes go through the vector in the same order,
// which keeps their numbers matched.
template <class Entry>
void AppendHeads(Bytes& out, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        AppendRecord(out, entry.head);
}

template <class Entry>
void AppendExtensions(Bytes& out, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        AppendRecord(out, entry.ext);
}

void AppendCount(Bytes& out, size_t count)
{
    AppendRecord(out, Narrow<uint16_t>(count));
}

uint16_t FlagsOf(const TextRecordParts& parts)
{
    // Other bits in the caller's flags are dropped, so they cannot announce a section that has no
    // content.
    constexpr uint16_t kChosen =
        HD_TEXT_COUNTS::kParaFormatExtensions | HD_TEXT_COUNTS::kCharRunExtensions | HD_TEXT_COUNTS::kParaRunExtensions;
    uint16_t flags = HD_TEXT_COUNTS::kFontExtensions | (parts.flags & kChosen);
    if (parts.frameObjects.count != 0)
        flags |= HD_TEXT_COUNTS::kFrameObjects;
    if (!parts.sectionStarts.empty())
        flags |= HD_TEXT_COUNTS::kSectionStarts;
    if (!parts.names.Empty())
        flags |= HD_TEXT_COUNTS::kNames;
    if (!parts.objectExtensions.empty())
        flags |= HD_TEXT_COUNTS::kObjectExtensions;
    // Tables bring the cell formats' extensions with them, and both sections are left out when
    // there are none.
    if (!parts.tables.empty())
        flags |= HD_TEXT_COUNTS::kCellFormatExtensions | HD_TEXT_COUNTS::kThirdTables;
    return flags;
}

// All but the size.
HD_TEXT_COUNTS CountsOf(const TextRecordParts& parts)
{
    // The tables have no count here, because AppendTableList writes them as the third list, with a
    // count of its own.
    return {.charRuns = Narrow<uint16_t>(parts.charRuns.size()),
            .fonts = Narrow<uint16_t>(parts.fonts.size()),
            .paragraphs = Narrow<uint16_t>(parts.paragraphs.size()),
            .paraFormats = Narrow<uint16_t>(parts.paraFormats.size()),
            .objects = Narrow<uint16_t>(parts.objects.count),
            .cellFormats = Narrow<uint16_t>(parts.cellFormats.size()),
            .marks = Narrow<uint16_t>(parts.marks.count),
            .flags = FlagsOf(parts)};
}

// Enough for the whole record, so that one with large pictures is not copied while it grows.
size_t EstimatedSize(const TextRecordParts& parts)
{
    // Entries are measured with their extensions, even where those are not written. The result
    // only sets the room reserved, never the size stored in the record.
    constexpr size_t kRoomForHeadsAndCounts = 256;
    const auto sizeOf = [](const auto&... arrays) { return (std::span(arrays).size_bytes() + ...); };
    return kRoomForHeadsAndCounts + parts.names.WrittenSize() +
           sizeOf(parts.text, parts.charRuns, parts.charRunExtensions, parts.fonts, parts.paragraphs,
                  parts.paraRunExtensions, parts.paraFormats, parts.objects.bytes, parts.objectExtensions,
                  parts.frameObjects.bytes, parts.tables, parts.cells, parts.cellFormats, parts.marks.bytes,
                  parts.sectionStarts);
}

void AppendCountedTables(Bytes& out, const TextRecordParts& parts)
{
    AppendArray(out, parts.charRuns);
    AppendHeads(out, parts.fonts);
    AppendArray(out, parts.paragraphs);
    AppendHeads(out, parts.paraFormats);
    AppendBytes(out, parts.objects.bytes);
    AppendHeads(out, parts.cellFormats);
    AppendBytes(out, parts.marks.bytes);
}

void AppendTableList(Bytes& out, const TextRecordParts& parts)
{
    AppendCount(out, parts.tables.size());
    std::span cells(parts.cells);
    for (const HD_TABLE& table : parts.tables) {
        const size_t count = size_t{table.rows} * table.columns;
        // This has to come before the call to `first`, which is undefined for more cells than are
        // left. With tables of 2 by 3 and 1 by 4 and 10 cells, the first takes 6 and the second
        // the remaining 4.
        Require(count <= cells.size());
        AppendRecord(out, table);
        AppendBytes(out, BytesOfArray(cells.first(count)));
        cells = cells.subspan(count);
    }
    // Cells left over mean that the tables and the cells do not belong together.
    Require(cells.empty());
}

void AppendOptionalSections(Bytes& out, const TextRecordParts& parts, uint16_t flags)
{
    // No test is needed, as FlagsOf sets the fonts' bit for every record.
    AppendExtensions(out, parts.fonts);
    if (flags & HD_TEXT_COUNTS::kParaFormatExtensions)
        AppendExtensions(out, parts.paraFormats);
    // No count is written for extensions. The reader takes as many as there are character runs, so
    // 5 runs need exactly 5, or every later section is read from the wrong place.
    if (flags & HD_TEXT_COUNTS::kCharRunExtensions)
        AppendArray(out, parts.charRunExtensions);
    if (flags & HD_TEXT_COUNTS::kParaRunExtensions)
        AppendArray(out, parts.paraRunExtensions);
    if (flags & HD_TEXT_COUNTS::kFrameObjects) {
        AppendCount(out, parts.frameObjects.count);
        AppendBytes(out, parts.frameObjects.bytes);
    }
    if (flags & HD_TEXT_COUNTS::kSectionStarts) {
        AppendCount(out, parts.sectionStarts.size());
        AppendArray(out, parts.sectionStarts);
    }
    if (flags & HD_TEXT_COUNTS::kNames) {
        AppendCount(out, parts.names.Count());
        parts.names.WriteStrings(out);
    }
    if (flags & HD_TEXT_COUNTS::kObjectExtensions)
        AppendArray(out, parts.objectExtensions);
    if (flags & HD_TEXT_COUNTS::kCellFormatExtensions)
        AppendExtensions(out, parts.cellFormats);
    if (flags & HD_TEXT_COUNTS::kThirdTables)
        AppendTableList(out, parts);
}

}  // namespace

Bytes SerializeTextRecord(const TextRecordParts& parts)
{
    Require(parts.text.size() <= kLongestRecordText && !parts.charRuns.empty() && !parts.paragraphs.empty());
    HD_TEXT_COUNTS counts = CountsOf(parts);

    // The objects' bytes are copied into the record, so the copy counts before it is made; the buffer that takes the
    // record counts it from then on.
    const size_t size = EstimatedSize(parts);
    const CMemoryCharge charge(size);
    Bytes out;
    out.reserve(size);
    // The long records of a story lie mostly in fresh memory, which one call maps faster than their first touches.
    constexpr size_t kMappedAtOnce = 16 * 1024;
    // The vector is still empty, but `reserve` has already allocated this many bytes.
    if (size >= kMappedAtOnce)
        platform::PrepareToWrite(out.data(), size);
    // The cast loses nothing, since the length was checked above. At the limit of 0xfffe
    // characters the NUL has position 0xffff, the last that 16 bits can hold.
    AppendRecord(out, HD_TEXT_RECORD{.length = static_cast<uint16_t>(parts.text.size())});
    AppendWideString(out, parts.text);
    // An offset stays valid when an append moves the buffer, which a pointer would not.
    const size_t countsOffset = out.size();
    AppendRecord(out, counts);
    AppendCountedTables(out, parts);
    AppendOptionalSections(out, parts, counts.flags);

    // The size leaves out its own field: with counts at offset 20 and a record that ends at 120,
    // it is 96. It can be taken only after the last section is written.
    counts.size = Narrow<uint32_t>(out.size() - countsOffset - sizeof counts.size);
    std::memcpy(&out[countsOffset], &counts, sizeof counts);
    return out;
}
