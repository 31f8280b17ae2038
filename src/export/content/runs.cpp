#include "export/cf_export.h"
#include "frame/checked.h"
#include "frame/strings.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoFurtherRun = UINT32_MAX;

constexpr char16_t kFirstDirectionControl = 0x202a;
constexpr char16_t kLastDirectionControl = 0x202e;

// Whether the character goes into w:t as it is.
constexpr bool IsPlain(char16_t unit)
{
    if (unit < kFirstDirectionControl)
        return unit >= u' ' || unit == kTab;
    return unit > kLastDirectionControl && !IsSurrogate(unit);
}

}  // namespace

// Up to the paragraph's mark, whose run is current afterwards.
void CFExport::WriteCharacters()
{
    const uint32_t end = story_.paragraph.end;
    while (story_.position < end) {
        WriteDueBookmarkEnds();
        CrossRunBoundaries();
        WriteStretch(std::min({story_.nextRunStart, NextBookmarkEnd(), end}));
    }
    WriteDueBookmarkEnds();
    // Where a table cuts the paragraph there is no mark, but the table's first character.
    if (!story_.cutByTable) {
        CrossRunBoundaries();
        ++story_.position;
    }
}

// Several runs begin at one position when all but the last are empty.
void CFExport::CrossRunBoundaries()
{
    while (story_.position >= story_.nextRunStart) {
        WriteTextRun();
        const uint16_t field = fields_.markId;
        const bool hasNextRun = story_.runsTaken < Record().charRuns.size();
        const uint16_t nextMark =
            hasNextRun ? Numbered(Record().charRuns, story_.runsTaken + 1).markId : MarkAfterLastRun();
        // A field ends in its own format, which an empty result would otherwise take from the run after it.
        if (field != 0 && nextMark != field)
            WriteFieldEnd(story_.runs);
        if (hasNextRun)
            SelectCharacterRun(++story_.runsTaken);
        else
            ExtendLastRun();

        if (story_.run.markId != field)
            SwitchField();
    }
}

void CFExport::SelectCharacterRun(size_t number)
{
    const HD_CHAR_RUN& run = Numbered(Record().charRuns, number);
    if (number == 1 || run.font != story_.run.font)
        story_.font = RecordFont(run.font);
    story_.run = run;
    story_.runExtension = Record().CharRunExtension(number);
    story_.nextRunStart = uint32_t{run.start} + run.length;
}

// Text after the last run keeps its format, but its mark only when the next record goes on with that.
void CFExport::ExtendLastRun()
{
    story_.nextRunStart = kNoFurtherRun;
    if (MarkAfterLastRun() == 0) {
        story_.run.markId = 0;
        story_.run.markKind = MarkKind::none;
    }
}

uint16_t CFExport::MarkAfterLastRun()
{
    return story_.isLastParagraph && NextRecordStartsInMark(story_.run.markId) ? story_.run.markId : 0;
}

void CFExport::SwitchField()
{
    if (fields_.markId != 0)
        WriteFieldEnd(story_.runs);
    CloseRunControl();
    OpenDueControl(SdtLevel::run);
    if (story_.run.markId != 0)
        WriteFieldStart(story_.runs);
}

// Asked before the paragraph's characters are written: the run that the character loop will hold at the mark, the
// first from the current one on that reaches past it, else the last.
const HD_CHAR_RUN& CFExport::RunOfParagraphMark() const
{
    const auto runs = Record().charRuns;
    const uint32_t mark = story_.paragraph.end;
    for (size_t index = story_.runsTaken == 0 ? 0 : story_.runsTaken - 1; index < runs.size(); ++index) {
        if (uint32_t{runs[index].start} + runs[index].length > mark)
            return runs[index];
    }
    return runs.back();
}

