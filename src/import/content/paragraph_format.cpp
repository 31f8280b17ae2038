#include "import/cf_import.h"

void CFImport::ConvertParagraphFormat() {}

void CFImport::AlignParagraphForPageNumber() {}
