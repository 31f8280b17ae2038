#include "import/tables/table_stack.h"

namespace {

// Bounds the recursion of every walk over nested tables.
constexpr size_t kDeepestNesting = 256;

}  // namespace

void CTblStack::StartTable(TableSetting setting)
{
    Require(open_.size() < kDeepestNesting, ZQ_ERROR_INCONSISTENT_CONTENT);
    if (IsOpen()) {
        open_.push_back(&Current().StartNestedTable(std::move(setting)));
    } else {
        outermost_ = std::make_unique<CTbl>(context_, std::move(setting), false);
        open_.push_back(outermost_.get());
    }
}

void CTblStack::EndTable(int32_t availableWidth)
{
    Current().EndLevel();
    open_.pop_back();
    if (IsOpen())
        return;

    // The text of horizontal merges goes first, because vertical ones depend on how long the rows are without it.
    DeleteMergedText();
    outermost_->Layout(availableWidth);
    outermost_->BuildVerticalMerges();
    DeleteMergedText();

    outermost_->DropEmptyRows();
    outermost_->PoolCellFormats();
    outermost_->EmitRows();
    Reset();
}

// All at once: one cell at a time would move the rest of the table each time. The source shows none of that text, so
// an empty field or page number in it goes too.
void CTblStack::DeleteMergedText()
{
    std::vector<TextRange> ranges;
    outermost_->CollectMergedText(ranges);
    context_.builder.DeleteTextRanges(ranges, CDocBuilder::KeptPoints::bookmarks);
    AdjustForDeletedText(ranges);
}

void CTblStack::AdjustForDeletedText(std::span<const TextRange> ranges)
{
    if (outermost_ && !ranges.empty())
        outermost_->AdjustForDeletedText(TextDeletion(ranges));
}

void CTblStack::Reset()
{
    open_.clear();
    outermost_.reset();
    context_.formats = {};
}
