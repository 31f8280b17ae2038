#include "import/cf_import.h"

void CFImport::SelectCharFont(char16_t) {}

size_t CFImport::SelectStretchFont(std::u16string_view text)
{
    return text.size();
}

void CFImport::InsertSymbolChar(char16_t, uint32_t, int32_t) {}
