#pragma once

#include "export/tables/table.h"
#include "xml/element_writer.h"

// The elements that stand at the start of a table, a row and a cell.
namespace fltexp {

void WriteTableProperties(CXmlElementWriter tbl, const FE_TABLE& table, bool isNested);
void WriteTableGrid(CXmlElementWriter tbl, const FE_TABLE& table);
void WriteRowProperties(CXmlElementWriter tr, const FE_TABLE& table, size_t row);
void WriteCellProperties(CXmlElementWriter tc, const FE_TABLE& table, FE_TABLE::CellPlace place);

}  // namespace fltexp
