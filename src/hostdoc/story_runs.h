#pragma once

#include "hostdoc/records.h"

// What CDocBuilder collects of a story. Positions are 1-based and, like ids, wider than in a text record, because a
// story may fill many records.

// Includes both ends.
struct TextRange {
    int32_t first = 0;
    int32_t last = 0;
};

struct CharFormat {
    uint32_t font = 0;  // from CDocBuilder::PoolFont
    Color color = kHostAutoColor;
    Color background = kNoBackground;
    uint32_t markId = 0;
    uint8_t markLock = 0;
    MarkKind markKind = MarkKind::none;
    int16_t offset = 0;
    uint16_t style = 0;
    uint16_t language = 0;
    bool noProofing = false;

    bool operator==(const CharFormat&) const = default;

    void ClearMark()
    {
        markId = 0;
        markLock = 0;
        markKind = MarkKind::none;
    }
};

// An inline object of the story.
struct StoryPicture {
    int32_t position = 0;  // of its kObjectAnchor
    size_t index = 0;      // into the owner's pictures
};

// Where a section's text lies in the main story.
struct SectionStart {
    int32_t section = 0;  // 1-based
    int32_t start = 0;
    int32_t end = 0;  // 0 while the section is open
};

namespace fltimp {

struct FI_CHAR_RUN {
    int32_t start = 0;
    int32_t length = 0;  // an empty run marks the point before `start`
    CharFormat format;

    // An empty run counts as lying on the character that follows it.
    int32_t End() const { return length == 0 ? start : start + length - 1; }
};

struct FI_PARA_RUN {
    int32_t start = 0;
    int32_t end = 0;  // position of the paragraph mark
    uint32_t format = 0;
    uint16_t style = 0;
};

// One HD_TABLE. Its own cells come first, row by row; the blocks and cells of the tables nested in it follow.
struct FI_TABLE_BLOCK {
    int32_t rows = 0;
    int32_t cellsPerRow = 0;
    bool grouped = false;  // the rows must stay in one record
    size_t firstCell = 0;
    size_t endCell = 0;  // past the nested tables' cells
};

struct FI_BUILDER_CELL {
    int32_t firstPos = 0;
    int32_t lastPos = 0;  // below `firstPos` for a cell without text
    int32_t leftEdge = 0;
    int32_t width = 0;
    uint32_t cellFormat = 0;  // from CDocBuilder::PoolCellFormat
    uint16_t mergeFlags = 0;  // of HD_TABLE_CELL
};

}  // namespace fltimp
