#include "export/cf_export.h"
#include "frame/checked.h"

namespace {

constexpr int16_t kDefaultMarkHeight = -240;

// For a paragraph that the text does not have: it must not add a number or a page.
fltexp::FE_PARA_FORMAT FillerFormat(fltexp::FE_PARA_FORMAT format)
{
    format.entry.head.flags &= static_cast<uint16_t>(~HD_PARA_FORMAT::kPageBreakBefore);
    format.entry.ext = {};
    format.list = {};
    return format;
}

}  // namespace

void CFExport::WriteStory(Writer parent, ByteSpan records, uint32_t count)
{
    ResetListCounters();
    records_.rest = records;
    records_.remaining = count;
    story_.container = parent;
    for (story_.recordIndex = 0; story_.recordIndex < count; ++story_.recordIndex) {
        WriteTextRecord();
        // Nothing changes a finished paragraph or table.
        if (story_.kind == StoryKind::mainText && records_.remaining != 0 && story_.container == parent)
            documentPart_->PackChildrenOf(parent);
    }
    EndStoryControls();
}

void CFExport::WriteTextRecord()
{
    NextTextRecord();
    story_.position = story_.nextRunStart = 1;
    story_.runsTaken = 0;
    MapRecordFonts();
    BuildStoryTables();
    StartRecordControls();

    // A record's last paragraph is unfinished when another record follows, and is written with that one.
    const size_t count = Record().paragraphs.size() - (records_.remaining != 0 || EndsInClosingParagraph() ? 1 : 0);
    for (size_t number = 1; number <= count; ++number) {
        do {
            StartParagraph(number);
            story_.isLastParagraph = number == count && !story_.cutByTable;
            WriteCharacters();
            EndParagraph();
        } while (story_.cutByTable);
    }
    Require(TableDepth() == 0);
}

// The host ends the main text with an empty paragraph of its own, which the source did not have. It is left out unless
// something needs it: a table before it, a section of its own, a mark or an object.
bool CFExport::EndsInClosingParagraph() const
{
    const CTextRecordView& record = Record();
    if (story_.kind != StoryKind::mainText || parent_ || records_.remaining != 0 || record.paragraphs.size() < 2)
        return false;
    const HD_PARA_RUN& last = record.paragraphs.back();
    if (last.start != last.end)
        return false;
    const auto endsCellBefore = [&](const TableView& table) {
        return std::ranges::any_of(table.cells, [&](const HD_TABLE_CELL& cell) { return cell.end + 1 >= last.start; });
    };
    const auto marksIt = [&](const HD_CHAR_RUN& run) { return run.start >= last.start && run.markId != 0; };
    const auto anchorsIt = [&](const FrameObjectView& object) { return object.head.anchorPosition >= last.start; };
    const auto startsIn = [&](const HD_SECTION_START& section) { return section.start >= last.start; };
    return std::ranges::none_of(record.tables, endsCellBefore) && std::ranges::none_of(record.charRuns, marksIt) &&
           std::ranges::none_of(record.frameObjects, anchorsIt) && std::ranges::none_of(record.sectionStarts, startsIn);
}

void CFExport::StartParagraph(size_t number)
{
    SelectParagraphRun(number);
    SelectParagraphFormat();
    story_.cutByTable = false;
    EnterTables();
    OpenDueControl(SdtLevel::block);

    story_.element = story_.container.AddChild(el::p);
    story_.pPr = story_.element.AddChild(el::pPr);
    if (story_.paragraphStyle)
        story_.pPr.AddValue(el::pStyle, story_.paragraphStyle->id);
    WriteParagraphProperties(story_.pPr, story_.format, story_.paragraphStyle);

    story_.runs = story_.element;
    story_.isEmpty = true;
    WriteAnchoredObjects(story_.runs);
}

void CFExport::SelectParagraphRun(size_t number)
{
    story_.paragraph = Numbered(Record().paragraphs, number);
    // What remains of a paragraph that a table has cut starts later.
    story_.paragraph.start = static_cast<uint16_t>(story_.position);

    const auto& styles = Outermost().styles_.list;
    const uint16_t style = Record().ParaRunExtension(number).style;
    if (!styles.empty())
        story_.paragraphStyle = style >= 1 && style <= styles.size() ? &Numbered(styles, style) : &styles.front();
}

