#include "import/cf_import.h"

void CFImport::ImportStyles() {}

uint32_t CFImport::FindStyleById(std::u16string_view) const
{
    return {};
}
