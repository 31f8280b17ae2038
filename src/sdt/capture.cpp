#include "import/cf_import.h"

void CFImport::BeginContentControl(SdtLevel) {}

void CFImport::StoreContentControlMark(std::u16string_view) {}
