#include "export/cf_export.h"

void CFExport::BuildStoryTables() {}

void CFExport::EnterTables() {}

uint32_t CFExport::TableDepth() const
{
    return {};
}
