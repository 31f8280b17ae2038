#pragma once

#include "frame/call_frame.h"
#include "hostdoc/doc_builder.h"
#include "hostdoc/text_deletion.h"
#include "import/content/prepass.h"
#include "import/styles/styles.h"
#include "import/tables/table_cells.h"

#include <memory>

// What the tables need of the import.
class TableOwner {
public:
    virtual Color ResolveThemeColor(const fltimp::FI_THEME_COLOR_REF& reference) const = 0;
    virtual Color EffectiveShadingColor(const fltimp::FI_SHADING& shading, Color none) const = 0;

protected:
    ~TableOwner() = default;
};

// What all tables share.
struct TableContext {
    const TableOwner& owner;
    CDocBuilder& builder;
    TableCellFormats formats = {};
    WorkAllowance widthWork{1 << 24, 256};  // columns and cells visited to fit widths
    WorkAllowance paddingWork{1 << 20, 8};  // the cells of each row padded for a vertical merge
};

// What is known of a table at its start.
struct TableSetting {
    fltimp::FI_TABLE_SKELETON skeleton;  // empty when the pre-pass did not see the table
    int32_t availableWidth = 0;          // the story's; 0 when not known
    bool hangsByHalfBorder = true;       // even when the first cell's margin is less than that
};

struct TextProps {
    fltimp::FI_PARA_PROPS paragraph;
    fltimp::FI_RUN_PROPS run;
};

// Counts rows or cells off into odd and even bands.
struct BandCounter {
    int32_t position = 0;  // in the current band, from 1
    bool even = false;

    void Advance(int32_t bandSize);
};

// The formats given to recent cells of a table, by what decided them: rows mostly repeat those above them.
struct CellFormatMemo {
    static constexpr size_t kEntries = 16;

    struct Entry {
        fltimp::FI_CELL_PROPS cell;
        HD_SIDES<bool> onEdge;
        uint32_t format = 0;
    };

    fltimp::FI_ROW_PROPS row;  // that the entries were formatted in
    int32_t rowBandPosition = 0;
    std::vector<Entry> entries;
    size_t nextReplaced = 0;
};

// What a table needs only until its end tag. It is large, and nested tables outlive theirs by the thousand.
struct OpenTable : TableSetting {
    explicit OpenTable(TableSetting setting);

    TableRecords current;
    TableRecords saved;  // as they were at the first row; every row starts from these
    fltimp::FI_CELL_PROPS rowTemplate;
    std::vector<fltimp::FI_CELL_PROPS> closedCells;  // of the current row

    const fltimp::FI_STYLE* style = nullptr;
    // For each part of the style the borders that it gives its cells, but for wholeTable those of the table.
    std::array<fltimp::FI_BORDER_SET, kTableStyleParts> styleBorders;
    TextProps tableText;
    TextProps cellText;  // what each paragraph of the current cell starts from
    // Those of the cell that cellText was made for, from tableText and the style. Nothing once either changes.
    std::optional<uint32_t> cellTextConditions;

    BandCounter rowBand;
    BandCounter columnBand;
    size_t rowGroup = 0;  // of the skeleton
    size_t cellsStarted = 0;
    std::optional<int32_t> leftEdgeOffset;  // how far the table hangs into the margin
    CellFormatMemo formatMemo;
};

// One table. The text of its cells goes into the builder like any other; this collects all else, and at the end of the
// outermost table turns it into the host's rectangular blocks. Positions are the builder's.
class CTbl {
public:
    CTbl(TableContext& context, TableSetting setting, bool isNested);

    // Reading, and following the text: table.cpp

