#include "import/cf_import.h"

void CFImport::HandleRunChild() {}

void CFImport::AppendText(std::u16string_view) {}

void CFImport::FlushCharRun(bool) {}
