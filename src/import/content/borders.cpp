#include "import/cf_import.h"

void CFImport::HandleBorderSide() {}

void CFImport::ReadMarginSide() {}

fltimp::FI_SHADING CFImport::ReadShading()
{
    return {};
}

fltimp::FI_WIDTH CFImport::ReadWidth()
{
    return {};
}

int32_t CFImport::ReadWidthTwips()
{
    return {};
}

void CFImport::ReadThemeColorAttribute(fltimp::FI_THEME_COLOR_REF&) {}

Color CFImport::EffectiveShadingColor(const fltimp::FI_SHADING&, Color none) const
{
    return none;
}

void CFImport::HandleBackground() {}
