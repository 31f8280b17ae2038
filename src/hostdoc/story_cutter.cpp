#include "frame/strings.h"
#include "hostdoc/doc_builder.h"

using fltimp::FI_BUILDER_CELL;
using fltimp::FI_CHAR_RUN;
using fltimp::FI_PARA_RUN;
using fltimp::FI_TABLE_BLOCK;

namespace {

constexpr int32_t kLongestUncut = 30000;     // with the final NUL
constexpr int32_t kShortPiece = 10000;       // a shorter piece takes in the table rows that follow it
constexpr int32_t kUsualPiece = 20000;       // text is cut at the first paragraph end from here on
constexpr int32_t kLongestPiece = 60000;     // only table rows make a longer one
constexpr int32_t kEarliestLineCut = 40001;  // of a line break at which an over-long paragraph is divided

// Where a piece may end: before a table, after a row or a group of rows, or with the story.
struct SplitPoint {
    int32_t position = 0;
    bool endsRow = false;
};

struct Cut {
    int32_t end = 0;        // the story's last position in the piece
    bool addsMark = false;  // it lies inside a paragraph, which the piece must end itself
};

// Copies records from the story's pool into a piece's as they are first used, looking each up only once.
template <class T>
class PoolTransfer {
public:
    PoolTransfer(const ValuePool<T>& from, ValuePool<T>& to) : from_(from), to_(to), newIds_(from.Count()) {}

    uint32_t operator()(uint32_t id)
    {
        uint32_t& newId = Numbered(newIds_, id);
        if (newId == 0) {
            newId = to_.Add(from_.Get(id));
            used_.push_back(id);
        }
        return newId;
    }

    void StartPiece()
    {
        for (const uint32_t id : used_)
            newIds_[id - 1] = 0;
        used_.clear();
    }

private:
    const ValuePool<T>& from_;
    ValuePool<T>& to_;
    std::vector<uint32_t> newIds_;
    std::vector<uint32_t> used_;
};

}  // namespace

// Writes a long story piece by piece. The story keeps its positions, and cursors tell how much of it is written.
class CDocBuilder::StoryCutter {
public:
    StoryCutter(CDocBuilder& story, bool isMainText)
        : story_(story), isMainText_(isMainText), storyEnd_(story.TextLength()), piece_(story.owner_, story.names_),
          fonts_(story.fonts_, piece_.fonts_), paraFormats_(story.paraFormats_, piece_.paraFormats_),
          cellFormats_(story.cellFormats_, piece_.cellFormats_)
    {
        piece_.recordFlags = story.recordFlags;
        FindSplitPoints();
    }

    void Write(StoryList& stories);

private:
    void FindSplitPoints();
    void AddSplitPoint(int32_t position, bool endsRow);

    Cut ChooseCut();
    int32_t GatherShortStretches() const;
    Cut CutLongParagraph();
    int32_t ChooseParagraphEnd(int32_t limit) const;

    // True when the piece is the story's last.
    bool BuildPiece(Cut cut);
    void TakeParagraphs(int32_t end);
    void TakeCharRuns(int32_t end);
    void CoverAddedMark();
    void MakeRoomInSections(int32_t position);
    template <class T>
    void TakePoints(const std::vector<T>& from, size_t& next, std::vector<T>& to, int32_t end) const;
    void TakeTables(int32_t end);
    void TakeRows(const FI_TABLE_BLOCK& block, int32_t firstRow, int32_t rows);
    void TakeCellFormats();

    CDocBuilder& story_;
    const bool isMainText_;
    const int32_t storyEnd_;
    std::vector<SplitPoint> points_;  // strictly ascending, the last at the story's end

    CDocBuilder piece_;
    PoolTransfer<HD_FONT_ENTRY> fonts_;
    PoolTransfer<HD_PARA_FORMAT_ENTRY> paraFormats_;
    PoolTransfer<HD_CELL_FORMAT_ENTRY> cellFormats_;

    int32_t written_ = 0;  // characters
    // The first of each that is not yet wholly written.
    size_t point_ = 0;
    size_t paragraph_ = 0;
    size_t charRun_ = 0;
    size_t picture_ = 0;
    size_t anchor_ = 0;
    size_t outerBlock_ = 0;
    int32_t row_ = 0;         // of the outer block
    size_t nestedBlock_ = 1;  // in the outer block
};

void CDocBuilder::WriteMainStory(StoryList& stories, bool isMainText)
{
    RenumberMarks(1);
    if (TextLength() <= kLongestUncut)
        return WriteTextRecord(stories);
    Require(!charRuns_.empty() && LastParagraphEnd() == TextLength());
    StoryCutter(*this, isMainText).Write(stories);
    Clear();
}

