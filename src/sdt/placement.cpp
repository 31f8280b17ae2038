#include "export/cf_export.h"
#include "frame/checked.h"
#include "sdt/extent.h"
#include "sdt/program.h"

#include <utility>

using fltexp::PlacedControl;
using fltexp::SdtExtent;
using fltexp::SdtRuns;

namespace {

// The runs from that one on that have its mark.
SdtRuns RunsOfMark(const CTextRecordView& record, size_t first)
{
    const uint16_t markId = Numbered(record.charRuns, first).markId;
    size_t last = first;
    while (last < record.charRuns.size() && Numbered(record.charRuns, last + 1).markId == markId)
        ++last;
    return {first, last};
}

bool IsTopLevelBlock(const SdtExtent& extent)
{
    return extent.level == SdtLevel::block && extent.tableDepth == 0;
}

}  // namespace

void CFExport::StartRecordControls()
{
    sdt_.runsSearched = 0;
    sdt_.marksSeen = {};
    if (!sdt_.parent)
        FindNextContentControl();
    else if (!sdt_.runsOn || !ContinueContentControl())
        CloseContentControl();
}

void CFExport::EndStoryControls()
{
    if (sdt_.parent)
        CloseContentControl();
    sdt_ = {};
}

// False when the record does not begin with whole paragraphs or tables of the open control.
bool CFExport::ContinueContentControl()
{
    PlacedControl& control = *sdt_.control;
    control.runs = RunsOfMark(Record(), 1);
    sdt_.marksSeen.TryEmplace(control.markId);
    const auto extent = fltexp::FitContentControl(SdtLevel::block, control.runs, Record(), tables_.tree.Root());
    if (!extent || !IsTopLevelBlock(*extent))
        return false;
    control.extent = *extent;
    sdt_.runsOn = DoesControlRunOn(control);
    return true;
}

bool CFExport::DoesControlRunOn(const PlacedControl& control)
{
    return IsTopLevelBlock(control.extent) && control.runs.last == Record().charRuns.size() &&
           NextRecordStartsInMark(control.markId);
}

// A mark whose runs are scattered makes a control of the first stretch only.
void CFExport::FindNextContentControl()
{
    sdt_.control.reset();
    while (!sdt_.control && sdt_.runsSearched < Record().charRuns.size()) {
        const SdtRuns runs = RunsOfMark(Record(), sdt_.runsSearched + 1);
        sdt_.runsSearched = runs.last;
        const uint16_t markId = Numbered(Record().charRuns, runs.first).markId;
        if (markId != 0 && sdt_.marksSeen.TryEmplace(markId).second)
            sdt_.control = PlaceContentControl(markId, runs);
    }
    sdt_.runsOn = sdt_.control && DoesControlRunOn(*sdt_.control);
}

// Null when the mark is no control, or one that cannot be written.
std::unique_ptr<PlacedControl> CFExport::PlaceContentControl(uint16_t markId, SdtRuns runs)
{
    const MarkView* mark = fields_.marks.Find(Record(), markId, MarkKind::field);
    const auto carrier = mark ? HD_SDT_FIELD_DATA::Read(mark->payload) : std::nullopt;
    if (!carrier)
        return nullptr;
    const auto extent = fltexp::FitContentControl(carrier->level, runs, Record(), tables_.tree.Root());
    auto program = fltexp::CompileContentControl(carrier->markup, Outermost().styles_.characterIds);
    if (!extent || !program)
        return nullptr;
    return std::make_unique<PlacedControl>(PlacedControl{markId, runs, *extent, std::move(*program)});
}

// A control whose start the writer has gone past must not hold up those after it.
void CFExport::SkipMissedControls()
{
    const auto isMissed = [this](const PlacedControl& control) {
        return control.extent.level == SdtLevel::run ? control.runs.first < story_.runsTaken
                                                     : control.extent.start < story_.position;
    };
    while (sdt_.control && !sdt_.parent && isMissed(*sdt_.control))
        FindNextContentControl();
}

// The element that takes the next thing at the control's level.
CXmlElementWriter& CFExport::ControlContainer()
{
    return sdt_.control->extent.level == SdtLevel::run ? story_.runs : story_.container;
}

void CFExport::OpenContentControl()
{
    sdt_.parent = ControlContainer();
    ControlContainer() = fltexp::ReplaySdtProgram(sdt_.control->program, sdt_.parent).AddChild(el::sdtContent);
}

void CFExport::CloseContentControl()
{
    ControlContainer() = std::exchange(sdt_.parent, {});
    FindNextContentControl();
}

void CFExport::OpenDueControl(SdtLevel level)
{
    SkipMissedControls();
    if (sdt_.IsWaiting(level) && IsControlDue(*sdt_.control))
        OpenContentControl();
}

// Rows and cells without text begin at the same position as the next one that has some.
bool CFExport::IsControlDue(const PlacedControl& control) const
{
    const SdtExtent& extent = control.extent;
    if (extent.level == SdtLevel::run)
        return control.runs.first == story_.runsTaken;
    if (extent.start != story_.position || extent.tableDepth != TableDepth())
        return false;
    if (extent.level == SdtLevel::block)
        return true;
    const fltexp::FE_TABLE::CellPlace place = tables_.open.back().place;
    return place.row == extent.cell.row && (extent.level == SdtLevel::row || place.column == extent.cell.column);
}

void CFExport::CloseRunControl()
{
    if (!sdt_.IsOpen(SdtLevel::run))
        return;
    story_.isEmpty = false;
    CloseContentControl();
}

void CFExport::CloseFinishedBlockControl()
{
    if (sdt_.IsOpen(SdtLevel::block) && !sdt_.runsOn && story_.position > sdt_.control->extent.end)
        CloseControlAtTableDepth(SdtLevel::block);
}

void CFExport::CloseControlAtTableDepth(SdtLevel level)
{
    if (sdt_.IsOpen(level) && sdt_.control->extent.tableDepth == TableDepth())
        CloseContentControl();
}
