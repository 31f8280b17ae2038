/*
 * Reads the pictures, shapes and groups of a DrawingML drawing. Each handler looks at one element
 * and pushes another handler for its children, and an end handler does what needs all of them,
 * such as checking the size or closing the frame. Values go to the current frame if there is one,
 * and otherwise to `drawing_.placement`, which an inline shape or group copies into the frame it
 * opens. The image itself is gathered in `drawing_.picture`, which has to be reset before each
 * picture.
 */
#include "import/cf_import.h"
#include "platform/system.h"

using fltimp::FI_FRAME;

namespace {

// Child coordinates stay as written until their group is scaled: their unit may be far smaller than a twip.
std::optional<int32_t> ParseChildCoordinate(std::u16string_view text)
{
    const auto twips = ParseCoordinate(text);
    if (!twips)
        return std::nullopt;
    // A plain number is kept as it is. Text that is a valid coordinate but no plain integer comes
    // back from twips as EMU, so that both kinds share one unit.
    return Saturate<int32_t>(ParseInt64(text).value_or(TwipsToEmu(*twips)));
}

std::optional<int32_t> ParseChildLength(std::u16string_view text)
{
    // The first parser only decides whether the length is acceptable; its twips are not used.
    return ParsePositiveCoordinate(text) ? ParseChildCoordinate(text) : std::nullopt;
}

// An anchored drawing has no use for more content once a group has closed its frame.
bool AcceptsGraphic(DrawingState& drawing)
{
    // While a frame is open, it alone decides. Otherwise the placement does, to which LeaveFrame
    // has passed on the hidden state of an outermost frame.
    if (const FI_FRAME* frame = drawing.CurrentFrame())
        return !frame->hidden;
    return !drawing.placement.isAnchored && !drawing.placement.props.hidden;
}

// The result may refer into the list of frames, so it must not be kept while another frame is
// opened.
fltimp::FI_BOUNDS& CurrentBounds(DrawingState& drawing)
{
    FI_FRAME* frame = drawing.CurrentFrame();
    return frame ? frame->bounds : drawing.placement.bounds;
}

void TakeProperties(FI_FRAME& frame, const fltimp::FI_OBJECT_PROPS& props)
{
    // A frame that is already hidden stays so, while the id and the name are replaced.
    frame.hidden |= props.hidden;
    frame.drawingId = props.drawingId;
    frame.name = props.name;
}

}  // namespace

// Strict keeps shapes and groups in the namespace of the placement.
el CFImport::ShapeElement() const
{
    // Any other namespace gives `unknown`, so callers can compare the name alone. The strict
    // namespace passes here and in GroupElement, where only the name tells shapes from groups.
    const ns space = Element().node.Name().space;
    return space == ns::wps || space == ns::wps2008 || space == ns::strictWp ? Element().name : el::unknown;
}

el CFImport::GroupElement() const
{
    const ns space = Element().node.Name().space;
    return space == ns::wpg || space == ns::wpg2008 || space == ns::strictWp ? Element().name : el::unknown;
}

void CFImport::HandlePictureGraphic()
{
    if (ElementIn(ns::pic) == el::pic && BeginPicture())
        PushChildHandler(&CFImport::HandlePictureChild);
}

// Resets the picture even when the graphic is then refused, so nothing of an earlier picture
// remains. The size is that of the frame or placement; without a frame, EndTransform replaces it
// if the picture has a transform of its own.
bool CFImport::BeginPicture()
{
    drawing_.picture = {};
    drawing_.picture.width = CurrentBounds(drawing_).width;
    drawing_.picture.height = CurrentBounds(drawing_).height;
    return AcceptsGraphic(drawing_);
}

void CFImport::HandlePictureChild()
{
    switch (ElementToken()) {
    case Token(ns::pic, el::blipFill):
        return PushChildHandler(&CFImport::HandleBlipFillChild);
    case Token(ns::pic, el::nvPicPr):
        return PushChildHandler(&CFImport::HandleNonVisualPictureChild);
    case Token(ns::pic, el::spPr):
    case Token(ns::a, el::spPr):
        return PushChildHandler(&CFImport::HandleShapePropertiesChild);
    default:
        return SkipElement();
    }
}

