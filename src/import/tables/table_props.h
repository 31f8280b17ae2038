#pragma once

#include "import/content/borders.h"
#include "import/tables/conditions.h"

#include <limits>

// For a cell's margin that is filled in from its row.
constexpr int32_t kMarginNotGiven = std::numeric_limits<int32_t>::min();

// What w:hMerge or w:vMerge say. A style and the cell itself may each say one of the two.
struct MergeMarks {
    bool restarts = false;
    bool continues = false;

    void Add(MergeKind kind)
    {
        restarts |= kind == MergeKind::restart;
        continues |= kind == MergeKind::continue_;
    }
};

// What a table passes on to each row, and w:tblPrEx may change for one.
struct InheritedRowProps {
    uint32_t look = TableLook::kFirstRow | TableLook::kFirstColumn | TableLook::kNoVBand;
    bool rightToLeft = false;
    int32_t columnBandSize = 0;  // 0 for no bands
    int32_t rowBandSize = 0;
    int32_t indent = 0;
    fltimp::FI_BORDER_SET borders = InitBorderSet(kBorderNotGiven);
    HD_SIDES<int32_t> cellMargins = {.left = 108, .right = 108};
};

namespace fltimp {

struct FI_TABLE_PROPS : InheritedRowProps {
    TableJustification alignment = TableJustification::start;
    int32_t resolvedWidth = 0;  // w:tblW in twips; 0 when the cells decide
};

struct FI_ROW_PROPS : InheritedRowProps {
    TableJustification alignment = TableJustification::unknown;  // until the row starts
    FI_WIDTH widthBefore;
    int32_t cellsBefore = 0;
    uint32_t conditions = 0;  // ConditionBits
    int32_t height = 0;       // a minimum, since the host knows no other; 0 for automatic
    bool cannotSplit = false;
    bool isHeader = false;
};

struct FI_CELL_PROPS {
    FI_WIDTH width;
    FI_BORDER_SET borders = InitBorderSet(kBorderNotGiven);
    HD_SIDES<int32_t> margins = HD_SIDES<int32_t>::All(kMarginNotGiven);
    FI_SHADING shading;
    uint32_t conditions = 0;  // ConditionBits
    int32_t span = 1;
    CellAlignment verticalAlignment = CellAlignment::top;
    MergeMarks hMerge;
    MergeMarks vMerge;
    int32_t bandPosition = 0;  // in its vertical band, from 1
};

}  // namespace fltimp

struct TableRecords {
    fltimp::FI_TABLE_PROPS table;
    fltimp::FI_ROW_PROPS row;
    fltimp::FI_CELL_PROPS cell;
};

// The same rules serve direct and recorded properties.

// A width that asks for nothing becomes automatic.
constexpr fltimp::FI_WIDTH PreferredWidth(fltimp::FI_WIDTH width)
{
    const bool usable = (width.type == WidthType::dxa || width.type == WidthType::pct) && width.value > 0;
    return usable ? width : fltimp::FI_WIDTH{WidthType::auto_, 0};
}

constexpr int32_t BandSize(int32_t written)
{
    return std::clamp(written, 0, 3);
}

constexpr int32_t RowHeight(HeightRule rule, int32_t written)
{
    return rule == HeightRule::atLeast || rule == HeightRule::exact ? written : 0;
}

// A word that is no alignment changes nothing.
constexpr void SetAlignment(TableJustification& alignment, TableJustification written)
{
    if (written != TableJustification::unknown)
        alignment = written;
}
