#include "import/cf_import.h"

uint32_t CFImport::OpenMark(MarkKind)
{
    return {};
}

void CFImport::CloseMark() {}

void CFImport::CarryMarksOver() {}

void CFImport::PrepareMarkHandOver() {}

void CFImport::CommitPendingMark() {}