void CFImport::HandleNonVisualPictureChild()
{
    if (ElementIn(ns::pic) == el::cNvPicPr)
        PushChildHandler(&CFImport::HandlePicLocks);
    else if (ElementIn(ns::pic) == el::cNvPr)
        ReadPictureProperties();
}

// The picture's own properties count only where wp:docPr gave no id.
void CFImport::ReadPictureProperties()
{
    if (FI_FRAME* frame = drawing_.CurrentFrame()) {
        if (frame->drawingId == 0)
            TakeProperties(*frame, ReadDocPrAttributes());
    } else if (drawing_.placement.props.drawingId == 0) {
        // Only here are the children read as well, by the handler that serves wp:docPr.
        drawing_.placement.props = ReadDocPrAttributes();
        PushChildHandler(&CFImport::HandleDocPrChild);
    }
}

void CFImport::HandlePicLocks()
{
    if (ElementIn(ns::a) == el::picLocks)
        ReadLocks(drawing_.picture.noMove, drawing_.picture.noResize);
    else if (ElementIn(ns::a) == el::extLst)
        PushChildHandler(&CFImport::HandleExtension);
}

void CFImport::HandleBlipFillChild()
{
    if (ElementIn(ns::a) != el::blip)
        return;
    // Both attributes may occur, and the picture then holds a part name and a link. Resolving
    // reads the value of the current attribute, so it has to happen inside this loop.
    while (NextAttribute()) {
        const at name = AttributeIn(ns::r);
        const bool resolved = (name == at::embed && ResolveImageRelationship(TargetMode::Internal)) ||
                              (name == at::link && ResolveImageRelationship(TargetMode::External));
        // One reference that resolves is enough; a later failure does not take it back.
        if (FI_FRAME* frame = drawing_.CurrentFrame())
            frame->showsPicture |= resolved;
    }
}

bool CFImport::ResolveImageRelationship(TargetMode mode)
{
    const std::optional<Relationship> image = FindRelationshipById(AttributeValue());
    // An embedded image must be an internal target and a linked one an external target, or the
    // attribute is ignored.
    if (!image || !image->Is(RelationshipType::image, mode))
        return false;
    fltimp::FI_PICTURE& picture = drawing_.picture;
    if (mode == TargetMode::External) {
        SetPictureLink(image->target);
        return !picture.link.empty();
    }
    picture.partName = MakeAbsolutePartName(image->target);
    picture.contentType = ImageTypeOfPart(picture.partName);
    return picture.contentType != ContentType::unknown;
}

void CFImport::SetPictureLink(std::u16string_view target)
{
    // This one target is a marker and not a path, so it is kept unresolved.
    drawing_.picture.link = target == fltimp::FI_PICTURE::kUnknownFormatLink
                                ? std::u16string(target)
                                : ResolveLinkTarget(target, kLinkedPictureOptions);
}

FI_FRAME& CFImport::OpenInlineFrame(bool isGroup)
{
    FI_FRAME& frame = OpenFrame(isGroup);
    frame.isDrawingMl = true;
    frame.inlineCandidate = true;
    frame.bounds = drawing_.placement.bounds;
    TakeProperties(frame, drawing_.placement.props);
    return frame;
}

void CFImport::HandleWordShapeStart()
{
    if (ShapeElement() != el::wsp || !AcceptsGraphic(drawing_))
        return;
    // AcceptsGraphic lets an anchored drawing through only while a frame is open. The shape fills
    // in that frame and leaves closing it to whoever opened it, so no end handler is pushed here.
    if (drawing_.placement.isAnchored)
        return PushChildHandler(&CFImport::HandleWordShapeChild);
    OpenInlineFrame(false);
    PushChildHandlerWithEnd(&CFImport::HandleWordShapeChild, &CFImport::CloseFrame);
}

void CFImport::HandleWordShapeChild()
{
    switch (ShapeElement()) {
    case el::bodyPr:
        ReadBodyInsets();
        return PushChildHandler(&CFImport::HandleBodyPrChild);
    case el::cNvPr:
        return TakeProperties(drawing_.Frame(), ReadDocPrAttributes());
    case el::cNvSpPr:
        // FindAttribute has to come first, as ReadDrawingBool reads the attribute that it found.
        if (FindAttribute(at::txBox) && ReadDrawingBool())
            drawing_.Frame().shapeType = fltimp::FI_SHAPE_TYPE::textBox;
        return;
    case el::spPr:
        return PushChildHandler(&CFImport::HandleShapePropertiesChild);
    case el::txbx:
    case el::textbox:
        return PushChildHandler(&CFImport::HandleTextBoxChild);
    default:
        return SkipElement();
    }
}