void CDocBuilder::StoryCutter::Write(StoryList& stories)
{
    for (bool last = false; !last;) {
        const Cut cut = ChooseCut();
        if (written_ == 0 && cut.end == storyEnd_)
            return story_.WriteTextRecord(stories);
        last = BuildPiece(cut);
        piece_.sectionStarts.swap(story_.sectionStarts);
        piece_.WriteTextRecord(stories, last);
        piece_.sectionStarts.swap(story_.sectionStarts);
        written_ = cut.end;
    }
}

void CDocBuilder::StoryCutter::FindSplitPoints()
{
    for (size_t index = 0; index < story_.tableBlocks_.size(); index = story_.NextOuterBlock(index)) {
        const FI_TABLE_BLOCK& block = story_.tableBlocks_[index];
        AddSplitPoint(story_.BlockStart(block) - 1, false);
        if (block.grouped) {
            AddSplitPoint(story_.BlockEnd(block), true);
        } else {
            for (int32_t row = 0; row < block.rows; ++row)
                AddSplitPoint(story_.RowEnd(block, row), true);
        }
    }
    if (!points_.empty() && points_.back().position + 1 == storyEnd_)
        points_.back().position = storyEnd_;
    else
        points_.push_back({storyEnd_, false});
}

void CDocBuilder::StoryCutter::AddSplitPoint(int32_t position, bool endsRow)
{
    if (position > (points_.empty() ? 0 : points_.back().position) && position < storyEnd_)
        points_.push_back({position, endsRow});
}

Cut CDocBuilder::StoryCutter::ChooseCut()
{
    if (storyEnd_ - written_ <= kLongestUncut)
        return {storyEnd_};
    while (points_[point_].position <= written_)
        ++point_;

    const SplitPoint next = points_[point_];
    const int32_t length = next.position - written_;
    if (length < kShortPiece)
        return {GatherShortStretches()};
    // A row that no record can hold fails when it is written.
    if (next.endsRow || length <= kUsualPiece)
        return {next.position};

    const int32_t firstParagraph = std::min(length, story_.paraRuns_[paragraph_].end - written_);
    if (firstParagraph > kLongestPiece)
        return CutLongParagraph();
    if (firstParagraph > kUsualPiece)
        return {written_ + firstParagraph};
    return {ChooseParagraphEnd(next.position)};
}

int32_t CDocBuilder::StoryCutter::GatherShortStretches() const
{
    size_t point = point_;
    while (points_[point].position - written_ < kShortPiece && point + 1 < points_.size() &&
           points_[point + 1].position - written_ <= kUsualPiece)
        ++point;
    return points_[point].position;
}

Cut CDocBuilder::StoryCutter::CutLongParagraph()
{
    for (int32_t length = kLongestPiece; length >= kEarliestLineCut; --length) {
        char16_t& unit = Numbered(story_.text, written_ + length);
        if (unit == kLineBreak) {
            unit = kParagraphEnd;
            return {written_ + length};
        }
    }
    const int32_t end = written_ + kLongestPiece;
    const bool partsPair =
        IsHighSurrogate(Numbered(story_.text, end)) && IsLowSurrogate(Numbered(story_.text, end + 1));
    return {partsPair ? end - 1 : end, true};
}

// Prefers a paragraph end outside every mark.
int32_t CDocBuilder::StoryCutter::ChooseParagraphEnd(int32_t limit) const
{
    const std::span<const FI_CHAR_RUN> runs = story_.charRuns_;
    size_t run = charRun_;
    int32_t previousEnd = 0;
    int32_t unmarkedEnd = 0;
    for (const FI_PARA_RUN& paragraph : std::span(story_.paraRuns_).subspan(paragraph_)) {
        const int32_t length = paragraph.end - written_;
        if (length >= kLongestPiece)
            return unmarkedEnd != 0 ? unmarkedEnd : previousEnd;
        if (paragraph.end >= limit)
            break;
        while (run + 1 < runs.size() && runs[run].End() < paragraph.end)
            ++run;
        if (runs[run].format.markKind == MarkKind::none) {
            if (length >= kUsualPiece)
                return paragraph.end;
            unmarkedEnd = paragraph.end;
        }
        previousEnd = paragraph.end;
    }
    return limit;
}

bool CDocBuilder::StoryCutter::BuildPiece(Cut cut)
{
    piece_.text.assign(story_.text, written_, cut.end - written_);
    TakeParagraphs(cut.end);
    TakeCharRuns(cut.end);
    if (cut.addsMark) {
        CoverAddedMark();
        if (isMainText_)
            MakeRoomInSections(cut.end - written_);
    }
    if (cut.end != storyEnd_)
        piece_.AppendFinalParagraph();

    // No run covers the story's final paragraph. When only that is left, the piece's own stands for it.
    const bool last = charRun_ == story_.charRuns_.size();
    Require(!last || cut.end + 1 >= storyEnd_);
    const int32_t reach = last ? INT32_MAX : cut.end;
    TakePoints(story_.pictures, picture_, piece_.pictures, reach);
    TakePoints(story_.anchors, anchor_, piece_.anchors, reach);
    TakeTables(reach);
    return last;
}

