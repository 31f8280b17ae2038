#include "export/cf_export.h"
#include "export/drawing/vml.h"
#include "export/format_values.h"
#include "frame/units.h"

#include <algorithm>

using fltexp::FE_FRAME_OBJECT;
using fltexp::FE_OBJECT;

namespace {

constexpr int32_t kTextBoxShapeType = 202;

// The host's rectangle includes the line, while a shape's runs along the line's middle. The import widens a shape by
// the smaller half of an odd line on the left and at the top, and this is its inverse.
fltexp::ShapeBounds BoundsWithinLine(const FE_OBJECT& object, int32_t lineWidth)
{
    const int32_t half = lineWidth / 2;
    return {object.Left() + half, object.Top() + half, object.ScaledWidth() - lineWidth,
            object.ScaledHeight() - lineWidth};
}

bool FitsText(const FE_FRAME_OBJECT& frame)
{
    return (frame.info.frameFlags & HD_DOC_INFO::kFitsText) != 0;
}

uint16_t Inset(const FE_FRAME_OBJECT& frame, Side side)
{
    return static_cast<uint16_t>(frame.info.margins.Get(side));
}

std::string FormatInsets(const FE_FRAME_OBJECT& frame)
{
    std::string text;
    for (const Side side : kSides)
        text.append(text.empty() ? "" : ",").append(fltexp::FormatPoints(Inset(frame, side)));
    return text;
}

int32_t InnerWidth(const FE_OBJECT& object, const FE_FRAME_OBJECT& frame)
{
    const int32_t taken = frame.info.lineWidth + Inset(frame, Side::left) + Inset(frame, Side::right);
    return std::max(Saturate<int32_t>(object.ScaledWidth() - taken), 0);
}

}  // namespace

void CFExport::WriteTextFrame(Writer run, const FE_OBJECT& object, FE_FRAME_OBJECT& frame)
{
    ExportFrameContent(WriteVmlTextBox(run, object, frame.info.lineWidth, frame.info.pageColor, FitsText(frame)),
                       object, frame);
}

// A reader takes a shape with a path of its own for a drawing of fixed size, and its height then no longer follows
// its text: a box that fits its text keeps the rectangle that its type gives.
CXmlElementWriter CFExport::WriteVmlTextBox(Writer run, const FE_OBJECT& object, int32_t lineWidth, Color fill,
                                            bool fitsText)
{
    const Writer shape = run.AddChild(el::pict).AddChild(ns::v, el::shape);
    const std::u16string_view name = objects_.names.Get(object.nameId);
    shape.SetAttribute(at::id, object.isPageLevel ? MarkObjectNameIgnored(name) : name)
        .SetAttribute(at::coordsize, "21600,21600")
        .SetAttributeInt(ns::o, at::spt, kTextBoxShapeType);
    if (!fitsText)
        shape.SetAttribute(at::path, "m,l,21600r21600,l21600,xe");
    if (!IsColorMarker(fill))
        shape.SetAttribute(at::fillcolor, FormatColor(fill, true));
    if (lineWidth == 0)
        shape.SetAttribute(at::stroked, "f");
    shape.SetAttributeInt(at::strokeweight, TwipsToEmu(lineWidth));
    shape.SetAttribute(
        at::style, BuildVmlStyle(object, BoundsWithinLine(object, lineWidth), fltexp::ShapeKind::textFrame, objects_));

    if (object.isPageLevel)
        shape.AddChild(ns::o, el::lock).SetAttribute(ns::v, at::ext, "edit").SetAttribute(at::selection, "t");
    WriteVmlFill(shape, object);
    shape.AddChild(el::stroke).SetAttribute(at::joinstyle, "miter");
    shape.AddChild(el::path).SetAttribute(at::gradientshapeok, "t").SetAttribute(ns::o, at::connecttype, "rect");
    const Writer textBox = shape.AddChild(el::textbox);
    WriteVmlWrap(shape, object);
    if (!object.isAnchored)
        shape.AddChild(ns::w10, el::anchorlock);
    return textBox;
}

void CFExport::ExportFrameContent(Writer textBox, const FE_OBJECT& object, FE_FRAME_OBJECT& frame)
{
    if (FitsText(frame))
        textBox.SetAttribute(at::style, "mso-fit-shape-to-text:t");
    textBox.SetAttribute(at::inset, FormatInsets(frame));
    CFExport nested(*this, {.block = frame.block,
                            .innerWidth = InnerWidth(object, frame),
                            .hasVersion = !object.isPageLevel,
                            .objects = &frame.children});
    nested.RunNested(textBox.AddChild(ns::w, el::txbxContent));
}
