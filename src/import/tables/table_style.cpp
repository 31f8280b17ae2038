/*
 * Replays the properties that a table style has recorded into the current table, row and cell, and
 * finds which conditional parts of the style apply to a row or cell. A cursor reads a recorded
 * list strictly in sequence, so a replay has to consume the values even of elements that it does
 * not use. Row conditions must be found before those of the cells, which derive their corners from
 * them. Borders that a style gives to the whole table or to cells go into open_->styleBorders by
 * part, where they wait until the row is finished and its cell borders are resolved.
 */
#include "import/tables/table.h"

using fltimp::FI_BORDER_SET;
using fltimp::FI_PROP_LIST;

namespace {

using enum TableStylePart;

constexpr uint32_t kRowBands = ConditionBit(band1Horz) | ConditionBit(band2Horz);
constexpr uint32_t kColumnBands = ConditionBit(band1Vert) | ConditionBit(band2Vert);

// w:jc is recorded as a paragraph's, which has more words.
TableJustification ReplayAlignment(PropListCursor& cursor)
{
    const auto word = cursor.Next<Justification>();
    // The two enumerations are matched by their written word. Alignments that only paragraphs have
    // find no table word, and SetAlignment ignores an unknown one.
    return word == Justification::unknown ? TableJustification::unknown : FindWord<TableJustification>(WordOf(word));
}

int32_t ReplayTwips(PropListCursor& cursor)
{
    return ReplayWidth(cursor).TwipsOrZero();
}

void ReplayMargins(PropListCursor& cursor, HD_SIDES<int32_t>& margins)
{
    for (el side = cursor.NextElement(); side != el::unknown; side = cursor.NextElement()) {
        // Read before the side is looked at, so that the cursor moves past the value in any case.
        // Sides that are not in the list keep their margins.
        const int32_t margin = ReplayTwips(cursor);
        if (side == el::top)
            margins.top = margin;
        else if (side == el::bottom)
            margins.bottom = margin;
        else if (side == el::left || side == el::start)
            margins.left = margin;
        else
            margins.right = margin;
    }
}

int32_t ReplayRowHeight(PropListCursor& cursor)
{
    HeightRule rule = HeightRule::atLeast;
    int32_t height = 0;
    for (at name = cursor.NextAttribute(); name != at::unknown; name = cursor.NextAttribute()) {
        if (name == at::hRule)
            rule = cursor.Next<HeightRule>();
        else
            height = cursor.Next();
    }
    // Judged only now, since the rule may come after the height.
    return RowHeight(rule, height);
}

// A first or last column, with the corners that its row's conditions make of it.
uint32_t EdgeColumnConditions(uint32_t row, TableStylePart column, TableStylePart top, TableStylePart bottom)
{
    // In the first row, the first column gives firstCol and nwCell. In a table of one row, which
    // is first and last at once, swCell joins them.
    return ConditionBit(column) | ((row & ConditionBit(firstRow)) != 0 ? ConditionBit(top) : 0) |
           ((row & ConditionBit(lastRow)) != 0 ? ConditionBit(bottom) : 0);
}

}  // namespace

void BandCounter::Advance(int32_t bandSize)
{
    // With a band size of 2 the position runs 1, 2, 1, 2 and even flips at the third call. Callers
    // skip a size of 0, which would flip it each time.
    if (++position > bandSize) {
        even = !even;
        position = 1;
    }
}

void CTbl::ApplyTableStyle(const fltimp::FI_STYLE* style)
{
    open_->style = style;
    // The kept formats were made with the borders of the style before this one.
    open_->formatMemo.entries.clear();
    open_->cellTextConditions.reset();
    if (!style)
        return;
    FI_BORDER_SET unused;  // the whole table's w:tcBorders reach no cell
    // The whole-table part comes second, so that it overrides what the style itself says.
    for (const RecordedProperties* recorded : {&style->recorded, &style->Conditional(wholeTable)}) {
        ReplayTableProps(recorded->table, open_->styleBorders[static_cast<size_t>(wholeTable)]);
        ReplayRowProps(recorded->row);
        ReplayCellProps(recorded->cell, unused);
    }
}

