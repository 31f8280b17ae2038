#include "export/cf_export.h"

void CFExport::WriteParagraphProperties(Writer, const fltexp::FE_PARA_FORMAT&, const fltexp::FE_STYLE*) {}

void CFExport::WriteParagraphMarkSize(Writer, int16_t) {}