    fltimp::FI_TABLE_PROPS& TableProps() { return open_->current.table; }
    fltimp::FI_ROW_PROPS& RowProps() { return open_->current.row; }
    fltimp::FI_CELL_PROPS& CellProps() { return open_->current.cell; }
    TextProps& TableText() { return open_->tableText; }
    TextProps& CellText() { return open_->cellText; }
    std::optional<uint32_t>& CellTextConditions() { return open_->cellTextConditions; }
    const fltimp::FI_STYLE* Style() const { return open_->style; }
    int32_t Start() const { return start_; }
    bool HasRows() const { return !rows_.empty(); }
    bool HasCell() const { return HasRows() && !rows_.back().cells.empty(); }
    // True too when the skeleton does not tell.
    bool IsLastParagraphOfCell(uint32_t paragraphOrdinal) const;

    void SetPreferredWidth(fltimp::FI_WIDTH width);
    void AddGridColumn(int32_t width) { grid_.AddColumn(width); }
    void StartRow();
    void StartCell();
    CTbl& StartNestedTable(TableSetting setting);
    void EndCell();
    void EndRow();
    void EndLevel();

    // The text that merged-away cells still hold, in this table and those in it, in ascending order.
    void CollectMergedText(std::vector<TextRange>& ranges) const;
    void AdjustForDeletedText(const TextDeletion& deletion);

    // The style and its conditional parts: table_style.cpp

    // Null for none.
    void ApplyTableStyle(const fltimp::FI_STYLE* style);
    void SetRowLook(uint32_t look);

    // After the outermost table's end, in this order, each with the tables in it: table_layout.cpp,
    // vertical_merges.cpp, table_blocks.cpp

    void Layout(int32_t availableWidth);
    void BuildVerticalMerges();
    void DropEmptyRows();
    void PoolCellFormats();
    void EmitRows() const;

private:
    using Cell = fltimp::FI_TABLE_CELL;
    using Row = fltimp::FI_TABLE_ROW;

    void PoolCellFormats(std::vector<uint32_t>& pooled);

    // None in a merged-away cell: they go with its text.
    std::span<const std::unique_ptr<CTbl>> TablesIn(const Cell& cell) const;

    template <class Visit>
    void ForEachNestedTable(std::span<const Row> rows, Visit visit) const
    {
        if (nested_.empty())
            return;
        RequireStackForNesting();
        for (const Row& row : rows) {
            for (const Cell& cell : row.cells) {
                for (const auto& table : TablesIn(cell))
                    visit(*table, cell);
            }
        }
    }

    // table.cpp
    bool IsExpectedLastCell() const;
    void MarkHorizontalMerges(Row& row);

    // table_style.cpp
    void ReplayTableProps(const fltimp::FI_PROP_LIST& list, fltimp::FI_BORDER_SET& borders);
    void ReplayRowProps(const fltimp::FI_PROP_LIST& list);
    void ReplayCellProps(const fltimp::FI_PROP_LIST& list, fltimp::FI_BORDER_SET& borders);
    void FindRowConditions();
    void FindCellConditions();
    void ApplyRowConditionalFormats();
    void ApplyCellConditionalFormats();

    // table_rows.cpp
    void FinishRow(bool isLast);
    void FormatCells(Row& row, bool isLast);
    // The same pooled format as HostFormat gives, found again where the same inputs gave it before.
    uint32_t CellFormat(const fltimp::FI_CELL_PROPS& props, HD_SIDES<bool> onEdge);
    void IndentRow(Row& row);
    void AssignColumns(Row& row, int32_t referenceWidth);
    void WidenColumns(const Row& row, int32_t referenceWidth);
    void WhitenDarkCells(const Row& row) const;
    void LeaveOutShadedCells(const Cell& host, std::vector<TextRange>& ranges) const;

    // table_layout.cpp
    void PlaceCells(Row& row) const;
    void AlignInStory(int32_t availableWidth);
    void FitInCell(int32_t availableWidth);
    bool ScaleGridToFit(int32_t availableWidth);
    void NarrowRow(Row& row, int64_t excess);

    TableContext& context_;
    const bool isNested_;
    int32_t start_;
    std::unique_ptr<OpenTable> open_;
    TableGrid grid_;
    std::vector<Row> rows_;
    std::vector<std::unique_ptr<CTbl>> nested_;
};