void CFImport::ReadBodyInsets()
{
    constexpr std::pair<at, Side> kInsets[] = {
        {at::lIns, Side::left}, {at::tIns, Side::top}, {at::rIns, Side::right}, {at::bIns, Side::bottom}};
    FI_FRAME& frame = drawing_.Frame();
    // Other shapes keep the default insets. This relies on cNvSpPr, which makes the shape a text
    // box, standing before bodyPr in the markup.
    if (frame.shapeType != fltimp::FI_SHAPE_TYPE::textBox)
        return;
    while (NextAttribute()) {
        for (const auto& [name, side] : kInsets) {
            if (name != AttributeIn(Element().space))
                continue;
            // A negative inset counts as 0, and one that cannot be read leaves the default of its
            // side.
            if (const auto inset = ParseEmuOrMeasure(AttributeValue()))
                frame.insets.Set(side, std::max(*inset, 0));
        }
    }
}

void CFImport::HandleBodyPrChild()
{
    if (ElementIn(ns::a) == el::spAutoFit)
        drawing_.Frame().fitsText = true;
}

void CFImport::HandleShapePropertiesChild()
{
    FI_FRAME* frame = drawing_.CurrentFrame();
    // A transform is useful even without a frame, since an inline picture takes its size from it.
    // Lines and fills belong to a frame and are skipped without one.
    if (ElementIn(ns::a) == el::xfrm)
        return PushChildHandlerWithEnd(&CFImport::HandleTransformChild, &CFImport::EndTransform);
    if (!frame)
        return SkipElement();
    if (ElementIn(ns::a) != el::ln)
        return HandleFillElement();
    if (const auto width = FindAttribute(at::w))
        frame->lineWidth = ParsePageMeasure(*width).value_or(frame->lineWidth);
    PushChildHandler(&CFImport::HandleLineChild);
}

void CFImport::HandleTransformChild()
{
    const FI_FRAME* frame = drawing_.CurrentFrame();
    // Members keep the numbers of their group's child coordinates, and everything else is read as
    // twips.
    const bool isMember = frame && frame->IsMember();
    fltimp::FI_BOUNDS& bounds = CurrentBounds(drawing_);
    if (ElementIn(ns::a) == el::off) {
        if (const auto offset = ReadPoint(at::x, at::y, isMember ? ParseChildCoordinate : ParseCoordinate)) {
            // The offset is added to the one that the bounds already have, whereas the extent
            // below replaces the old size. Summing in 64 bits lets Saturate clamp a result that
            // does not fit.
            bounds.left = Saturate<int32_t>(int64_t{bounds.left} + offset->x);
            bounds.top = Saturate<int32_t>(int64_t{bounds.top} + offset->y);
        }
    } else if (ElementIn(ns::a) == el::ext) {
        if (const auto extent = ReadPoint(at::cx, at::cy, isMember ? ParseChildLength : ParsePositiveCoordinate)) {
            bounds.width = extent->x;
            bounds.height = extent->y;
        }
    }
}

void CFImport::EndTransform()
{
    if (FI_FRAME* frame = drawing_.CurrentFrame()) {
        // Checked once all children are read. A member starts with an empty size, so a transform
        // without a usable extent hides it.
        frame->hidden |= !frame->bounds.HasArea();
        return;
    }
    const fltimp::FI_BOUNDS& bounds = drawing_.placement.bounds;
    drawing_.placement.props.hidden |= !bounds.HasArea();
    // BeginPicture took the size before the transform was known.
    drawing_.picture.width = bounds.width;
    drawing_.picture.height = bounds.height;
}

void CFImport::HandleLineChild()
{
    if (ElementIn(ns::a) == el::noFill)
        drawing_.Frame().stroked = false;
}

void CFImport::HandleFillElement()
{
    if (ElementIn(ns::a) == el::noFill) {
        drawing_.Frame().filled = false;
    } else if (ElementIn(ns::a) == el::solidFill) {
        // The color handlers write through `colorTarget` into this buffer, and EndSolidFill moves
        // the result to the frame.
        drawing_.fillColor = {};
        theme_.colorTarget = &drawing_.fillColor;
        PushChildHandlerWithEnd(&CFImport::HandleColorElement, &CFImport::EndSolidFill);
    }
}

