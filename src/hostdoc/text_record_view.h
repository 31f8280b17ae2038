#pragma once

#include "frame/bytes.h"
#include "hostdoc/records.h"

template <class Head>
struct PayloadView {
    Head head;
    ByteSpan payload;
};

using ObjectView = PayloadView<HD_OBJECT>;
using FrameObjectView = PayloadView<HD_FRAME_OBJECT>;
using MarkView = PayloadView<HD_MARK>;

// A head that has a `payloadLength`, and that payload.
template <class Head>
PayloadView<Head> ReadWithPayload(ByteCursor& cursor)
{
    const auto head = cursor.Read<Head>();
    return {head, cursor.ReadBytes(head.payloadLength)};
}

struct TableView {
    HD_TABLE head;
    std::span<const HD_TABLE_CELL> cells;  // row by row
};

// The text record at the front of `bytes`, found by its sizes alone. One that does not fit gives `overrun`.
ByteSpan FirstTextRecord(ByteSpan bytes, ZQ_RESULT overrun = ZQ_ERROR_UNUSABLE_INPUT);

// One text record, taken apart. The spans point into the parsed bytes; an absent table or section is empty.
//
// Parsing guarantees that every part lies inside the record and that there is at least one character run, font,
// paragraph and paragraph format. Positions and indexes within the parts are as the record gives them.
class CTextRecordView {
public:
    // `bytes` reaches from the record's start to the end of the enclosing block, section or payload.
    static CTextRecordView Parse(ByteSpan bytes);

    // Entries by their 1-based number; one outside its table ends the conversion. An extension that the record lacks
    // has its default values.
    HD_FONT_ENTRY MakeFontEntry(size_t number) const;
    HD_PARA_FORMAT_ENTRY ParaFormat(size_t number) const;
    HD_CELL_FORMAT_ENTRY CellFormat(size_t number) const;
    HD_CHAR_RUN_EXT CharRunExtension(size_t number) const;
    HD_PARA_RUN_EXT ParaRunExtension(size_t number) const;
    // An inline object with its extension, in the form of an anchored one.
    FrameObjectView InlineObject(size_t number) const;
    // Empty for 0.
    std::u16string_view Name(size_t number) const;
    // Positions count from 1, and the final NUL has one of its own.
    size_t NulPosition() const { return text.size() + 1; }

    ByteSpan record;
    ByteSpan rest;  // what follows the record in the parsed bytes

    std::u16string text;  // without the final NUL; 8-bit text is widened
    uint16_t flags = 0;   // of HD_TEXT_COUNTS

    std::span<const HD_CHAR_RUN> charRuns;
    std::span<const HD_FONT> fonts;
    std::span<const HD_PARA_RUN> paragraphs;
    std::span<const HD_PARA_FORMAT> paraFormats;
    std::vector<ObjectView> objects;
    std::vector<TableView> tables;  // of all three lists, in their order
    std::span<const HD_CELL_FORMAT> cellFormats;
    std::vector<MarkView> marks;

    std::span<const HD_FONT_EXT> fontExtensions;
    std::span<const HD_PARA_FORMAT_EXT> paraFormatExtensions;
    std::span<const HD_CHAR_RUN_EXT> charRunExtensions;
    std::span<const HD_PARA_RUN_EXT> paraRunExtensions;
    std::vector<FrameObjectView> frameObjects;
    std::span<const HD_SECTION_START> sectionStarts;
    std::vector<std::u16string> names;
    std::span<const HD_OBJECT_EXT> objectExtensions;
    std::span<const HD_CELL_FORMAT_EXT> cellFormatExtensions;

private:
    void ReadCountedTables(ByteCursor& cursor, const HD_TEXT_COUNTS& counts);
    // Gives the code page that the record names for 8-bit text.
    uint32_t ReadOptionalSections(ByteCursor& cursor);
    void WidenText(ByteSpan bytes, uint32_t codePage);
};

// A font that has only its 8-bit face name gets that as the UTF-16 one too; what follows a name's NUL is cleared.
HD_FONT_ENTRY MakeFontEntry(const HD_FONT& font, const HD_FONT_EXT& extension);
