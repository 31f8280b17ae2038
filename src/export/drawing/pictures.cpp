/*
 * Turns a picture object into a drawing element inside a run: an anchor for a floating picture, an
 * inline for one that sits in the text line, both around the same picture graphic.
 * WriteDrawingPicture first registers the relationships that the markup cites by id, then builds
 * the placement, names it and adds the graphic. Measurements pass from twips to EMU through two
 * helpers that bound them. Children are added in the order that the DrawingML schema demands, so
 * the calls cannot be rearranged freely. The shared ObjectState supplies names and, where there is
 * no stacking order, the next picture level.
 */
#include "export/cf_export.h"
#include "export/drawing/media.h"
#include "frame/strings.h"
#include "frame/units.h"
#include "hostdoc/object_payloads.h"

#include <algorithm>

using fltexp::FE_OBJECT;
using fltexp::FE_PICTURE_OBJECT;

namespace {

using Writer = CXmlElementWriter;

// Word processors refuse more than 32 bits, even where the schema allows them.
int32_t EmuOffset(int64_t twips)
{
    // A twip is 635 EMU, so 1440 twips give 914400, and a result out of range stops at the limit
    // instead of wrapping. The sign is kept, since an offset may point left of the column or above
    // the paragraph.
    return Saturate<int32_t>(TwipsToEmu(twips));
}

int32_t EmuLength(int64_t twips)
{
    // Sizes and distances cannot be negative in the markup: -20 twips give 0 here, where EmuOffset
    // gives -12700.
    return std::max(EmuOffset(twips), 0);
}

// Serves both the placement's extent and the picture's own transform, so that the two sizes agree.
void SetExtent(Writer element, const FE_OBJECT& object)
{
    element.SetAttributeInt(at::cx, EmuLength(object.ScaledWidth()));
    element.SetAttributeInt(at::cy, EmuLength(object.ScaledHeight()));
}

void SetOrigin(Writer element)
{
    element.SetAttribute(at::x, "0").SetAttribute(at::y, "0");
}

void SetDistances(Writer placement, HD_SIDES<int16_t> distances)
{
    placement.SetAttributeInt(at::distT, EmuLength(distances.top));
    placement.SetAttributeInt(at::distB, EmuLength(distances.bottom));
    placement.SetAttributeInt(at::distL, EmuLength(distances.left));
    placement.SetAttributeInt(at::distR, EmuLength(distances.right));
}

void SetAnchorAttributes(Writer anchor, const FE_OBJECT& object, fltexp::ObjectState& objects)
{
    const uint16_t flags = object.head.flags;
    // A stacking order, where there is one, decides both layer and height, and kBehindText is then
    // ignored. Without it the counter advances with each anchored picture, so a later one gets a
    // greater height than an earlier one.
    const bool isBehind = objects.hasStackingOrder ? object.head.zOrder < 0 : (flags & ObjectFlags::kBehindText) != 0;
    anchor.SetAttribute(at::simplePos, "0")
        .SetAttributeInt(at::relativeHeight,
                         objects.hasStackingOrder ? object.stackingValue : objects.nextPictureLevel++)
        .SetAttribute(at::behindDoc, isBehind ? "1" : "0")
        .SetAttribute(at::locked, flags & ObjectFlags::kNoMove ? "1" : "0")
        .SetAttribute(at::layoutInCell, "1")
        .SetAttribute(at::allowOverlap, "1")
        .SetAttribute(at::hidden, flags & ObjectFlags::kHidden ? "true" : "false");
}

void WritePosition(Writer anchor, const FE_OBJECT& object)
{
    // The schema requires this element, although the anchor's simplePos attribute of 0 tells a
    // reader to ignore it.
    SetOrigin(anchor.AddChild(el::simplePos));

    const Writer horizontal = anchor.AddChild(el::positionH).SetAttribute(at::relativeFrom, "column");
    // An alignment replaces the offset, so Left() counts only when none of the three flags is set.
    // The order of the tests matters: a picture flagged both center and left is centered.
    if (object.head.flags & ObjectFlags::kAlignCenter)
        horizontal.AddChild(el::align).SetText("center");
    else if (object.head.flags & ObjectFlags::kAlignLeft)
        horizontal.AddChild(el::align).SetText("left");
    else if (object.head.flags & ObjectFlags::kAlignRight)
        horizontal.AddChild(el::align).SetText("right");
    else
        horizontal.AddChild(el::posOffset).SetTextInt(EmuOffset(object.Left()));

    const Writer vertical = anchor.AddChild(el::positionV).SetAttribute(at::relativeFrom, "paragraph");
    vertical.AddChild(el::posOffset).SetTextInt(EmuOffset(object.Top()));
}

void WriteWrap(Writer anchor, WrapCode wrap)
{
    // An anchor takes exactly one wrap element, so a code other than these two still yields
    // wrapNone. Whether the picture then lies over or under the text is up to behindDoc.
    if (wrap == WrapCode::topAndBottom)
        anchor.AddChild(el::wrapTopAndBottom);
    else if (wrap == WrapCode::square)
        anchor.AddChild(el::wrapSquare).SetAttribute(at::wrapText, "bothSides");
    else
        anchor.AddChild(el::wrapNone);
}

// Gives the wp:anchor or wp:inline.
Writer WritePlacement(Writer drawing, const FE_OBJECT& object, fltexp::ObjectState& objects)
{
    const Writer placement = drawing.AddChild(ns::wp, object.isAnchored ? el::anchor : el::inline_);
    SetDistances(placement, object.head.distances);
    if (object.isAnchored) {
        SetAnchorAttributes(placement, object, objects);
        WritePosition(placement, object);
    }
    // The extent has to stand between position and wrap, which is why isAnchored is tested twice.
    // An inline gets neither of those two.
    SetExtent(placement.AddChild(el::extent), object);
    if (object.isAnchored)
        WriteWrap(placement, object.head.wrap);
    return placement;
}

void WriteLocks(Writer cNvPicPr, uint16_t flags)
{
    // With neither flag set, no picLocks element is written at all.
    if (!(flags & (ObjectFlags::kNoMove | ObjectFlags::kNoResize)))
        return;
    const Writer locks = cNvPicPr.AddChild(ns::a, el::picLocks);
    if (flags & ObjectFlags::kNoMove)
        locks.SetAttribute(at::noMove, "1");
    if (flags & ObjectFlags::kNoResize)
        locks.SetAttribute(at::noResize, "1");
}

// Ties a chart's or barcode's preview to its custom XML.
void WriteProductExtension(Writer cNvPicPr, const FE_PICTURE_OBJECT& picture)
{
    const Writer ext = cNvPicPr.AddChild(ns::a, el::extLst).AddChild(el::ext);
    const Writer own = ext.SetAttribute(at::uri, kOwnObjectExtension).AddChild(ns::zq19, el::FlintHatch);
    own.SetAttribute(ns::zq19, at::val, picture.ownKind);
    // The version is written only when it differs from kVersion, so its absence stands for that
    // value.
    if (picture.ownVersion != HD_OWN_OBJECT::kVersion)
        own.SetAttributeInt(ns::zq19, at::version, picture.ownVersion);
    own.SetAttribute(ns::r, at::id, picture.ids.GetIdText(FE_PICTURE_OBJECT::kCustomXml));
}

void WriteNonVisualProperties(Writer pic, const FE_OBJECT& object, const FE_PICTURE_OBJECT& picture)
{
    // A linked picture is named after its file: the part behind the last backslash. Without a
    // backslash rfind gives npos, which plus 1 wraps to 0, and the whole link is the name.
    const std::u16string name = picture.link.empty() ? u"Image " + IntToWideString(object.nameId)
                                                     : picture.link.substr(picture.link.rfind(u'\\') + 1);
    const Writer nvPicPr = pic.AddChild(el::nvPicPr);
    nvPicPr.AddChild(el::cNvPr).SetAttribute(at::id, "0").SetAttribute(at::name, name);
    const Writer cNvPicPr = nvPicPr.AddChild(el::cNvPicPr);
    WriteLocks(cNvPicPr, object.head.flags);
    if (!picture.ownKind.empty())
        WriteProductExtension(cNvPicPr, picture);
}

void WriteBlipFill(Writer pic, const FE_PICTURE_OBJECT& picture)
{
    const Writer blipFill = pic.AddChild(el::blipFill);
    // The attribute has to match the target mode that WriteDrawingPicture gave the same
    // relationship: embed for an internal image, link for an external one.
    blipFill.AddChild(ns::a, el::blip)
        .SetAttribute(ns::r, picture.link.empty() ? at::embed : at::link,
                      picture.ids.GetIdText(FE_PICTURE_OBJECT::kImage));
    blipFill.AddChild(ns::a, el::stretch).AddChild(el::fillRect);
}

void WriteShapeProperties(Writer pic, const FE_OBJECT& object)
{
    const Writer spPr = pic.AddChild(el::spPr);
    const Writer xfrm = spPr.AddChild(ns::a, el::xfrm);
    // The offset within the graphic stays zero because the placement already positions the
    // picture.
    SetOrigin(xfrm.AddChild(el::off));
    SetExtent(xfrm.AddChild(el::ext), object);
    spPr.AddChild(ns::a, el::prstGeom).SetAttribute(at::prst, "rect").AddChild(el::avLst);
}

void WriteGraphic(Writer placement, const FE_OBJECT& object, const FE_PICTURE_OBJECT& picture)
{
    const Writer data = placement.AddChild(ns::a, el::graphic).AddChild(el::graphicData);
    const Writer pic = data.SetAttribute(at::uri, UriOf(ns::pic)).AddChild(ns::pic, el::pic);
    WriteNonVisualProperties(pic, object, picture);
    WriteBlipFill(pic, picture);
    WriteShapeProperties(pic, object);
}

}  // namespace

void CFExport::WriteDrawingPicture(Writer run, const FE_OBJECT& object, const FE_PICTURE_OBJECT& picture)
{
    const bool isLinked = !picture.link.empty();
    // An id of 0 means that the picture has no custom XML to relate.
    if (const int32_t id = picture.ids.GetId(FE_PICTURE_OBJECT::kCustomXml); id != 0)
        fltexp::Relate(run, id, RelationshipType::customXml, picture.customXml);
    fltexp::Relate(run, picture.ids.GetId(FE_PICTURE_OBJECT::kImage), RelationshipType::image, picture.image,
                   isLinked ? TargetMode::External : TargetMode::Internal);

    const Writer placement = WritePlacement(run.AddChild(el::drawing), object, objects_);
    const Writer docPr = placement.AddChild(el::docPr);
    docPr.SetAttributeInt(at::id, object.nameId).SetAttribute(at::name, objects_.names.Get(object.nameId));
    // The description keeps the full link, while the name in the picture's own properties is cut
    // to the file name.
    if (isLinked)
        docPr.SetAttribute(at::descr, picture.link);
    WriteGraphic(placement, object, picture);
}
