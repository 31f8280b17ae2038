#pragma once

#include "export/drawing/objects.h"

// What text frames and OLE objects have in common: both are written as a v:shape.
namespace fltexp {

enum class ShapeKind { picture, textFrame };

struct ShapeBounds {
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Such as "72.25pt".
std::string FormatPoints(int64_t twips);

// Takes the next level of its kind when the objects have no stacking order.
std::string BuildVmlStyle(const FE_OBJECT& object, const ShapeBounds& bounds, ShapeKind kind, ObjectState& objects);

void WriteVmlFill(CXmlElementWriter shape, const FE_OBJECT& object);
void WriteVmlWrap(CXmlElementWriter shape, const FE_OBJECT& object);

}  // namespace fltexp
