#include "export/cf_export.h"

bool CFExport::AdvanceTableCell()
{
    return {};
}
