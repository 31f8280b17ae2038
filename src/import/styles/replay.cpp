#include "import/cf_import.h"

void CFImport::ApplyTableStyleDefaults(const fltimp::FI_STYLE&) {}

void CFImport::ApplyConditionalFormatting(const fltimp::FI_STYLE&, uint32_t) {}

void fltimp::FI_RUN_PROPS::ApplyRecorded(const FI_PROP_LIST&, ReplayOptions) {}

void fltimp::FI_PARA_PROPS::ApplyRecorded(const FI_PROP_LIST&) {}
