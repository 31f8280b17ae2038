#include "export/tables/table_model.h"

#include "export/cf_export.h"
#include "frame/checked.h"

#include <algorithm>

namespace fltexp {
namespace {

constexpr uint32_t kMaxTableDepth = 256;

// The child whose text holds the position, or null.
FE_TABLE* ChildHolding(FE_TABLE& parent, uint32_t position)
{
    const auto [relation, child] = parent.FindChildAt(position);
    return relation == FE_TABLE::Relation::inside ? parent.children.at(child->start) : nullptr;
}

void NoteNeighbours(FE_TABLE& first, FE_TABLE& second)
{
    Require(first.end < second.start);
    if (first.end + 1 == second.start)
        first.touchesNext = second.touchesPrevious = true;
}

}  // namespace

void TableTree::Build(const CTextRecordView& record)
{
    root_.children.clear();
    tables_.clear();
    for (const TableView& source : record.tables)
        Nest(tables_.emplace_back(FE_TABLE::Load(source, record)));
    SplitAtSections(record.sectionStarts);
    for (FE_TABLE& table : tables_) {
        table.BuildTableGrid();
        table.SummariseTableBorders();
    }
    MarkContestedLines(root_.children);
    for (const FE_TABLE& table : tables_)
        MarkContestedLines(table.children);
}

void TableTree::MarkContestedLines(const std::map<uint32_t, FE_TABLE*>& siblings)
{
    for (auto first = siblings.begin(); first != siblings.end();) {
        auto after = std::next(first);
        while (after != siblings.end() && std::prev(after)->second->touchesNext)
            ++after;
        for (const BorderLine line : kBorderLines) {
            const TableBorder& own = first->second->borders.*line;
            const bool alike =
                std::all_of(first, after, [&](const auto& entry) { return entry.second->borders.*line == own; });
            if (!alike)
                std::for_each(first, after, [&](const auto& entry) { entry.second->contested.push_back(line); });
        }
        first = after;
    }
}

// A table comes after those that it is nested in.
void TableTree::Nest(FE_TABLE& table)
{
    FE_TABLE* parent = &root_;
    for (uint32_t depth = 2; FE_TABLE* outer = ChildHolding(*parent, table.start); ++depth) {
        Require(table.end <= outer->end && depth <= kMaxTableDepth);
        parent = outer;
    }

    auto& siblings = parent->children;
    const auto placed = siblings.emplace(table.start, &table).first;
    if (const auto next = std::next(placed); next != siblings.end())
        NoteNeighbours(table, *next->second);
    else if (placed != siblings.begin())
        NoteNeighbours(*std::prev(placed)->second, table);
}

// From the back, so that no row is moved twice.
void TableTree::SplitAtSections(std::span<const HD_SECTION_START> sections)
{
    std::vector<uint32_t> ends;
    for (const HD_SECTION_START& section : sections)
        ends.push_back(section.end);
    std::ranges::sort(ends, std::greater{});
    for (const uint32_t end : ends)
        SplitAfter(end);
}

// A section break is a paragraph of the body, so it can only stand between two tables. A section that ends where the
// table cannot be split, within a row or a vertical merge, takes in the rest of the table.
void TableTree::SplitAfter(uint32_t position)
{
    FE_TABLE* table = ChildHolding(root_, position);
    const auto following = table ? table->FindCellAt(position + 1) : std::nullopt;
    if (!following || following->row == 0)
        return;
    const auto row = table->Row(following->row);
    if (row.front().start != position + 1 || std::ranges::any_of(row, &FE_CELL::mergedAbove))
        return;
    FE_TABLE& rest = tables_.emplace_back(table->SplitBefore(following->row));
    root_.children.emplace(rest.start, &rest);
}

}  // namespace fltexp

void CFExport::BuildStoryTables()
{
    tables_.tree.Build(Record());
    tables_.leftUpTo = 0;
}

// The next table of the current cell, or of the story outside tables; null when there is none.
const fltexp::FE_TABLE* CFExport::NextTable() const
{
    const fltexp::OpenTable* open = tables_.open.empty() ? nullptr : &tables_.open.back();
    const auto& candidates = (open ? *open->table : tables_.tree.Root()).children;
    const auto next = candidates.upper_bound(tables_.leftUpTo);
    return next == candidates.end() || (open && next->first > open->Cell().end) ? nullptr : next->second;
}

void CFExport::EnterTables()
{
    for (auto table = NextTable(); table && table->start <= story_.paragraph.end; table = NextTable()) {
        Require(table->start >= story_.position);
        if (table->start > story_.position) {
            story_.paragraph.end = static_cast<uint16_t>(table->start);
            story_.cutByTable = true;
            return;
        }
        WriteTableStart(*table);
        FillEmptyCells();
    }
}

uint32_t CFExport::TableDepth() const
{
    return static_cast<uint32_t>(tables_.open.size());
}

std::optional<int64_t> CFExport::CellTextWidth() const
{
    if (tables_.open.empty())
        return std::nullopt;
    const fltexp::FE_CELL& cell = tables_.open.back().Cell();
    return int64_t{cell.width} - cell.format.head.margins.left - cell.format.head.margins.right;
}
