/*
 * Reads the section records into sections_.sources, from which BuildSectionTable later works out
 * what each section shows. One cursor passes through a record in stored order, and bits in the
 * head tell which pieces are present. Each reader must therefore consume exactly its own pieces,
 * even those that are not exported, or the next one starts at the wrong byte.
 */
#include "export/cf_export.h"

#include <algorithm>

using fltexp::FE_SECTION_SOURCE;

namespace {

// A shorter head leaves the later fields unset, and a longer one has fields that we do not know.
HD_SECTION ReadHead(ByteCursor& cursor)
{
    // The head's length stands behind the record's size field but counts from the record's start,
    // so a copy of the cursor looks ahead and the original then takes the whole head.
    ByteCursor sizes(cursor);
    sizes.Skip(sizeof(HD_SECTION::size));
    const ByteSpan stored = cursor.ReadBytes(sizes.Read<uint32_t>());
    HD_SECTION head;
    std::copy_n(stored.begin(), std::min(stored.size(), sizeof head), reinterpret_cast<uint8_t*>(&head));
    return head;
}

ByteSpan ReadStory(ByteCursor& cursor)
{
    return cursor.ReadBytes(FirstTextRecord(cursor.Rest(), ZQ_ERROR_OTHER).size());
}

// Objects on the page of a header or footer are not exported.
void SkipObjectLists(ByteCursor& cursor, const HD_SECTION& head, std::span<const Slot> slots)
{
    for (const Slot slot : slots) {
        if (!(head.parts & kSlots[slot].objectsBit))
            continue;
        for (auto count = cursor.Read<uint16_t>(); count > 0; --count)
            ReadWithPayload<HD_EXTRA_RECORD>(cursor);
    }
}

void ReadLeadingSlots(ByteCursor& cursor, FE_SECTION_SOURCE& source)
{
    for (size_t i = 0; i < std::size(kLeadingSlots); ++i) {
        const Slot slot = kLeadingSlots[i];
        // Matched by index, so kLeadingSlots must keep the order of head.sources. A story can be
        // stored here even when a lender is named; it is read all the same to move the cursor, and
        // ResolveLentStories replaces it.
        source.lenders[slot] = source.head.sources[i];
        if (source.head.parts & kSlots[slot].storyBit)
            source.stories[slot] = ReadStory(cursor);
    }
    SkipObjectLists(cursor, source.head, kLeadingSlots);
}

void ReadEvenSlots(ByteCursor& cursor, FE_SECTION_SOURCE& source)
{
    for (const Slot slot : kEvenSlots) {
        if (!(source.head.parts & kSlots[slot].storyBit))
            continue;
        // Numbers a section from 1. With 0 the slot has its own story, which follows at once;
        // otherwise no story is stored here.
        source.lenders[slot] = cursor.Read<uint16_t>();
        if (source.lenders[slot] == 0)
            source.stories[slot] = ReadStory(cursor);
    }
    SkipObjectLists(cursor, source.head, kEvenSlots);
}

std::vector<int32_t> ReadLengths(ByteCursor& cursor, int32_t count)
{
    // Three columns have three widths but two gaps; a count of 0 gives -1 for the gaps, which is
    // taken as none.
    std::vector<int32_t> lengths(static_cast<size_t>(std::max(count, 0)));
    for (int32_t& length : lengths)
        length = std::max(cursor.Read<int32_t>(), 0);
    return lengths;
}

void ReadColumns(ByteCursor& cursor, FE_SECTION_SOURCE& source)
{
    source.columns = cursor.Read<HD_COLUMNS>();
    if (source.head.parts & HD_SECTION::kColumnWidths)
        source.columnWidths = ReadLengths(cursor, source.columns.count);
    if (source.head.parts & HD_SECTION::kColumnGaps)
        source.columnGaps = ReadLengths(cursor, source.columns.count - 1);
    // A single column has no gaps and so ends up here too.
    if (source.columnWidths.empty() || source.columnGaps.empty())
        source.head.flags |= HD_SECTION::kEqualColumns;
}

// A record may end before its columns or before its borders.
FE_SECTION_SOURCE ReadSection(ByteSpan record)
{
    ByteCursor cursor(record);
    FE_SECTION_SOURCE source;
    source.head = ReadHead(cursor);
    ReadLeadingSlots(cursor, source);
    if (cursor.Remaining() < sizeof(HD_COLUMNS))
        return source;
    ReadColumns(cursor, source);
    if (source.head.parts & HD_SECTION::kPageBorders) {
        if (cursor.Remaining() < sizeof(HD_PAGE_BORDERS))
            return source;
        source.borders = cursor.Read<HD_PAGE_BORDERS>();
    }
    ReadEvenSlots(cursor, source);
    return source;
}

}  // namespace

void CFExport::ReadSections(ByteCursor& cursor)
{
    // The size at the start of a record counts itself, so it is read through a copy and
    // ReadSection still gets the record from its first byte.
    for (auto count = cursor.Read<uint16_t>(); count > 0; --count)
        sections_.sources.push_back(ReadSection(cursor.ReadBytes(ByteCursor(cursor).Read<uint32_t>())));
}
