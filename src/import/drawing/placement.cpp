/*
 * Reads a DrawingML drawing, anchored or inline, from its attributes and child elements. An anchor
 * opens a frame at once and its children fill that frame; an inline drawing has none, so its size,
 * properties and link wait in drawing_.placement. The image itself gathers in drawing_.picture in
 * both cases. EndAnchor or EndInline then takes the picture with its id, name and locks, loads it,
 * and attaches it to the frame or inserts it in the text. Both stores are shared by successive
 * drawings and reset at each start.
 */
#include "hostdoc/object_names.h"
#include "import/cf_import.h"
#include "import/drawing/frame_values.h"

using fltimp::FI_ALIGNMENT;
using fltimp::FI_FRAME;
using fltimp::FI_REFERENCE;
using fltimp::FI_WRAP;

namespace {

void ParseOffset(std::u16string_view text, int32_t& offset)
{
    // Text that is no 32-bit integer leaves the offset as it was. 914400 EMU, one inch, become
    // 1440 twips.
    if (const auto emu = ParseInt32(text))
        offset = Saturate<int32_t>(EmuToTwips(*emu));
}

bool WrapHasDistance(FI_WRAP wrap, at distance)
{
    switch (wrap) {
    case FI_WRAP::square:
        // True for any attribute, even wrapText; ReadWrapDistance ignores names that are not
        // distances.
        return true;
    case FI_WRAP::topAndBottom:
        return distance == at::distT || distance == at::distB;
    case FI_WRAP::tight:
    case FI_WRAP::through:
        return distance == at::distL || distance == at::distR;
    default:
        return false;
    }
}

}  // namespace

void CFImport::HandleDrawing()
{
    PushChildHandler(&CFImport::HandleAnchorOrInline);
}

void CFImport::HandleAnchorOrInline()
{
    // Clears what the last drawing may have left, such as the picture of a hidden anchor, which
    // EndAnchor does not take.
    drawing_.picture = {};
    drawing_.placement = {};
    // EndInline compares this count with the later one to see whether a shape or group has become
    // an anchor.
    drawing_.placement.anchorsBefore = builder_.anchors.size();
    switch (ElementIn(ns::wp)) {
    case el::anchor:
        drawing_.placement.isAnchored = true;
        // The frame must be open before the attributes are read, because ReadAnchorAttributes
        // writes straight into it.
        OpenFrame(false).isDrawingMl = true;
        ReadAnchorAttributes();
        // A hidden anchor gets no child handler, but EndAnchor must still run to close its frame.
        return PushChildHandlerWithEnd(drawing_.Frame().hidden ? nullptr : &CFImport::HandleAnchorChild,
                                       &CFImport::EndAnchor);
    case el::inline_:
        return PushChildHandlerWithEnd(&CFImport::HandleInlineChild, &CFImport::EndInline);
    default:
        return SkipElement();
    }
}

void CFImport::ReadAnchorAttributes()
{
    FI_FRAME& frame = drawing_.Frame();
    while (NextAttribute()) {
        switch (AttributeIn(ns::wp)) {
        case at::behindDoc:
            frame.behindText = ReadDrawingBool();
            break;
        case at::hidden:
            frame.hidden = ReadDrawingBool();
            break;
        case at::layoutInCell:
            frame.layoutInCell = ReadDrawingBool();
            break;
        case at::relativeHeight:
            frame.zOrder = static_cast<int32_t>(ParseUInt32(AttributeValue()).value_or(0));
            break;
        case at::simplePos:
            frame.simplePosition = ReadDrawingBool();
            break;
        default:
            ReadWrapDistance();
        }
    }
}

