#pragma once

#include "hostdoc/payload_writer.h"
#include "hostdoc/text_record_view.h"
#include "hostdoc/text_record_writer.h"

// Adds objects to a record that the builder has written. The additions are collected and made in one pass, so every
// position given here is one of the unchanged record. The payload lengths of the heads are filled in.
class TextRecordEditor {
public:
    // The view must outlast the editor.
    explicit TextRecordEditor(const CTextRecordView& record);

    // The name's number in the record's own list; 0 for no name.
    uint16_t AddRecordName(std::u16string_view name);
    // Its kObjectAnchor goes before the character at `position`, and joins that character's paragraph, cell and run;
    // the run only when it is not that of a check box or drop-down list, whose characters are never written.
    void InsertInlineObject(int32_t position, HD_OBJECT head, const HD_OBJECT_EXT& extension, ObjectPayload payload);
    void AddAnchoredObject(HD_FRAME_OBJECT head, ObjectPayload payload);

    // The new record. One that outgrows its 16-bit positions or counts ends the conversion.
    Bytes Finish() &&;

private:
    struct Inline {
        int32_t position;
        HD_OBJECT head;
        HD_OBJECT_EXT extension;
        ObjectPayload payload;
    };

    struct Anchored {
        HD_FRAME_OBJECT head;
        ObjectPayload payload;
    };

    // How many objects are inserted at or before a position.
    int32_t InsertedUpTo(int32_t position) const;
    template <class Range>
    void ShiftRanges(std::span<Range> ranges) const;
    void ShiftCharRuns();
    void ShiftTableCells();
    void WriteText();
    void WriteInlineObjects();
    void WriteAnchoredObjects();

    const CTextRecordView& record_;
    TextRecordParts parts_;
    std::vector<Inline> inline_;
    std::vector<Anchored> anchored_;
};
