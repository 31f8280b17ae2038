#pragma once

#include "import/tables/table.h"

// The table being read and the open tables in it. Nothing of them reaches the builder before the outermost one ends.
class CTblStack {
public:
    CTblStack(const TableOwner& owner, CDocBuilder& builder) : context_{owner, builder} {}
    CTblStack(const CTblStack&) = delete;
    CTblStack& operator=(const CTblStack&) = delete;

    bool IsOpen() const { return !open_.empty(); }
    // The innermost open table.
    CTbl& Current() const { return *Numbered(open_, open_.size()); }

    void StartTable(TableSetting setting);
    // `availableWidth` is the story's.
    void EndTable(int32_t availableWidth);
    void AdjustForDeletedText(std::span<const TextRange> ranges);
    void Reset();

private:
    void DeleteMergedText();

    TableContext context_;
    std::unique_ptr<CTbl> outermost_;
    std::vector<CTbl*> open_;
};

struct TableState {
    CTblStack stack;
};
