#pragma once

#include "frame/color.h"
#include "xml/element_writer.h"

#include <string>

// "RRGGBB", or "auto" for a marker.
std::string FormatColor(Color color, bool withHash = false);

void WriteShading(CXmlElementWriter parent, Color fill);

// A border's w:sz.
int32_t BorderWidthToEighths(int32_t twips);
