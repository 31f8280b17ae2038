#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fltimp {

// Consecutive rows, numbered from 1, with equally many cells.
struct FI_ROW_GROUP {
    int32_t firstRow;
    int32_t lastRow;
    int32_t cellsPerRow;
};

// What the content pass must know of a table before it has read it.
struct FI_TABLE_SKELETON {
    uint32_t ordinal = 0;  // of its w:tbl
    int32_t rows = 0;
    int32_t cells = 0;  // in the row being read
    std::vector<FI_ROW_GROUP> rowGroups;
    std::vector<uint32_t> cellEnds;  // for each cell, the ordinal of the last paragraph that began before its end
};

}  // namespace fltimp

struct PrepassState {
    std::vector<fltimp::FI_TABLE_SKELETON> skeletons;  // of the current story, by ascending ordinal
    uint32_t lastParagraphOrdinal = 0;

    std::vector<size_t> openTables;  // indexes of skeletons, the innermost last
    size_t endedSections = 0;        // those that a finished paragraph has ended
    bool paragraphEndsSection = false;
    // In the paragraphs of the main text, so that the lists and counts of its marks get room for all at once.
    size_t bookmarks = 0;
    size_t links = 0;

    fltimp::FI_TABLE_SKELETON& CurrentTable() { return skeletons[openTables.back()]; }
};