void CFImport::ReadWrapDistance()
{
    constexpr std::pair<at, Side> kDistances[] = {
        {at::distL, Side::left}, {at::distT, Side::top}, {at::distR, Side::right}, {at::distB, Side::bottom}};
    for (const auto& [name, side] : kDistances) {
        if (name != AttributeIn(ns::wp))
            continue;
        // A value that cannot be read keeps the earlier distance. The wrap element comes through
        // here after the anchor, so its distances win: distL 114300 there gives 180 twips whatever
        // the anchor said.
        if (const auto emu = ParseUInt32(AttributeValue()))
            drawing_.Frame().distances.Set(side, Saturate<int32_t>(EmuToTwips(*emu)));
    }
}

void CFImport::HandleAnchorChild()
{
    // A group closes the anchor's frame.
    FI_FRAME* frame = drawing_.CurrentFrame();
    if (!frame)
        return SkipElement();
    switch (ElementToken()) {
    case Token(ns::wp, el::simplePos):
        return ReadSimplePosition();
    case Token(ns::wp, el::positionH):
        // This replaces the whole horizontal placement, alignment included, so it must come before
        // the children, which set the alignment or the offset.
        if (const auto base = FindAttribute(at::relativeFrom))
            frame->horizontal = ParseHorizontalBase(*base);
        return PushChildHandler(&CFImport::HandlePositionHChild);
    case Token(ns::wp, el::positionV):
        if (const auto base = FindAttribute(at::relativeFrom))
            frame->vertical = ParseVerticalBase(*base);
        return PushChildHandler(&CFImport::HandlePositionVChild);
    case Token(ns::wp, el::extent):
        return ReadExtentAttributes(frame->bounds);
    case Token(ns::wp, el::wrapTopAndBottom):
        return ReadWrap(FI_WRAP::topAndBottom);
    case Token(ns::wp, el::wrapSquare):
        return ReadWrap(FI_WRAP::square);
    case Token(ns::wp, el::wrapNone):
        return ReadWrap(FI_WRAP::none);
    case Token(ns::wp, el::wrapTight):
        return ReadWrap(FI_WRAP::tight);
    case Token(ns::wp, el::wrapThrough):
        return ReadWrap(FI_WRAP::through);
    case Token(ns::wp, el::docPr): {
        const fltimp::FI_OBJECT_PROPS props = ReadDocPrAttributes();
        frame->drawingId = props.drawingId;
        frame->name = props.name;
        // docPr can hide the frame but not show it again.
        frame->hidden |= props.hidden;
        return;
    }
    case Token(ns::wp, el::cNvGraphicFramePr):
        return PushChildHandler(&CFImport::HandleGraphicFrameLocks);
    case Token(ns::a, el::graphic):
        return PushChildHandler(&CFImport::HandleGraphicData);
    default:
        return SkipElement();
    }
}

void CFImport::HandleInlineChild()
{
    switch (ElementToken()) {
    case Token(ns::wp, el::extent):
        ReadExtentAttributes(drawing_.placement.bounds);
        // MakePlaceholder needs a width and a height; without them a picture with no image gets
        // only the link text kUnknownFormatLink.
        drawing_.picture.width = drawing_.placement.bounds.width;
        drawing_.picture.height = drawing_.placement.bounds.height;
        return;
    case Token(ns::wp, el::docPr):
        drawing_.placement.props = ReadDocPrAttributes();
        return PushChildHandler(&CFImport::HandleDocPrChild);
    case Token(ns::wp, el::cNvGraphicFramePr):
        return PushChildHandler(&CFImport::HandleGraphicFrameLocks);
    case Token(ns::a, el::graphic):
        return PushChildHandler(&CFImport::HandleGraphicData);
    default:
        return SkipElement();
    }
}

void CFImport::ReadSimplePosition()
{
    FI_FRAME& frame = drawing_.Frame();
    // The element's coordinates count only if the anchor's simplePos attribute is on, which
    // ReadAnchorAttributes has read by now.
    if (!frame.simplePosition)
        return;
    frame.horizontal = frame.vertical = {FI_ALIGNMENT::none, FI_REFERENCE::page};
    while (NextAttribute()) {
        if (AttributeIn(ns::wp) == at::x)
            frame.bounds.left = ParseCoordinate(AttributeValue()).value_or(frame.bounds.left);
        else if (AttributeIn(ns::wp) == at::y)
            frame.bounds.top = ParseCoordinate(AttributeValue()).value_or(frame.bounds.top);
    }
}

