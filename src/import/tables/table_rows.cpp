/*
 * Finishes a row once its cells are read: gives the cells their formats, indents the row and fits
 * its cells into the table's column grid. The properties of the cells wait in open_->closedCells,
 * at the same index as the cells in the row, until FinishRow has used them. A cell's borders are
 * resolved from its own properties, the style's conditional parts, the row and the whole-table
 * style, in that order. Since many cells look alike, CellFormat keeps recent results in a memo
 * that is valid only for rows with equal inputs. Final positions are left to Layout.
 */
#include "import/tables/table.h"
#include "xml/value_parsers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

using fltimp::BorderSide;
using fltimp::FI_BORDER;
using fltimp::FI_CELL_PROPS;
using fltimp::FI_ROW_PROPS;
using Placement = fltimp::FI_TABLE_ROW::Placement;

namespace {

int32_t Twips(fltimp::FI_WIDTH width, int32_t reference)
{
    return ResolveTableWidth(width.type, width.value, reference);
}

Placement PlacementOf(const FI_ROW_PROPS& row)
{
    if (row.alignment == TableJustification::center)
        return Placement::center;
    const bool atEnd = row.alignment == TableJustification::end || row.alignment == TableJustification::right;
    // Here left counts as start and right as end. Both turn around in a right-to-left row, where
    // start gives Placement::right and end gives Placement::left.
    return atEnd == row.rightToLeft ? Placement::left : Placement::right;
}

bool IsUpright(Side side)
{
    return side == Side::left || side == Side::right;
}

BorderSide OuterLine(Side side)
{
    // The values follow the order of the members of HD_SIDES: left, top, right, bottom.
    return HD_SIDES<BorderSide>{fltimp::kLeftBorder, fltimp::kTopBorder, fltimp::kRightBorder, fltimp::kBottomBorder}
        .Get(side);
}

BorderSide InsideLine(Side side)
{
    return IsUpright(side) ? fltimp::kInsideVBorder : fltimp::kInsideHBorder;
}

bool IsGiven(const FI_BORDER& border)
{
    // A border of style "none" counts as given. ResolveBorder relies on telling the two apart.
    return border.style != kBorderNotGiven;
}

// Whether the area that a part of the style covers goes on beyond that side of the cell, the table permitting.
bool PartGoesOn(const OpenTable& table, const FI_CELL_PROPS& cell, TableStylePart part, Side side)
{
    const FI_ROW_PROPS& row = table.current.row;
    switch (part) {
    case TableStylePart::band1Horz:
    case TableStylePart::band2Horz:
        // A horizontal band runs across the row, so it goes on to the left and right. With bands
        // of two rows, the first row of a band goes on below but not above.
        return IsUpright(side) ||
               (side == Side::top ? table.rowBand.position > 1 : table.rowBand.position < row.rowBandSize);
    case TableStylePart::band1Vert:
    case TableStylePart::band2Vert:
        return !IsUpright(side) ||
               (side == Side::left ? cell.bandPosition > 1 : cell.bandPosition < row.columnBandSize);
    case TableStylePart::firstRow:
    case TableStylePart::lastRow:
        return IsUpright(side);
    case TableStylePart::firstCol:
    case TableStylePart::lastCol:
        return !IsUpright(side);
    default:
        // A corner part covers a single cell and ends on all its sides.
        return false;
    }
}

// The conditional parts of the style that a cell is in, in the order in which they override one another.
struct CellParts {
    std::array<TableStylePart, std::size(kConditionalOrder)> parts{};
    size_t count = 0;

    explicit CellParts(uint32_t conditions)
    {
        ForEachConditionalPart(conditions, [this](TableStylePart part) { parts[count++] = part; });
    }