void CDocBuilder::StoryCutter::TakeParagraphs(int32_t end)
{
    paraFormats_.StartPiece();
    for (const FI_PARA_RUN& run : std::span(story_.paraRuns_).subspan(paragraph_)) {
        if (run.start > end)
            break;
        piece_.AppendParaRun(
            {piece_.LastParagraphEnd() + 1, std::min(run.end, end) - written_, paraFormats_(run.format), run.style});
        if (run.end <= end)
            ++paragraph_;
    }
}

void CDocBuilder::StoryCutter::TakeCharRuns(int32_t end)
{
    fonts_.StartPiece();
    const auto rest = std::span(story_.charRuns_).subspan(charRun_);
    size_t finished = 0;
    for (const FI_CHAR_RUN& run : rest) {
        if (run.start > end)
            break;
        const int32_t start = std::max(run.start, written_ + 1);
        FI_CHAR_RUN part{start - written_, std::min(run.start + run.length - 1, end) - start + 1, run.format};
        part.format.font = fonts_(run.format.font);
        piece_.AppendCharRun(part);
        if (run.End() <= end)
            ++finished;
    }
    charRun_ += finished;

    // The last piece also gets the marks that no run carries.
    if (finished == rest.size())
        piece_.TakeMarkLists(std::move(story_.marks_));
    else
        story_.MoveLeadingMarksTo(piece_, rest.first(finished));
}

// The piece's last run holds the character at the cut, so it is never an empty one that marks a point.
void CDocBuilder::StoryCutter::CoverAddedMark()
{
    piece_.text += kParagraphEnd;
    ++piece_.paraRuns_.back().end;
    ++piece_.charRuns_.back().length;
}

// For the mark added after `position`, which like the section starts counts from the piece's start.
void CDocBuilder::StoryCutter::MakeRoomInSections(int32_t position)
{
    for (SectionStart& entry : story_.sectionStarts) {
        if (entry.start > position)
            ++entry.start;
        if (entry.end >= position)
            ++entry.end;
    }
}

template <class T>
void CDocBuilder::StoryCutter::TakePoints(const std::vector<T>& from, size_t& next, std::vector<T>& to,
                                          int32_t end) const
{
    for (; next < from.size() && from[next].position <= end; ++next) {
        to.push_back(from[next]);
        to.back().position -= written_;
    }
}

void CDocBuilder::StoryCutter::TakeTables(int32_t end)
{
    const std::vector<FI_TABLE_BLOCK>& blocks = story_.tableBlocks_;
    while (outerBlock_ < blocks.size()) {
        const FI_TABLE_BLOCK& block = blocks[outerBlock_];
        if (block.grouped && story_.BlockEnd(block) > end)
            break;
        const int32_t firstRow = row_;
        while (row_ < block.rows && story_.RowEnd(block, row_) <= end)
            ++row_;
        TakeRows(block, firstRow, row_ - firstRow);

        const bool finished = row_ == block.rows;
        const size_t nextOuter = story_.NextOuterBlock(outerBlock_);
        for (; nestedBlock_ < nextOuter && (finished || story_.BlockEnd(blocks[nestedBlock_]) <= end); ++nestedBlock_)
            TakeRows(blocks[nestedBlock_], 0, blocks[nestedBlock_].rows);
        if (!finished)
            break;
        outerBlock_ = nextOuter;
        nestedBlock_ = nextOuter + 1;
        row_ = 0;
    }
    TakeCellFormats();
}

void CDocBuilder::StoryCutter::TakeRows(const FI_TABLE_BLOCK& block, int32_t firstRow, int32_t rows)
{
    piece_.AddTableBlock({.rows = rows, .cellsPerRow = block.cellsPerRow});
    const size_t perRow = block.cellsPerRow;
    for (size_t index = firstRow * perRow; index < (firstRow + rows) * perRow; ++index) {
        FI_BUILDER_CELL cell = Numbered(story_.cells, block.firstCell + index + 1);
        cell.firstPos = std::max(0, cell.firstPos - written_);
        cell.lastPos = std::max(0, cell.lastPos - written_);
        piece_.cells.push_back(cell);
    }
}

void CDocBuilder::StoryCutter::TakeCellFormats()
{
    // A piece with all the story's tables has their formats as they were pooled.
    if (piece_.cells.size() == story_.cells.size()) {
        piece_.cellFormats_ = story_.cellFormats_;
        return;
    }
    cellFormats_.StartPiece();
    for (FI_BUILDER_CELL& cell : piece_.cells)
        cell.cellFormat = cellFormats_(cell.cellFormat);
}
