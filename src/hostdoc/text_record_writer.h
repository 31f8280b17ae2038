#pragma once

#include "frame/memory.h"
#include "hostdoc/records.h"
#include "hostdoc/string_pool.h"

// Records of varying length, back to back as they are written.
struct RecordList {
    size_t count = 0;
    Bytes bytes;
    CMemoryCharge charge;  // for the bytes, where they grow with the document

    template <PlainRecord Head>
    void Append(const Head& head, ByteSpan payload)
    {
        AppendRecord(bytes, head);
        AppendBytes(bytes, payload);
        ++count;
    }
};

// The parts of a text record, in the form in which they are written.
struct TextRecordParts {
    std::u16string text;  // without the final NUL
    // Which of the paragraph-format, character-run and paragraph-run extensions are written. Fonts always have theirs,
    // and every other section is written when it has content.
    uint16_t flags = 0;

    std::vector<HD_CHAR_RUN> charRuns;
    std::vector<HD_CHAR_RUN_EXT> charRunExtensions;
    std::vector<HD_FONT_ENTRY> fonts;
    std::vector<HD_PARA_RUN> paragraphs;
    std::vector<HD_PARA_RUN_EXT> paraRunExtensions;
    std::vector<HD_PARA_FORMAT_ENTRY> paraFormats;
    RecordList objects;
    std::vector<HD_OBJECT_EXT> objectExtensions;  // one for each object, or none
    RecordList frameObjects;
    std::vector<HD_TABLE> tables;
    std::vector<HD_TABLE_CELL> cells;  // of all the tables, in their order
    std::vector<HD_CELL_FORMAT_ENTRY> cellFormats;
    RecordList marks;
    std::vector<HD_SECTION_START> sectionStarts;
    CStringPool names;
};

// Positions are 16-bit and the final NUL needs one, so this is the longest text of a record.
constexpr int32_t kLongestRecordText = 0xfffe;

// Parts that no record can hold end the conversion.
Bytes SerializeTextRecord(const TextRecordParts& parts);
