#include "import/drawing/frame_layout.h"

#include "frame/checked.h"
#include "frame/units.h"
#include "import/drawing/cell_finder.h"
#include "platform/system.h"

#include <algorithm>

using fltimp::FI_ALIGNMENT;
using fltimp::FI_ANCHOR;
using fltimp::FI_FRAME;
using fltimp::FI_REFERENCE;
using fltimp::FI_SECTION;
using fltimp::FI_WRAP;

namespace {

int32_t Sum(int64_t a, int64_t b)
{
    return Saturate<int32_t>(a + b);
}

// Stacking numbers

struct ZOrderEntry {
    uint32_t given;
    FI_FRAME* frame;
    bool wraps;
};

void SettleGroupWrap(std::span<FI_FRAME> group)
{
    if (group.front().wrap != FI_WRAP::none)
        return;
    const FI_WRAP wrap = group.front().isInline ? FI_WRAP::square : FI_WRAP::none;
    for (FI_FRAME& frame : group)
        frame.wrap = wrap;
}

// Text cannot wrap around a frame that lies behind it, so such a frame comes to lie lowest in front.
void Renumber(std::vector<ZOrderEntry>& behind, std::vector<ZOrderEntry>& front)
{
    std::ranges::stable_sort(behind, {}, &ZOrderEntry::given);
    std::ranges::stable_sort(front, {}, &ZOrderEntry::given);
    int32_t below = -Narrow<int32_t>(std::ranges::count(behind, false, &ZOrderEntry::wraps));
    int32_t above = 1;
    for (const ZOrderEntry& entry : behind)
        entry.frame->zOrder = entry.wraps ? above++ : below++;
    for (const ZOrderEntry& entry : front)
        entry.frame->zOrder = above++;
}

// Extents

struct Edges {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

Edges EdgesOf(const FI_FRAME& frame)
{
    const int64_t x = frame.place.x;
    const int64_t y = frame.place.y;
    return {x, y, x + frame.bounds.width, y + frame.bounds.height};
}

// The room that a frame takes with all its members, and where in that its own corner lies.
struct Extent {
    int64_t width;
    int64_t height;
    int64_t cornerX;
    int64_t cornerY;
};

// A document centres the line on the frame's edge; the host draws it inside.
void GrowByLine(FI_FRAME& frame)
{
    if (!frame.IsTextFrame() || !frame.stroked)
        return;
    const fltimp::FI_BOUNDS bounds = frame.bounds;
    const int32_t line = frame.lineWidth;
    frame.bounds = {Sum(bounds.left, -line / 2), Sum(bounds.top, -line / 2), Sum(bounds.width, line),
                    Sum(bounds.height, line)};
}

void PlaceMembers(std::span<FI_FRAME> members, std::span<const FI_FRAME> frames)
{
    for (FI_FRAME& member : members) {
        const fltimp::FI_POINT corner = frames[member.parent].place;
        member.place = {Sum(corner.x, member.bounds.left), Sum(corner.y, member.bounds.top)};
    }
}

// A shape with neither text nor picture is not written, and so takes no room beside the others.
bool IsWrittenShape(const FI_FRAME& frame)
{
    return !frame.isGroup && (frame.IsTextFrame() || frame.picture != 0);
}

// One member keeps the text away from the whole group; it is the first that is written.
void HandWrapToFirstMember(const FI_FRAME& group, std::span<FI_FRAME> members)
{
    for (FI_FRAME& member : members)
        member.distances = {};
    const auto first = std::ranges::find_if(members, IsWrittenShape);
    if (first == members.end())
        return;

    const Edges inner = EdgesOf(*first);
    const Edges outer = EdgesOf(group);
    const auto distance = [](int64_t gap, int32_t ofGroup) { return std::max(0, Sum(gap, ofGroup)); };
    first->wrap = group.wrap;
    first->distances = {distance(inner.left - outer.left, group.distances.left),
                        distance(inner.top - outer.top, group.distances.top),
                        distance(outer.right - inner.right, group.distances.right),
                        distance(outer.bottom - inner.bottom, group.distances.bottom)};
}

// Lays a frame and its members out at the offset that the document gives.
Extent LayoutGroupChildren(std::span<FI_FRAME> tree, std::span<const FI_FRAME> frames)
{
    FI_FRAME& top = tree.front();
    const std::span<FI_FRAME> members = tree.subspan(1);
    std::ranges::for_each(tree, GrowByLine);
    top.place = {top.bounds.left, top.bounds.top};
    PlaceMembers(members, frames);
    if (top.wrap != FI_WRAP::none)
        HandWrapToFirstMember(top, members);

    Edges box = EdgesOf(top);
    for (const FI_FRAME& member : members) {
        const Edges edges = EdgesOf(member);
        box = {std::min(box.left, edges.left), std::min(box.top, edges.top), std::max(box.right, edges.right),
               std::max(box.bottom, edges.bottom)};
    }
    return {box.right - box.left, box.bottom - box.top, top.place.x - box.left, top.place.y - box.top};
}

// Placing one frame

// A cell that a frame is laid out in.
struct LayoutCell {
    int64_t innerWidth;  // between its borders
    int64_t marginLeft;
    int64_t marginTop;
    int64_t marginRight;
    bool startsWithAnchor;
};

// What lies around an anchor. The column is the cell's text or else the page's, and counts from the left margin.
struct Surroundings {
    const FI_SECTION& page;
    int64_t leftIndent = 0;
    int64_t rightIndent = 0;
    int64_t columnLeft = 0;
    int64_t columnRight = TextWidth();
    std::optional<LayoutCell> cell;

