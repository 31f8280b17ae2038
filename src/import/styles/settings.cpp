#include "import/cf_import.h"

void CFImport::ImportSettings() {}

void CFImport::ImportDocProperties() {}