void CFImport::ReadWrap(FI_WRAP wrap)
{
    drawing_.Frame().wrap = wrap;
    drawing_.Frame().wrapGiven = true;
    while (NextAttribute()) {
        if (WrapHasDistance(wrap, AttributeName()))
            ReadWrapDistance();
    }
}

void CFImport::HandlePositionHChild()
{
    // Both axes collect into the same drawing_.text, so each end handler must use the text before
    // the next element is collected.
    if (ElementIn(ns::wp) == el::align)
        CollectInto(drawing_.text, &CFImport::EndHorizontalAlign);
    else if (ElementIn(ns::wp) == el::posOffset)
        CollectInto(drawing_.text, &CFImport::EndHorizontalOffset);
}

void CFImport::HandlePositionVChild()
{
    if (ElementIn(ns::wp) == el::align)
        CollectInto(drawing_.text, &CFImport::EndVerticalAlign);
    else if (ElementIn(ns::wp) == el::posOffset)
        CollectInto(drawing_.text, &CFImport::EndVerticalOffset);
}

void CFImport::EndHorizontalAlign()
{
    // An unknown word keeps the alignment that came with the base.
    if (const auto alignment = ParseHorizontalAlignment(drawing_.text))
        drawing_.Frame().horizontal.alignment = *alignment;
}

void CFImport::EndHorizontalOffset()
{
    ParseOffset(drawing_.text, drawing_.Frame().bounds.left);
}

void CFImport::EndVerticalAlign()
{
    if (const auto alignment = ParseVerticalAlignment(drawing_.text))
        drawing_.Frame().vertical.alignment = *alignment;
}

void CFImport::EndVerticalOffset()
{
    ParseOffset(drawing_.text, drawing_.Frame().bounds.top);
}

void CFImport::ReadExtentAttributes(fltimp::FI_BOUNDS& bounds)
{
    // Both values must be readable: a good cx with a missing cy still gives 0 by 0.
    const fltimp::FI_POINT extent = ReadPoint(at::cx, at::cy, ParsePositiveCoordinate).value_or(fltimp::FI_POINT{});
    bounds.width = extent.x;
    bounds.height = extent.y;
}

fltimp::FI_OBJECT_PROPS CFImport::ReadDocPrAttributes()
{
    fltimp::FI_OBJECT_PROPS props;
    while (NextAttribute()) {
        // Names are looked up in the element's own namespace, so one reader can serve property
        // elements of different namespaces.
        switch (AttributeIn(Element().space)) {
        case at::hidden:
            props.hidden |= ReadDrawingBool();
            break;
        case at::id:
            props.drawingId = ParseUInt32(AttributeValue()).value_or(0);
            break;
        case at::name:
            props.name = names_.Add(AttributeValue());
            // Added with |= because the attributes come in any order: a later hidden="0" must not
            // undo the hiding by name.
            props.hidden |= IsIgnoredObjectName(names_.Get(props.name));
            break;
        default:
            break;
        }
    }
    return props;
}

void CFImport::HandleDocPrChild()
{
    if (ElementIn(ns::a) != el::hlinkClick)
        return;
    while (NextAttribute()) {
        const auto link = AttributeIn(ns::r) == at::id ? FindRelationshipById(AttributeValue()) : std::nullopt;
        // Only an external hyperlink is kept; it waits in drawing_.placement until EndInline wraps
        // the picture in a mark.
        if (link && link->Is(RelationshipType::hyperlink, TargetMode::External))
            drawing_.placement.hyperlink = ResolveLinkTarget(link->target, kHyperlinkOptions);
    }
}

void CFImport::HandleGraphicFrameLocks()
{
    if (ElementIn(ns::a) == el::graphicFrameLocks)
        ReadLocks(drawing_.placement.noMove, drawing_.placement.noResize);
}