// The characters before `end`, which all belong to the current run and to the same bookmarks.
void CFExport::WriteStretch(uint32_t end)
{
    std::u16string_view rest = std::u16string_view(Record().text).substr(story_.position - 1, end - story_.position);
    if (fields_.hidesResult) {
        for (auto anchors = std::ranges::count(rest, kObjectAnchor); anchors > 0; --anchors)
            SkipInlineObject();
        story_.position = end;
        return;
    }
    while (!rest.empty()) {
        const auto plain = static_cast<uint32_t>(std::ranges::find_if_not(rest, IsPlain) - rest.begin());
        story_.text += rest.substr(0, plain);
        story_.position += plain;
        if (plain == rest.size())
            break;
        WriteSpecialCharacter(rest[plain]);
        ++story_.position;
        rest.remove_prefix(plain + 1);
    }
}

void CFExport::WriteSpecialCharacter(char16_t unit)
{
    switch (unit) {
    case kObjectAnchor:
        return WriteInlineObject();
    case kLineBreak:
        // The table that follows begins a new line by itself.
        if (story_.cutByTable && story_.position + 1 == story_.paragraph.end)
            return;
        return WriteBreak("textWrapping");
    case kPageBreak:
        return WriteBreak("page");
    case kColumnBreak:
        return WriteBreak("column");
    case kHostSoftHyphen:
    case kSoftHyphen:
        AddRunContent(el::softHyphen);
        return;
    default:
        if (IsSurrogate(unit))
            WriteSurrogate(unit);
    }
}

// A pair goes whole into the run of its first half. When its second half begins another run, that one gets a space.
void CFExport::WriteSurrogate(char16_t unit)
{
    const std::u16string& text = Record().text;
    const size_t index = story_.position - 1;
    if (IsHighSurrogate(unit)) {
        if (story_.position + 1 < story_.paragraph.end && IsLowSurrogate(text[index + 1]))
            story_.text.append(text, index, 2);
    } else if (story_.position == story_.run.start && index > 0 && IsHighSurrogate(text[index - 1])) {
        story_.text += u' ';
    }
}

void CFExport::WriteInlineObject()
{
    WriteTextRun();
    const uint32_t children = story_.runs.ChildCount();
    WriteNextObject(story_.runs);
    if (story_.runs.ChildCount() != children)
        story_.isEmpty = false;
}

void CFExport::WriteBreak(std::string_view type)
{
    AddRunContent(el::br).SetAttribute(at::type, type);
}

// It shares the run of the text before it.
CXmlElementWriter CFExport::AddRunContent(el name)
{
    const Writer run = WriteTextRun();
    story_.isEmpty = false;
    return (run ? run : AddRun(story_.runs)).AddChild(name);
}

CXmlElementWriter CFExport::WriteTextRun()
{
    if (story_.text.empty())
        return {};
    const Writer run = AddRun(story_.runs);
    run.AddChild(el::t).SetAttribute(ns::xml, at::space, "preserve").SetText(story_.text);
    story_.text.clear();
    story_.isEmpty = false;
    return run;
}

CXmlElementWriter CFExport::AddRun(Writer parent)
{
    const Writer run = parent.AddChild(el::r);
    AddRunProperties(run);
    return run;
}

// A story has few formats, and the runs of a field share one: the properties written for the first run of a format
// serve the others in the same tree, until its children are written out.
void CFExport::AddRunProperties(Writer parent)
{
    const uint64_t epoch = parent.Epoch();
    const HD_CHAR_RUN& run = story_.run;
    for (const fltexp::WrittenRunProperties& written : story_.writtenRunProperties) {
        if (written.epoch == epoch && written.run.offset == run.offset && written.run.color == run.color &&
            written.run.background == run.background && written.paragraphStyle == story_.paragraphStyle &&
            SameBytes(written.runExtension, story_.runExtension) && SameBytes(written.font, story_.font)) {
            if (written.rPr)
                parent.AddCopyOf(written.rPr);
            return;
        }
    }
    const Writer rPr = parent.AddChild(el::rPr);
    WriteRunProperties(rPr);
    size_t& next = story_.nextWrittenRunProperties;
    story_.writtenRunProperties[next] = {.epoch = epoch,
                                         .rPr = rPr.DiscardIfEmpty(),
                                         .run = run,
                                         .runExtension = story_.runExtension,
                                         .font = story_.font,
                                         .paragraphStyle = story_.paragraphStyle};
    next = (next + 1) % story_.writtenRunProperties.size();
}