void CTbl::ReplayTableProps(const FI_PROP_LIST& list, FI_BORDER_SET& borders)
{
    fltimp::FI_TABLE_PROPS& table = TableProps();
    PropListCursor cursor(list);
    for (el element = cursor.NextElement(); element != el::unknown; element = cursor.NextElement()) {
        switch (element) {
        case el::bidiVisual:
            table.rightToLeft = cursor.Next<bool>();
            break;
        case el::jc:
            SetAlignment(table.alignment, ReplayAlignment(cursor));
            break;
        case el::tblBorders:
            ReplayBorders(cursor, borders);
            break;
        case el::tblCellMar:
            ReplayMargins(cursor, table.cellMargins);
            break;
        case el::tblInd:
            table.indent = ReplayTwips(cursor);
            break;
        case el::tblLook:
            table.look = cursor.Next<uint32_t>();
            break;
        case el::tblStyleColBandSize:
            table.columnBandSize = BandSize(cursor.Next());
            break;
        case el::tblStyleRowBandSize:
            table.rowBandSize = BandSize(cursor.Next());
            break;
        case el::tblW:
            SetPreferredWidth(ReplayWidth(cursor));
            break;
        case el::shd:  // the host shades only cells
            ReplayShading(cursor);
            break;
        default:
            // Takes a single value. An element that is recorded with more needs a case of its own,
            // even if unused, as w:shd has above. Otherwise the cursor would take the remaining
            // values for elements.
            cursor.Next();
        }
    }
}

void CTbl::ReplayRowProps(const FI_PROP_LIST& list)
{
    fltimp::FI_ROW_PROPS& row = RowProps();
    PropListCursor cursor(list);
    for (el element = cursor.NextElement(); element != el::unknown; element = cursor.NextElement()) {
        switch (element) {
        case el::cantSplit:
            row.cannotSplit = cursor.Next<bool>();
            break;
        case el::gridBefore:
            row.cellsBefore = std::max(cursor.Next(), 0);
            break;
        case el::jc:
            SetAlignment(row.alignment, ReplayAlignment(cursor));
            break;
        case el::tblHeader:
            row.isHeader = cursor.Next<bool>();
            break;
        case el::trHeight:
            row.height = ReplayRowHeight(cursor);
            break;
        case el::wBefore:
            row.widthBefore = ReplayWidth(cursor);
            break;
        case el::wAfter:  // a row ends with its last cell
            ReplayWidth(cursor);
            break;
        default:
            cursor.Next();
        }
    }
}

void CTbl::ReplayCellProps(const FI_PROP_LIST& list, FI_BORDER_SET& borders)
{
    fltimp::FI_CELL_PROPS& cell = CellProps();
    PropListCursor cursor(list);
    for (el element = cursor.NextElement(); element != el::unknown; element = cursor.NextElement()) {
        switch (element) {
        case el::gridSpan:
            cell.span = std::max(cursor.Next(), 1);
            break;
        case el::hMerge:
            // Adds to the marks instead of replacing them, so the cell's own mark and that of a
            // style both count.
            cell.hMerge.Add(cursor.Next<MergeKind>());
            break;
        case el::shd:
            cell.shading = ReplayShading(cursor);
            break;
        case el::tcBorders:
            ReplayBorders(cursor, borders);
            break;
        case el::tcMar:
            // Sides that the style leaves out stay at kMarginNotGiven and are still open to the
            // row's margins.
            ReplayMargins(cursor, cell.margins);
            break;
        case el::tcW:
            cell.width = PreferredWidth(ReplayWidth(cursor));
            break;
        case el::vAlign:
            cell.verticalAlignment = cursor.Next<CellAlignment>();
            break;
        case el::vMerge:
            cell.vMerge.Add(cursor.Next<MergeKind>());
            break;
        default:
            cursor.Next();
        }
    }
}