void CFImport::ReadLocks(bool& noMove, bool& noResize)
{
    // A lock whose attribute is absent keeps its value, so the caller's default stands.
    while (NextAttribute()) {
        if (AttributeIn(ns::a) == at::noMove)
            noMove = ReadDrawingBool();
        else if (AttributeIn(ns::a) == at::noResize)
            noResize = ReadDrawingBool();
    }
}

bool CFImport::ReadDrawingBool()
{
    // An attribute that is present but unreadable counts as true.
    return ParseStrictBool(AttributeValue()).value_or(true);
}

std::optional<fltimp::FI_POINT> CFImport::ReadPoint(at x, at y, CoordinateParser parse)
{
    std::optional<int32_t> first;
    std::optional<int32_t> second;
    while (NextAttribute()) {
        if (AttributeIn(Element().space) == x)
            first = parse(AttributeValue());
        else if (AttributeIn(Element().space) == y)
            second = parse(AttributeValue());
    }
    if (!first || !second)
        return std::nullopt;
    return fltimp::FI_POINT{*first, *second};
}

void CFImport::HandleGraphicData()
{
    if (ElementIn(ns::a) != el::graphicData)
        return;
    switch (Transitional(FindNamespace(FindAttribute(at::uri).value_or(u"")))) {
    case ns::pic:
        return PushChildHandler(&CFImport::HandlePictureGraphic);
    case ns::wpg:
    case ns::wpg2008:
        return PushChildHandler(&CFImport::HandleWordGroupStart);
    case ns::wps:
    case ns::wps2008:
        return PushChildHandler(&CFImport::HandleWordShapeStart);
    default:
        // The drawing keeps an empty picture, which for a visible inline drawing ends as a
        // placeholder in the text.
        return SkipElement();
    }
}

// Locks may stand on the graphic frame, on the picture or on both.
fltimp::FI_PICTURE CFImport::TakeDrawingPicture(uint32_t drawingId, uint32_t name)
{
    // The exchange leaves an empty picture behind, so the same image cannot be taken twice.
    fltimp::FI_PICTURE picture = std::exchange(drawing_.picture, {});
    picture.drawingId = drawingId;
    picture.name = name;
    picture.noMove |= drawing_.placement.noMove;
    picture.noResize |= drawing_.placement.noResize;
    LoadPictureInfo(picture);
    return picture;
}

void CFImport::EndAnchor()
{
    FI_FRAME* frame = drawing_.CurrentFrame();
    if (!frame)
        return;
    HideTallHeaderFrame();
    if (!frame->hidden) {
        // The name is stripped before TakeDrawingPicture copies it. A hidden frame skips both
        // steps and loads no image, yet is still closed below.
        StripFrameName(*frame);
        if (frame->showsPicture)
            AttachPicture(TakeDrawingPicture(frame->drawingId, frame->name));
    }
    CloseFrame();
}

// A shape or a group has left an anchor by now. Anything else stands in the text, if only as a placeholder.
void CFImport::EndInline()
{
    fltimp::FI_INLINE_DRAWING& drawing = drawing_.placement;
    if (drawing.props.hidden || builder_.anchors.size() > drawing.anchorsBefore)
        return;
    StripGeneratedObjectName(drawing.props.name);
    fltimp::FI_PICTURE picture = TakeDrawingPicture(drawing.props.drawingId, drawing.props.name);
    // A picture inside an open mark gets no link of its own; current.id 0 means that none is open.
    const bool linked = !drawing.hyperlink.empty() && marks_.current.id == 0;
    if (linked) {
        // The text before the picture is flushed first, or it would fall inside the link.
        FlushCharRun(false);
        builder_.AddMark(OpenMark(MarkKind::link), MarkKind::link, drawing.hyperlink);
    }
    InsertInlinePicture(std::move(picture));
    if (linked)
        CloseMark();
}
