#pragma once

#include "frame/units.h"
#include "hostdoc/records.h"
#include "xml/element_writer.h"

namespace fltexp {

constexpr int32_t HalfPointsOf(int16_t fontHeight)
{
    return (fontHeight < 0 ? -fontHeight : fontHeight) / kTwipsPerHalfPoint;
}

constexpr bool IsBold(const HD_FONT& font)
{
    return font.weight >= HD_FONT::kBoldWeight;
}

// Writes how the style's character properties differ from the base's, and without a base all of them.
void WriteStyleRunProperties(CXmlElementWriter rPr, const HD_STYLE& style, const HD_STYLE* base);

// Makes w:rFonts name one face for every script.
void SetFontFaces(CXmlElementWriter rFonts, std::u16string_view face);

}  // namespace fltexp
