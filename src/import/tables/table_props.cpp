/*
 * Reads the properties of tables, rows and cells from their XML elements into the records of the
 * current table. The handlers switch on the child element and pass many values through the helpers
 * that the replay of a table style uses too, so both sources obey the same limits. Borders and
 * margins have children of their own: a Begin method prepares the shared scratch space in borders_
 * and pushes a handler for the sides, and the matching End method copies the result into the
 * record that it belongs to.
 */
#include "import/tables/table_props.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

void CFImport::HandleTblPrChild()
{
    fltimp::FI_TABLE_PROPS& table = Table().TableProps();
    switch (WordElement()) {
    case el::bidiVisual:
        table.rightToLeft = ReadValOnOff();
        break;
    case el::jc:
        return SetAlignment(table.alignment, ReadTableJc());
    case el::tblBorders:
        return BeginTableBorders(&CFImport::EndTblBorders);
    case el::tblCellMar:
        return BeginCellMargins(table.cellMargins, &CFImport::EndTblCellMar);
    case el::tblInd:
        table.indent = ReadWidthTwips();
        break;
    case el::tblLook:
        table.look = ReadTblLook();
        break;
    case el::tblStyle:
        return ReadTableStyle();
    case el::tblStyleColBandSize:
        // Without a readable number the present size stays, and BandSize limits the rest to 0 to
        // 3, so a written 5 becomes 3.
        table.columnBandSize = BandSize(ReadValInt().value_or(table.columnBandSize));
        break;
    case el::tblStyleRowBandSize:
        table.rowBandSize = BandSize(ReadValInt().value_or(table.rowBandSize));
        break;
    case el::tblW:
        return Table().SetPreferredWidth(ReadWidth());
    default:
        break;
    }
}

void CFImport::HandleTblPrExChild()
{
    fltimp::FI_ROW_PROPS& row = Table().RowProps();
    switch (WordElement()) {
    case el::jc:
        return SetAlignment(row.alignment, ReadTableJc());
    case el::tblBorders:
        return BeginTableBorders(&CFImport::EndRowBorders);
    case el::tblCellMar:
        // Starts from the table's margins, not the row's, so a side that the exception leaves out
        // gets the table's value.
        return BeginCellMargins(Table().TableProps().cellMargins, &CFImport::EndRowCellMar);
    case el::tblInd:
        row.indent = ReadWidthTwips();
        break;
    case el::tblLook:
        // Goes through SetRowLook because the row may already be counted in a band, which a look
        // without bands has to take back.
        return Table().SetRowLook(ReadTblLook());
    default:
        break;
    }
}

void CFImport::HandleTrPrChild()
{
    fltimp::FI_ROW_PROPS& row = Table().RowProps();
    switch (WordElement()) {
    case el::cantSplit:
        row.cannotSplit = ReadValOnOff();
        break;
    case el::gridBefore:
        // Must not be negative: CTbl::AssignColumns casts it to an unsigned column number.
        row.cellsBefore = std::max(ReadValInt().value_or(row.cellsBefore), 0);
        break;
    case el::jc:
        return SetAlignment(row.alignment, ReadTableJc());
    case el::tblHeader:
        row.isHeader = ReadValOnOff();
        break;
    case el::trHeight:
        row.height = ReadRowHeight();
        break;
    case el::wBefore:
        row.widthBefore = ReadWidth();
        break;
    default:
        break;
    }
}

void CFImport::HandleTcPrChild()
{
    fltimp::FI_CELL_PROPS& cell = Table().CellProps();
    switch (WordElement()) {
    case el::gridSpan:
        cell.span = std::max(ReadValInt().value_or(cell.span), 1);
        break;
    case el::hMerge:
        // The element without a value means that the cell continues a merge.
        return cell.hMerge.Add(ReadValWord<MergeKind>().value_or(MergeKind::continue_));
    case el::shd:
        cell.shading = ReadShading();
        break;
    case el::tcBorders:
        return BeginTableBorders(&CFImport::EndTcBorders);
    case el::tcMar:
        return BeginCellMargins(Table().RowProps().cellMargins, &CFImport::EndTcMar);
    case el::tcW:
        cell.width = PreferredWidth(ReadWidth());
        break;
    case el::vAlign:
        cell.verticalAlignment = ReadValWord<CellAlignment>().value_or(cell.verticalAlignment);
        break;
    case el::vMerge:
        return cell.vMerge.Add(ReadValWord<MergeKind>().value_or(MergeKind::continue_));
    default:
        break;
    }
}

void CFImport::ReadTableStyle()
{
    const auto id = FindWordAttribute(at::val);
    if (!id)
        return;
    const uint32_t index = FindStyleById(*id);
    // An unknown id or a style of another type takes the present style away, while a missing
    // attribute, above, leaves it in place.
    if (index == 0 || styles_.At(index).type != StyleType::table)
        return Table().ApplyTableStyle(nullptr);
    ApplyTableStyleDefaults(styles_.At(index));
    Table().ApplyTableStyle(&styles_.At(index));
}

TableJustification CFImport::ReadTableJc()
{
    return FindWord<TableJustification>(FindWordAttribute(at::val).value_or(u""));
}

int32_t CFImport::ReadRowHeight()
{
    HeightRule rule = HeightRule::atLeast;
    int32_t height = 0;
    // The attributes come in any order, so the height is judged only after both are read. A height
    // without a rule counts as a minimum.
    while (NextAttribute()) {
        if (WordAttribute() == at::hRule)
            rule = FindWord<HeightRule>(AttributeValue());
        else if (WordAttribute() == at::val)
            height = ParseIntOrMeasure(AttributeValue()).value_or(0);
    }
    return RowHeight(rule, height);
}

void CFImport::BeginTableBorders(FI_HANDLER end)
{
    // Clears what an earlier element left in the scratch space. Sides that stay unset are skipped
    // by the End methods, so a border from elsewhere, such as an earlier element, survives there.
    borders_.sides = InitBorderSet(kBorderNotGiven);
    PushChildHandlerWithEnd(&CFImport::HandleBorderSide, end);
}

void CFImport::EndTblBorders()
{
    CopyBorderSetSkippingUnset(Table().TableProps().borders, borders_.sides);
}

void CFImport::EndRowBorders()
{
    CopyBorderSetSkippingUnset(Table().RowProps().borders, borders_.sides);
}

void CFImport::EndTcBorders()
{
    CopyBorderSetSkippingUnset(Table().CellProps().borders, borders_.sides);
}

void CFImport::BeginCellMargins(HD_SIDES<int32_t> inherited, FI_HANDLER end)
{
    // Unlike borders, margins are copied back whole, so the sides that are not written must hold
    // their inherited values from the start.
    borders_.margins = inherited;
    PushChildHandlerWithEnd(&CFImport::ReadMarginSide, end);
}

void CFImport::EndTblCellMar()
{
    Table().TableProps().cellMargins = borders_.margins;
}

void CFImport::EndRowCellMar()
{
    Table().RowProps().cellMargins = borders_.margins;
}

void CFImport::EndTcMar()
{
    Table().CellProps().margins = borders_.margins;
}
