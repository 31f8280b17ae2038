#include "hostdoc/doc_builder.h"

using fltimp::FI_CHAR_RUN;
using fltimp::FI_PARA_RUN;
using fltimp::FI_TABLE_BLOCK;

void CDocBuilder::Reserve()
{
    constexpr size_t kUsualParagraphs = 1000;
    constexpr size_t kUsualCharRuns = 500;
    paraRuns_.reserve(kUsualParagraphs);
    charRuns_.reserve(kUsualCharRuns);
}

void CDocBuilder::ReserveStory(size_t markupBytes)
{
    // Markup takes more bytes than its text has characters, most of them for the elements around the text; so half
    // the bytes hold the text of nearly every document, and growing the text would hold two copies at once.
    platform::ReserveInSmallPages(text, markupBytes / 2);
    // Nearly every document has 80 bytes of markup or more for each character run and 128 for each paragraph. One with
    // more runs grows its arrays from there, each time by a copy into fresh memory.
    constexpr size_t kLeastMarkupOfCharRun = 80;
    constexpr size_t kLeastMarkupOfParagraph = 128;
    platform::ReserveInSmallPages(charRuns_, markupBytes / kLeastMarkupOfCharRun);
    platform::ReserveInSmallPages(paraRuns_, markupBytes / kLeastMarkupOfParagraph);
    markupBytes_ = markupBytes;
}

// Asked only of a story that has tables.
void CDocBuilder::ReserveTables()
{
    // Nearly every table has 128 bytes of markup or more for each cell and 512 for each block of rows.
    constexpr size_t kLeastMarkupOfCell = 128;
    constexpr size_t kLeastMarkupOfBlock = 512;
    platform::ReserveInSmallPages(cells, markupBytes_ / kLeastMarkupOfCell);
    tableBlocks_.reserve(markupBytes_ / kLeastMarkupOfBlock);
    markupBytes_ = 0;
}

void CDocBuilder::Clear()
{
    text.clear();
    pictures.clear();
    anchors.clear();
    cells.clear();
    lastFlushEnd = 0;
    markupBytes_ = 0;
    charRuns_.clear();
    paraRuns_.clear();
    tableBlocks_.clear();
    fonts_.Clear();
    paraFormats_.Clear();
    cellFormats_.Clear();
    ClearMarks();
    runsOfMark_ = decltype(runsOfMark_)();
    firstRunOfMark_ = decltype(firstRunOfMark_)();
    indexedRuns_ = 0;
    pendingRemovals_.clear();
}

const HD_FONT_ENTRY* CDocBuilder::LastRunFont() const
{
    const uint32_t font = charRuns_.empty() ? 0 : charRuns_.back().format.font;
    return font == 0 ? nullptr : &fonts_.Get(font);
}

void CDocBuilder::AddCharRun(const CharFormat& format)
{
    int32_t covered = 0;
    if (!charRuns_.empty()) {
        FI_CHAR_RUN& last = charRuns_.back();
        if (last.format == format) {
            last.length = TextLength() - (last.start - 1);
            return;
        }
        covered = last.start - 1 + last.length;
    }
    AppendCharRun({covered + 1, TextLength() - covered, format});
}

void CDocBuilder::AddParagraphRun(uint16_t style, const HD_PARA_FORMAT_ENTRY& format)
{
    AppendParaRun({LastParagraphEnd() + 1, TextLength(), PoolParaFormat(format), style});
}

bool CDocBuilder::AppendFinalParagraph()
{
    text += kStoryEnd;
    if (paraRuns_.empty())
        return false;
    HD_PARA_FORMAT_ENTRY format{.head = paraFormats_.Get(paraRuns_.back().format).head};
    format.head.borders = 0;
    format.head.borderWidth = 0;
    format.head.borderDistance = 0;
    AddParagraphRun(paraRuns_.back().style, format);
    return true;
}

void CDocBuilder::AppendCharRun(const FI_CHAR_RUN& run)
{
    RetainCharFormat(run.format);
    charRuns_.push_back(run);
}

void CDocBuilder::AppendParaRun(const FI_PARA_RUN& run)
{
    paraFormats_.Retain(run.format);
    paraRuns_.push_back(run);
}

void CDocBuilder::RetainCharFormat(const CharFormat& format)
{
    fonts_.Retain(format.font);
    if (format.markId != 0)
        ++runsOfMark_[format.markId];
}

void CDocBuilder::ReleaseCharFormat(const CharFormat& format)
{
    ReleaseFont(format.font);
    if (format.markId != 0 && --runsOfMark_[format.markId] == 0)
        RemoveMarkRecords(format.markId);
}

void CDocBuilder::CompactFonts()
{
    fonts_.Compact(charRuns_, [](FI_CHAR_RUN& run) -> uint32_t& { return run.format.font; });
}

void CDocBuilder::CompactParaFormats()
{
    paraFormats_.Compact(paraRuns_, &FI_PARA_RUN::format);
}

size_t CDocBuilder::AddTableBlock(FI_TABLE_BLOCK block)
{
    if (block.rows <= 0 || block.cellsPerRow <= 0)
        return 0;
    if (markupBytes_ != 0)
        ReserveTables();
    block.firstCell = cells.size();
    tableBlocks_.push_back(block);
    return tableBlocks_.size();
}

void CDocBuilder::EndTableBlock(size_t index)
{
    if (index != 0)
        Numbered(tableBlocks_, index).endCell = cells.size();
}

int32_t CDocBuilder::BlockStart(const FI_TABLE_BLOCK& block) const
{
    return Numbered(cells, block.firstCell + 1).firstPos;
}

int32_t CDocBuilder::RowEnd(const FI_TABLE_BLOCK& block, int32_t row) const
{
    // A cell that only pads a merge may have no position at all, so the last cell alone does not tell.
    const size_t cellsBefore = block.firstCell + static_cast<size_t>(row) * block.cellsPerRow;
    int32_t end = 0;
    for (int32_t cell = 1; cell <= block.cellsPerRow; ++cell)
        end = std::max(end, Numbered(cells, cellsBefore + cell).lastPos);
    return end;
}

int32_t CDocBuilder::BlockEnd(const FI_TABLE_BLOCK& block) const
{
    int32_t end = 0;
    for (int32_t row = 0; row < block.rows; ++row)
        end = std::max(end, RowEnd(block, row));
    return end;
}

size_t CDocBuilder::NextOuterBlock(size_t block) const
{
    size_t next = block + 1;
    while (next < tableBlocks_.size() && tableBlocks_[next].firstCell < tableBlocks_[block].endCell)
        ++next;
    return next;
}
