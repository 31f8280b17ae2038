#include "import/tables/table.h"

// The host merges a cell only with the one at the same index in the row above, inside one block of rows with equally
// many cells. Rows that differ are therefore padded with empty cells, each merged into the cell on its left.
//
// A unit is a cell together with those merged into it from the right.

using fltimp::FI_TABLE_CELL;
using fltimp::FI_TABLE_ROW;

namespace fltimp {

// A unit with w:vMerge.
struct FI_MERGE_LINK {
    size_t cell = 0;
    std::pair<int64_t, int64_t> edges;  // left and right
    FI_TABLE_ROW* topRow = nullptr;     // where its merge begins, at the same cell index
};

struct FI_MERGE_ROW {
    FI_TABLE_ROW* row = nullptr;
    std::vector<FI_MERGE_LINK> links;  // from left to right
};

}  // namespace fltimp

using fltimp::FI_MERGE_LINK;
using fltimp::FI_MERGE_ROW;

namespace {

constexpr uint16_t kMergedLeft = HD_TABLE_CELL::kMergedLeft;
constexpr uint16_t kMergedAbove = HD_TABLE_CELL::kMergedAbove;
constexpr uint16_t kMergedRight = HD_TABLE_CELL::kMergedRight;
constexpr size_t kMostCellsInRow = std::numeric_limits<decltype(HD_TABLE::columns)>::max();

// How a unit divides the cells of its row.
struct RowShape {
    size_t before;
    size_t unit;
    size_t after;

    size_t Cells() const { return before + unit + after; }
};

size_t EndOfUnit(const FI_MERGE_ROW& row, const FI_MERGE_LINK& link)
{
    return link.cell + row.row->UnitAt(link.cell).size();
}

RowShape ShapeAround(const FI_MERGE_ROW& row, const FI_MERGE_LINK& link)
{
    const size_t end = EndOfUnit(row, link);
    return {link.cell, end - link.cell, row.row->cells.size() - end};
}

void ShiftMergeLinks(FI_MERGE_ROW& row, size_t paddedCell, size_t count)
{
    for (FI_MERGE_LINK& link : row.links) {
        if (link.cell > paddedCell)
            link.cell += count;
    }
}

// Takes the rows of one table in order. It only marks what is merged away; the text is deleted afterwards.
class VerticalMerger {
public:
    explicit VerticalMerger(TableContext& context) : formats_(context.formats), work_(context.paddingWork) {}

    void Take(FI_TABLE_ROW& row);

private:
    void FindLinks(FI_TABLE_ROW& row);
    bool MayJoin();
    void MergeLinks(bool mayJoin);
    void Join(FI_MERGE_LINK& link, const FI_MERGE_LINK& above);
    void ClearSide(FI_TABLE_ROW& row, size_t cell, Side side);

    bool LineUp(const FI_MERGE_LINK& link, const FI_MERGE_LINK& above);
    void PadBefore(const FI_MERGE_LINK& link, size_t count) { PadRow(link.cell - 1, count); }
    void PadAboveBefore(const FI_MERGE_LINK& above, size_t count) { PadBlock(above.cell - 1, count); }
    void PadAfter(const FI_MERGE_LINK& link, size_t count) { PadRow(EndOfUnit(current_, link), count); }
    void PadAboveAfter(const FI_MERGE_LINK& above, size_t count) { PadBlock(EndOfUnit(above_, above), count); }
    void MatchMergeCellCount(const FI_MERGE_LINK& link, const FI_MERGE_LINK& above);
    void PadRow(size_t cell, size_t count);
    void PadBlock(size_t cell, size_t count);
    void InsertCells(FI_TABLE_ROW& row, size_t cell, size_t count);
    void SplitCellWidth(std::span<FI_TABLE_CELL> cells, size_t padded, size_t count);
    bool IsBareContinuation(const FI_TABLE_CELL& cell) const;

    TableCellFormats& formats_;
    WorkAllowance& work_;

