/*
 * Stores a wrapped OLE object as two package parts, the compound file and a preview, and writes
 * the VML that ties them together. ExportOleObject runs while objects are collected and fixes part
 * names and relationship ids. WriteOleObject runs later, once the part that holds the run is
 * known, and adds the relationships and the markup. A payload that is not a wrapped object yields
 * an FE_OLE_OBJECT without ids, and that is the sign by which writing turns to a visible problem
 * box.
 */
#include "export/cf_export.h"
#include "export/drawing/media.h"
#include "export/drawing/vml.h"
#include "hostdoc/object_payloads.h"
#include "platform/ole_object.h"

#include <algorithm>

using fltexp::FE_OBJECT;
using fltexp::FE_OLE_OBJECT;

namespace {

using Writer = CXmlElementWriter;

constexpr int32_t kPictureShapeType = 75;
// The shape type's own id is this text without the "#". The number at its end has to stay equal to
// kPictureShapeType.
constexpr std::string_view kPictureShapeTypeReference = "#_x0000_t75";
// The order matters: "@n" stands for the result of entry n, counted from 0, and the path of the
// shape type uses @4, @5, @9 and @11. "sum" adds the first two values and subtracts the third.
// Without a line, @0 is 0, @1 is 1, @2 is -1 and @3 is -1/2.
constexpr std::string_view kPictureFormulas[] = {
    "if lineDrawn pixelLineWidth 0",
    "sum @0 1 0",
    "sum 0 0 @1",
    "prod @2 1 2",
    "prod @3 21600 pixelWidth",
    "prod @3 21600 pixelHeight",
    "sum @0 0 1",
    "prod @6 1 2",
    "prod @7 21600 pixelWidth",
    "sum @8 21600 0",
    "prod @7 21600 pixelHeight",
    "sum @10 21600 0",
};

constexpr Color kProblemFill = 0xcccccc;
// 16 half-points are 8 pt.
constexpr int32_t kProblemHalfPoints = 16;

// The compound file; empty when the payload is not a wrapped object.
ByteSpan CheckWrappedOleObject(ByteSpan payload)
{
    // A payload of just the head is refused too, as it has no room for a compound file.
    if (payload.size() <= sizeof(HD_WRAPPED_OLE))
        return {};
    // The default values of the record give the class name to compare with.
    constexpr HD_WRAPPED_OLE kExpected;
    ByteCursor cursor(payload);
    const auto head = cursor.Read<HD_WRAPPED_OLE>();
    // The host's length word leaves out itself, and the import's leaves out the extent.
    const bool lengthsAgree =
        (head.length == payload.size() - sizeof head.length || head.length == payload.size() - sizeof(HD_OLE_EXTENT)) &&
        head.storageLength < head.length && head.storageLength <= cursor.Remaining();
    const bool isOfClass =
        head.classNameLength == kExpected.classNameLength && std::ranges::equal(head.className, kExpected.className);
    // A storage length of 0 passes the checks but gives an empty span, so callers treat it like a
    // payload that is not wrapped.
    return lengthsAgree && isOfClass ? cursor.ReadBytes(head.storageLength) : ByteSpan();
}

// Rounds down, unlike the size of a picture.
int64_t ScaledDown(int32_t length, uint16_t percent)
{
    // 101 at 50 percent gives 50 here, where FE_OBJECT::ScaledWidth gives 51. A percentage of 0
    // means unscaled, and negative lengths stay negative. The product is formed in 64 bits so that
    // it cannot overflow.
    return percent == 0 ? length : int64_t{length} * percent / 100;
}

fltexp::ShapeBounds BoundsOf(const FE_OBJECT& object)
{
    const HD_FRAME_OBJECT& head = object.head;
    return {object.Left(), object.Top(), ScaledDown(head.width, head.scaleX), ScaledDown(head.height, head.scaleY)};
}

Writer AddObjectHolder(Writer run, const FE_OBJECT& object)
{
    // An anchored object goes into a plain pict. An inline one goes into an object element that
    // also records the size before scaling, with negative values as 0.
    if (object.isAnchored)
        return run.AddChild(el::pict);
    return run.AddChild(el::object)
        .SetAttributeInt(at::dxaOrig, std::max(+object.head.width, 0))
        .SetAttributeInt(at::dyaOrig, std::max(+object.head.height, 0));
}

void WritePictureShapeType(Writer holder)
{
    const Writer type = holder.AddChild(ns::v, el::shapetype);
    type.SetAttribute(at::id, kPictureShapeTypeReference.substr(1))
        .SetAttribute(at::coordsize, "21600,21600")
        .SetAttributeInt(ns::o, at::spt, kPictureShapeType)
        .SetAttribute(ns::o, at::preferrelative, "t")
        .SetAttribute(at::path, "m@4@5l@4@11@9@11@9@5xe")
        .SetAttribute(at::filled, "f")
        .SetAttribute(at::stroked, "f");
    type.AddChild(el::stroke).SetAttribute(at::joinstyle, "miter");
    const Writer formulas = type.AddChild(el::formulas);
    for (const std::string_view formula : kPictureFormulas)
        formulas.AddChild(el::f).SetAttribute(at::eqn, formula);
    type.AddChild(el::path)
        .SetAttribute(ns::o, at::extrusionok, "f")
        .SetAttribute(at::gradientshapeok, "t")
        .SetAttribute(ns::o, at::connecttype, "rect");
    type.AddChild(ns::o, el::lock).SetAttribute(ns::v, at::ext, "edit").SetAttribute(at::aspectratio, "t");
}

void WritePreviewShape(Writer holder, const FE_OBJECT& object, const FE_OLE_OBJECT& ole, fltexp::ObjectState& objects)
{
    // The shape's id is the object's unique name. The OLEObject element repeats it as ShapeID, and
    // that is how the two find each other.
    const Writer shape = holder.AddChild(ns::v, el::shape);
    shape.SetAttribute(at::id, objects.names.Get(object.nameId))
        .SetAttribute(at::type, kPictureShapeTypeReference)
        .SetAttribute(at::style, BuildVmlStyle(object, BoundsOf(object), fltexp::ShapeKind::picture, objects));
    // Only an inline shape is marked this way; an anchored one gets its text wrapping at the end
    // instead.
    if (!object.isAnchored)
        shape.SetAttribute(ns::o, at::ole, "").SetAttribute(ns::o, at::allowoverlap, "f");
    WriteVmlFill(shape, object);
    shape.AddChild(el::imagedata)
        .SetAttribute(ns::r, at::id, ole.ids.GetIdText(FE_OLE_OBJECT::kPreview))
        .SetAttribute(ns::o, at::title, "");
    if (object.isAnchored)
        WriteVmlWrap(shape, object);
}

}  // namespace

