#include "import/cf_import.h"

void CFImport::ImportTheme() {}

void CFImport::HandleColorElement() {}

Color CFImport::ResolveThemeColor(const fltimp::FI_THEME_COLOR_REF&) const
{
    return kAutoColor;
}