    FI_MERGE_ROW current_;
    FI_MERGE_ROW above_;
    std::vector<FI_TABLE_ROW*> block_;  // the row above and those joined to it
    int32_t mergedText_ = 0;            // the characters merged away so far
    int32_t stretchStart_ = 0;          // of the unbroken rows with merges, without that text; 0 outside them
};

void VerticalMerger::Take(FI_TABLE_ROW& row)
{
    FindLinks(row);
    if (current_.links.empty())
        stretchStart_ = 0;
    else
        MergeLinks(MayJoin());
    if (row.mergedAway)
        return;

    if (!row.joinedAbove)
        block_.clear();
    block_.push_back(&row);
    std::swap(above_, current_);
}

void VerticalMerger::FindLinks(FI_TABLE_ROW& row)
{
    current_.row = &row;
    current_.links.clear();
    for (size_t cell = 0; cell < row.cells.size();) {
        const std::span unit = row.UnitAt(cell);
        if (unit.front().vMerge.restarts || unit.front().vMerge.continues)
            current_.links.push_back({cell, {unit.front().leftEdge, unit.back().RightEdge()}, &row});
        cell += unit.size();
    }
}

// Joined rows must stay in one text record.
bool VerticalMerger::MayJoin()
{
    const int32_t start = current_.row->cells.front().firstPos - mergedText_;
    const int32_t end = current_.row->cells.back().lastPos - mergedText_;
    if (stretchStart_ == 0)
        stretchStart_ = start;
    const bool fits = end - stretchStart_ < kLongestRecordText;
    if (!fits)
        stretchStart_ = start;
    return fits;
}

// Cells that cannot be merged at least lose the line between them.
void VerticalMerger::MergeLinks(bool mayJoin)
{
    FI_TABLE_ROW& row = *current_.row;
    const int32_t mergedWithWholeRow = mergedText_ + row.TextLength();
    auto above = above_.links.begin();
    for (FI_MERGE_LINK& link : current_.links) {
        if (!row.cells[link.cell].vMerge.continues)
            continue;
        while (above != above_.links.end() && above->edges < link.edges)
            ++above;
        if (above == above_.links.end() || above->edges != link.edges) {
            ClearSide(row, link.cell, Side::top);
            continue;
        }

        if (mayJoin && LineUp(link, *above)) {
            Join(link, *above);
        } else {
            ClearSide(row, link.cell, Side::top);
            ClearSide(*above_.row, above->cell, Side::bottom);
            ClearSide(*above->topRow, above->cell, Side::bottom);
        }
        ++above;
    }
    row.mergedAway = row.joinedAbove && mergedText_ == mergedWithWholeRow;
}

void VerticalMerger::Join(FI_MERGE_LINK& link, const FI_MERGE_LINK& above)
{
    current_.row->joinedAbove = true;
    link.topRow = above.topRow;

    const std::span unit = current_.row->UnitAt(link.cell);
    FI_TABLE_CELL& first = unit.front();
    first.mergeFlags |= kMergedAbove;
    mergedText_ += first.TextLength();
    formats_.CopyCellSides(link.topRow->cells[link.cell], first, {Side::bottom});
    if (unit.size() > 1)
        first.width = Saturate<int32_t>(int64_t{unit[1].leftEdge} - first.leftEdge);
    for (FI_TABLE_CELL& cell : unit.subspan(1)) {
        cell.mergeFlags |= kMergedAbove;
        formats_.CopyCellSides(cell, first, {Side::bottom});
    }
}

void VerticalMerger::ClearSide(FI_TABLE_ROW& row, size_t cell, Side side)
{
    for (FI_TABLE_CELL& member : row.UnitAt(cell))
        formats_.ClearCellSides(member, {side});
}

// Pads until both rows have equally many cells before the unit, after it and in it. Nothing is padded when that cannot
// be done, as for a unit that begins or ends only one of the rows and so has no neighbour to pad there.
bool VerticalMerger::LineUp(const FI_MERGE_LINK& link, const FI_MERGE_LINK& above)
{
    const RowShape lower = ShapeAround(current_, link);
    const RowShape upper = ShapeAround(above_, above);
    if ((lower.before == 0) != (upper.before == 0) || (lower.after == 0) != (upper.after == 0))
        return false;

    const size_t cells =
        std::max(lower.before, upper.before) + std::max(lower.unit, upper.unit) + std::max(lower.after, upper.after);
    const size_t paddedRows = (lower.Cells() < cells ? 1 : 0) + (upper.Cells() < cells ? block_.size() : 0);
    if (cells > kMostCellsInRow || !work_.Spend(uint64_t{paddedRows} * cells))
        return false;

    if (lower.before < upper.before)
        PadBefore(link, upper.before - lower.before);
    else if (upper.before < lower.before)
        PadAboveBefore(above, lower.before - upper.before);
    if (lower.after < upper.after)
        PadAfter(link, upper.after - lower.after);
    else if (upper.after < lower.after)
        PadAboveAfter(above, lower.after - upper.after);
    MatchMergeCellCount(link, above);
    return true;
}

void VerticalMerger::MatchMergeCellCount(const FI_MERGE_LINK& link, const FI_MERGE_LINK& above)
{
    const size_t lower = ShapeAround(current_, link).unit;
    const size_t upper = ShapeAround(above_, above).unit;
    if (lower < upper)
        PadRow(link.cell, upper - lower);
    else if (upper < lower)
        PadBlock(above.cell, lower - upper);
}

void VerticalMerger::PadRow(size_t cell, size_t count)
{
    InsertCells(*current_.row, cell, count);
    ShiftMergeLinks(current_, cell, count);
}

// The rows already joined to the one above must keep as many cells as it has.
void VerticalMerger::PadBlock(size_t cell, size_t count)
{
    for (FI_TABLE_ROW* row : block_)
        InsertCells(*row, cell, count);
    ShiftMergeLinks(above_, cell, count);
}

// After the unit to which the cell belongs.
void VerticalMerger::InsertCells(FI_TABLE_ROW& row, size_t cell, size_t count)
{
    const size_t padded = cell + row.UnitAt(cell).size() - 1;
    HD_CELL_FORMAT_ENTRY format;
    format.head.rowFlags = row.rowFlags;
    FI_TABLE_CELL padding;
    padding.cellFormat = formats_.Add(format);
    row.cells.insert(row.cells.begin() + static_cast<ptrdiff_t>(padded) + 1, count, padding);
    SplitCellWidth(row.cells, padded, count);
}

// Merges the `count` new cells into the padded one. They share its width with it and with its earlier padding.
void VerticalMerger::SplitCellWidth(std::span<FI_TABLE_CELL> cells, size_t padded, size_t count)
{
    const uint16_t vertical = cells[padded].mergeFlags & kMergedAbove;
    const int64_t right = cells[padded].RightEdge();
    size_t first = padded;
    while (IsBareContinuation(cells[first]))
        --first;
    if (first == padded && cells[padded].Has(kMergedLeft))
        formats_.ClearCellSides(cells[padded], {Side::left, Side::right});

    const std::span group = cells.subspan(first, padded - first + 1 + count);
    FI_TABLE_CELL& base = group.front();
    const int32_t inset = std::max(formats_.BordersAndMargins(base), 0);
    const int64_t share = std::max<int64_t>(right - base.leftEdge - inset, 0) / std::ssize(group);
    int64_t edge = std::min(base.leftEdge + share + inset, right);
    // Any other base stays as wide as the whole group, like the first cell of every horizontal merge.
    if (base.StartsHorizontalMerge() && vertical != 0)
        base.width = Saturate<int32_t>(edge - base.leftEdge);

    for (size_t i = 1; i < group.size(); ++i, edge += share) {
        FI_TABLE_CELL& cell = group[i];
        group[i - 1].mergeFlags |= kMergedRight | vertical;
        cell.mergeFlags |= kMergedLeft | vertical;
        cell.lastPos = base.lastPos;
        cell.firstPos = base.lastPos + 1;
        cell.leftEdge = Saturate<int32_t>(edge);
        cell.width = Saturate<int32_t>(i + 1 < group.size() ? share : right - edge);
        formats_.CopyCellSides(cell, base, {Side::top, Side::bottom});
    }
}

bool VerticalMerger::IsBareContinuation(const FI_TABLE_CELL& cell) const
{
    const HD_CELL_FORMAT& format = formats_.Of(cell).head;
    return cell.Has(kMergedLeft) && formats_.BorderWidths(cell) == 0 && format.margins.left == 0 &&
           format.margins.right == 0;
}

}  // namespace

void CTbl::BuildVerticalMerges()
{
    VerticalMerger merger(context_);
    for (Row& row : rows_)
        merger.Take(row);
    ForEachNestedTable(rows_, [](CTbl& table, const Cell&) { table.BuildVerticalMerges(); });
}
