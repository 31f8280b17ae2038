#pragma once

#include "export/tables/table.h"
#include "xml/element_writer.h"

#include <deque>

namespace fltexp {

// The tables of one text record, nested by their text ranges.
class TableTree {
public:
    TableTree() = default;
    TableTree(const TableTree&) = delete;
    TableTree& operator=(const TableTree&) = delete;

    // Tables that overlap, nest too deeply or cannot be split where a section ends, end the conversion.
    void Build(const CTextRecordView& record);

    // Has no cells; its children are the tables of the story itself.
    const FE_TABLE& Root() const { return root_; }

private:
    void Nest(FE_TABLE& table);
    void SplitAtSections(std::span<const HD_SECTION_START> sections);
    void SplitAfter(uint32_t position);
    static void MarkContestedLines(const std::map<uint32_t, FE_TABLE*>& siblings);

    FE_TABLE root_;
    std::deque<FE_TABLE> tables_;  // they never move
};

// A table that is being written, with the elements that are open in it.
struct OpenTable {
    const FE_CELL& Cell() const { return table->Cell(place); }

    const FE_TABLE* table = nullptr;
    FE_TABLE::CellPlace place;
    CXmlElementWriter tbl;
    CXmlElementWriter tr;
    CXmlElementWriter tc;
};

struct TableState {
    TableTree tree;
    std::vector<OpenTable> open;  // the innermost last
    uint32_t leftUpTo = 0;        // the end of the table that was closed last
};

}  // namespace fltexp