void CFImport::EndSolidFill()
{
    // Cleared before the early return too, so that no later color ends up in this fill.
    theme_.colorTarget = nullptr;
    const fltimp::FI_THEME_COLOR& color = drawing_.fillColor;
    // An automatic color leaves the frame's fill as it was.
    if (color.rgb == kAutoColor)
        return;
    FI_FRAME& frame = drawing_.Frame();
    frame.filled = true;
    frame.fillColor = color.rgb;
    // An alpha below zero, or of a hundred percent and more, means opaque. Half of kHundredPercent
    // gives half of kOpaque.
    frame.opacity = color.alpha < 0 || color.alpha >= kHundredPercent
                        ? FI_FRAME::kOpaque
                        : platform::MulDiv(FI_FRAME::kOpaque, color.alpha, kHundredPercent);
}

void CFImport::HandleWordGroupStart()
{
    if (GroupElement() != el::wgp || !AcceptsGraphic(drawing_))
        return;
    // As with shapes, an anchored group uses the frame that is already open. Unlike them, it also
    // closes that frame, through the end handler below.
    FI_FRAME& group = drawing_.placement.isAnchored ? drawing_.Frame() : OpenInlineFrame(true);
    group.isGroup = true;
    group.inlineCandidate = true;
    // The default extent would look like a given one. With zeros, CompleteChildSpace can tell that
    // the markup gave none.
    group.childSpace = {};
    PushChildHandlerWithEnd(&CFImport::HandleGroupChild, &CFImport::CloseGroupFrame);
}

void CFImport::HandleGroupChild()
{
    if (ElementIn(ns::pic) == el::pic) {
        // The open group becomes the parent, so the new frame is a member, and its end handler
        // must close it before the group ends.
        OpenFrame(false).isDrawingMl = true;
        drawing_.picture = {};
        PushChildHandlerWithEnd(&CFImport::HandlePictureChild, &CFImport::EndGroupPicture);
    } else if (ShapeElement() == el::wsp) {
        OpenFrame(false).isDrawingMl = true;
        PushChildHandlerWithEnd(&CFImport::HandleWordShapeChild, &CFImport::CloseFrame);
    } else if (GroupElement() == el::grpSpPr) {
        PushChildHandler(&CFImport::HandleGroupShapePropertiesChild);
    }
}

// The host has no groups, so nothing would show a group's fill.
void CFImport::HandleGroupShapePropertiesChild()
{
    if (ElementIn(ns::a) == el::xfrm)
        PushChildHandlerWithEnd(&CFImport::HandleGroupTransformChild, &CFImport::EndTransform);
}

void CFImport::HandleGroupTransformChild()
{
    fltimp::FI_BOUNDS& childSpace = drawing_.Frame().childSpace;
    switch (ElementIn(ns::a)) {
    case el::chOff:
        // Origin, extent and members stay in one unit, which cancels out in scaling: a member at
        // 457200 of 914400 in a group of 1440 twips lands at 720.
        if (const auto origin = ReadPoint(at::x, at::y, ParseChildCoordinate)) {
            childSpace.left = origin->x;
            childSpace.top = origin->y;
        }
        return;
    case el::chExt:
        if (const auto extent = ReadPoint(at::cx, at::cy, ParseChildLength)) {
            childSpace.width = extent->x;
            childSpace.height = extent->y;
        }
        return;
    default:
        // The group's own offset and extent are read like those of a shape.
        return HandleTransformChild();
    }
}

void CFImport::EndGroupPicture()
{
    fltimp::FI_PICTURE picture = std::exchange(drawing_.picture, {});
    FI_FRAME& frame = drawing_.Frame();
    if (!frame.hidden && (!picture.partName.empty() || !picture.link.empty())) {
        // Done before the name is copied, so the picture gets the stripped name as well.
        StripFrameName(frame);
        picture.drawingId = frame.drawingId;
        picture.name = frame.name;
        LoadPictureInfo(picture);
        AttachPicture(std::move(picture));
    }
    // Closes the frame even if there was no picture to attach. It comes last because closing may
    // remove the frame from the list.
    CloseFrame();
}
