/*
 * Keeps the column widths of one table while cells claim columns and ask for more room. Widen
 * changes a column but not totalWidth_, so the width it returns has to be passed on to GrowGrid.
 * Left edges are right only after SumEdges, which must run again once a width changes.
 */
#include "import/tables/table_grid.h"

#include "frame/checked.h"

#include <algorithm>

using fltimp::FI_GRID_COLUMN;

namespace {

constexpr int32_t kDefaultColumnWidth = 283;
constexpr int64_t kMostColumnsAddedByCell = 63;

}  // namespace

uint32_t TableGrid::Size() const
{
    return Narrow<uint32_t>(columns_.size());
}

void TableGrid::AddColumn(int32_t width)
{
    columns_.push_back({.width = std::max(width, 0)});
    totalWidth_ += columns_.back().width;
}

ColumnRange TableGrid::Cover(uint32_t first, int32_t span, int32_t preferredWidth)
{
    // A cell adds at most 63 columns: in a grid of 5, a span of 100 from column 5 ends at 68.
    const auto end = Narrow<uint32_t>(std::min(int64_t{first} + span, Size() + kMostColumnsAddedByCell));
    if (end > Size()) {
        const auto added = static_cast<int32_t>(end - Size());
        // The preferred width is shared out only when the cell starts at the grid's end: 1000 over
        // 2 new columns gives 500 each.
        const int32_t width = first == Size() && preferredWidth != 0 ? preferredWidth / added : kDefaultColumnWidth;
        for (int32_t i = 0; i < added; ++i)
            AddColumn(width);
    }
    return {first, end};
}

int32_t TableGrid::Widen(ColumnRange columns, int32_t width)
{
    if (width <= 0 || columns.first == columns.end || !work_.Spend(columns.end - columns.first))
        return 0;
    int32_t missing = width;
    // Columns of 100 and 150 that should have 400 lack 150, so the last becomes 300.
    for (uint32_t i = columns.first; i < columns.end; ++i)
        missing -= std::min(missing, columns_[i].width);
    columns_[columns.end - 1].width += missing;
    return missing;
}

void TableGrid::GrowGrid(int32_t added, int32_t tableWidth)
{
    totalWidth_ += added;
    if (tableWidth <= 0 || totalWidth_ <= tableWidth || !work_.Spend(columns_.size()))
        return;
    // The last column settles the rounding: three of 100 squeezed to 200 become 67 each, 1 too
    // much, so the last gets 66.
    int64_t roundedAway = tableWidth;
    for (FI_GRID_COLUMN& column : columns_) {
        column.width = Saturate<int32_t>((int64_t{column.width} * tableWidth + totalWidth_ / 2) / totalWidth_);
        roundedAway -= column.width;
    }
    columns_.back().width = std::max(0, Saturate<int32_t>(columns_.back().width + roundedAway));
    totalWidth_ = tableWidth;
}

void TableGrid::Scale(int64_t numerator, int64_t denominator)
{
    for (FI_GRID_COLUMN& column : columns_)
        column.width = Saturate<int32_t>(column.width * numerator / denominator);
    SumEdges();
}

void TableGrid::SumEdges()
{
    int64_t edge = 0;
    for (FI_GRID_COLUMN& column : columns_) {
        edge += column.width;
        column.rightEdge = edge;
    }
}