    std::span<const TableStylePart> All() const { return std::span(parts).first(count); }
};

// The cell's own border, else that of the style's conditional parts. "none" there only defers to the table's border
// and then the style's; it takes "nil" to have no line.
const FI_BORDER& ResolveBorder(const OpenTable& table, const FI_CELL_PROPS& cell, const CellParts& cellParts, Side side,
                               bool onTableEdge)
{
    const FI_BORDER* border = &cell.borders[OuterLine(side)];
    if (!IsGiven(*border) && table.style) {
        // Runs to the end instead of stopping at the first match, because a later part overrides
        // an earlier one wherever it gives a border.
        for (const TableStylePart part : cellParts.All()) {
            // Where the part goes on, its inside line applies, otherwise its outer one. For a
            // middle cell of the first row, the right side takes the part's inside vertical line
            // and the bottom takes the part's bottom border.
            const bool inside = !onTableEdge && PartGoesOn(table, cell, part, side);
            const FI_BORDER& ofPart =
                table.styleBorders[static_cast<size_t>(part)][inside ? InsideLine(side) : OuterLine(side)];
            if (IsGiven(ofPart))
                border = &ofPart;
        }
    }
    // The cell's own "none" falls through here too: it shuts out the conditional parts, but not
    // the borders of the row and the whole table.
    if (IsGiven(*border) && border->style != BorderStyle::none)
        return *border;

    const BorderSide line = onTableEdge ? OuterLine(side) : InsideLine(side);
    const FI_BORDER& ofRow = table.current.row.borders[line];
    return IsGiven(ofRow) ? ofRow : table.styleBorders[static_cast<size_t>(TableStylePart::wholeTable)][line];
}

Color BorderColor(const FI_BORDER& border, const TableOwner& owner)
{
    const Color themed = owner.ResolveThemeColor(border.themeColor);
    // A theme colour that resolves wins over the plain one. The plain one counts only when the
    // theme gives the automatic colour.
    const Color color = themed != kAutoColor ? themed : border.color;
    return color != kAutoColor ? color : kHostAutoColor;
}

// The host measures a left or right margin from the border's inner edge.
int16_t HostMargin(int32_t margin, Side side, int16_t borderWidth)
{
    // Has to come before the arithmetic, since the marker is the lowest int32_t and would
    // otherwise saturate to a large negative margin.
    if (margin == kMarginNotGiven)
        return 0;
    // A margin of 108 beside a border of 15 becomes 93, and one of 10 becomes 0 instead of
    // negative.
    if (IsUpright(side) && borderWidth != 0)
        return Saturate<int16_t>(std::max<int64_t>(int64_t{margin} - borderWidth, 0));
    return Saturate<int16_t>(margin);
}

uint8_t HostAlignment(CellAlignment alignment)
{
    if (alignment == CellAlignment::bottom)
        return HD_CELL_FORMAT::kAlignBottom;
    return alignment == CellAlignment::center ? HD_CELL_FORMAT::kAlignCenter : HD_CELL_FORMAT::kAlignTop;
}

uint8_t HostRowFlags(const FI_ROW_PROPS& row)
{
    return (row.cannotSplit ? HD_CELL_FORMAT::kCannotSplit : 0) | (row.isHeader ? HD_CELL_FORMAT::kHeaderRow : 0);
}

// Reads only what SameCellInputs and SameRowInputs compare, the row band, and the style's borders, which stay the same
// for a part once a cell has replayed it: CTbl::CellFormat keeps what it gave for those.
HD_CELL_FORMAT_ENTRY HostFormat(const OpenTable& table, const FI_CELL_PROPS& cell, HD_SIDES<bool> onTableEdge,
                                const TableOwner& owner)
{
    HD_CELL_FORMAT_ENTRY format;
    const CellParts parts(cell.conditions);
    for (const Side side : kSides) {
        const FI_BORDER& border = ResolveBorder(table, cell, parts, side, onTableEdge.Get(side));
        // The width comes before the margin, which is measured from it, and before the colour,
        // which is set only for a side that has a line.
        const auto width = Saturate<int16_t>(std::max(BorderWidthInTwips(border.style, border.size), 0));
        format.head.borderWidths.Set(side, width);
        if (width != 0)
            format.ext.borderColors.Set(side, BorderColor(border, owner));
        format.head.margins.Set(side, HostMargin(cell.margins.Get(side), side, width));
    }
    format.head.background = owner.EffectiveShadingColor(cell.shading, kNoBackground);
    format.head.verticalAlignment = HostAlignment(cell.verticalAlignment);
    format.head.rowFlags = HostRowFlags(table.current.row);
    // Widened to 64 bits first, because the lowest int32_t has no positive counterpart in 32 bits.
    format.head.rowHeight = Saturate<int16_t>(std::abs(int64_t{table.current.row.height}));
    return format;
}

// The parts of a border that its width and colour come from.
bool SameLine(const FI_BORDER& a, const FI_BORDER& b)
{
    return a.style == b.style && a.size == b.size && a.color == b.color && a.themeColor == b.themeColor;
}

bool SameSides(HD_SIDES<bool> a, HD_SIDES<bool> b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr BorderSide kOuterLines[] = {fltimp::kLeftBorder, fltimp::kTopBorder, fltimp::kRightBorder,
                                      fltimp::kBottomBorder};

// A cell property that HostFormat starts to read must be compared here as well, or CellFormat
// would hand one cell the format of another that differs in it. Only the outer lines are compared,
// since ResolveBorder does not read a cell's own inside lines.
bool SameCellInputs(const FI_CELL_PROPS& a, const FI_CELL_PROPS& b)
{
    if (a.conditions != b.conditions || a.bandPosition != b.bandPosition ||
        a.verticalAlignment != b.verticalAlignment || !(a.shading == b.shading))
        return false;
    const auto sameMargins = [](HD_SIDES<int32_t> x, HD_SIDES<int32_t> y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    };
    return sameMargins(a.margins, b.margins) && std::ranges::all_of(kOuterLines, [&](BorderSide line) {
               return SameLine(a.borders[line], b.borders[line]);
           });
}

// All lines of the row count here, the inside ones too, because ResolveBorder takes them for sides
// within the table.
bool SameRowInputs(const FI_ROW_PROPS& a, const FI_ROW_PROPS& b)
{
    return a.height == b.height && a.cannotSplit == b.cannotSplit && a.isHeader == b.isHeader &&
           a.rowBandSize == b.rowBandSize && a.columnBandSize == b.columnBandSize &&
           std::ranges::equal(a.borders, b.borders, SameLine);
}

}  // namespace

void CTbl::FinishRow(bool isLast)
{
    Row& row = rows_.back();
    // The steps below use one index for both lists, so they must be equally long.
    Require(open_->closedCells.size() == row.cells.size());
    if (row.cells.empty())
        return;
    // The order matters. WhitenDarkCells needs the backgrounds and IndentRow the border widths
    // that FormatCells sets, and WidenColumns needs the column ranges from AssignColumns. The
    // closed cells are cleared last, as the steps before still read them.
    FormatCells(row, isLast);
    WhitenDarkCells(row);
    IndentRow(row);
    // Percentages of cell widths refer to the table's own width if it has one, otherwise to the
    // room that it is in.
    const int32_t referenceWidth = TableProps().resolvedWidth != 0 ? TableProps().resolvedWidth : open_->availableWidth;
    AssignColumns(row, referenceWidth);
    WidenColumns(row, referenceWidth);
    open_->closedCells.clear();
}

void CTbl::FormatCells(Row& row, bool isLast)
{
    row.rowFlags = HostRowFlags(RowProps());
    CellFormatMemo& memo = open_->formatMemo;
    // The entries hold no row properties of their own, so they are dropped as soon as a row
    // differs in anything that its cells' formats depend on.
    if (!SameRowInputs(RowProps(), memo.row) || open_->rowBand.position != memo.rowBandPosition) {
        memo.row = RowProps();
        memo.rowBandPosition = open_->rowBand.position;
        memo.entries.clear();
    }
    for (size_t i = 0; i < row.cells.size(); ++i) {
        const FI_CELL_PROPS& props = open_->closedCells[i];
        // The current row is already in rows_, so a size of 1 means the first row.
        const HD_SIDES<bool> onEdge{
            .left = i == 0, .top = rows_.size() == 1, .right = i + 1 == row.cells.size(), .bottom = isLast};
        Cell& cell = row.cells[i];
        cell.cellFormat = CellFormat(props, onEdge);
        // Drops marks that have no partner: a merge cannot start in the last cell or continue into
        // the first one, and a vertical one cannot continue into the first row.
        cell.hMerge = {props.hMerge.restarts && !onEdge.right, props.hMerge.continues && !onEdge.left};
        cell.vMerge = {props.vMerge.restarts, props.vMerge.continues && !onEdge.top};
    }
}

uint32_t CTbl::CellFormat(const FI_CELL_PROPS& props, HD_SIDES<bool> onEdge)
{
    CellFormatMemo& memo = open_->formatMemo;
    for (const CellFormatMemo::Entry& entry : memo.entries) {
        // The cheap comparisons come first, so that most mismatches skip the borders and margins.
        if (entry.cell.conditions == props.conditions && SameSides(entry.onEdge, onEdge) &&
            SameCellInputs(entry.cell, props))
            return entry.format;
    }
    const uint32_t format = context_.formats.Add(HostFormat(*open_, props, onEdge, context_.owner));
    if (memo.entries.size() < CellFormatMemo::kEntries) {
        memo.entries.push_back({props, onEdge, format});
    } else {
        // A full memo overwrites its slots in turn. The index stays below kEntries, and it is used
        // only when that many entries exist, so clearing the memo does not have to reset it.
        memo.entries[memo.nextReplaced] = {props, onEdge, format};
        memo.nextReplaced = (memo.nextReplaced + 1) % CellFormatMemo::kEntries;
    }
    return format;
}

// An outermost table hangs into the margin, so that the text of its first cell lines up with the text around it.
void CTbl::IndentRow(Row& row)
{
    // Set by the first finished row that has cells and then kept, so that all rows of the table
    // hang by the same distance. With a left margin of 108 and a border of 15, the offset is the
    // greater of 108 and 7.
    if (!isNested_ && !open_->leftEdgeOffset) {
        const int32_t margin = open_->closedCells.front().margins.left;
        const int32_t halfBorder = context_.formats.Of(row.cells.front()).head.borderWidths.left / 2;
        open_->leftEdgeOffset = std::max(margin, open_->hangsByHalfBorder ? halfBorder : 0);
    }
    const FI_ROW_PROPS& props = RowProps();
    row.placement = PlacementOf(props);
    // In a right-to-left row the indent counts from the right edge. AlignInStory takes it off the
    // room there, and the left indent gets no part of it.
    row.rightIndent = props.rightToLeft ? std::max(props.indent, 0) : 0;
    if (row.placement == Placement::left) {
        const int64_t indent = props.rightToLeft ? 0 : props.indent;
        row.leftIndent = Saturate<int32_t>(indent - open_->leftEdgeOffset.value_or(0));
    }
}

void CTbl::AssignColumns(Row& row, int32_t referenceWidth)
{
    auto column = static_cast<uint32_t>(RowProps().cellsBefore);
    // A row that skips more columns than the grid has starts at column 0 instead, and its first
    // cell spans the whole grid, or one column if the grid is empty.
    if (column > grid_.Size()) {
        column = 0;
        open_->closedCells.front().span = std::max(Saturate<int32_t>(grid_.Size()), 1);
    } else if (const int32_t added = grid_.Widen({0, column}, Twips(RowProps().widthBefore, open_->availableWidth))) {
        grid_.GrowGrid(added, TableProps().resolvedWidth);
    }

    for (size_t i = 0; i < row.cells.size(); ++i) {
        const FI_CELL_PROPS& props = open_->closedCells[i];
        // Each cell asks for columns from where the one before it ended: from column 1, spans of 2
        // and 1 cover columns 1 to 3 and 3 to 4, ends excluded.
        row.cells[i].columns = grid_.Cover(column, props.span, Twips(props.width, referenceWidth));
        column = row.cells[i].columns.end;
    }
}

// The width that the first cell of a horizontal merge asks for is that of the whole merge.
void CTbl::WidenColumns(const Row& row, int32_t referenceWidth)
{
    // Kept across the loop and never moved back, so a run of continuing cells is walked once even
    // if several cells in it also restart a merge.
    size_t lastMerged = 0;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        ColumnRange columns = row.cells[i].columns;
        if (row.cells[i].hMerge.restarts) {
            lastMerged = std::max(lastMerged, i);
            while (lastMerged + 1 < row.cells.size() && row.cells[lastMerged + 1].hMerge.continues)
                ++lastMerged;
            // With cells in columns 0, 1 and 2, where the last two continue the first, the width
            // of the first is asked of columns 0 to 3.
            columns.end = row.cells[lastMerged].columns.end;
        }
        const int32_t added = grid_.Widen(columns, Twips(open_->closedCells[i].width, referenceWidth));
        grid_.GrowGrid(added, TableProps().resolvedWidth);
    }
}

