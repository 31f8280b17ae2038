#include "import/cf_import.h"

void CFImport::RecordParagraphProperties() {}

void CFImport::RecordRunProperties() {}
