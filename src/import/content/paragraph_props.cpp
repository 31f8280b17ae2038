#include "import/cf_import.h"

void CFImport::StartParagraphProps() {}

void CFImport::HandleParagraphProperties() {}

void CFImport::CompleteParagraphProps() {}

uint32_t CFImport::CurrentParagraphStyle() const
{
    return {};
}

void CFImport::UpdateTextWidth() {}

void CFImport::ResetParagraphState() {}
