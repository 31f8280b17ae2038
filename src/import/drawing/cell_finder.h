#pragma once

#include "hostdoc/text_record_view.h"

#include <optional>

struct FoundCell {
    HD_TABLE_CELL cell;
    HD_CELL_FORMAT format;
    int64_t left;  // with the offsets of the cells that it is nested in
};

// Finds the innermost table cell at a position of a record, which must outlast it.
class CellFinder {
public:
    explicit CellFinder(const CTextRecordView& record);

    std::optional<FoundCell> Find(int32_t position) const;

private:
    struct Table {
        std::span<const HD_TABLE_CELL> cells;
        size_t outer;  // 1-based, 0 for none
        int64_t left;  // of the cell that it is nested in
    };

    // The innermost table that holds the position, of the one with that number and those around it; 0 for none.
    size_t EnclosingTable(size_t number, int32_t position) const;
    FoundCell CellOf(const Table& table, int32_t position) const;

    const CTextRecordView& record_;
    std::vector<Table> tables_;  // in the order of their starts, an outer one before those inside it
};
