/*
 * Collects the objects of all stories before any text is written, and later hands them out in step
 * with the text. Collecting fills one StoryObjects per story, with inline and anchored objects in
 * separate lists, and descends into text frames, whose objects form a list of their own. Stacking
 * values are then assigned and the anchored lists sorted by place. While writing, each list is
 * read through an index that only moves forward, so records and paragraphs have to be visited in
 * the order in which they were collected.
 */
#include "export/cf_export.h"
#include "frame/checked.h"
#include "hostdoc/doc_info.h"

#include <algorithm>
#include <set>

using fltexp::FE_FRAME_OBJECT;
using fltexp::FE_OBJECT;
using fltexp::StoryObjects;

namespace {

// Main text levels run 0x0f0003ff, 0x0f0007ff and so on, header levels 0x0f000400, 0x0f000800 and
// so on. With a common step of 1024 the two rows never meet on the same value.
constexpr int32_t kLowestMainLevel = 0x0f0003ff;
constexpr int32_t kLowestHeaderLevel = 0x0f000400;
constexpr int32_t kLevelStep = 1024;

constexpr fltexp::StoryPlace kMainText;

// A percentage of 0 means unscaled, and a negative length counts as 0. Halves round up: 101 at 50
// percent gives (5050 + 50) / 100 = 51.
int64_t Scaled(int32_t length, uint16_t percent)
{
    const int64_t unscaled = std::max(length, 0);
    return percent == 0 ? unscaled : (unscaled * percent + 50) / 100;
}

// Sets the frame's document record and gives its text records; none when its block does not hold together.
std::vector<CTextRecordView> OpenFrame(FE_FRAME_OBJECT& frame)
{
    try {
        // Has to come first: it checks that the header's size lies within the block, which the
        // subspan below relies on.
        frame.FindDocInfo();
        const auto header = ByteCursor(frame.block).Read<HD_HEADER>();
        std::vector<CTextRecordView> records;
        for (ByteSpan rest = frame.block.subspan(header.headerSize); records.size() < header.textRecords;)
            rest = records.emplace_back(CTextRecordView::Parse(rest)).rest;
        return records;
    } catch (const CFError&) {
        return {};
    }
}

// Those in front of the text come first, then those behind it. Gives the level for the next story.
int64_t AssignStackingValues(std::span<FE_OBJECT> objects, int64_t level)
{
    // Objects with order 0 are left out: they keep the stacking value 0 and use up no level. The
    // pointers hold because the list itself is neither moved nor resized here.
    std::vector<FE_OBJECT*> ordered;
    for (FE_OBJECT& object : objects) {
        if (object.head.zOrder != 0)
            ordered.push_back(&object);
    }
    // Read without its sign, every negative order lies above the positive ones.
    std::ranges::stable_sort(ordered, {}, [](FE_OBJECT* object) { return static_cast<uint32_t>(object->head.zOrder); });
    for (FE_OBJECT* object : ordered) {
        // The level is counted in 64 bits and capped only when stored, so a very long list ends in
        // equal values instead of overflowing.
        object->stackingValue = Saturate<int32_t>(level);
        level += kLevelStep;
    }
    return level;
}

}  // namespace

// Expects the list to ascend by record, as collecting leaves it, and successive calls never to go
// back to an earlier record. If the list holds records 0, 0, 2 and record 2 is asked for first,
// both objects of record 0 are passed over for good.
FE_OBJECT* StoryObjects::TakeInline(uint32_t record)
{
    while (nextInline < inlined.size() && inlined[nextInline].place.record < record)
        ++nextInline;
    return nextInline < inlined.size() && inlined[nextInline].place.record == record ? &inlined[nextInline++] : nullptr;
}

// Takes one object per call and relies on the list being sorted by place: the first object beyond
// the place hides all behind it. Callers repeat the call until it gives null.
FE_OBJECT* StoryObjects::TakeAnchored(TextPlace upTo)
{
    return nextAnchored < anchored.size() && anchored[nextAnchored].place <= upTo ? &anchored[nextAnchored++] : nullptr;
}

