/*
 * Turns the host's flat list of cells into a table whose merge flags agree from cell to cell, then
 * finds places in it and derives its grid and borders. Load links each row to the one above, from
 * top to bottom. FindChildAt and FindCellAt search by text position and rely on sorted keys and
 * reaches. SplitBefore gives the new table neither grid nor borders, so BuildTableGrid and
 * SummariseTableBorders belong after a split.
 */
#include "export/tables/table.h"

#include "export/format_values.h"
#include "frame/checked.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace fltexp {
namespace {

// Only a cell without text can be merged into another.
FE_CELL LoadCell(const HD_TABLE_CELL& source, const CTextRecordView& record)
{
    FE_CELL cell;
    cell.start = source.start;
    cell.end = source.end;
    cell.left = source.left;
    cell.width = source.width;
    cell.mergedLeft = cell.IsEmpty() && (source.mergeFlags & HD_TABLE_CELL::kMergedLeft);
    cell.mergedAbove = cell.IsEmpty() && (source.mergeFlags & HD_TABLE_CELL::kMergedAbove);
    // Taken even from a cell with text, as the first cell of a merge may hold some;
    // CleanHorizontalMerges settles it against the neighbour.
    cell.mergedRight = (source.mergeFlags & HD_TABLE_CELL::kMergedRight) != 0;
    cell.format = record.CellFormat(source.format);
    return cell;
}

// Leaves mergedRight only where the next cell is merged left, and never on the last cell, so loops
// that follow it end within the row.
void CleanHorizontalMerges(std::span<FE_CELL> row)
{
    row.front().mergedLeft = false;
    row.back().mergedRight = false;
    for (size_t column = 0; column + 1 < row.size(); ++column) {
        FE_CELL& cell = row[column];
        // A cell that is not itself merged left starts a merge even if the host did not flag it;
        // one in the middle must have the flag.
        cell.mergedRight = row[column + 1].mergedLeft && (cell.mergedRight || !cell.mergedLeft);
    }
}

// The column of the cell in `above` over the one in `column` that has that left edge, searching on from `from`.
size_t FindCellAbove(std::span<const FE_CELL> above, size_t from, size_t column, int32_t left)
{
    // Cells without width share a left edge, so the column decides. With edges 0, 100 (no width)
    // and 100 above, column 2 at 100 finds the third cell, column 1 the second.
    size_t found = from;
    while (found < above.size() &&
           (above[found].left < left || (above[found].left == left && above[found].width == 0 && found < column)))
        ++found;
    Require(found < above.size() && above[found].left == left);
    return found;
}

// Marks the cells from `first` to the one that ends at `right`, and gives the column of that one.
size_t MarkMergedBelow(std::span<FE_CELL> row, size_t first, int64_t right)
{
    // With cells 0 to 50 and 50 to 100, a `right` of 100 marks both and gives 1; a `right` of 80
    // fails, as no cell ends there.
    for (size_t column = first;; ++column) {
        Require(column < row.size());
        row[column].mergedBelow = true;
        if (!row[column].mergedRight && row[column].Right() >= right) {
            Require(row[column].Right() == right);
            return column;
        }
    }
}

// The cells of a vertical merge look alike, but each still describes its own row.
void TakeFormatOfMerge(FE_CELL& cell, const FE_CELL& above)
{
    const HD_CELL_FORMAT own = cell.format.head;
    cell.format = above.format;
    cell.format.head.rowFlags = own.rowFlags;
    cell.format.head.rowHeight = own.rowHeight;
}

// The row above must be linked already: its format then comes from the top of the merge and is
// handed down row by row.
void LinkVerticalMerges(std::span<FE_CELL> above, std::span<FE_CELL> row)
{
    size_t columnAbove = 0;
    for (size_t column = 0; column < row.size(); ++column) {
        FE_CELL& first = row[column];
        if (!first.mergedAbove)
            continue;
        columnAbove = FindCellAbove(above, columnAbove, column, first.left);
        TakeFormatOfMerge(first, above[columnAbove]);
        // Ends on the last cell of the horizontal merge, whose right edge is that of the whole
        // merged area.
        for (; row[column].mergedRight; ++column)
            row[column].mergedAbove = true;
        columnAbove = MarkMergedBelow(above, columnAbove, row[column].Right());
    }
}

}  // namespace

TableBorder BorderOf(const FE_CELL& cell, Side side)
{
    const int32_t size = BorderWidthToEighths(cell.format.head.borderWidths.Get(side));
    // A width that rounds to nothing drops the colour too.
    return size == 0 ? TableBorder{} : TableBorder{size, cell.format.ext.borderColors.Get(side)};
}

int32_t MarginOf(const FE_CELL& cell, Side side)
{
    const HD_CELL_FORMAT& format = cell.format.head;
    // Side margins include the border: a left margin of 100 with a border of 15 gives 115, while a
    // top margin stays 100.
    return format.margins.Get(side) + (side == Side::left || side == Side::right ? format.borderWidths.Get(side) : 0);
}

