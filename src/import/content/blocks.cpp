#include "import/cf_import.h"

void CFImport::HandleBlockContent() {}

void CFImport::HandleInlineContent() {}

void CFImport::HandleMarkup() {}

void CFImport::HandleRowContent() {}

void CFImport::HandleCustomXmlChild() {}
