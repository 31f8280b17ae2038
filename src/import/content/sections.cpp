#include "import/cf_import.h"

void CFImport::BeginFirstSection() {}

void CFImport::NextSection() {}
