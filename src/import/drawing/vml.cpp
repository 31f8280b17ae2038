/*
 * Reads VML drawings into frames. A start handler opens a frame, the attribute readers fill
 * whatever drawing_.Frame() yields, and EnterVmlFrame decides whether the children get a handler.
 * A shape type goes through the same readers but ends up in drawing_.shapeTypes, from which a
 * later shape takes its starting values, so a type has to come before the shapes that name it. The
 * fields showsPicture and textBoxMarkup keep a frame from holding both a picture and text.
 */
#include "import/cf_import.h"
#include "import/drawing/frame_values.h"
#include "xml/color_parsers.h"

using fltimp::FI_FRAME;
using fltimp::FI_SHAPE_TYPE;

void CFImport::HandlePictChild()
{
    switch (ElementToken()) {
    case Token(ns::o, el::OLEObject):
        return ReadOleObject();
    case Token(ns::v, el::group):
        return HandleVmlGroupStart();
    // A text box found here is a frame of its own, whereas one inside a shape only adds text to
    // that shape's frame (HandleVmlTextBox).
    case Token(ns::v, el::textbox):
        OpenFrame(false).shapeType = FI_SHAPE_TYPE::textBox;
        ReadVmlTextBoxAttributes();
        return EnterVmlFrame(&CFImport::HandleTextBoxChild, &CFImport::CloseFrame);
    default:
        return HandleVmlShape();
    }
}

// What w:pict, w:object and v:group all may hold.
void CFImport::HandleVmlShape()
{
    switch (ElementIn(ns::v)) {
    case el::rect:
        return HandleVmlShapeStart(FI_SHAPE_TYPE::rectangle);
    case el::roundrect:
        return HandleVmlShapeStart(FI_SHAPE_TYPE::roundedRectangle);
    case el::oval:
        return HandleVmlShapeStart(FI_SHAPE_TYPE::oval);
    case el::shape:
        return HandleVmlShapeStart(FI_SHAPE_TYPE::none);
    case el::shapetype:
        return HandleVmlShapeType();
    default:
        return SkipElement();
    }
}

// A shape without a form of its own takes one from its type, before any attribute that may override it.
void CFImport::HandleVmlShapeStart(FI_SHAPE_TYPE shapeType)
{
    FI_FRAME& frame = OpenFrame(false);
    frame.shapeType = shapeType;
    if (shapeType == FI_SHAPE_TYPE::none) {
        frame.inlineCandidate = true;
        ApplyShapeType();
        // ApplyShapeType has searched the attributes for `type`, so they are started over and the
        // loop meets all of them.
        RestartAttributes();
    }
    while (NextAttribute()) {
        ReadVmlShapeAttribute();
        ReadVmlAppearanceAttribute();
    }
    HideTallHeaderFrame();
    EnterVmlFrame(&CFImport::HandleVmlShapeChild, &CFImport::CloseFrame);
}

void CFImport::HandleVmlShapeType()
{
    // While this is set, drawing_.Frame() has to yield the type's own frame: the readers below
    // write there, and EndShapeType takes the name from it.
    drawing_.openShapeType = VmlShapeType();
    while (NextAttribute()) {
        ReadVmlShapeAttribute();
        ReadVmlAppearanceAttribute();
    }
    // Unlike a shape in EnterVmlFrame, a type needs no area to have its children read. A hidden
    // type gets no child handler, yet EndShapeType still stores it.
    PushChildHandlerWithEnd(drawing_.Frame().hidden ? nullptr : &CFImport::HandleVmlShapeChild,
                            &CFImport::EndShapeType);
}

// The first type of a name stands.
void CFImport::EndShapeType()
{
    if (std::optional<VmlShapeType> type = std::exchange(drawing_.openShapeType, std::nullopt)) {
        const uint32_t name = type->frame.name;
        drawing_.shapeTypes.try_emplace(name, std::move(*type));
    }
}

