#include "import/cf_import.h"

void CFImport::ImportStyles() {}

uint32_t CFImport::FindStyleById(std::u16string_view) const
{
    return {};
}

bool CFImport::ApplyStyleProps(uint32_t index)
{
    if (index == 0)
        return false;
    const fltimp::FI_STYLE& style = styles_.At(index);
    if (style.type != StyleType::paragraph && style.type != StyleType::table)
        return false;
    paragraph_.current = style.paragraphProps;
    run_.current = style.runProps;
    return true;
}
