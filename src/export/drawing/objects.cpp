#include "export/cf_export.h"

void CFExport::CollectObjects() {}

void CFExport::WriteAnchoredObjects(Writer) {}

void CFExport::WriteNextObject(Writer) {}

void CFExport::SkipInlineObject() {}