void CFImport::ApplyShapeType()
{
    auto reference = FindAttribute(at::type);
    if (!reference)
        return;
    // With or without the `#` the same name is looked up: `#box` and `box` both find the type
    // whose id is `box`. An unknown name leaves the frame as it is.
    if (reference->starts_with(u'#'))
        reference->remove_prefix(1);
    const auto found = drawing_.shapeTypes.find(names_.Add(*reference));
    if (found == drawing_.shapeTypes.end())
        return;
    const VmlShapeType& type = found->second;
    // One type can serve many shapes, so its text and picture are counted for each use, and before
    // they are copied: past the limit Count fails the import instead of letting memory grow.
    package_.expansion.CountCopy(type.frame.textBoxMarkup);
    if (type.picture) {
        package_.expansion.Count(type.picture->SizeOfCopy());
        AttachPicture(*type.picture);
    }
    drawing_.Frame().AssignShapeType(type.frame);
}

// Except for a canvas, what `editas` names is a diagram.
void CFImport::HandleVmlGroupStart()
{
    FI_FRAME& group = OpenFrame(true);
    while (NextAttribute()) {
        // With `|=` a frame that its style has already hidden stays so: `canvas` changes nothing,
        // while `orgchart` hides the group.
        if (AttributeIn(ns::v) == at::editas)
            group.hidden |= AttributeValue() != u"canvas";
        else
            ReadVmlShapeAttribute();
    }
    EnterVmlFrame(&CFImport::HandleVmlGroupChild, &CFImport::CloseGroupFrame);
}

void CFImport::HandleVmlGroupChild()
{
    switch (ElementToken()) {
    case Token(ns::v, el::group):
        return HandleVmlGroupStart();
    case Token(ns::v, el::image):
        return HandleVmlShapeStart(FI_SHAPE_TYPE::none);
    case Token(ns::w10, el::wrap):
        return HandleVmlShapeChild();
    default:
        return HandleVmlShape();
    }
}

void CFImport::EnterVmlFrame(FI_HANDLER children, FI_HANDLER end)
{
    CheckFrameName();
    FI_FRAME& frame = drawing_.Frame();
    // A frame without an area is hidden too, and a hidden one passes no child handler. The end
    // handler is passed in either case, since the frame has been opened and must be closed.
    frame.hidden |= !frame.bounds.HasArea();
    PushChildHandlerWithEnd(frame.hidden ? nullptr : children, end);
}

void CFImport::ReadVmlShapeAttribute()
{
    FI_FRAME& frame = drawing_.Frame();
    switch (AttributeToken()) {
    case Token(ns::o, at::allowincell):
        frame.layoutInCell = ParseVmlBool(AttributeValue());
        break;
    case Token(ns::v, at::coordorigin): {
        const fltimp::FI_POINT origin = ParseVmlCoordPair(AttributeValue());
        frame.childSpace.left = origin.x;
        frame.childSpace.top = origin.y;
        break;
    }
    case Token(ns::v, at::coordsize): {
        const fltimp::FI_POINT extent = ParseVmlCoordPair(AttributeValue());
        frame.childSpace.width = extent.x;
        frame.childSpace.height = extent.y;
        break;
    }
    case Token(ns::v, at::id):
        frame.name = names_.Add(AttributeValue());
        break;
    case Token(ns::v, at::style):
        ParseVmlStyle(AttributeValue(), frame);
        break;
    default:
        break;
    }
}

void CFImport::ReadVmlAppearanceAttribute()
{
    FI_FRAME& frame = drawing_.Frame();
    switch (AttributeToken()) {
    // This overrides the form given by the element or its type. A number below 0 or above textBox
    // is ignored, and the form stays as it was.
    case Token(ns::o, at::spt):
        if (const int32_t type = ParseWideDecimal(AttributeValue(), true);
            type >= 0 && type <= static_cast<int32_t>(FI_SHAPE_TYPE::textBox))
            frame.shapeType = static_cast<FI_SHAPE_TYPE>(type);
        break;
    case Token(ns::v, at::opacity):
        frame.opacity = ParseVmlFraction(AttributeValue()).value_or(frame.opacity);
        break;
    case Token(ns::v, at::stroked):
        frame.stroked = ParseVmlBool(AttributeValue());
        break;
    case Token(ns::v, at::strokeweight):
        if (const int32_t width = ParseVmlLineWidth(AttributeValue()); width >= 0)
            frame.lineWidth = width;
        break;
    default:
        ReadVmlFillAttribute();
    }
}

