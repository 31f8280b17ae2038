#pragma once

#include "hostdoc/story_runs.h"
#include "hostdoc/value_pool.h"
#include "import/tables/table_grid.h"
#include "import/tables/table_props.h"

namespace fltimp {

// Its format is one of the TableCellFormats until the table is handed to the builder. `lastPos` is 0 while it is open.
struct FI_TABLE_CELL : FI_BUILDER_CELL {
    MergeMarks hMerge;
    MergeMarks vMerge;
    ColumnRange columns;
    // The tables in it, as indexes into those nested in its own.
    uint32_t firstNested = 0;
    uint32_t endNested = 0;

    int32_t TextLength() const { return std::max(0, lastPos - firstPos + 1); }
    int64_t RightEdge() const { return int64_t{leftEdge} + width; }
    bool Has(uint16_t mergeFlag) const { return (mergeFlags & mergeFlag) != 0; }
    bool IsMergedAway() const { return Has(HD_TABLE_CELL::kMergedLeft | HD_TABLE_CELL::kMergedAbove); }
    bool StartsHorizontalMerge() const { return Has(HD_TABLE_CELL::kMergedRight) && !Has(HD_TABLE_CELL::kMergedLeft); }
};

struct FI_TABLE_ROW {
    enum class Placement : uint8_t { left, center, right };

    std::vector<FI_TABLE_CELL> cells;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    Placement placement = Placement::left;
    uint8_t rowFlags = 0;      // of HD_CELL_FORMAT
    bool joinedAbove = false;  // by a vertical merge, which also gave both rows equally many cells
    bool mergedAway = false;   // all its text went into such merges

    int32_t TextLength() const;
    // A cell and those that are merged into it from the right.
    std::span<FI_TABLE_CELL> UnitAt(size_t first);
};

}  // namespace fltimp

// The formats of an outermost table and all tables in it. Every edit gives the cell a pooled copy.
class TableCellFormats {
public:
    using Cell = fltimp::FI_TABLE_CELL;
    using Sides = std::initializer_list<Side>;

    uint32_t Add(const HD_CELL_FORMAT_ENTRY& format) { return pool_.Add(format); }
    // Good until the next edit.
    const HD_CELL_FORMAT_ENTRY& Of(const Cell& cell) const { return pool_.Get(cell.cellFormat); }
    uint32_t Count() const { return pool_.Count(); }

    // Each is the left and the right one together.
    int32_t BorderWidths(const Cell& cell) const;
    int32_t BordersAndMargins(const Cell& cell) const;

    // A side is a border and a margin.
    void ClearCellSides(Cell& cell, Sides sides);
    void ClearCellBorders(Cell& cell, Sides sides);
    void CopyCellSides(Cell& cell, const Cell& source, Sides sides);

private:
    ValuePool<HD_CELL_FORMAT_ENTRY> pool_;
};
