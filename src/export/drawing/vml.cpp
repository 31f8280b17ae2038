/*
 * Builds the pieces that VML shapes share: the style string with size, position and layer, and the
 * fill and wrap elements. BuildVmlStyle collects the properties in one string, converting twips to
 * points through FormatPoints. Its caller passes the bounds, which may differ from the object's
 * own rectangle. The ObjectState carries the level counters from one shape to the next, so the
 * order of calls decides the layers when no stacking order exists.
 */
#include "export/drawing/vml.h"

#include "frame/units.h"

#include <algorithm>
#include <charconv>

namespace fltexp {

namespace {

// Enough to keep a twentieth of a point exact below 10000 points, as in 9999.95; larger values
// lose decimals.
constexpr int kSignificantDigits = 6;
// Makes a stacking value negative, which puts a shape behind the text.
constexpr int64_t kBehindTextShift = 0x1e000000;

void AddProperty(std::string& style, std::string_view name, std::string_view value)
{
    style.append(name).append(":").append(value).append(";");
}

int64_t TakeZIndex(const FE_OBJECT& object, ShapeKind kind, ObjectState& objects)
{
    // A negative zOrder moves the value below zero: a stacking value of 5 becomes 5 - 503316480 =
    // -503316475. Shapes behind the text keep their order among themselves, since all move by the
    // same amount.
    if (objects.hasStackingOrder)
        return object.stackingValue - (object.head.zOrder < 0 ? kBehindTextShift : 0);
    return kind == ShapeKind::textFrame ? objects.nextFrameLevel++ : objects.nextPictureLevel++;
}

void AddAlignment(std::string& style, uint16_t flags)
{
    // The flags are compared as a whole, so any combination of two or more comes out as left. With
    // none set, margin-left alone places the shape.
    const int alignment = flags & (ObjectFlags::kAlignLeft | ObjectFlags::kAlignRight | ObjectFlags::kAlignCenter);
    if (alignment == ObjectFlags::kAlignCenter)
        AddProperty(style, "mso-position-horizontal", "center");
    else if (alignment == ObjectFlags::kAlignRight)
        AddProperty(style, "mso-position-horizontal", "right");
    else if (alignment != 0)
        AddProperty(style, "mso-position-horizontal", "left");
}

// A reader takes a missing distance as 9pt at the sides and none above and below, so a side without one is written.
// Readers differ on the unit of a bare number, so each distance carries its own.
void AddDistances(std::string& style, HD_SIDES<int16_t> distances)
{
    // The threshold tells a zero that must be written from one that may be left out: four
    // distances of 0 give "0pt" for right and left and nothing for top and bottom. Negative
    // distances are dropped.
    const auto add = [&style](std::string_view name, int16_t distance, int16_t least) {
        if (distance >= least)
            AddProperty(style, name, FormatPoints(distance));
    };
    add("mso-wrap-distance-top", distances.top, 1);
    add("mso-wrap-distance-right", distances.right, 0);
    add("mso-wrap-distance-bottom", distances.bottom, 1);
    add("mso-wrap-distance-left", distances.left, 0);
}

void AddReferences(std::string& style, std::string_view horizontal, std::string_view vertical)
{
    AddProperty(style, "mso-position-horizontal-relative", horizontal);
    AddProperty(style, "mso-position-vertical-relative", vertical);
}

std::string_view WrapType(const FE_OBJECT& object)
{
    if (object.head.wrap == WrapCode::topAndBottom)
        return "topAndBottom";
    return object.head.wrap == WrapCode::square ? "square" : "none";
}

}  // namespace

std::string FormatPoints(int64_t twips)
{
    char digits[32];
    const double points = static_cast<double>(twips) / kTwipsPerPoint;
    // std::to_chars ignores the locale, so the decimal sign is a point everywhere. The general
    // format drops trailing zeros: 1440 twips give "72pt" and 1445 give "72.25pt". The buffer is
    // not terminated, hence the string is built up to end.
    char* const end =
        std::to_chars(digits, std::end(digits), points, std::chars_format::general, kSignificantDigits).ptr;
    return std::string(digits, end) + "pt";
}

std::string BuildVmlStyle(const FE_OBJECT& object, const ShapeBounds& bounds, ShapeKind kind, ObjectState& objects)
{
    // Taken before isAnchored is tested, so an inline shape uses up a level too, although its
    // z-index is not written. A second call for the same object would take another one.
    const int64_t zIndex = TakeZIndex(object, kind, objects);
    std::string style;
    // A frame's line may be wider than the frame: 30 twips less a line of 40 leave -10, which
    // becomes 0.
    AddProperty(style, "width", FormatPoints(std::max<int64_t>(bounds.width, 0)));
    AddProperty(style, "height", FormatPoints(std::max<int64_t>(bounds.height, 0)));
    if (object.isAnchored) {
        AddProperty(style, "position", "absolute");
        AddProperty(style, "margin-left", FormatPoints(bounds.left));
        AddProperty(style, "margin-top", FormatPoints(bounds.top));
        AddProperty(style, "z-index", std::to_string(zIndex));
        AddAlignment(style, object.head.flags);
        AddDistances(style, object.head.distances);
    }
    if (object.isPageLevel)
        AddReferences(style, "page", "page");
    else if (!object.isAnchored && kind == ShapeKind::textFrame)
        AddReferences(style, "char", "line");
    return style;
}

void WriteVmlFill(CXmlElementWriter shape, const FE_OBJECT& object)
{
    if (object.head.transparency != 0)
        shape.AddChild(el::fill).SetOpacity(object.head.transparency);
}

void WriteVmlWrap(CXmlElementWriter shape, const FE_OBJECT& object)
{
    shape.AddChild(ns::w10, el::wrap).SetAttribute(at::type, WrapType(object));
}

}  // namespace fltexp
