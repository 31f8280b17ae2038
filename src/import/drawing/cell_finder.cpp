/*
 * Finds the innermost table cell at a position. The constructor links each table to the one around
 * it and sums the left offsets; Find then searches the tables by start and climbs outward.
 */
#include "import/drawing/cell_finder.h"

#include "frame/checked.h"

#include <algorithm>

CellFinder::CellFinder(const CTextRecordView& record) : record_(record)
{
    for (const TableView& table : record.tables) {
        const int32_t start = Numbered(table.cells, 1).start;
        // Tables come in the order of their starts, so only the one just before, or one around
        // that, can hold this one.
        const size_t outer = EnclosingTable(tables_.size(), start);
        tables_.push_back({table.cells, outer, outer == 0 ? 0 : CellOf(Numbered(tables_, outer), start).left});
    }
}

std::optional<FoundCell> CellFinder::Find(int32_t position) const
{
    const auto later = std::ranges::partition_point(
        tables_, [position](const Table& table) { return table.cells.front().start <= position; });
    const size_t number = EnclosingTable(static_cast<size_t>(later - tables_.begin()), position);
    if (number == 0)
        return std::nullopt;
    return CellOf(Numbered(tables_, number), position);
}

size_t CellFinder::EnclosingTable(size_t number, int32_t position) const
{
    // A table that ends before the position cannot hold it, though one around it may.
    while (number != 0 && Numbered(tables_, number).cells.back().end < position)
        number = Numbered(tables_, number).outer;
    return number;
}

FoundCell CellFinder::CellOf(const Table& table, int32_t position) const
{
    const HD_TABLE_CELL& cell =
        *std::ranges::partition_point(table.cells, [position](const HD_TABLE_CELL& c) { return c.end < position; });
    // A nested cell at 200 in a cell at 1000 gets 1200.
    return {cell, record_.CellFormat(cell.format).head, table.left + cell.left};
}
