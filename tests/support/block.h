#pragma once

#include "frame/memory.h"
#include "hostdoc/text_record_view.h"
#include "hostdoc/text_record_writer.h"

#include <array>
#include <optional>

struct BlockStyle {
    HD_STYLE record;
    std::u16string name;
};

// A document block, or a text frame's nested one, taken apart. Reading throws unless every byte is accounted for.
class Block {
public:
    struct Section {
        HD_SECTION head;
        HD_COLUMNS columns;
        std::vector<int32_t> widths;
        std::vector<int32_t> gaps;
        HD_PAGE_BORDERS borders;
        std::array<std::optional<CTextRecordView>, kSlotCount> stories;
        std::array<uint16_t, kSlotCount> sources{};
    };

    explicit Block(ByteSpan source);

    const CTextRecordView& First() const { return records.at(0); }
    // Of all records, each without its final NUL.
    std::u16string Text() const;
    // Without its mark.
    std::u16string FirstParagraph() const;

    CSharedByteBuffer bytes;  // the views point into it
    HD_HEADER header;
    std::vector<CTextRecordView> records;
    HD_DOC_INFO info;
    std::u16string title;
    std::u16string location;
    std::vector<BlockStyle> styles;
    std::vector<std::u16string> strings;
    std::vector<Section> sections;
};

// One character run with all that belongs to it.
struct RunInfo {
    std::u16string text;
    HD_CHAR_RUN run;
    HD_CHAR_RUN_EXT extension;
    HD_FONT font;
    std::u16string face;
    std::u16string payload;  // of its mark, NULs included
};

std::vector<RunInfo> RunsOf(const CTextRecordView& record);
// Only those that carry a mark.
std::vector<RunInfo> MarkedRunsOf(const CTextRecordView& record);
// The format of a paragraph, counted from 0.
HD_PARA_FORMAT_ENTRY FormatOf(const CTextRecordView& record, size_t paragraph = 0);

// The parts of a record with that text in one run of 10-point Arial, a paragraph for each '\n' and a last one.
TextRecordParts PlainStory(std::u16string_view text);

// A block as a host might write it.
struct HostBlock {
    HostBlock() = default;
    explicit HostBlock(const TextRecordParts& story) : records{SerializeTextRecord(story)} {}

    Bytes Build() const;

    std::vector<Bytes> records;
    RecordList extraRecords;
    HD_DOC_INFO info;  // sizes and counts are filled in
    std::u16string title;
    std::vector<BlockStyle> styles;
    std::vector<std::u16string> strings;
    std::vector<Bytes> sections;
};