void CFExport::SelectParagraphFormat()
{
    story_.format = {Record().ParaFormat(story_.paragraph.format), {}};
    HD_PARA_FORMAT_ENTRY& format = story_.format.entry;
    if (!fltexp::HasListLabel(format))
        return;

    if (story_.cutByTable) {
        // The part before the table has had the label.
        format.ext.kind = NumberKind::none;
        if (format.head.firstLineIndent < 0)
            format.head.firstLineIndent = 0;
        return;
    }
    // The label looks like the paragraph mark.
    const HD_CHAR_RUN& run = RunOfParagraphMark();
    story_.format.list = ApplyParagraphList({.format = format,
                                             .font = RecordFont(run.font),
                                             .fontIndex = MappedFont(run.font),
                                             .color = run.color,
                                             .background = run.background});
}

void CFExport::EndParagraph()
{
    WriteTextRun();
    if (story_.isLastParagraph && fields_.markId != 0 && !NextRecordStartsInMark(fields_.markId))
        WriteFieldEnd(story_.runs);
    AddRunProperties(story_.pPr);
    CloseRunControl();
    CloseFinishedBlockControl();

    const bool leftTable = TableDepth() != 0 && !story_.cutByTable && AdvanceTableCell();
    if (IsSectionBreakDue())
        PlaceSectionBreaks(leftTable);
}

void CFExport::PlaceSectionBreaks(bool leftTable)
{
    // The body, or the content of a control that goes on after the break.
    const Writer blocks = TableDepth() == 0 ? story_.container : tables_.open.front().tbl.Parent();
    if (TableDepth() == 0) {
        // An empty paragraph with a break counts as the break alone, so an empty line needs a second one.
        if (story_.isEmpty)
            WriteSectionBreak(AddFillerParagraph(blocks, story_.paragraphStyle, story_.font.head.height));
        else if (!leftTable)
            WriteSectionBreak(story_.pPr);
    }
    // A table cannot hold a break, nor a paragraph more than one.
    while (IsSectionBreakDue())
        WriteSectionBreak(blocks.AddChild(el::p).AddChild(el::pPr));
}

CXmlElementWriter CFExport::AddFillerParagraph(Writer parent, const fltexp::FE_STYLE* base, int16_t markHeight)
{
    const Writer pPr = parent.AddChild(el::p).AddChild(el::pPr);
    WriteParagraphProperties(pPr, FillerFormat(story_.format), base);
    WriteParagraphMarkSize(pPr, markHeight);
    return pPr;
}

// The host keeps no paragraph behind a table that ends a cell, so the one that markup needs there takes the look of the
// paragraph before it, but no more room than a single line.
void CFExport::AddCellEndParagraph()
{
    fltexp::FE_PARA_FORMAT format = FillerFormat(story_.format);
    HD_PARA_FORMAT& head = format.entry.head;
    head.flags &= static_cast<uint16_t>(~HD_PARA_FORMAT::kExactLineSpacing);
    head.spaceBefore = 0;
    head.spaceAfter = 0;
    head.lineSpacing = HD_PARA_FORMAT::kSingleSpacing;
    head.borders &= static_cast<uint16_t>(~(HD_PARA_FORMAT::kBorderLeft | HD_PARA_FORMAT::kBorderRight |
                                            HD_PARA_FORMAT::kBorderTop | HD_PARA_FORMAT::kBorderBottom));
    const auto& styles = Outermost().styles_.list;
    const Writer pPr = story_.container.AddChild(el::p).AddChild(el::pPr);
    WriteParagraphProperties(pPr, format, styles.empty() ? nullptr : &styles.front());
    WriteParagraphMarkSize(pPr, story_.font.head.height);
}

void CFExport::AddEmptyStyledParagraph(Writer parent)
{
    const auto& styles = Outermost().styles_.list;
    if (styles.empty())
        AddFillerParagraph(parent, nullptr, kDefaultMarkHeight);
    else
        AddFillerParagraph(parent, &styles.front(), styles.front().record.font.head.height);
}