FE_OLE_OBJECT CFExport::ExportOleObject(const FrameObjectView& object)
{
    const ByteSpan storage = CheckWrappedOleObject(object.payload);
    // Returns before a number, part or id is taken. WriteOleObject recognises the result by its
    // storage id of 0.
    if (storage.empty())
        return {};
    std::optional<platform::OleObjectInfo> info = platform::ReadOleObject(storage);
    // A payload that has the right wrapping but cannot be read is an error, unlike one that is not
    // wrapped at all.
    if (!info)
        ThrowCFError(ZQ_ERROR_WRITE);
    Bytes preview = info->preview.empty() ? fltexp::MakePlaceholder(object.head) : std::move(info->preview);

    // One number serves both parts, so the second object gets "OLEImage2.wmf" and
    // "OLEObject2.bin".
    const uint32_t number = ++objects_.oleObjects;
    FE_OLE_OBJECT ole{.preview = fltexp::MediaPartName(u"OLEImage", number, u"wmf"),
                      .storage = fltexp::NumberedPartName(u"/word/embeddings/", u"OLEObject", number, u"bin"),
                      .progId = std::move(info->progId)};
    package_.CreatePart(ole.preview, ContentType::wmf)->SetRawDataFromBuffer(CSharedByteBuffer(std::move(preview)));
    // The bytes are stored just as they stand in the payload, without the wrapping head.
    package_.CreatePart(ole.storage, ContentType::oleObject)->SetRawData(storage);
    ole.ids.SetId(FE_OLE_OBJECT::kPreview, NextRelationshipId());
    ole.ids.SetId(FE_OLE_OBJECT::kStorage, NextRelationshipId());
    return ole;
}

void CFExport::WriteOleObject(Writer run, const FE_OBJECT& object, const FE_OLE_OBJECT& ole)
{
    if (ole.ids.GetId(FE_OLE_OBJECT::kStorage) == 0)
        return WriteOleProblemBox(run, object);
    fltexp::Relate(run, ole.ids.GetId(FE_OLE_OBJECT::kStorage), RelationshipType::oleObject, ole.storage);
    fltexp::Relate(run, ole.ids.GetId(FE_OLE_OBJECT::kPreview), RelationshipType::image, ole.preview);

    const Writer holder = AddObjectHolder(run, object);
    // The shape type is written once per part, in front of the first shape that refers to it.
    // Remembering only the last part is enough because a part is finished before the next one
    // begins.
    if (objects_.partWithShapeType != run.Owner()) {
        objects_.partWithShapeType = run.Owner();
        WritePictureShapeType(holder);
    }
    WritePreviewShape(holder, object, ole, objects_);
    holder.AddChild(ns::o, el::OLEObject)
        .SetAttribute(at::Type, "Embed")
        .SetAttribute(at::ProgID, ole.progId)
        .SetAttribute(at::ShapeID, objects_.names.Get(object.nameId))
        .SetAttribute(at::DrawAspect, "Content")
        .SetAttributeInt(at::ObjectID, object.nameId)
        .SetAttribute(ns::r, at::id, ole.ids.GetIdText(FE_OLE_OBJECT::kStorage));
}

void CFExport::WriteOleProblemBox(Writer run, const FE_OBJECT& object)
{
    // The box takes the place of the object, using its geometry with a line width of 0.
    const Writer textBox = WriteVmlTextBox(run, object, 0, kProblemFill).SetAttribute(at::inset, "5pt,5pt,5pt,5pt");
    const Writer boxRun = textBox.AddChild(ns::w, el::txbxContent).AddChild(el::p).AddChild(el::r);
    boxRun.AddChild(el::rPr).AddValue(el::sz, kProblemHalfPoints);
    boxRun.AddChild(el::t).SetText("Problem with OLE-object");
}
