#include "export/cf_export.h"

CXmlElementWriter CFExport::AddRun(Writer)
{
    return {};
}

void CFExport::OpenStyledParagraph(Writer, int16_t) {}

void CFExport::AddEmptyStyledParagraph(Writer) {}
