/*
 * Measures cells and rows, and edits the borders and margins in cell formats. Cells share pooled
 * formats, so an edit never changes one in place: it alters a copy, adds that to the pool and
 * stores the new id, and other cells with the old id keep their look. Sides are cleared by copying
 * them from a default entry.
 */
#include "import/tables/table_cells.h"

namespace {

void CopyBorder(HD_CELL_FORMAT_ENTRY& to, const HD_CELL_FORMAT_ENTRY& from, Side side)
{
    to.head.borderWidths.Set(side, from.head.borderWidths.Get(side));
    to.ext.borderColors.Set(side, from.ext.borderColors.Get(side));
}

HD_CELL_FORMAT_ENTRY WithSides(HD_CELL_FORMAT_ENTRY format, const HD_CELL_FORMAT_ENTRY& from,
                               TableCellFormats::Sides sides)
{
    for (const Side side : sides) {
        CopyBorder(format, from, side);
        format.head.margins.Set(side, from.head.margins.Get(side));
    }
    return format;
}

}  // namespace

int32_t fltimp::FI_TABLE_ROW::TextLength() const
{
    int32_t length = 0;
    for (const FI_TABLE_CELL& cell : cells)
        length += cell.TextLength();
    return length;
}

// `first` must be the index of a cell. If cells 3 and 4 have kMergedLeft, UnitAt(2) gives cells 2
// to 4.
std::span<fltimp::FI_TABLE_CELL> fltimp::FI_TABLE_ROW::UnitAt(size_t first)
{
    size_t end = first + 1;
    while (end < cells.size() && cells[end].Has(HD_TABLE_CELL::kMergedLeft))
        ++end;
    return std::span(cells).subspan(first, end - first);
}

int32_t TableCellFormats::BorderWidths(const Cell& cell) const
{
    const HD_CELL_FORMAT& format = Of(cell).head;
    return format.borderWidths.left + format.borderWidths.right;
}

int32_t TableCellFormats::BordersAndMargins(const Cell& cell) const
{
    const HD_CELL_FORMAT& format = Of(cell).head;
    return BorderWidths(cell) + format.margins.left + format.margins.right;
}

void TableCellFormats::ClearCellSides(Cell& cell, Sides sides)
{
    cell.cellFormat = Add(WithSides(Of(cell), {}, sides));
}

void TableCellFormats::ClearCellBorders(Cell& cell, Sides sides)
{
    HD_CELL_FORMAT_ENTRY format = Of(cell);
    for (const Side side : sides)
        CopyBorder(format, {}, side);
    cell.cellFormat = Add(format);
}

void TableCellFormats::CopyCellSides(Cell& cell, const Cell& source, Sides sides)
{
    // WithSides works on its own copy and is done with both references before Add can make them
    // stale.
    cell.cellFormat = Add(WithSides(Of(cell), Of(source), sides));
}