FE_TABLE FE_TABLE::Load(const TableView& source, const CTextRecordView& record)
{
    Require(!source.cells.empty());
    FE_TABLE table;
    table.start = source.cells.front().start;
    table.end = source.cells.back().end;
    Require(table.start >= 1 && table.start <= table.end);

    table.columns = source.head.columns;
    table.cells.reserve(source.cells.size());
    uint32_t reach = 0;
    for (const HD_TABLE_CELL& sourceCell : source.cells) {
        FE_CELL& cell = table.cells.emplace_back(LoadCell(sourceCell, record));
        // The running maximum keeps reaches sorted for FindCellAt, even where a cell ends before
        // an earlier one: ends of 10, 0 and 20 give 10, 10 and 20.
        cell.reach = reach = std::max(reach, cell.end);
    }

    for (FE_CELL& cell : table.Row(0))
        cell.mergedAbove = false;
    for (size_t row = 0; row < table.Rows(); ++row) {
        CleanHorizontalMerges(table.Row(row));
        if (row > 0)
            LinkVerticalMerges(table.Row(row - 1), table.Row(row));
    }
    return table;
}

FE_TABLE::ChildPlace FE_TABLE::FindChildAt(uint32_t position) const
{
    if (children.empty())
        return {Relation::noChildren, nullptr};
    // The child before `next` is the last whose key is not past the position. With children keyed
    // 10 and 30 that end at 20 and 40, position 15 is inside the first, and 25 is between, which
    // also gives the first.
    const auto next = children.upper_bound(position);
    if (next == children.begin())
        return {Relation::beforeFirst, next->second};
    const FE_TABLE* child = std::prev(next)->second;
    if (position <= child->end)
        return {Relation::inside, child};
    return {next == children.end() ? Relation::afterLast : Relation::between, child};
}

std::optional<FE_TABLE::CellPlace> FE_TABLE::FindCellAt(uint32_t position) const
{
    // The first cell that reaches the position holds it, so a cell that adds nothing to the reach
    // is not found, unless it is the first.
    const auto cell = std::ranges::lower_bound(cells, position, {}, &FE_CELL::reach);
    if (position < start || position > end || cell == cells.end())
        return std::nullopt;
    const auto index = static_cast<size_t>(cell - cells.begin());
    // Cells lie row by row: with 3 columns, index 4 is row 1, column 1.
    return CellPlace{index / columns, index % columns};
}

FE_TABLE FE_TABLE::SplitBefore(size_t row)
{
    FE_TABLE rest;
    rest.start = Row(row).front().start;
    // A table from 1 to 100 split at a row that starts at 61 keeps 1 to 60, and the rest gets 61
    // to 100.
    rest.end = std::exchange(end, rest.start - 1);
    rest.columns = columns;
    // Only a view of this table's cells, so they must be copied before the resize cuts them off.
    const auto moved = std::span(cells).subspan(row * columns);
    rest.cells.assign(moved.begin(), moved.end());
    cells.resize(row * columns);

    const auto firstMoved = children.lower_bound(rest.start);
    rest.children.insert(firstMoved, children.end());
    children.erase(firstMoved, children.end());

    rest.touchesPrevious = true;
    rest.touchesNext = touchesNext;
    touchesPrevious = touchesNext = false;
    return rest;
}

// Collects every distinct cell edge of all rows, so that each edge has an index, then measures
// spans as differences of indexes.
void FE_TABLE::BuildTableGrid()
{
    grid.reserve(cells.size() + Rows());
    for (const FE_CELL& cell : cells)
        grid.push_back(cell.left);
    for (size_t row = 0; row < Rows(); ++row)
        grid.push_back(Row(row).back().Right());
    std::ranges::sort(grid);
    grid.erase(std::ranges::unique(grid).begin(), grid.end());

    // A cell reaches to the next one that is written, whatever its width says.
    for (size_t row = 0; row < Rows(); ++row) {
        // Going from right to left, `right` is the start of the last written cell. In a grid of 0,
        // 100 and 250, a cell at 0 spans 1 if the one at 100 is written, and 2 if that is merged
        // into it.
        size_t right = GridIndexOf(Row(row).back().Right());
        for (FE_CELL& cell : Row(row) | std::views::reverse) {
            if (cell.mergedLeft)
                continue;
            const size_t left = GridIndexOf(cell.left);
            // Without the maximum, a cell that starts past its successor would give a negative
            // span; it gets 0.
            cell.gridSpan = Narrow<uint32_t>(std::max(left, right) - left);
            right = left;
        }
    }
}

size_t FE_TABLE::GridIndexOf(int64_t edge) const
{
    return static_cast<size_t>(std::ranges::lower_bound(grid, edge) - grid.begin());
}

void FE_TABLE::SummariseTableBorders()
{
    const FE_CELL& first = cells.front();
    // Load clears mergedLeft on the first cell of each row, so this search finds one.
    const FE_CELL& last = *std::ranges::find(cells.rbegin(), cells.rend(), false, &FE_CELL::mergedLeft);
    borders = {
        .top = BorderOf(first, Side::top),
        .left = BorderOf(first, Side::left),
        .bottom = BorderOf(last, Side::bottom),
        .right = BorderOf(last, Side::right),
        .insideH = Rows() > 1 ? BorderOf(first, Side::bottom) : TableBorder{},
        .insideV = columns > 1 ? BorderOf(first, Side::right) : TableBorder{},
    };

    // The first cell's left border is the table's, so the second is more like the others.
    const auto further = Row(0).subspan(1);
    // With one column, or when the whole first row is merged, there is no second cell and the
    // first one's margins serve.
    const auto second = std::ranges::find(further, false, &FE_CELL::mergedLeft);
    for (const Side side : kSides)
        cellMargins.Set(side, MarginOf(second == further.end() ? first : *second, side));
}

}  // namespace fltexp
