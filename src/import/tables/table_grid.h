#pragma once

#include "import/tables/work_allowance.h"

#include <vector>

namespace fltimp {

struct FI_GRID_COLUMN {
    int32_t width = 0;
    int64_t rightEdge = 0;
};

}  // namespace fltimp

struct ColumnRange {
    uint32_t first = 0;
    uint32_t end = 0;
};

// The columns of one table. No width is negative.
class TableGrid {
public:
    explicit TableGrid(WorkAllowance& work) : work_(work) {}

    uint32_t Size() const;
    void AddColumn(int32_t width);

    // The columns of a cell, added where the grid lacks them. `preferredWidth` is 0 when the cell has none.
    ColumnRange Cover(uint32_t first, int32_t span, int32_t preferredWidth);
    // Widens the last of the columns until together they have that width, and gives the width added.
    int32_t Widen(ColumnRange columns, int32_t width);
    // Counts what Widen added, and squeezes a grid that has become wider than its table, unless that width is 0.
    void GrowGrid(int32_t added, int32_t tableWidth);
    void Scale(int64_t numerator, int64_t denominator);

    void SumEdges();
    // Of a column or of the grid's end, as SumEdges found it.
    int64_t LeftEdge(uint32_t column) const { return column == 0 ? 0 : columns_[column - 1].rightEdge; }

private:
    WorkAllowance& work_;
    std::vector<fltimp::FI_GRID_COLUMN> columns_;
    int64_t totalWidth_ = 0;
};