void CFImport::ReadVmlFillAttribute()
{
    FI_FRAME& frame = drawing_.Frame();
    if (AttributeIn(ns::v) == at::fillcolor)
        frame.fillColor = ParseVmlColor(AttributeValue()).value_or(frame.fillColor);
    else if (AttributeIn(ns::v) == at::filled)
        frame.filled = ParseVmlBool(AttributeValue());
}

void CFImport::HandleVmlShapeChild()
{
    FI_FRAME& frame = drawing_.Frame();
    switch (ElementToken()) {
    case Token(ns::w10, el::wrap):
        // Set even if the type is missing or unknown; `wrap` then keeps its value.
        frame.wrapGiven = true;
        frame.wrap = ParseVmlWrap(FindAttribute(at::type).value_or(u"")).value_or(frame.wrap);
        return;
    case Token(ns::v, el::fill):
        return ReadVmlFill();
    case Token(ns::v, el::imagedata):
        return HandleVmlImageData();
    case Token(ns::v, el::textbox):
        return HandleVmlTextBox();
    default:
        return SkipElement();
    }
}

void CFImport::ReadVmlFill()
{
    FI_FRAME& frame = drawing_.Frame();
    // The element alone turns filling on, even after `filled="f"` on the shape; its own `on`
    // attribute may turn it off again.
    frame.filled = true;
    while (NextAttribute()) {
        switch (AttributeIn(ns::v)) {
        case at::color:
            // An unreadable color here means kNoPageColor, whereas an unreadable `fillcolor` on
            // the shape keeps the color it had.
            frame.fillColor = ParseVmlColor(AttributeValue()).value_or(kNoPageColor);
            break;
        case at::on:
            frame.filled = ParseVmlBool(AttributeValue());
            break;
        case at::opacity:
            frame.opacity = ParseVmlFraction(AttributeValue()).value_or(frame.opacity);
            break;
        default:
            break;
        }
    }
}

void CFImport::HandleVmlTextBox()
{
    const FI_FRAME& frame = drawing_.Frame();
    if (frame.showsPicture || !frame.textBoxMarkup.empty())
        return;
    // These attributes may rename or hide the shape's own frame, so the name is checked again and
    // `hidden` is tested only afterwards.
    ReadVmlTextBoxAttributes();
    CheckFrameName();
    if (!frame.hidden)
        PushChildHandler(&CFImport::HandleTextBoxChild);
}

void CFImport::ReadVmlTextBoxAttributes()
{
    FI_FRAME& frame = drawing_.Frame();
    while (NextAttribute()) {
        switch (AttributeIn(ns::v)) {
        case at::id:
        case at::style:
            ReadVmlShapeAttribute();
            break;
        case at::inset:
            frame.insets = ParseVmlInset(AttributeValue());
            break;
        case at::insetmode:
            if (AttributeValue() != u"custom")
                frame.insets = {};
            break;
        default:
            break;
        }
    }
}

// A frame holds either a picture or text, and the picture wins.
void CFImport::HandleVmlImageData()
{
    if (drawing_.Frame().showsPicture)
        return;
    // ResolveImageRelationship and SetPictureLink leave their result in drawing_.picture, so it is
    // emptied first and read through this reference.
    fltimp::FI_PICTURE& picture = drawing_.picture = {};
    std::u16string href;
    while (NextAttribute()) {
        if (AttributeIn(ns::o) == at::href)
            href = AttributeValue();
        else if (AttributeIn(ns::r) == at::id && !ResolveImageRelationship(TargetMode::Internal))
            ResolveImageRelationship(TargetMode::External);
    }
    // The `href` counts only where no relationship gave a part or a link.
    if (picture.partName.empty() && picture.link.empty()) {
        if (href.empty())
            return;
        SetPictureLink(href);
    }
    LoadPictureInfo(picture);
    AttachPicture(std::exchange(picture, {}));
    // Text read before the picture is dropped here; text after it is turned away in
    // HandleVmlTextBox.
    drawing_.Frame().textBoxMarkup.clear();
}
