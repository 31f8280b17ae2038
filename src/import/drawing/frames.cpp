/*
 * Keeps the list of frames while drawing markup is read. OpenFrame appends a frame below the
 * current one, and CloseFrame or CloseGroupFrame settles its values and passes it to LeaveFrame,
 * which keeps or drops it and makes its parent current again. `drawing_.current` is a 1-based
 * number, 0 when no frame is open, while `parent` and `end` are 0-based. Frames must close in the
 * reverse order of opening, because whatever stands behind the current frame counts as its
 * descendant.
 */
#include "hostdoc/object_names.h"
#include "import/cf_import.h"

using fltimp::FI_FRAME;

namespace {

// Maps one axis of a group's child coordinates onto the group's own length.
struct AxisScale {
    int64_t length;
    int64_t childOrigin;
    int64_t childLength;

    // Halves round away from zero.
    int64_t Scale(int64_t value) const
    {
        if (childLength == 0)
            return value;
        // With length 3 and childLength 2, a value of 1 gives (3 + 1) / 2 = 2, and -1 gives (-3 -
        // 1) / 2 = -2.
        return (value * length + (value < 0 ? -childLength : childLength) / 2) / childLength;
    }

    // Edges are scaled, not lengths, so that members which touch still do.
    void Apply(int32_t& start, int32_t& extent) const
    {
        // At that scale, members at 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3. Scaling their
        // lengths would make both 2 wide, too much for a group of 3.
        const int64_t scaledStart = Scale(start);
        extent = Saturate<int32_t>(Scale(int64_t{start} + extent) - scaledStart);
        // Written last, since the extent needs the unscaled start.
        start = Saturate<int32_t>(scaledStart - Scale(childOrigin));
    }
};

// A group stands before its members, so its own size is final when they are scaled.
void ScaleMembers(std::span<FI_FRAME> frames, size_t outermost)
{
    // A parent has a lower index than its members, so a nested group is already in twips when its
    // own members come up.
    for (FI_FRAME& member : frames.subspan(outermost + 1)) {
        const FI_FRAME& group = frames[member.parent];
        AxisScale{group.bounds.width, group.childSpace.left, group.childSpace.width}.Apply(member.bounds.left,
                                                                                           member.bounds.width);
        AxisScale{group.bounds.height, group.childSpace.top, group.childSpace.height}.Apply(member.bounds.top,
                                                                                            member.bounds.height);
    }
}

// Without a child extent, members are measured like the group itself, which in DrawingML means EMU.
void CompleteChildSpace(FI_FRAME& group)
{
    const auto complete = [&group](int32_t& childLength, int32_t length) {
        // A DrawingML group 1000 twips wide gets 635000 child units, so a member at 317500 lands
        // at 500 twips.
        if (childLength < 1)
            childLength = group.isDrawingMl ? Saturate<int32_t>(TwipsToEmu(length)) : length;
    };
    complete(group.childSpace.width, group.bounds.width);
    complete(group.childSpace.height, group.bounds.height);
}

bool StandsInLine(const FI_FRAME& frame)
{
    if (frame.IsMember() || frame.bounds.left != 0 || frame.bounds.top != 0)
        return false;
    return (frame.inlineCandidate && !frame.wrapGiven && !frame.positioned) ||
           (frame.horizontal.reference == fltimp::FI_REFERENCE::character &&
            frame.vertical.reference == fltimp::FI_REFERENCE::character);
}

}  // namespace

void FI_FRAME::AssignShapeType(const FI_FRAME& type)
{
    // Added to the shape's own flag, while the values below replace what the frame holds. What the
    // shape itself says about them must therefore be read after this call.
    wrapGiven |= type.wrapGiven;
    shapeType = type.shapeType;
    distances = type.distances;
    fillColor = type.fillColor;
    lineWidth = type.lineWidth;
    textBoxMarkup = type.textBoxMarkup;
}

FI_FRAME& CFImport::OpenFrame(bool isGroup)
{
    FI_FRAME frame;
    frame.isGroup = isGroup;
    frame.section = Narrow<int32_t>(sections_.current);
    frame.anchorPosition = builder_.TextLength() + 1;
    // The pointer leads into the list and is invalid after the push_back below.
    if (const FI_FRAME* parent = drawing_.CurrentFrame()) {
        frame.parent = drawing_.current - 1;
        frame.depth = parent->depth + 1;
    } else {
        frame.inTable = IsTableOpen();
    }
    drawing_.frames.push_back(std::move(frame));
    drawing_.current = drawing_.frames.size();
    return drawing_.frames.back();
}

