#include "import/cf_import.h"

void CFImport::LoadPictureInfo(fltimp::FI_PICTURE&) {}
