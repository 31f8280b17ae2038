#include "import/cf_import.h"

void CFImport::HandleDrawing() {}

void CFImport::HandlePictStart() {}

void CFImport::HandleObjectStart() {}

void CFImport::HandleChoiceObjectOrPict() {}

void CFImport::ClearDrawingObjects() {}