    int64_t TextWidth() const
    {
        return std::max<int64_t>(int64_t{page.pageWidth} - page.margins.left - page.margins.right, 0);
    }

    void EnterCell(const FoundCell& found, bool layoutInCell, int32_t position)
    {
        const HD_SIDES<int16_t> borders = found.format.borderWidths;
        const HD_SIDES<int16_t> margins = found.format.margins;
        columnLeft = found.left + borders.left + margins.left;
        columnRight = std::max(found.left + found.cell.width - margins.right - borders.right, columnLeft);
        const auto positive = [](int64_t value) { return std::max<int64_t>(value, 0); };
        if (layoutInCell)
            cell = {found.cell.width - positive(borders.left) - positive(borders.right), positive(margins.left),
                    positive(margins.top), positive(margins.right), position == found.cell.start};
    }
};

// The host has no facing pages.
FI_ALIGNMENT WithoutMirroring(FI_ALIGNMENT alignment)
{
    if (alignment == FI_ALIGNMENT::inside)
        return FI_ALIGNMENT::start;
    return alignment == FI_ALIGNMENT::outside ? FI_ALIGNMENT::end : alignment;
}

class Placement {
public:
    Placement(FI_FRAME& frame, const Extent& extent, const Surroundings& around)
        : frame_(frame), extent_(extent), around_(around), horizontal_(WithoutMirroring(frame.horizontal.alignment)),
          vertical_(WithoutMirroring(frame.vertical.alignment))
    {
    }

    void PlaceHorizontally()
    {
        const int64_t x = Left();
        frame_.columnAlignment = ColumnAlignment();
        frame_.place.x = Saturate<int32_t>(around_.cell ? KeepInside(*around_.cell, x) : x);
    }

    // Where a paragraph will lie on its page is not known yet, so a frame that is placed against the page comes to the
    // paragraph's top. For such a frame this gives its distance from the top of the page.
    std::optional<int64_t> PlaceVertically()
    {
        const FI_REFERENCE reference = frame_.vertical.reference;
        const bool hasOffset = vertical_ == FI_ALIGNMENT::none;
        if (hasOffset && reference == FI_REFERENCE::text)
            return std::nullopt;
        frame_.place.y = Saturate<int32_t>(extent_.cornerY);
        if (reference != FI_REFERENCE::margin && reference != FI_REFERENCE::page)
            return std::nullopt;

        const int64_t top = extent_.cornerY + (hasOffset ? frame_.bounds.top : 0);
        const bool fromTop = hasOffset || vertical_ == FI_ALIGNMENT::start;
        if (!fromTop || !around_.cell || !around_.cell->startsWithAnchor)
            return top + AlignedTop(reference == FI_REFERENCE::margin ? around_.page.margins : HD_SIDES<int32_t>());
        // The first paragraph of a cell lies at its top.
        frame_.place.y = Saturate<int32_t>(reference == FI_REFERENCE::page ? top - around_.cell->marginTop : top);
        return std::nullopt;
    }

private:
    int64_t Left() const
    {
        switch (frame_.horizontal.reference) {
        case FI_REFERENCE::margin:
            return around_.cell ? LeftInCellMargins(*around_.cell) : LeftIn(around_.TextWidth()) - around_.columnLeft;
        case FI_REFERENCE::page:
            return around_.cell ? LeftInCell(*around_.cell)
                                : LeftIn(around_.page.pageWidth) - around_.page.margins.left - around_.columnLeft;
        case FI_REFERENCE::text:
            return LeftInColumn();
        default:
            return around_.leftIndent + extent_.cornerX;
        }
    }

