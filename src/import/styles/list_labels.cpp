#include "import/cf_import.h"

void CFImport::ApplyNumbering() {}

void CFImport::ResetListContinuity() {}

void CFImport::ResetListOverrides() {}