void FE_FRAME_OBJECT::FindDocInfo()
{
    const auto header = ByteCursor(block).Read<HD_HEADER>();
    // The header must cover at least its fixed fields and end within the block. The offset of the
    // extra records counts only when there are some.
    Require(header.headerSize >= sizeof header && header.headerSize <= block.size());
    Require(header.extraRecords == 0 || header.extraOffset > header.headerSize);
    ByteCursor tail(TailOfBlock(block));
    info = ByteCursor(ReadDocInfoRecord(tail)).Read<HD_DOC_INFO>();
}

int64_t FE_OBJECT::ScaledWidth() const
{
    return Scaled(head.width, head.scaleX);
}

int64_t FE_OBJECT::ScaledHeight() const
{
    return Scaled(head.height, head.scaleY);
}

void CFExport::CollectObjects()
{
    // A story that several sections share is written once, for the first of them, and so are its objects.
    std::set<fltexp::StoryPartKey> collected;
    for (uint32_t number = 1; number <= sections_.table.size(); ++number) {
        for (const SlotInfo& info : kSlots) {
            const ByteSpan story = Numbered(sections_.table, number).stories[info.slot];
            if (story.empty() || !collected.insert(fltexp::PartKeyOf(story, info.slot)).second)
                continue;
            const CTextRecordView record = CTextRecordView::Parse(story);
            // The flag tells whether another record follows. A header or footer is read as a
            // single record, so it is false here.
            GatherReferredTexts(record, false);
            CollectStoryObjects(record, 0, objects_.stories[{number, info.slot}]);
        }
    }

    StoryObjects& mainText = objects_.stories[kMainText];
    ByteSpan rest = document_.TextRecords();
    for (uint32_t index = 0; index < document_.header.textRecords; ++index) {
        const CTextRecordView record = CTextRecordView::Parse(rest);
        GatherReferredTexts(record, index + 1 < document_.header.textRecords);
        CollectStoryObjects(record, index, mainText);
        rest = record.rest;
    }
    CollectPageObject(mainText);

    // Stacking values come before the sort by place. Objects with equal stacking order keep the
    // order of the list, which at this point is still that of the records; sorted first, such ties
    // would be settled by anchor position instead.
    OrderAnchoredObjects();
    for (auto& [place, story] : objects_.stories)
        std::ranges::stable_sort(story.anchored, {}, &FE_OBJECT::place);
}

void CFExport::CollectStoryObjects(const CTextRecordView& record, uint32_t recordIndex, StoryObjects& story,
                                   bool inFrame)
{
    // Inline objects are numbered from 1.
    for (size_t number = 1; number <= record.objects.size(); ++number) {
        FE_OBJECT& object = story.inlined.emplace_back(CollectObject(record, record.InlineObject(number), inFrame));
        object.place.record = recordIndex;
    }
    // Nothing can float in a text box.
    if (inFrame)
        return;
    const auto lastPosition = static_cast<uint32_t>(record.NulPosition());
    for (const FrameObjectView& source : record.frameObjects) {
        FE_OBJECT& object = story.anchored.emplace_back(CollectObject(record, source, inFrame));
        object.isAnchored = true;
        // The anchor is forced into the text: with the NUL at position 120, an anchor of 0 becomes
        // 1 and one of 500 becomes 120. Otherwise an object anchored too far back would not be
        // reached by its own record's paragraphs.
        object.place = {recordIndex, std::clamp<uint32_t>(+source.head.anchorPosition, 1, lastPosition)};
        objects_.hasStackingOrder |= source.head.zOrder != 0;
    }
}

FE_OBJECT CFExport::CollectObject(const CTextRecordView& record, const FrameObjectView& source, bool inFrame)
{
    FE_OBJECT object{.head = source.head};
    // A name number beyond the record's names counts as an empty name. An id is taken in every
    // case, also for objects that end up without content.
    const std::u16string_view name = source.head.name <= record.names.size() ? record.Name(source.head.name) : u"";
    object.nameId = objects_.names.MakeUniqueObjectName(name);
    switch (source.head.kind) {
    case ObjectKind::unset:
    case ObjectKind::picture:
    case ObjectKind::chart:
    case ObjectKind::barcode:
        // Without a result the content stays std::monostate, and WriteObject passes over the
        // object.
        if (auto picture = CollectPicture(source))
            object.content = std::move(*picture);
        break;
    case ObjectKind::oleObject:
        object.content = ExportOleObject(source);
        break;
    case ObjectKind::textFrame:
        // A frame inside a frame is kept without content, so collecting goes no deeper than one
        // level. A damaged frame outside one is an error here, while CollectPageObject just drops
        // its object when CollectFrame fails.
        if (!inFrame)
            Require(CollectFrame(object, source.payload));
        break;
    default:
        break;
    }
    return object;
}

