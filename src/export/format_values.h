#pragma once

#include "frame/color.h"
#include "hostdoc/records.h"
#include "xml/element_writer.h"

#include <string>
#include <utility>

// "RRGGBB", or "auto" for a marker.
std::string FormatColor(Color color, bool withHash = false);

void WriteShading(CXmlElementWriter parent, Color fill);

// The sides of borders and margins, in the order of the markup.
constexpr std::pair<Side, el> kSideElements[] = {
    {Side::top, el::top},
    {Side::left, el::left},
    {Side::bottom, el::bottom},
    {Side::right, el::right},
};

// A border's w:sz and w:space.
int32_t BorderWidthToEighths(int32_t twips);
int32_t BorderDistanceToPoints(int32_t twips);

void WriteSingleBorder(CXmlElementWriter parent, el side, int32_t eighths, int32_t points, Color color);
