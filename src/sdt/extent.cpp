#include "sdt/extent.h"

#include "frame/checked.h"

#include <algorithm>

namespace fltexp {
namespace {

using Paragraphs = std::span<const HD_PARA_RUN>;

// From the paragraph that holds the position on; empty when none does.
Paragraphs ParagraphsFrom(Paragraphs paragraphs, uint32_t position)
{
    const auto endOf = [](const HD_PARA_RUN& paragraph) -> uint32_t { return paragraph.end; };
    return {std::ranges::lower_bound(paragraphs, position, {}, endOf), paragraphs.end()};
}

// Cuts the extent to the paragraphs that it covers whole. False when it covers none.
bool FitToParagraphs(SdtExtent& extent, Paragraphs paragraphs, bool reachesRecordEnd)
{
    paragraphs = ParagraphsFrom(paragraphs, extent.start);
    if (!paragraphs.empty() && paragraphs.front().start != extent.start) {
        paragraphs = paragraphs.subspan(1);
        if (paragraphs.empty() || paragraphs.front().end > extent.end)
            return false;
    }
    const Paragraphs fromLast = ParagraphsFrom(paragraphs, extent.end);
    if (fromLast.empty())
        return false;

    // The mark of a story's last paragraph is its NUL, which no run covers.
    const HD_PARA_RUN& last = fromLast.front();
    const bool coversLast = last.end == extent.end || (reachesRecordEnd && last.end == extent.end + 1);
    if (!coversLast && fromLast.size() == paragraphs.size())
        return false;
    extent.start = paragraphs.front().start;
    extent.end = coversLast ? uint32_t{last.end} : last.start - 1u;
    return true;
}

// Null outside the tables that are nested directly in `parent`.
const FE_TABLE* TableHolding(const FE_TABLE& parent, uint32_t position)
{
    const auto [relation, child] = parent.FindChildAt(position);
    return relation == FE_TABLE::Relation::inside ? child : nullptr;
}

bool CoversRow(const SdtExtent& extent, const FE_TABLE& table)
{
    const auto before = table.FindCellAt(extent.start - 1);
    return (!before || before->row != extent.cell.row) && extent.end >= table.Row(extent.cell.row).back().reach;
}

// Goes down through the cells that hold the start, as far as the level needs. False when nothing is left.
bool FitToTables(SdtExtent& extent, const FE_TABLE& root)
{
    const FE_TABLE* parent = &root;
    while (const FE_TABLE* table = TableHolding(*parent, extent.start)) {
        if (extent.level == SdtLevel::block && extent.start == table->start && extent.end >= table->end)
            break;
        const auto place = table->FindCellAt(extent.start);
        if (!place)
            return false;
        parent = table;
        ++extent.tableDepth;
        extent.cell = *place;
        if (extent.level == SdtLevel::row && CoversRow(extent, *table))
            return true;
        const FE_CELL& cell = table->Cell(*place);
        extent.end = std::min(extent.end, cell.end);
        if (extent.level == SdtLevel::cell && extent.start == cell.start && extent.end == cell.end)
            return true;
    }

    extent.level = SdtLevel::block;
    if (const FE_TABLE* table = TableHolding(*parent, extent.end); table && table->end != extent.end)
        extent.end = table->start - 1;
    return extent.start <= extent.end;
}

}  // namespace

std::optional<SdtExtent> FitContentControl(SdtLevel level, SdtRuns runs, const CTextRecordView& record,
                                           const FE_TABLE& tables)
{
    const HD_CHAR_RUN& last = Numbered(record.charRuns, runs.last);
    SdtExtent extent{.level = level,
                     .start = Numbered(record.charRuns, runs.first).start,
                     .end = last.start + std::max<uint32_t>(+last.length, 1) - 1};
    if (level == SdtLevel::run || !FitToParagraphs(extent, record.paragraphs, runs.last == record.charRuns.size()))
        extent.level = SdtLevel::run;
    else if (!FitToTables(extent, tables))
        return std::nullopt;
    return extent;
}

}  // namespace fltexp
