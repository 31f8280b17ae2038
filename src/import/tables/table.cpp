/*
 * Records the rows, cells and nested tables of one table while its markup is read, and keeps their
 * text positions right when text is deleted. Calls follow the markup: StartRow, StartCell,
 * EndCell, EndRow, and EndLevel last. A row is finished only when the next one starts or in
 * EndLevel, for only then is it known whether it was the last. What only reading needs is in
 * open_; EndLevel frees it, so the accessors and methods that use it must not be called
 * afterwards.
 */
#include "import/tables/table.h"

#include "xml/value_parsers.h"

OpenTable::OpenTable(TableSetting setting) : TableSetting(std::move(setting))
{
    styleBorders.fill(InitBorderSet(kBorderNotGiven));
}

// Positions count from 1, so with 40 characters in the builder the table starts at 41.
CTbl::CTbl(TableContext& context, TableSetting setting, bool isNested)
    : context_(context), isNested_(isNested), start_(context.builder.TextLength() + 1),
      open_(std::make_unique<OpenTable>(std::move(setting))), grid_(context.widthWork)
{
}

bool CTbl::IsLastParagraphOfCell(uint32_t paragraphOrdinal) const
{
    const std::vector<uint32_t>& ends = open_->skeleton.cellEnds;
    const size_t cell = open_->cellsStarted;
    // Cells are counted from 1 through all rows. If the first two cells end with paragraphs 3 and
    // 7, then in the second cell paragraph 6 gives false and 7 true.
    return cell == 0 || cell > ends.size() || Numbered(ends, cell) <= paragraphOrdinal;
}

void CTbl::SetPreferredWidth(fltimp::FI_WIDTH width)
{
    const auto [type, value] = PreferredWidth(width);
    TableProps().resolvedWidth = ResolveTableWidth(type, value, open_->availableWidth);
}

void CTbl::StartRow()
{
    if (HasRows()) {
        // Comes before current is overwritten, while that still holds the properties of the row
        // above.
        FinishRow(false);
        open_->current = open_->saved;
    } else {
        open_->saved = open_->current;
    }
    const size_t cellsAbove = HasRows() ? rows_.back().cells.size() : 0;
    rows_.emplace_back().cells.reserve(cellsAbove);

    static_cast<InheritedRowProps&>(RowProps()) = TableProps();
    if (RowProps().alignment == TableJustification::unknown)
        RowProps().alignment = TableProps().alignment;
    FindRowConditions();
    ApplyRowConditionalFormats();
}

void CTbl::StartCell()
{
    Require(HasRows());
    fltimp::FI_CELL_PROPS& props = CellProps();
    if (HasCell()) {
        props = open_->rowTemplate;
    } else {
        props.conditions = RowProps().conditions;
        for (const Side side : kSides) {
            if (props.margins.Get(side) == kMarginNotGiven)
                props.margins.Set(side, RowProps().cellMargins.Get(side));
        }
        // Taken before the cell's own conditions are looked at, so that later cells of the row
        // start without the first cell's formats.
        open_->rowTemplate = props;
    }

    Cell& cell = rows_.back().cells.emplace_back();
    cell.firstPos = context_.builder.TextLength() + 1;
    // An empty range at the list's end. Tables go only into the newest cell, so a range has no
    // gaps: after two tables it is 2 to 2, and one more makes it 2 to 3.
    cell.firstNested = cell.endNested = Narrow<uint32_t>(nested_.size());
    ++open_->cellsStarted;
    context_.widthWork.CountCell();
    context_.paddingWork.CountCell();

    FindCellConditions();
    ApplyCellConditionalFormats();
}

bool CTbl::IsExpectedLastCell() const
{
    const auto& groups = open_->skeleton.rowGroups;
    return open_->rowGroup < groups.size() &&
           std::cmp_equal(rows_.back().cells.size(), groups[open_->rowGroup].cellsPerRow);
}

CTbl& CTbl::StartNestedTable(TableSetting setting)
{
    Require(HasCell());
    // Held by pointer, so the reference returned stays good while nested_ grows.
    nested_.push_back(std::make_unique<CTbl>(context_, std::move(setting), true));
    ++rows_.back().cells.back().endNested;
    return *nested_.back();
}

void CTbl::EndCell()
{
    Require(HasCell());
    rows_.back().cells.back().lastPos = context_.builder.TextLength();
    open_->closedCells.push_back(CellProps());
}

void CTbl::EndRow()
{
    const auto& groups = open_->skeleton.rowGroups;
    if (open_->rowGroup < groups.size() && std::cmp_equal(rows_.size(), groups[open_->rowGroup].lastRow))
        ++open_->rowGroup;
}

void CTbl::EndLevel()
{
    if (HasRows())
        FinishRow(true);
    open_.reset();
    for (Row& row : rows_)
        MarkHorizontalMerges(row);
}

void CTbl::MarkHorizontalMerges(Row& row)
{
    std::vector<Cell>& cells = row.cells;
    for (size_t first = 0, last = 0; first < cells.size(); first = ++last) {
        if (!cells[first].hMerge.restarts)
            continue;
        // If cell 0 restarts and cells 1 and 2 continue, 0 gets kMergedRight, 1 both flags and 2
        // kMergedLeft; then 0 takes the right border and margin of 2. A continuing cell that no
        // restart leads up to stays unmerged.
        for (; last + 1 < cells.size() && cells[last + 1].hMerge.continues; ++last) {
            cells[last].mergeFlags |= HD_TABLE_CELL::kMergedRight;
            cells[last + 1].mergeFlags |= HD_TABLE_CELL::kMergedLeft;
        }
        context_.formats.CopyCellSides(cells[first], cells[last], {Side::right});
    }
}

std::span<const std::unique_ptr<CTbl>> CTbl::TablesIn(const Cell& cell) const
{
    return std::span(nested_).subspan(cell.firstNested, cell.IsMergedAway() ? 0 : cell.endNested - cell.firstNested);
}

void CTbl::CollectMergedText(std::vector<TextRange>& ranges) const
{
    RequireStackForNesting();
    for (const Row& row : rows_) {
        for (const Cell& cell : row.cells) {
            // This range covers the text of the cell's nested tables too, which TablesIn therefore
            // leaves out.
            if (cell.IsMergedAway() && cell.TextLength() > 0)
                ranges.push_back({cell.firstPos, cell.lastPos});
            for (const auto& table : TablesIn(cell))
                table->CollectMergedText(ranges);
        }
    }
}

// Goes backward and no further than it must: while a table is read, only the text's last character is ever deleted.
void CTbl::AdjustForDeletedText(const TextDeletion& deletion)
{
    RequireStackForNesting();
    start_ = deletion.Start(start_);
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell) {
            const auto tables = TablesIn(*cell);
            for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
                // Read before the call below can move start_. Tables ahead of this one end before
                // the deletion.
                const bool beginsBefore = (*table)->start_ <= deletion.First();
                (*table)->AdjustForDeletedText(deletion);
                if (beginsBefore)
                    break;
            }
            cell->lastPos = deletion.End(cell->lastPos);
            if (cell->firstPos <= deletion.First())
                return;
            cell->firstPos = deletion.Start(cell->firstPos);
        }
    }
}
