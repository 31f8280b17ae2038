#include "export/cf_export.h"

void CFExport::WriteFieldStart(Writer) {}

void CFExport::WriteFieldEnd(Writer) {}
