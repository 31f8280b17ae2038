#include "import/cf_import.h"

void CFImport::HandleDocumentRoot() {}

void CFImport::ImportHeadersFooters() {}

void CFImport::ImportTextBoxStory(std::u16string_view) {}

void CFImport::CommitStory() {}