void CTbl::WhitenDarkCells(const Row& row) const
{
    std::vector<TextRange> ranges;
    for (const Cell& cell : row.cells) {
        if (IsDarkColor(context_.formats.Of(cell).head.background)) {
            ranges.push_back({cell.firstPos, cell.lastPos});
            LeaveOutShadedCells(cell, ranges);
        }
    }
    // A shaded cell at the very start or end of a dark one leaves an empty range behind, such as
    // 100 to 99.
    std::erase_if(ranges, [](TextRange range) { return range.last < range.first; });
    context_.builder.WhitenAutoText(ranges);
}

// Cuts out of the last range the cells inside `host` whose own background covers the dark one.
void CTbl::LeaveOutShadedCells(const Cell& host, std::vector<TextRange>& ranges) const
{
    RequireStackForNesting();
    for (const auto& table : TablesIn(host)) {
        for (const Row& row : table->rows_) {
            for (const Cell& cell : row.cells) {
                // Without a background of its own the cell shows the dark one, so the search goes
                // on inside it. A shaded cell is cut out whole, and if it is dark, its own row
                // whitens it.
                if (context_.formats.Of(cell).head.background == kNoBackground) {
                    table->LeaveOutShadedCells(cell, ranges);
                } else {
                    // Splits the last range around the cell: 100 to 500 with a cell at 200 to 300
                    // becomes 100 to 199 and 301 to 500. This works only if the cells are visited
                    // in text order.
                    const int32_t last = std::exchange(ranges.back().last, cell.firstPos - 1);
                    ranges.push_back({cell.lastPos + 1, last});
                }
            }
        }
    }
}
