/*
 * Steps through a story's text records and checks that the paragraphs and character runs of each
 * fit its text and tables before they are used as positions and indexes. A record that was parsed
 * early, to see whether a field goes on in it, is kept and becomes the current one at the next
 * step.
 */
#include "export/cf_export.h"

namespace {

// The paragraphs cover the text and its NUL without gaps.
void CheckParagraphs(const CTextRecordView& record)
{
    // Positions count from 1 and ends are inclusive: paragraphs 1-5 and 6-9 move this to 6 and
    // then 10, so the NUL must be at 9.
    size_t position = 1;
    for (const HD_PARA_RUN& paragraph : record.paragraphs) {
        Require(paragraph.start == position && paragraph.end >= paragraph.start);
        Require(paragraph.format >= 1 && paragraph.format <= record.paraFormats.size());
        position = paragraph.end + size_t{1};
    }
    Require(position == record.NulPosition() + 1);
}

void CheckCharacterRuns(const CTextRecordView& record)
{
    for (const HD_CHAR_RUN& run : record.charRuns) {
        Require(run.start >= 1 && size_t{run.start} + run.length <= record.NulPosition() + 1);
        Require(run.font >= 1 && run.font <= record.fonts.size());
    }
}

}  // namespace

const CTextRecordView& CFExport::Record() const
{
    return records_.current;
}

void CFExport::NextTextRecord()
{
    records_.current = records_.next ? std::move(*records_.next) : CTextRecordView::Parse(records_.rest);
    records_.next.reset();
    // Only now may the rest move on, since parsing above starts from the old one.
    records_.rest = Record().rest;
    --records_.remaining;
    CheckParagraphs(Record());
    CheckCharacterRuns(Record());
}

bool CFExport::NextRecordStartsInMark(uint16_t markId)
{
    // Mark 0 means no mark, so two unmarked runs don't count as one field going on.
    if (markId == 0 || records_.remaining == 0)
        return false;
    if (!records_.next)
        records_.next = CTextRecordView::Parse(records_.rest);
    return records_.next->charRuns.front().markId == markId;
}
