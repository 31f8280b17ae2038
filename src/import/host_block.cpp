#include "import/cf_import.h"

void CFImport::WriteHostBlock() {}