void CFImport::CloseFrame()
{
    FinishFrameProperties();
    LeaveFrame(!drawing_.Frame().hidden);
}

void CFImport::CloseGroupFrame()
{
    FinishFrameProperties();
    HideTallHeaderFrame();
    FI_FRAME& group = drawing_.Frame();
    // Members that were dropped have already left the list, so a group that is still the last
    // frame has none to show and goes too.
    const bool keep = !group.hidden && drawing_.frames.size() > drawing_.current;
    CompleteChildSpace(group);
    // A nested group waits for the outermost one, as its own size is not in twips before that.
    if (keep && !group.IsMember())
        ScaleMembers(drawing_.frames, drawing_.current - 1);
    LeaveFrame(keep);
}

void CFImport::FinishFrameProperties()
{
    // Comes before LeaveFrame, because the name can still hide the frame.
    CheckFrameName();
    FI_FRAME& frame = drawing_.Frame();
    frame.isInline = StandsInLine(frame);
    if (stories_.kind == StoryKind::headerFooter && !settings_.writtenByThisFilter)
        frame.wrap = fltimp::FI_WRAP::none;
    // From here on the color alone tells whether there is a fill.
    if (!frame.filled || !IsRealColor(frame.fillColor))
        frame.fillColor = kNoPageColor;
}

void CFImport::CheckFrameName()
{
    FI_FRAME& frame = drawing_.Frame();
    if (frame.nameChecked || frame.name == 0)
        return;
    frame.nameChecked = true;
    frame.hidden |= IsIgnoredObjectName(names_.Get(frame.name));
}

// A watermark or a page background would make the host's header as tall as itself. A member is not in twips yet.
void CFImport::HideTallHeaderFrame()
{
    FI_FRAME& frame = drawing_.Frame();
    if (stories_.kind == StoryKind::headerFooter && !frame.IsMember())
        frame.hidden |= frame.bounds.height >= stories_.halfPageHeight;
}

// Only descendants follow the current frame, so one that is not kept takes them along.
void CFImport::LeaveFrame(bool keep)
{
    FI_FRAME& frame = drawing_.Frame();
    // The parent's 0-based index plus 1 is its number; after an outermost frame nothing is open.
    const size_t number = std::exchange(drawing_.current, frame.IsMember() ? frame.parent + 1 : 0);
    frame.end = drawing_.frames.size();
    if (frame.isDrawingMl && !frame.IsMember())
        drawing_.placement.props.hidden |= frame.hidden;
    // Dropping number 3 of 5 frames leaves 2. `frame` then refers to a removed element and must
    // not be used.
    if (!keep)
        drawing_.frames.resize(number - 1);
    else if (!frame.IsMember())
        builder_.anchors.push_back(
            {.section = frame.section, .position = frame.anchorPosition, .frame = Narrow<int32_t>(number)});
}

void CFImport::AttachPicture(fltimp::FI_PICTURE picture)
{
    FI_FRAME& frame = drawing_.Frame();
    frame.showsPicture = true;
    frame.shapeType = fltimp::FI_SHAPE_TYPE::pictureFrame;
    if (drawing_.openShapeType) {
        drawing_.openShapeType->picture = std::move(picture);
    } else {
        drawing_.framePictures.push_back(std::move(picture));
        // The size after the push is the 1-based index of the new picture.
        frame.picture = drawing_.framePictures.size();
    }
}

void CFImport::InsertInlinePicture(fltimp::FI_PICTURE picture)
{
    builder_.text.push_back(kObjectAnchor);
    FlushCharRun(false);
    // Size() is read before Add, so it is the 0-based index that the picture is about to get.
    builder_.pictures.push_back({builder_.TextLength(), drawing_.inlinePictures.Size()});
    drawing_.inlinePictures.Add(std::move(picture));
}

// What the prefix covered is the user's own name, even if it looks generated or reserved.
void CFImport::StripFrameName(FI_FRAME& frame)
{
    // Strips only once, since a second pass could cut into a name that the user chose.
    if (!std::exchange(frame.nameStripped, true))
        frame.nameChecked |= StripGeneratedObjectName(frame.name);
}

bool CFImport::StripGeneratedObjectName(uint32_t& name)
{
    if (!HasGeneratedNamePrefix(names_.Get(name)))
        return false;
    name = names_.Add(std::u16string(StripGeneratedNamePrefix(names_.Get(name))));
    return true;
}

void CFImport::ClearDrawingObjects()
{
    // The builder's entries refer to pictures and frames by their place in the drawing state, so
    // both have to be emptied together.
    drawing_ = {};
    builder_.pictures.clear();
    builder_.anchors.clear();
}
