#include "import/cf_import.h"

void CFImport::AddInitialStory() {}

void CFImport::WriteAnchoredObjects(std::span<fltimp::FI_STORY>) {}