    // From the left edge of something that wide. A frame aligned to the left keeps its offset.
    int64_t LeftIn(int64_t width) const
    {
        if (horizontal_ == FI_ALIGNMENT::center)
            return (width - extent_.width) / 2 + extent_.cornerX;
        if (horizontal_ == FI_ALIGNMENT::end)
            return width - extent_.width + extent_.cornerX - (frame_.isGroup ? 0 : frame_.distances.right);
        return frame_.bounds.left;
    }

    int64_t LeftInCellRoom(int64_t width) const
    {
        if (horizontal_ == FI_ALIGNMENT::none)
            return frame_.bounds.left + extent_.cornerX;
        return horizontal_ == FI_ALIGNMENT::start ? extent_.cornerX : LeftIn(width);
    }

    int64_t LeftInCellMargins(const LayoutCell& cell) const
    {
        return LeftInCellRoom(cell.innerWidth - cell.marginLeft - cell.marginRight);
    }

    int64_t LeftInCell(const LayoutCell& cell) const
    {
        const int64_t left = LeftInCellRoom(cell.innerWidth) - cell.marginLeft;
        return horizontal_ == FI_ALIGNMENT::start ? left - around_.page.margins.left : left;
    }

    int64_t LeftInColumn() const
    {
        const int64_t room = around_.columnRight - around_.columnLeft - extent_.width;
        switch (horizontal_) {
        case FI_ALIGNMENT::start:
            return around_.leftIndent + extent_.cornerX;
        case FI_ALIGNMENT::center:
            return (room - 2 * around_.rightIndent) / 2 + extent_.cornerX;
        case FI_ALIGNMENT::end:
            return room - around_.rightIndent + extent_.cornerX;
        default:
            return frame_.bounds.left;
        }
    }

    uint16_t ColumnAlignment() const
    {
        if (frame_.horizontal.reference != FI_REFERENCE::text || horizontal_ == FI_ALIGNMENT::none)
            return 0;
        if (horizontal_ == FI_ALIGNMENT::center)
            return ObjectFlags::kAlignCenter;
        return horizontal_ == FI_ALIGNMENT::start ? ObjectFlags::kAlignLeft : ObjectFlags::kAlignRight;
    }

    // A frame that sticks out is no longer aligned, and is pulled in if text wraps around it.
    int64_t KeepInside(const LayoutCell& cell, int64_t x)
    {
        const int64_t least = -cell.marginLeft;
        const int64_t most = cell.innerWidth - cell.marginLeft - extent_.width;
        if (x < least || x > most)
            frame_.columnAlignment = 0;
        return frame_.wrap == FI_WRAP::none ? x : std::max(least, std::min(x, most));
    }

    int64_t AlignedTop(HD_SIDES<int32_t> margins) const
    {
        const int64_t lowest = around_.page.pageHeight - extent_.height - margins.bottom;
        if (vertical_ == FI_ALIGNMENT::center)
            return (lowest - margins.top) / 2;
        return vertical_ == FI_ALIGNMENT::end ? lowest : margins.top;
    }