bool CFExport::CollectFrame(FE_OBJECT& object, ByteSpan block)
{
    FE_FRAME_OBJECT frame{.block = block};
    const std::vector<CTextRecordView> records = OpenFrame(frame);
    if (records.empty())
        return false;
    // The children get record numbers counted from 0 within the frame, which is how the nested
    // export asks for them.
    for (uint32_t index = 0; index < records.size(); ++index) {
        GatherReferredTexts(records[index], index + 1 < records.size());
        CollectStoryObjects(records[index], index, frame.children, true);
    }
    object.content = std::move(frame);
    return true;
}

// The main text is stacked by itself; the headers and footers share one stack.
void CFExport::OrderAnchoredObjects()
{
    // Carried from one story to the next, so no two headers or footers reuse a level. The order of
    // the map decides which story lies lower.
    int64_t headerLevel = kLowestHeaderLevel;
    for (auto& [place, story] : objects_.stories) {
        if (place == kMainText)
            AssignStackingValues(story.anchored, kLowestMainLevel);
        else
            headerLevel = AssignStackingValues(story.anchored, headerLevel);
    }
}

StoryObjects& CFExport::CurrentObjects()
{
    // A nested export works on its frame's children. In the outermost one the story must have been
    // collected, or at() throws.
    return objects_.ofFrame ? *objects_.ofFrame : objects_.stories.at(story_.place);
}

// An object whose anchor lies in no paragraph that is written with its record goes into the next one that is.
void CFExport::WriteAnchoredObjects(Writer paragraph)
{
    // When a table cuts the paragraph, its end position is held back: with an end of 80, only
    // anchors up to 79 are taken now and the rest wait for a later call.
    const uint32_t lastPosition = story_.paragraph.end - (story_.cutByTable ? 1 : 0);
    StoryObjects& story = CurrentObjects();
    while (FE_OBJECT* object = story.TakeAnchored({story_.recordIndex, lastPosition}))
        WriteObject(paragraph, *object);
}

void CFExport::WriteNextObject(Writer runs)
{
    if (FE_OBJECT* object = CurrentObjects().TakeInline(story_.recordIndex))
        WriteObject(runs, *object);
}

// Moves past the object of a character that is not written. Without this the next character would
// receive the skipped object.
void CFExport::SkipInlineObject()
{
    CurrentObjects().TakeInline(story_.recordIndex);
}

// An inline object stands for a character of the text, whose run lowers, raises or sizes it; an anchored one has no
// character and so no format of its own.
void CFExport::WriteObject(Writer runs, FE_OBJECT& object)
{
    if (std::holds_alternative<std::monostate>(object.content))
        return;
    const Writer run = object.isAnchored ? runs.AddChild(el::r) : AddRun(runs);
    // Pictures and OLE objects are written by the outermost export, because a nested one has no
    // names, counters or stacking state of its own. The page-level test below has to precede the
    // general one for frames, since both kinds hold an FE_FRAME_OBJECT.
    if (const auto* picture = std::get_if<fltexp::FE_PICTURE_OBJECT>(&object.content))
        Outermost().WriteDrawingPicture(run, object, *picture);
    else if (const auto* ole = std::get_if<fltexp::FE_OLE_OBJECT>(&object.content))
        Outermost().WriteOleObject(run, object, *ole);
    else if (object.isPageLevel)
        WritePageObject(run, object, std::get<FE_FRAME_OBJECT>(object.content));
    else if (auto* frame = std::get_if<FE_FRAME_OBJECT>(&object.content))
        WriteTextFrame(run, object, *frame);
}
