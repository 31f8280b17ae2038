#include "import/cf_import.h"
#include "import/drawing/frame_layout.h"
#include "platform/faults.h"
#include "platform/system.h"

using fltimp::FI_FRAME;
using fltimp::FI_STORY;
using fltimp::FI_WRAP;

namespace {

HD_SIDES<int16_t> ShortSides(HD_SIDES<int32_t> sides)
{
    HD_SIDES<int16_t> result;
    for (const Side side : kSides)
        result.Set(side, Saturate<int16_t>(sides.Get(side)));
    return result;
}

// The host has no wrap that follows an outline.
WrapCode HostWrap(FI_WRAP wrap)
{
    if (wrap == FI_WRAP::none)
        return WrapCode::none;
    return wrap == FI_WRAP::topAndBottom ? WrapCode::topAndBottom : WrapCode::square;
}

uint16_t Transparency(const FI_FRAME& frame)
{
    const int32_t opacity = frame.filled ? std::clamp(frame.opacity, 0, FI_FRAME::kOpaque) : 0;
    return Narrow<uint16_t>(platform::MulDiv(FI_FRAME::kOpaque - opacity, UINT8_MAX, FI_FRAME::kOpaque));
}

// The host's position is that of the frame together with its wrap distances.
HD_FRAME_OBJECT AnchoredHead(const FI_FRAME& frame, ObjectKind kind, int32_t position, uint16_t name)
{
    const HD_SIDES<int16_t> distances = ShortSides(frame.distances);
    return {.kind = kind,
            .wrap = HostWrap(frame.wrap),
            .anchorPosition = Narrow<uint16_t>(position),
            .x = Saturate<int32_t>(int64_t{frame.place.x} - distances.left),
            .y = Saturate<int32_t>(int64_t{frame.place.y} - distances.top),
            .width = frame.bounds.width,
            .height = frame.bounds.height,
            .scaleX = kUnscaled,
            .scaleY = kUnscaled,
            .flags = frame.columnAlignment,
            .distances = distances,
            .name = name,
            .zOrder = frame.zOrder};
}

HD_OBJECT InlineHead(const FI_FRAME& frame)
{
    return {.kind = ObjectKind::textFrame,
            .scaleX = kUnscaled,
            .scaleY = kUnscaled,
            .width = Saturate<int16_t>(frame.bounds.width),
            .height = Saturate<int16_t>(frame.bounds.height)};
}

// Zeros when there is no window, or it has no answer.
ZQ_PIXEL_SIZE AskForContentSize(ZQ_HWND window, ByteSpan block)
{
    constexpr uint16_t kHostValue = 10;
    HD_LOAD_FRAME content{.version = ZQ_BLOCK_VERSION, .unset = -1, .block = block.data(), .hostValue = kHostValue};
    ZQ_MIN_MAX_INFO info{};
    if (!window)
        return info.minTrackSize;
    try {
        const platform::HostCode hostCode;
        if (ZQ_SendMessage(window, ZQ_MESSAGE_LOAD_FRAME, 0, &content) != 0)
            ZQ_SendMessage(window, ZQ_MESSAGE_GET_MIN_MAX_INFO, 0, &info);
        return info.minTrackSize;
    } catch (...) {
        // The host's failure to measure a frame is no reason to lose the document.
        return {};
    }
}

}  // namespace

void CFImport::WriteAnchoredObjects(std::span<FI_STORY> stories)
{
    NormalizeZOrder(stories, drawing_.frames);
    for (FI_STORY& story : stories) {
        if (!story.anchors.empty())
            WriteStoryObjects(story);
    }
}

void CFImport::WriteStoryObjects(FI_STORY& story)
{
    const CTextRecordView record = CTextRecordView::Parse(story.record.View());
    PlaceStoryFrames(record, story.anchors, drawing_.frames, sections_.list);

    TextRecordEditor editor(record);
    for (const fltimp::FI_ANCHOR& anchor : std::exchange(story.anchors, {})) {
        const std::span<FI_FRAME> tree = FramesOf(anchor, drawing_.frames);
        if (tree.front().isGroup)
            WriteGroupObjects(tree.subspan(1), anchor.position, editor);
        else
            WriteFrameObject(tree.front(), anchor.position, editor);
    }
    story.record = CSharedByteBuffer(std::move(editor).Finish());
}

// The host has no groups, so each member becomes an object of its own.
void CFImport::WriteGroupObjects(std::span<FI_FRAME> descendants, int32_t position, TextRecordEditor& editor)
{
    for (FI_FRAME& member : descendants) {
        if (!member.isGroup)
            WriteFrameObject(member, position, editor);
    }
}

// A shape with neither text nor picture is dropped.
void CFImport::WriteFrameObject(FI_FRAME& frame, int32_t position, TextRecordEditor& editor)
{
    if (frame.IsTextFrame())
        WriteTextFrame(frame, position, editor);
    else if (frame.picture != 0)
        WritePictureFrame(frame, position, editor);
}

void CFImport::WriteTextFrame(FI_FRAME& frame, int32_t position, TextRecordEditor& editor)
{
    ObjectPayload payload{.body = CSharedByteBuffer(MakeNestedBlock(frame))};
    CountPayload(payload);
    GrowTextFrameToMinimum(frame, AskForContentSize(host_.window, payload.body.View()));

    const uint16_t name = editor.AddRecordName(names_.Get(frame.name));
    if (frame.IsInlineTextFrame()) {
        editor.InsertInlineObject(position, InlineHead(frame), {.name = name, .transparency = Transparency(frame)},
                                  std::move(payload));
    } else {
        HD_FRAME_OBJECT head = AnchoredHead(frame, ObjectKind::textFrame, position, name);
        head.transparency = Transparency(frame);
        editor.AddAnchoredObject(head, std::move(payload));
    }
}

// A block of its own, with all the document's styles but no sections. It takes over the frame's stories.
Bytes CFImport::MakeNestedBlock(const FI_FRAME& frame)
{
    Bytes block;
    AppendRecord(block, HD_HEADER{.textRecords = Narrow<uint16_t>(frame.storyCount)});
    for (size_t i = 0; i < frame.storyCount; ++i) {
        CSharedByteBuffer& record = Numbered(drawing_.textFrameStories, frame.firstStory + i).record;
        AppendBytes(block, record.View());
        record.Release();
    }
    AppendRecord(block, uint32_t{0});
    docInfo_.WriteNested(block, {.margins = ShortSides(frame.insets),
                                 .pageColor = frame.fillColor,
                                 .frameFlags = frame.fitsText ? HD_DOC_INFO::kFitsText : uint16_t{0},
                                 .lineWidth = Saturate<uint16_t>(frame.stroked ? frame.lineWidth : 0)});
    AppendRecord(block, uint16_t{0});
    block.shrink_to_fit();
    return block;
}

void CFImport::WritePictureFrame(const FI_FRAME& frame, int32_t position, TextRecordEditor& editor)
{
    fltimp::FI_PICTURE picture = std::move(Numbered(drawing_.framePictures, frame.picture));
    picture.width = frame.bounds.width;
    picture.height = frame.bounds.height;
    const uint16_t name = editor.AddRecordName(names_.Get(picture.name != 0 ? picture.name : frame.name));

    PictureObject object = MakePictureObject(std::move(picture));
    HD_FRAME_OBJECT head = AnchoredHead(frame, object.kind, position, name);
    head.flags |= object.flags;
    editor.AddAnchoredObject(head, std::move(object.payload));
}
