#include "import/cf_import.h"

void CFImport::ImportFontTable()
{
    fonts_.list.emplace_back();
}

uint32_t CFImport::FindOrAddFontByName(std::u16string_view)
{
    return {};
}

uint32_t CFImport::FindOrAddSymbolFont(std::u16string_view)
{
    return {};
}
