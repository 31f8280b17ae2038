/*
 * Writes the WordprocessingML properties at the head of a table, row and cell, from an FE_TABLE
 * whose grid, border summary and contested lines TableTree::Build has already filled in. The table
 * declares shared borders and cell margins once, and a cell then writes just the sides that differ
 * from what it would inherit. Column widths, the gaps beside a row and the table indent are taken
 * from the grid edges. Children of tblPr and tcPr are added in schema order, so a new one has to
 * go in at its proper place.
 */
#include "export/tables/table_props.h"

#include "export/format_values.h"

#include <algorithm>

namespace fltexp {
namespace {

using Writer = CXmlElementWriter;

void WriteWidth(Writer parent, el name, int64_t twips)
{
    parent.AddChild(name).SetAttributeInt(at::w, twips).SetAttribute(at::type, "dxa");
}

// A size of 0 still writes an element: "none" where a table declares its lines, "nil" where a cell
// must suppress the line that its table would give it.
void WriteBorder(Writer parent, el name, TableBorder border, std::string_view withoutLine)
{
    if (border.size == 0)
        parent.AddValue(name, withoutLine);
    else
        WriteSingleBorder(parent, name, border.size, 0, border.color);
}

void WriteTableBorders(Writer tblPr, const BorderSummary& borders)
{
    const Writer tblBorders = tblPr.AddChild(el::tblBorders);
    WriteBorder(tblBorders, el::top, borders.top, "none");
    WriteBorder(tblBorders, el::left, borders.left, "none");
    WriteBorder(tblBorders, el::bottom, borders.bottom, "none");
    WriteBorder(tblBorders, el::right, borders.right, "none");
    WriteBorder(tblBorders, el::insideH, borders.insideH, "none");
    WriteBorder(tblBorders, el::insideV, borders.insideV, "none");
}

// The grid columns from `first` to `last` that a row leaves free.
void WriteGridGap(Writer trPr, el count, el width, const FE_TABLE& table, size_t first, size_t last)
{
    // Equal indices mean that the row reaches this end of the grid. With grid 0, 500, 2000, 5000
    // and a row that starts at 500, `first` is 0 and `last` is 1: one column is skipped, 500 wide.
    if (first == last)
        return;
    trPr.AddValue(count, static_cast<int64_t>(last - first));
    WriteWidth(trPr, width, table.grid[last] - table.grid[first]);
}

bool EndsRow(const FE_TABLE& table, FE_TABLE::CellPlace place)
{
    // In the last column the subspan is empty and all_of yields true. If column 2 of three is
    // mergedLeft, the cell in column 1 also ends the row and takes the table's right line, not
    // insideV.
    return std::ranges::all_of(table.Row(place.row).subspan(place.column + 1), &FE_CELL::mergedLeft);
}

// The line that the table gives to a side of a cell. Tables that touch are shown as one, so where they meet neither
// can tell, and neither can tell a line that they declare otherwise.
std::optional<TableBorder> InheritedBorder(const FE_TABLE& table, FE_TABLE::CellPlace place, Side side)
{
    BorderLine line = nullptr;
    switch (side) {
    case Side::left:
        line = place.column == 0 ? &BorderSummary::left : &BorderSummary::insideV;
        break;
    case Side::right:
        line = EndsRow(table, place) ? &BorderSummary::right : &BorderSummary::insideV;
        break;
    case Side::top:
        if (place.row == 0 && table.touchesPrevious)
            return std::nullopt;
        line = place.row > 0 ? &BorderSummary::insideH : &BorderSummary::top;
        break;
    default:
        if (place.row + 1 == table.Rows() && table.touchesNext)
            return std::nullopt;
        line = place.row + 1 < table.Rows() ? &BorderSummary::insideH : &BorderSummary::bottom;
        break;
    }
    // The list holds pointers to members, so this asks which line it is, not how it looks.
    if (std::ranges::find(table.contested, line) != table.contested.end())
        return std::nullopt;
    return table.borders.*line;
}

void WriteCellBorders(Writer tcPr, const FE_TABLE& table, FE_TABLE::CellPlace place)
{
    const Writer tcBorders = tcPr.AddChild(el::tcBorders);
    for (const auto& [side, name] : kSideElements) {
        // An empty optional differs from every border, so a side whose inherited line is unknown
        // is written even when it has no line.
        if (const TableBorder border = BorderOf(table.Cell(place), side); border != InheritedBorder(table, place, side))
            WriteBorder(tcBorders, name, border, "nil");
    }
    tcBorders.DiscardIfEmpty();
}

void WriteCellMargins(Writer tcPr, const FE_TABLE& table, const FE_CELL& cell)
{
    const Writer tcMar = tcPr.AddChild(el::tcMar);
    for (const auto& [side, name] : kSideElements) {
        if (const int32_t margin = MarginOf(cell, side); margin != table.cellMargins.Get(side))
            WriteWidth(tcMar, name, margin);
    }
    tcMar.DiscardIfEmpty();
}

void WriteVerticalAlignment(Writer tcPr, uint8_t alignment)
{
    // Any other value writes no vAlign, and the reader applies its default.
    if (alignment == HD_CELL_FORMAT::kAlignTop)
        tcPr.AddValue(el::vAlign, "top");
    else if (alignment == HD_CELL_FORMAT::kAlignCenter)
        tcPr.AddValue(el::vAlign, "center");
    else if (alignment == HD_CELL_FORMAT::kAlignBottom)
        tcPr.AddValue(el::vAlign, "bottom");
}

}  // namespace

// Needs a cell and a grid edge, since both are read with front(). With a grid that starts at -108
// and a left margin of 108, an outermost table gets an indent of 0 and a nested one -108.
void WriteTableProperties(Writer tbl, const FE_TABLE& table, bool isNested)
{
    const Writer tblPr = tbl.AddChild(el::tblPr);
    tblPr.AddChild(el::tblW).SetAttributeInt(at::w, 0).SetAttribute(at::type, "auto");
    tblPr.AddValue(el::jc, "left");
    // The indent of an outermost table is that of its text, not of its edge.
    WriteWidth(tblPr, el::tblInd, table.grid.front() + (isNested ? 0 : MarginOf(table.cells.front(), Side::left)));
    WriteTableBorders(tblPr, table.borders);
    tblPr.AddChild(el::tblLayout).SetAttribute(at::type, "fixed");
    const Writer tblCellMar = tblPr.AddChild(el::tblCellMar);
    for (const auto& [side, name] : kSideElements)
        WriteWidth(tblCellMar, name, table.cellMargins.Get(side));
}

void WriteTableGrid(Writer tbl, const FE_TABLE& table)
{
    const Writer tblGrid = tbl.AddChild(el::tblGrid);
    // Edges bound the columns, so there is one gridCol fewer than edges: 0, 500, 2000 gives 500
    // and 1500.
    for (size_t edge = 1; edge < table.grid.size(); ++edge)
        tblGrid.AddChild(el::gridCol).SetAttributeInt(at::w, table.grid[edge] - table.grid[edge - 1]);
}

void WriteRowProperties(Writer tr, const FE_TABLE& table, size_t row)
{
    const auto cells = table.Row(row);
    uint8_t flags = 0;
    int32_t height = 0;
    // Flags and height are stored by cell but written by row: a flag on one cell holds for the
    // whole row, and heights of 300 and 450 give 450. Merged cells count too.
    for (const FE_CELL& cell : cells) {
        flags |= cell.format.head.rowFlags;
        height = std::max(height, +cell.format.head.rowHeight);
    }

    const Writer trPr = tr.AddChild(el::trPr);
    if (flags & HD_CELL_FORMAT::kCannotSplit)
        trPr.AddChild(el::cantSplit);
    if (flags & HD_CELL_FORMAT::kHeaderRow)
        trPr.AddChild(el::tblHeader);
    WriteGridGap(trPr, el::gridBefore, el::wBefore, table, 0, table.GridIndexOf(cells.front().left));
    WriteGridGap(trPr, el::gridAfter, el::wAfter, table, table.GridIndexOf(cells.back().Right()),
                 table.grid.size() - 1);
    if (height > 0)
        trPr.AddValue(el::trHeight, height).SetAttribute(at::hRule, "atLeast");
    trPr.DiscardIfEmpty();
}

void WriteCellProperties(Writer tc, const FE_TABLE& table, FE_TABLE::CellPlace place)
{
    const FE_CELL& cell = table.Cell(place);
    const Writer tcPr = tc.AddChild(el::tcPr);
    WriteWidth(tcPr, el::tcW, cell.width);
    if (cell.gridSpan > 1)
        tcPr.AddValue(el::gridSpan, cell.gridSpan);
    // A middle cell of a merge has both flags and must continue it, so mergedAbove decides. Three
    // merged rows give restart, continue, continue.
    if (cell.mergedAbove || cell.mergedBelow)
        tcPr.AddValue(el::vMerge, cell.mergedAbove ? "continue" : "restart");
    WriteCellBorders(tcPr, table, place);
    WriteShading(tcPr, cell.format.head.background);
    WriteCellMargins(tcPr, table, cell);
    WriteVerticalAlignment(tcPr, cell.format.head.verticalAlignment);
}

}  // namespace fltexp
