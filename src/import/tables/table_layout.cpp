/*
 * Works out where the cells of a finished table lie and how wide they are. Layout sums the grid's
 * edges, then takes one of two paths: a nested table is scaled and narrowed into its host cell,
 * while an outermost one is aligned in the story and shifted clear of the margin. Merge starts are
 * widened after that. Nested tables come last, because their room is the final width of the cell
 * around them.
 */
#include "import/tables/table.h"

using fltimp::FI_TABLE_CELL;
using fltimp::FI_TABLE_ROW;
using Placement = FI_TABLE_ROW::Placement;

namespace {

// From the row's indent on, so with the columns that it skips.
int64_t RowWidth(const FI_TABLE_ROW& row)
{
    return row.cells.empty() ? 0 : row.cells.back().RightEdge() - row.leftIndent;
}

void SetLeftIndent(FI_TABLE_ROW& row, int64_t indent)
{
    // Reads the old row.leftIndent, so the indent is replaced only after the loop. Going from
    // indent 100 to 300 moves an edge at 500 to 700.
    for (FI_TABLE_CELL& cell : row.cells)
        cell.leftEdge = Saturate<int32_t>(cell.leftEdge + indent - row.leftIndent);
    row.leftIndent = Saturate<int32_t>(indent);
}

// The host lays the first cell of a horizontal merge over the others.
void WidenMergeStarts(FI_TABLE_ROW& row)
{
    for (size_t first = 0; first < row.cells.size();) {
        const std::span unit = row.UnitAt(first);
        for (const FI_TABLE_CELL& merged : unit.subspan(1))
            unit.front().width = Saturate<int32_t>(int64_t{unit.front().width} + merged.width);
        first += unit.size();
    }
}

}  // namespace

void CTbl::Layout(int32_t availableWidth)
{
    grid_.SumEdges();
    if (isNested_)
        FitInCell(availableWidth);
    else
        AlignInStory(availableWidth);
    for (Row& row : rows_)
        WidenMergeStarts(row);
    ForEachNestedTable(rows_, [&](CTbl& table, const Cell& host) {
        table.Layout(Saturate<int32_t>(int64_t{host.width} - context_.formats.BordersAndMargins(host)));
    });
}

void CTbl::PlaceCells(Row& row) const
{
    for (Cell& cell : row.cells) {
        const int64_t left = grid_.LeftEdge(cell.columns.first);
        cell.width = Saturate<int32_t>(grid_.LeftEdge(cell.columns.end) - left);
        cell.leftEdge = Saturate<int32_t>(left + row.leftIndent);
    }
}

void CTbl::AlignInStory(int32_t availableWidth)
{
    // Starts from 0, so the shift below only moves rows to the right. With a least indent of -108,
    // that row goes to 0 and one at 200 goes to 308, which keeps them aligned with each other.
    int64_t leastIndent = 0;
    for (Row& row : rows_) {
        PlaceCells(row);
        const int64_t room = availableWidth - RowWidth(row);
        if (row.placement != Placement::left && room >= 0)
            SetLeftIndent(row, row.placement == Placement::center ? room / 2 : room - row.rightIndent);
        leastIndent = std::min<int64_t>(leastIndent, row.leftIndent);
    }
    // The host has no place left of the margin.
    for (Row& row : rows_)
        SetLeftIndent(row, row.leftIndent - leastIndent);
}

void CTbl::FitInCell(int32_t availableWidth)
{
    const bool scaled = ScaleGridToFit(availableWidth);
    for (Row& row : rows_) {
        PlaceCells(row);
        for (Cell& cell : row.cells) {
            if (scaled && cell.width < context_.formats.BordersAndMargins(cell))
                context_.formats.ClearCellSides(cell, {Side::left, Side::right});
        }

        // A left row whose indent exceeds the room is pulled back to it: with 5000 available, a
        // row of 4800 at indent 300 goes to 200.
        const int64_t room = availableWidth - RowWidth(row);
        if (room < 0)
            NarrowRow(row, -room);
        else if (row.placement == Placement::center)
            SetLeftIndent(row, room / 2);
        else if (row.placement == Placement::right || row.leftIndent > room)
            SetLeftIndent(row, room);
    }
}

// False when the rows fit as they are, or when their indents leave no room to scale them into.
bool CTbl::ScaleGridToFit(int32_t availableWidth)
{
    int64_t room = availableWidth;
    int64_t needed = 0;
    for (const Row& row : rows_) {
        if (row.cells.empty())
            continue;
        const int64_t indent = std::max(row.leftIndent, 0);
        const int64_t rightEnd = indent + grid_.LeftEdge(row.cells.back().columns.end);
        if (rightEnd <= room)
            continue;
        needed = std::max(needed, rightEnd);
        // Indents are not scaled, so they come off the room. With 5000 available, an indent of 200
        // and columns of 5800, the grid is scaled by 4800 to 6000.
        room = std::min(room, availableWidth - indent);
        if (room <= 1)
            break;
    }
    if (needed == 0 || room <= 0)
        return false;
    grid_.Scale(room, needed);
    return true;
}

// Takes the excess evenly from the cells that can spare it. What none can spare stays.
void CTbl::NarrowRow(Row& row, int64_t excess)
{
    TableCellFormats& formats = context_.formats;
    for (Cell& cell : row.cells) {
        const HD_SIDES<int16_t> margins = formats.Of(cell).head.margins;
        if (margins.left != 0 || margins.right != 0)
            formats.ClearCellSides(cell, {Side::left, Side::right});
    }

    // A pass that cuts nothing leaves excess equal to before and ends the loop, as does a spent
    // work budget.
    for (int64_t before = 0; excess != before && !row.cells.empty() && context_.widthWork.Spend(row.cells.size());) {
        before = excess;
        // The added 1 keeps the share above 0 when the excess is smaller than the number of cells.
        // An excess of 100 over three cells is cut as 34, 34 and 32.
        const int64_t share = excess / std::ssize(row.cells) + 1;
        for (Cell& cell : row.cells) {
            if (cell.width - formats.BorderWidths(cell) > share) {
                const auto cut = static_cast<int32_t>(std::min(share, excess));
                cell.width -= cut;
                excess -= cut;
            }
        }
    }
    // A lone cell takes the rest of the cut and gives up its side borders for it, as long as some
    // width remains.
    if (excess > 0 && row.cells.size() == 1 && row.cells.front().width > excess) {
        row.cells.front().width -= static_cast<int32_t>(excess);
        formats.ClearCellBorders(row.cells.front(), {Side::left, Side::right});
    }

    int64_t edge = 0;
    for (Cell& cell : row.cells) {
        cell.leftEdge = Saturate<int32_t>(edge);
        edge += cell.width;
    }
}