// A first or last row that the look sets apart belongs to no band, and the bands count anew after it.
void CTbl::FindRowConditions()
{
    fltimp::FI_ROW_PROPS& row = RowProps();
    BandCounter& band = open_->rowBand;
    row.conditions = 0;
    if ((row.look & TableLook::kNoHBand) == 0 && row.rowBandSize != 0) {
        // Counts an edge row too, but the reset below undoes that: with a band size of 1 and a
        // first row set apart, the second row is at position 1 again, without a flip.
        band.Advance(row.rowBandSize);
        row.conditions = ConditionBit(band.even ? band2Horz : band1Horz);
    }

    uint32_t edges = 0;
    if (rows_.size() == 1 && (row.look & TableLook::kFirstRow) != 0)
        edges |= ConditionBit(firstRow);
    // Compares with the number of rows expected from the skeleton, as the rows still to come are
    // not in rows_ yet.
    if (std::cmp_equal(rows_.size(), open_->skeleton.rows) && (row.look & TableLook::kLastRow) != 0)
        edges |= ConditionBit(lastRow);
    if (edges != 0) {
        // Replaces the band instead of joining it. FindCellConditions later takes away only column
        // bands.
        row.conditions = edges;
        band.position = 0;
    }
    // Columns are counted anew in each row, while the row band carries on.
    open_->columnBand = {};
}

void CTbl::SetRowLook(uint32_t look)
{
    RowProps().look = look;
    if ((look & TableLook::kNoHBand) != 0) {
        // The next row with bands starts again at position 1. Conditions for a first or last row
        // stay as they were found.
        open_->rowBand.position = 0;
        RowProps().conditions &= ~kRowBands;
    }
}

void CTbl::FindCellConditions()
{
    const fltimp::FI_ROW_PROPS& row = RowProps();
    fltimp::FI_CELL_PROPS& cell = CellProps();
    BandCounter& band = open_->columnBand;
    if ((row.look & TableLook::kNoVBand) == 0 && row.columnBandSize != 0) {
        band.Advance(row.columnBandSize);
        // Adds to the conditions that the cell already has, so that those of its row are not lost.
        cell.conditions |= ConditionBit(band.even ? band2Vert : band1Vert);
    }

    uint32_t edges = 0;
    if (rows_.back().cells.size() == 1 && (row.look & TableLook::kFirstColumn) != 0)
        edges |= EdgeColumnConditions(row.conditions, firstCol, nwCell, swCell);
    // The only cell of a row can be first and last column at once, and then has both sets of
    // conditions.
    if (IsExpectedLastCell() && (row.look & TableLook::kLastColumn) != 0)
        edges |= EdgeColumnConditions(row.conditions, lastCol, neCell, seCell);
    if (edges != 0) {
        // Only the column band gives way to the edge column. A row band stays, so the cell can be
        // in both.
        cell.conditions = (cell.conditions & ~kColumnBands) | edges;
        band.position = 0;
    }
    // Kept with the cell because the counter has moved on by the time the row is finished.
    // PartGoesOn uses it to tell the edge of a band from its inside.
    cell.bandPosition = band.position;
}

void CTbl::ApplyRowConditionalFormats()
{
    if (!Style())
        return;
    FI_BORDER_SET unused;  // a conditional w:tblBorders reaches no cell
    // Parts are replayed in the order in which they override one another, so the last one to give
    // a property wins.
    ForEachConditionalPart(RowProps().conditions, [&](TableStylePart part) {
        ReplayTableProps(Style()->Conditional(part).table, unused);
        ReplayRowProps(Style()->Conditional(part).row);
    });
}

void CTbl::ApplyCellConditionalFormats()
{
    if (!Style())
        return;
    ForEachConditionalPart(CellProps().conditions, [&](TableStylePart part) {
        // The borders are stored under their part, not in the cell. ResolveBorder needs to know
        // the part to choose between its inside and outer lines.
        ReplayCellProps(Style()->Conditional(part).cell, open_->styleBorders[static_cast<size_t>(part)]);
    });
}
