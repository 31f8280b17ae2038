#include "export/cf_export.h"

uint32_t CFExport::AddFontByName(std::u16string_view, uint8_t, uint8_t)
{
    return {};
}

void CFExport::MapRecordFonts() {}

uint32_t CFExport::MappedFont(uint16_t) const
{
    return {};
}

void CFExport::WriteFontTable() {}
