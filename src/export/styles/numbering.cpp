#include "export/cf_export.h"

fltexp::ListReference CFExport::ApplyParagraphList(const fltexp::FE_LIST_INPUT&)
{
    return {};
}

void CFExport::ResetListCounters() {}

void CFExport::WriteNumbering() {}
