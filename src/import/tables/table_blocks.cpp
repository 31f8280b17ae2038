#include "import/tables/table.h"

// A block without text could not be found in its story, but a row without text may still head a block that has some.
void CTbl::DropEmptyRows()
{
    std::erase_if(rows_, [](const Row& row) { return row.mergedAway; });
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool headsBlock = i + 1 < rows_.size() && rows_[i + 1].joinedAbove;
        if (!headsBlock && rows_[i].TextLength() == 0)
            rows_[i].cells.clear();
    }
    std::erase_if(rows_, [](const Row& row) { return row.cells.empty(); });
    ForEachNestedTable(rows_, [](CTbl& table, const Cell&) { table.DropEmptyRows(); });
}

// Only now, so that the formats left behind by edits never reach the story.
void CTbl::PoolCellFormats()
{
    std::vector<uint32_t> pooled(context_.formats.Count());
    PoolCellFormats(pooled);
}

// Cells share few formats, and each of those is pooled once: `pooled` holds the builder's id for each of ours, or 0.
void CTbl::PoolCellFormats(std::vector<uint32_t>& pooled)
{
    for (Row& row : rows_) {
        for (Cell& cell : row.cells) {
            uint32_t& id = Numbered(pooled, cell.cellFormat);
            if (id == 0)
                id = context_.builder.PoolCellFormat(context_.formats.Of(cell));
            cell.cellFormat = id;
        }
    }
    ForEachNestedTable(rows_, [&](CTbl& table, const Cell&) { table.PoolCellFormats(pooled); });
}

// Each row is a block of its own, unless a vertical merge joins it to the row above.
void CTbl::EmitRows() const
{
    CDocBuilder& builder = context_.builder;
    for (auto first = rows_.begin(); first != rows_.end();) {
        const size_t cellsPerRow = first->cells.size();
        const auto end = std::find_if(first + 1, rows_.end(), [&](const Row& row) {
            return !row.joinedAbove || row.cells.size() != cellsPerRow;
        });
        const std::span group(first, end);
        const size_t block = builder.AddTableBlock({.rows = Narrow<uint16_t>(group.size()),
                                                    .cellsPerRow = Narrow<uint16_t>(cellsPerRow),
                                                    .grouped = group.size() > 1});
        for (const Row& row : group)
            builder.cells.insert(builder.cells.end(), row.cells.begin(), row.cells.end());
        ForEachNestedTable(group, [](const CTbl& table, const Cell&) { table.EmitRows(); });
        builder.EndTableBlock(block);
        first = end;
    }
}
