/*
 * Moves the story through the cells of the open tables, keeping story_.container at the element
 * that takes the next output. Starting a table also starts its first row and cell; each start
 * stores its element in the innermost OpenTable, and each end steps back to that element's parent.
 * AdvanceTableCell leaves the cells whose end the paragraph has reached, going outwards when a
 * table runs out.
 */
#include "export/cf_export.h"
#include "export/tables/table_props.h"

using fltexp::OpenTable;

void CFExport::WriteTableStart(const fltexp::FE_TABLE& table)
{
    OpenDueControl(SdtLevel::block);
    OpenTable& open = tables_.open.emplace_back();
    open.table = &table;
    story_.container = open.tbl = story_.container.AddChild(el::tbl);
    // The table is already on the stack, so a depth of 1 means an outermost one.
    fltexp::WriteTableProperties(open.tbl, table, TableDepth() > 1);
    fltexp::WriteTableGrid(open.tbl, table);
    WriteTableRowStart();
}

void CFExport::WriteTableRowStart()
{
    OpenDueControl(SdtLevel::row);
    OpenTable& open = tables_.open.back();
    story_.container = open.tr = story_.container.AddChild(el::tr);
    fltexp::WriteRowProperties(open.tr, *open.table, open.place.row);
    WriteTableCellStart();
}

void CFExport::WriteTableCellStart()
{
    OpenDueControl(SdtLevel::cell);
    OpenTable& open = tables_.open.back();
    story_.container = open.tc = story_.container.AddChild(el::tc);
    fltexp::WriteCellProperties(open.tc, *open.table, open.place);
}

void CFExport::WriteTableCellEnd()
{
    // Block controls close while the container is still inside the cell, those of the cell level
    // only after stepping out of it.
    CloseControlAtTableDepth(SdtLevel::block);
    story_.container = tables_.open.back().tc.Parent();
    CloseControlAtTableDepth(SdtLevel::cell);
}

void CFExport::WriteTableRowEnd()
{
    story_.container = tables_.open.back().tr.Parent();
    CloseControlAtTableDepth(SdtLevel::row);
}

void CFExport::WriteTableEnd()
{
    story_.container = tables_.open.back().tbl.Parent();
    // Must precede the pop. NextTable looks for tables that start after this position, so the
    // closed one is not entered again.
    tables_.leftUpTo = tables_.open.back().table->end;
    tables_.open.pop_back();
    CloseFinishedBlockControl();
}

// Closes the current cell. False when it was the last, and its table is closed too.
bool CFExport::OpenNextCell()
{
    OpenTable& open = tables_.open.back();
    WriteTableCellEnd();
    while (++open.place.column < open.table->columns) {
        if (!open.Cell().mergedLeft) {
            WriteTableCellStart();
            return true;
        }
    }

    WriteTableRowEnd();
    if (open.place.row + 1 == open.table->Rows()) {
        // Pops the stack and leaves `open` dangling, so nothing may use it afterwards.
        WriteTableEnd();
        return false;
    }
    open.place = {open.place.row + 1, 0};
    WriteTableRowStart();
    return true;
}

// Goes on to a cell that has text, giving a paragraph to each one that has none. False when the table ended first.
bool CFExport::FillEmptyCells()
{
    while (tables_.open.back().Cell().IsEmpty()) {
        AddEmptyStyledParagraph(story_.container);
        if (!OpenNextCell())
            return false;
    }
    return true;
}

bool CFExport::AdvanceTableCell()
{
    bool leftTable = false;
    // If a nested table and the cell around it both end at 40, the first pass closes the table and
    // the second adds the paragraph and leaves the outer cell.
    while (!tables_.open.empty() && tables_.open.back().Cell().end <= story_.paragraph.end) {
        // A cell must end with a paragraph, not with a table.
        if (leftTable)
            AddCellEndParagraph();
        if (OpenNextCell() && FillEmptyCells())
            break;
        leftTable = true;
    }
    return leftTable;
}
