#include "import/cf_import.h"

void CFImport::HandleTblStart() {}

void CFImport::HandleTblChild() {}

void CFImport::HandleCellStart() {}

bool CFImport::IsTableOpen() const
{
    return {};
}

bool CFImport::RestoreCellTextProps()
{
    return {};
}

bool CFImport::IsLastParagraphOfCell() const
{
    return {};
}

void CFImport::ResetTables() {}

void CFImport::AdjustTablesForDeletedText(int32_t, int32_t) {}
