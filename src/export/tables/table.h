#pragma once

#include "hostdoc/text_record_view.h"

#include <map>
#include <optional>
#include <vector>

namespace fltexp {

struct FE_CELL {
    bool IsEmpty() const { return start > end; }
    int64_t Right() const { return int64_t{left} + width; }

    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t reach = 0;  // the highest `end` up to this cell, which rises even where the positions do not
    int32_t left = 0;
    int32_t width = 0;
    uint32_t gridSpan = 0;
    bool mergedLeft = false;  // such a cell is not written
    bool mergedRight = false;
    bool mergedAbove = false;
    bool mergedBelow = false;
    HD_CELL_FORMAT_ENTRY format;
};

struct TableBorder {
    bool operator==(const TableBorder&) const = default;

    int32_t size = 0;  // eighths of a point; 0 for no line
    Color color = 0;
};

// What the table declares, so that its cells need not.
struct BorderSummary {
    TableBorder top;
    TableBorder left;
    TableBorder bottom;
    TableBorder right;
    TableBorder insideH;
    TableBorder insideV;
};

using BorderLine = TableBorder BorderSummary::*;
inline constexpr BorderLine kBorderLines[] = {&BorderSummary::top,   &BorderSummary::left,    &BorderSummary::bottom,
                                              &BorderSummary::right, &BorderSummary::insideH, &BorderSummary::insideV};

TableBorder BorderOf(const FE_CELL& cell, Side side);
// As the markup counts it: the left and right ones include the border.
int32_t MarginOf(const FE_CELL& cell, Side side);

struct FE_TABLE {
    enum class Relation { noChildren, inside, beforeFirst, afterLast, between };

    struct ChildPlace {
        Relation relation;
        const FE_TABLE* child;  // the one that holds the position, else the nearest before it, else the first
    };

    // Both count from 0.
    struct CellPlace {
        size_t row = 0;
        size_t column = 0;
    };

    // Takes the cells and makes their merges consistent. A table that is not sound ends the conversion.
    static FE_TABLE Load(const TableView& source, const CTextRecordView& record);

    size_t Rows() const { return cells.size() / columns; }
    std::span<FE_CELL> Row(size_t row) { return std::span(cells).subspan(row * columns, columns); }
    std::span<const FE_CELL> Row(size_t row) const { return std::span(cells).subspan(row * columns, columns); }
    const FE_CELL& Cell(CellPlace place) const { return Row(place.row)[place.column]; }

    ChildPlace FindChildAt(uint32_t position) const;
    // The cell whose text holds the position.
    std::optional<CellPlace> FindCellAt(uint32_t position) const;

    // Gives away the rows from that one on, with the tables nested in them.
    FE_TABLE SplitBefore(size_t row);

    void BuildTableGrid();
    size_t GridIndexOf(int64_t edge) const;
    void SummariseTableBorders();

    uint32_t start = 0;
    uint32_t end = 0;
    size_t columns = 1;
    std::vector<FE_CELL> cells;              // row by row
    std::map<uint32_t, FE_TABLE*> children;  // the nested tables, by their start
    bool touchesPrevious = false;            // no text stands between it and the table before
    bool touchesNext = false;

    std::vector<int64_t> grid;  // all edges of cells, ascending
    BorderSummary borders;
    // Lines that a table it touches declares otherwise. Touching tables are shown as one, with the lines of only one
    // of them, so a cell cannot leave these to its table.
    std::vector<BorderLine> contested;
    HD_SIDES<int32_t> cellMargins;
};

}  // namespace fltexp