    FI_FRAME& frame_;
    const Extent extent_;
    const Surroundings& around_;
    const FI_ALIGNMENT horizontal_;
    const FI_ALIGNMENT vertical_;
};

// Placing the frames of a record

const HD_PARA_RUN* FindParagraph(const CTextRecordView& record, int32_t position)
{
    const auto found = std::ranges::partition_point(
        record.paragraphs, [position](const HD_PARA_RUN& paragraph) { return paragraph.end < position; });
    return found == record.paragraphs.end() ? nullptr : &*found;
}

struct PageFrame {
    FI_FRAME* frame;
    int32_t position;  // of its anchor, as the document has it
    int64_t top;       // from the top of the page
};

// Frames that are anchored together keep their vertical distances from the highest of them.
void StackPageFrames(std::span<const PageFrame> frames)
{
    for (auto first = frames.begin(); first != frames.end();) {
        const auto end = std::find_if(first, frames.end(),
                                      [first](const PageFrame& other) { return other.position != first->position; });
        const int64_t highest = std::ranges::min_element(first, end, {}, &PageFrame::top)->top;
        for (; first != end; ++first)
            first->frame->place.y = Sum(first->frame->place.y, first->top - highest);
    }
}

// Minimum sizes

// By how much one side must grow, when `free` of it is left for the content.
int64_t Growth(int64_t free, int32_t pixels, int32_t dpi)
{
    const int64_t needed = pixels > 0 ? ((int64_t{pixels} + 1) * kTwipsPerInch + dpi / 2) / dpi + 1 : 0;
    return std::max<int64_t>(needed - free, 0);
}

// The frame grows into the space that text keeps free anyway.
int32_t Reduced(int32_t distance, int64_t growth)
{
    return growth == 0 ? distance : std::max(0, Sum(distance, -growth));
}

}  // namespace

std::span<FI_FRAME> FramesOf(const FI_ANCHOR& anchor, std::span<FI_FRAME> frames)
{
    return frames.first(Numbered(frames, anchor.frame).end).subspan(static_cast<size_t>(anchor.frame) - 1);
}

void NormalizeZOrder(std::span<const fltimp::FI_STORY> stories, std::span<FI_FRAME> frames)
{
    std::vector<ZOrderEntry> behind;
    std::vector<ZOrderEntry> front;
    for (const fltimp::FI_STORY& story : stories) {
        for (const FI_ANCHOR& anchor : story.anchors) {
            const std::span<FI_FRAME> tree = FramesOf(anchor, frames);
            const FI_FRAME& top = tree.front();
            if (top.isGroup)
                SettleGroupWrap(tree);
            for (FI_FRAME& frame : tree) {
                if (!frame.isGroup && !frame.IsInlineTextFrame())
                    (top.behindText ? behind : front)
                        .push_back({static_cast<uint32_t>(top.zOrder), &frame, top.wrap != FI_WRAP::none});
            }
        }
    }
    Renumber(behind, front);
}

void PlaceStoryFrames(const CTextRecordView& record, std::span<FI_ANCHOR> anchors, std::span<FI_FRAME> frames,
                      std::span<const FI_SECTION> sections)
{
    const CellFinder cells(record);
    std::vector<PageFrame> pageFrames;
    for (FI_ANCHOR& anchor : anchors) {
        const std::span<FI_FRAME> tree = FramesOf(anchor, frames);
        FI_FRAME& frame = tree.front();
        const int32_t position = anchor.position;

        Surroundings around{Numbered(sections, anchor.section + 1)};
        if (const HD_PARA_RUN* paragraph = FindParagraph(record, position)) {
            const HD_PARA_FORMAT& format = Numbered(record.paraFormats, paragraph->format);
            around.leftIndent = format.leftIndent;
            around.rightIndent = format.rightIndent;
            if (!frame.IsInlineTextFrame())
                anchor.position = paragraph->start;
        }
        if (const std::optional<FoundCell> cell = frame.inTable ? cells.Find(position) : std::nullopt)
            around.EnterCell(*cell, frame.layoutInCell, position);

        Placement placement(frame, LayoutGroupChildren(tree, frames), around);
        placement.PlaceHorizontally();
        if (const std::optional<int64_t> top = placement.PlaceVertically();
            top && std::ranges::any_of(tree, IsWrittenShape))
            pageFrames.push_back({&frame, position, *top});
    }
    StackPageFrames(pageFrames);
    for (const FI_ANCHOR& anchor : anchors)
        PlaceMembers(FramesOf(anchor, frames).subspan(1), frames);
}

void GrowTextFrameToMinimum(FI_FRAME& frame, ZQ_PIXEL_SIZE content)
{
    constexpr platform::ScreenDpi kDpi = platform::GetScreenDpi();
    constexpr int64_t kTwoPixels = 2 * kTwipsPerInch / kDpi.horizontal;
    const int64_t borders = std::max(kTwoPixels, frame.stroked ? 2 * int64_t{frame.lineWidth} : 0);
    const HD_SIDES<int32_t> insets = frame.insets;

    const int64_t wider = Growth(frame.bounds.width - borders - insets.left - insets.right, content.x, kDpi.horizontal);
    frame.bounds.width = Sum(frame.bounds.width, wider);
    frame.distances.right = Reduced(frame.distances.right, wider);

    const int64_t taller = Growth(frame.bounds.height - borders - insets.top - insets.bottom, content.y, kDpi.vertical);
    frame.bounds.height = Sum(frame.bounds.height, taller);
    frame.distances.bottom = Reduced(frame.distances.bottom, taller);
}
