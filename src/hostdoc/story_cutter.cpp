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
// A row cut inside gives each of its other cells an empty paragraph, beside a piece of the longest kind.
constexpr int32_t kMostCellsInACutRow = kLongestRecordText - kLongestPiece - 1;

// Where a piece may end: before a table, after a row or a group of rows, or with the story.
struct SplitPoint {
    int32_t position = 0;
    bool endsRow = false;
};

struct Cut {
    int32_t end = 0;         // the story's last position in the piece
    bool addsMark = false;   // it lies inside a paragraph, which the piece must end itself
    bool insideRow = false;  // the row goes on in a row of its own in the next piece
};

// A row that could not be divided, like more sections than a block holds, is more than a block can take. The last
// character of the text becomes the record's final NUL.
void RequireRecordFits(int32_t textLength)
{
    Require(textLength - 1 <= kLongestRecordText, ZQ_ERROR_OUT_OF_MEMORY);
}

// Cells whose text has been merged into a neighbour's.
bool HasNoText(const FI_BUILDER_CELL& cell)
{
    return cell.lastPos < cell.firstPos || cell.lastPos == 0;
}

// Gives back the memory of an array's first `count` items, which nothing reads again, in whole steps from where the
// last call ended. The first page stays, for the end that an emptied string writes there.
template <class Array>
void ReleaseFront(const Array& array, size_t count, uintptr_t& released)
{
    constexpr uintptr_t kStep = platform::kMemoryStep;
    const auto start = reinterpret_cast<uintptr_t>(array.data());
    const uintptr_t end = (start + count * sizeof(array[0])) / kStep * kStep;
    const uintptr_t from = std::max(start + 1, released);
    if (end <= from)
        return;
    platform::ReleasePages(reinterpret_cast<void*>(from), end - from);
    released = end;
}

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
        EnterOuterBlock(0);
    }

    void Write(StoryList& stories);

private:
    void FindSplitPoints();
    void AddSplitPoint(int32_t position, bool endsRow);
    // Makes the block at `index` (or the end of the blocks) the outer block whose rows come next.
    void EnterOuterBlock(size_t index);

    Cut ChooseCut();
    int32_t GatherShortStretches() const;
    Cut CutLongParagraph();
    int32_t ChooseParagraphEnd(int32_t limit) const;
    Cut CutLongRow(int32_t splitPoint);
    // Where no cut may fall, ascending: inside a row of a table nested in the row. Between two of its rows it is
    // divided as a table of the story would be.
    std::vector<TextRange> NestedTablesOfRow(const FI_TABLE_BLOCK& block) const;

    std::span<const FI_BUILDER_CELL> CellsOfRow(const FI_TABLE_BLOCK& block, int32_t row) const;
    bool WrittenBefore(const FI_BUILDER_CELL& cell) const { return continuesRow_ && cell.lastPos <= written_; }
    bool WrittenAfter(const FI_BUILDER_CELL& cell, int32_t cutEnd) const { return cell.firstPos > cutEnd; }
    int32_t CountPrefix() const;
    // An empty paragraph with the formats of the story's paragraph at that position.
    void AppendEmptyParagraph(int32_t position);
    int32_t PiecePosition(int32_t position) const { return position <= written_ ? 0 : position - written_ + prefix_; }

    // True when the piece is the story's last.
    bool BuildPiece(Cut cut);
    void TakeParagraphs(int32_t end);
    void TakeCharRuns(int32_t end);
    void CoverAddedMark();
    void MakeRoomInSections(int32_t position, int32_t count);
    template <class T>
    void TakePoints(const std::vector<T>& from, size_t& next, std::vector<T>& to, int32_t end) const;
    void TakeTables(int32_t end, bool cutsRow);
    // Of the rows, `continuedRow` may be one that the piece continues and `cutRow` one that it cuts at `cutEnd`; -1
    // for none.
    void TakeRows(const FI_TABLE_BLOCK& block, int32_t firstRow, int32_t rows, int32_t continuedRow = -1,
                  int32_t cutRow = -1, int32_t cutEnd = INT32_MAX);
    void PlaceCutRowCells(std::span<const FI_BUILDER_CELL> row, size_t firstPieceCell, int32_t cutEnd);
    void TakeCellFormats();
    // No line is drawn where a row was cut.
    void HideCutBorders();
    // Gives back the memory of the text and the character runs that the pieces have taken, which nothing reads again:
    // else they would be held twice by the time the last piece is written. The runs of a row that the next piece
    // continues stay, for the empty paragraphs of its cells.
    void ReleaseWritten();

    CDocBuilder& story_;
    const bool isMainText_;
    const int32_t storyEnd_;
    std::vector<SplitPoint> points_;  // strictly ascending, the last at the story's end

    CDocBuilder piece_;
    PoolTransfer<HD_FONT_ENTRY> fonts_;
    PoolTransfer<HD_PARA_FORMAT_ENTRY> paraFormats_;
    PoolTransfer<HD_CELL_FORMAT_ENTRY> cellFormats_;

    int32_t written_ = 0;         // characters
    uintptr_t textReleased_ = 0;  // the end of the text's memory given back
    uintptr_t runsReleased_ = 0;  // the same for the character runs
    size_t firstRunRead_ = 0;     // the runs before it may lie in memory given back
    // The first of each that is not yet wholly written.
    size_t point_ = 0;
    size_t paragraph_ = 0;
    size_t charRun_ = 0;
    size_t picture_ = 0;
    size_t anchor_ = 0;
    size_t outerBlock_ = 0;
    int32_t row_ = 0;         // of the outer block
    size_t nestedBlock_ = 1;  // in the outer block
    size_t nextOuter_ = 0;    // the block after the outer one and all those nested in it
    // The text of each table nested in the outer block, by its start. Looked up once for each outer block, so that a
    // cell holding many tables takes time in proportion to them.
    std::vector<TextRange> nestedTables_;

    bool continuesRow_ = false;  // the piece begins inside the row `row_` of the outer block
    int32_t prefix_ = 0;         // the empty paragraphs that it begins with, one for each cell written before
    int32_t pieceCutEnd_ = 0;    // the piece's last position of the cut row's text, when it ends inside one
    // The piece's cells in the row that it continues, and in the one that it cuts.
    std::pair<size_t, size_t> continuedCells_;
    std::pair<size_t, size_t> cutCells_;
};

void CDocBuilder::WriteMainStory(StoryList& stories, bool isMainText)
{
    RenumberMarks(1);
    if (TextLength() <= kLongestUncut)
        return WriteTextRecord(stories);
    Require(!charRuns_.empty() && LastParagraphEnd() == TextLength());
    StoryCutter(*this, isMainText).Write(stories);
    Clear();
    // The pieces hold all of it now, and the host's block is yet to be made.
    text.shrink_to_fit();
    charRuns_.shrink_to_fit();
    paraRuns_.shrink_to_fit();
    cells.shrink_to_fit();
    tableBlocks_.shrink_to_fit();
}

void CDocBuilder::StoryCutter::Write(StoryList& stories)
{
    for (bool last = false; !last;) {
        prefix_ = CountPrefix();
        const Cut cut = ChooseCut();
        if (written_ == 0 && cut.end == storyEnd_) {
            RequireRecordFits(storyEnd_);
            return story_.WriteTextRecord(stories);
        }
        last = BuildPiece(cut);
        RequireRecordFits(piece_.TextLength());
        piece_.sectionStarts.swap(story_.sectionStarts);
        piece_.WriteTextRecord(stories, last);
        piece_.sectionStarts.swap(story_.sectionStarts);
        written_ = cut.end;
        continuesRow_ = cut.insideRow;
        ReleaseWritten();
    }
}

void CDocBuilder::StoryCutter::ReleaseWritten()
{
    ReleaseFront(story_.text, static_cast<size_t>(written_), textReleased_);

    int32_t firstRead = written_ + 1;
    if (continuesRow_) {
        for (const FI_BUILDER_CELL& cell : CellsOfRow(story_.tableBlocks_[outerBlock_], row_)) {
            if (!HasNoText(cell) && WrittenBefore(cell))
                firstRead = std::min(firstRead, cell.lastPos);
        }
    }
    const auto runs = std::span(story_.charRuns_).subspan(firstRunRead_);
    firstRunRead_ +=
        std::ranges::partition_point(runs, [firstRead](const FI_CHAR_RUN& run) { return run.End() < firstRead; }) -
        runs.begin();
    ReleaseFront(story_.charRuns_, firstRunRead_, runsReleased_);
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

void CDocBuilder::StoryCutter::EnterOuterBlock(size_t index)
{
    outerBlock_ = index;
    nestedBlock_ = index + 1;
    row_ = 0;
    nestedTables_.clear();
    if (index >= story_.tableBlocks_.size()) {
        nextOuter_ = index;
        return;
    }
    nextOuter_ = story_.NextOuterBlock(index);
    for (size_t nested = index + 1; nested < nextOuter_; ++nested) {
        const FI_TABLE_BLOCK& block = story_.tableBlocks_[nested];
        nestedTables_.push_back({story_.BlockStart(block), story_.BlockEnd(block) - 1});
    }
    std::ranges::stable_sort(nestedTables_, {}, &TextRange::first);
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
    if (next.endsRow && prefix_ + length > kLongestRecordText)
        return CutLongRow(next.position);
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

// Divides the row at a paragraph end outside the rows of its nested tables, or inside a paragraph longer than any
// piece. A row that cannot be divided so fails when it is written.
Cut CDocBuilder::StoryCutter::CutLongRow(int32_t splitPoint)
{
    if (outerBlock_ >= story_.tableBlocks_.size())
        return {splitPoint};
    const FI_TABLE_BLOCK& block = story_.tableBlocks_[outerBlock_];
    // The point of a row that ends the text lies at the story's end.
    const int32_t rowEnd = story_.RowEnd(block, row_);
    if (block.grouped || (rowEnd != splitPoint && rowEnd + 1 != splitPoint) || block.cellsPerRow > kMostCellsInACutRow)
        return {splitPoint};

    const std::vector<TextRange> nested = NestedTablesOfRow(block);
    auto blocked = nested.begin();
    const auto isBlocked = [&](int32_t position) {
        while (blocked != nested.end() && blocked->last < position)
            ++blocked;
        return blocked != nested.end() && blocked->first <= position;
    };
    int32_t end = 0;
    for (const FI_PARA_RUN& paragraph : std::span(story_.paraRuns_).subspan(paragraph_)) {
        if (paragraph.end > written_ + kLongestPiece || paragraph.end >= rowEnd)
            break;
        if (!isBlocked(paragraph.end))
            end = paragraph.end;
    }
    if (end != 0)
        return {end, false, true};

    blocked = nested.begin();
    if (story_.paraRuns_[paragraph_].end - written_ <= kLongestPiece || isBlocked(written_ + 1))
        return {splitPoint};
    Cut cut = CutLongParagraph();
    cut.insideRow = true;
    return cut;
}

std::vector<TextRange> CDocBuilder::StoryCutter::NestedTablesOfRow(const FI_TABLE_BLOCK& block) const
{
    // A cut is looked for no further than the longest piece reaches.
    const int32_t reach = std::min(story_.RowEnd(block, row_), written_ + kLongestPiece);
    auto range =
        std::ranges::partition_point(nestedTables_, [this](const TextRange& each) { return each.first <= written_; });
    std::vector<TextRange> merged;
    for (; range != nestedTables_.end() && range->first <= reach; ++range) {
        if (!merged.empty() && range->first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range->last);
        else
            merged.push_back(*range);
    }
    return merged;
}

std::span<const FI_BUILDER_CELL> CDocBuilder::StoryCutter::CellsOfRow(const FI_TABLE_BLOCK& block, int32_t row) const
{
    return std::span(story_.cells)
        .subspan(block.firstCell + static_cast<size_t>(row) * block.cellsPerRow, block.cellsPerRow);
}

int32_t CDocBuilder::StoryCutter::CountPrefix() const
{
    if (!continuesRow_)
        return 0;
    const auto row = CellsOfRow(story_.tableBlocks_[outerBlock_], row_);
    return static_cast<int32_t>(std::ranges::count_if(
        row, [this](const FI_BUILDER_CELL& cell) { return !HasNoText(cell) && WrittenBefore(cell); }));
}

void CDocBuilder::StoryCutter::AppendEmptyParagraph(int32_t position)
{
    const auto paragraphs = std::span(story_.paraRuns_);
    const FI_PARA_RUN& paragraph =
        *std::ranges::partition_point(paragraphs, [position](const FI_PARA_RUN& run) { return run.end < position; });
    const auto runs = std::span(story_.charRuns_).subspan(firstRunRead_);
    auto run = std::ranges::partition_point(runs, [&](const FI_CHAR_RUN& each) { return each.start <= paragraph.end; });
    while ((--run)->length == 0) {
    }

    piece_.text += kParagraphEnd;
    const int32_t mark = piece_.TextLength();
    CharFormat format = run->format;
    format.ClearMark();
    format.font = fonts_(format.font);
    piece_.AppendCharRun({mark, 1, format});
    piece_.AppendParaRun({mark, mark, paraFormats_(paragraph.format), paragraph.style});
}

bool CDocBuilder::StoryCutter::BuildPiece(Cut cut)
{
    fonts_.StartPiece();
    paraFormats_.StartPiece();
    piece_.text.clear();
    if (continuesRow_) {
        for (const FI_BUILDER_CELL& cell : CellsOfRow(story_.tableBlocks_[outerBlock_], row_)) {
            if (!HasNoText(cell) && WrittenBefore(cell))
                AppendEmptyParagraph(cell.lastPos);
        }
        if (isMainText_)
            MakeRoomInSections(1, prefix_);
    }

    piece_.text.append(story_.text, written_, cut.end - written_);
    TakeParagraphs(cut.end);
    TakeCharRuns(cut.end);
    const int32_t cutEnd = piece_.TextLength();
    if (cut.addsMark)
        CoverAddedMark();
    pieceCutEnd_ = piece_.TextLength();
    if (cut.insideRow) {
        for (const FI_BUILDER_CELL& cell : CellsOfRow(story_.tableBlocks_[outerBlock_], row_)) {
            if (!HasNoText(cell) && WrittenAfter(cell, cut.end))
                AppendEmptyParagraph(cell.firstPos);
        }
    }
    if (isMainText_)
        MakeRoomInSections(cutEnd, piece_.TextLength() - cutEnd);
    if (cut.end != storyEnd_)
        piece_.AppendFinalParagraph();

    // No run covers the story's final paragraph. When only that is left, the piece's own stands for it.
    const bool last = charRun_ == story_.charRuns_.size();
    Require(!last || cut.end + 1 >= storyEnd_);
    const int32_t reach = last ? INT32_MAX : cut.end;
    TakePoints(story_.pictures, picture_, piece_.pictures, reach);
    TakePoints(story_.anchors, anchor_, piece_.anchors, reach);
    TakeTables(reach, cut.insideRow);
    return last;
}

void CDocBuilder::StoryCutter::TakeParagraphs(int32_t end)
{
    for (const FI_PARA_RUN& run : std::span(story_.paraRuns_).subspan(paragraph_)) {
        if (run.start > end)
            break;
        piece_.AppendParaRun({piece_.LastParagraphEnd() + 1, PiecePosition(std::min(run.end, end)),
                              paraFormats_(run.format), run.style});
        if (run.end <= end)
            ++paragraph_;
    }
}

void CDocBuilder::StoryCutter::TakeCharRuns(int32_t end)
{
    const auto rest = std::span(story_.charRuns_).subspan(charRun_);
    // The piece counts the runs of each mark that it gets, which mostly follow each other, and lists the marks: room
    // for all at once. The marks of kind 0 are few, so only the others get room.
    if (story_.runsOfMark_.Size() != 0) {
        size_t marks = 0;
        uint32_t previousId = 0;
        for (const FI_CHAR_RUN& run : rest) {
            if (run.start > end)
                break;
            marks += run.format.markId != 0 && run.format.markId != previousId;
            previousId = run.format.markId;
        }
        piece_.runsOfMark_.Reserve(piece_.runsOfMark_.Size() + marks);
        piece_.marks_.otherMarks.Reserve(marks);
    }
    size_t finished = 0;
    for (const FI_CHAR_RUN& run : rest) {
        if (run.start > end)
            break;
        const int32_t start = std::max(run.start, written_ + 1);
        FI_CHAR_RUN part{PiecePosition(start), std::min(run.start + run.length - 1, end) - start + 1, run.format};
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

// For characters added after `position`, which like the section starts counts from the piece's start. Those added
// before its first character belong, as the row that they fill, to the section of that character.
void CDocBuilder::StoryCutter::MakeRoomInSections(int32_t position, int32_t count)
{
    if (count == 0)
        return;
    for (SectionStart& entry : story_.sectionStarts) {
        if (entry.start > position)
            entry.start += count;
        if (entry.end >= position)
            entry.end += count;
    }
}

template <class T>
void CDocBuilder::StoryCutter::TakePoints(const std::vector<T>& from, size_t& next, std::vector<T>& to,
                                          int32_t end) const
{
    for (; next < from.size() && from[next].position <= end; ++next) {
        to.push_back(from[next]);
        to.back().position = PiecePosition(to.back().position);
    }
}

void CDocBuilder::StoryCutter::TakeTables(int32_t end, bool cutsRow)
{
    continuedCells_ = cutCells_ = {};
    const std::vector<FI_TABLE_BLOCK>& blocks = story_.tableBlocks_;
    // Both lie in the first block that the piece takes rows of, where a cut ends the piece.
    bool continues = continuesRow_;
    while (outerBlock_ < blocks.size()) {
        const FI_TABLE_BLOCK& block = blocks[outerBlock_];
        if (block.grouped && story_.BlockEnd(block) > end)
            break;
        const int32_t firstRow = row_;
        while (row_ < block.rows && story_.RowEnd(block, row_) <= end)
            ++row_;
        const size_t perRow = block.cellsPerRow;
        if (continues)
            continuedCells_ = {piece_.cells.size(), perRow};
        const int32_t continuedRow = continues ? firstRow : -1;
        if (cutsRow) {
            // It stays the current row, which the next piece continues.
            cutCells_ = {piece_.cells.size() + (row_ - firstRow) * perRow, perRow};
            TakeRows(block, firstRow, row_ - firstRow + 1, continuedRow, row_, end);
        } else {
            TakeRows(block, firstRow, row_ - firstRow, continuedRow);
        }
        continues = false;

        const bool finished = row_ == block.rows;
        for (; nestedBlock_ < nextOuter_ && (finished || story_.BlockEnd(blocks[nestedBlock_]) <= end); ++nestedBlock_)
            TakeRows(blocks[nestedBlock_], 0, blocks[nestedBlock_].rows);
        if (!finished)
            break;
        EnterOuterBlock(nextOuter_);
    }
    TakeCellFormats();
    HideCutBorders();
}

void CDocBuilder::StoryCutter::TakeRows(const FI_TABLE_BLOCK& block, int32_t firstRow, int32_t rows,
                                        int32_t continuedRow, int32_t cutRow, int32_t cutEnd)
{
    piece_.AddTableBlock({.rows = rows, .cellsPerRow = block.cellsPerRow});
    for (int32_t row = firstRow; row < firstRow + rows; ++row) {
        const size_t firstPieceCell = piece_.cells.size();
        for (FI_BUILDER_CELL cell : CellsOfRow(block, row)) {
            cell.firstPos = PiecePosition(cell.firstPos);
            cell.lastPos = PiecePosition(cell.lastPos);
            piece_.cells.push_back(cell);
        }
        if (row == continuedRow || row == cutRow)
            PlaceCutRowCells(CellsOfRow(block, row), firstPieceCell, cutEnd);
    }
}

// The cells written before and after the piece hold the empty paragraphs that stand before and after its text.
void CDocBuilder::StoryCutter::PlaceCutRowCells(std::span<const FI_BUILDER_CELL> row, size_t firstPieceCell,
                                                int32_t cutEnd)
{
    int32_t before = 0;
    int32_t after = pieceCutEnd_;
    int32_t previousEnd = 0;
    size_t index = firstPieceCell;
    for (const FI_BUILDER_CELL& cell : row) {
        FI_BUILDER_CELL& placed = piece_.cells[index++];
        if (HasNoText(cell)) {
            if (cell.firstPos != 0 || cell.lastPos != 0)
                placed.firstPos = (placed.lastPos = previousEnd) + 1;
            continue;
        }
        if (WrittenBefore(cell)) {
            placed.firstPos = placed.lastPos = ++before;
        } else if (WrittenAfter(cell, cutEnd)) {
            placed.firstPos = placed.lastPos = ++after;
        } else {
            placed.firstPos = std::max(placed.firstPos, prefix_ + 1);
            if (cell.lastPos > cutEnd)
                placed.lastPos = pieceCutEnd_;
        }
        previousEnd = placed.lastPos;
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

void CDocBuilder::StoryCutter::HideCutBorders()
{
    const auto hide = [this](std::pair<size_t, size_t> range, int16_t HD_SIDES<int16_t>::*side) {
        for (FI_BUILDER_CELL& cell : std::span(piece_.cells).subspan(range.first, range.second)) {
            HD_CELL_FORMAT_ENTRY format = piece_.cellFormats_.Get(cell.cellFormat);
            format.head.borderWidths.*side = 0;
            cell.cellFormat = piece_.cellFormats_.Add(format);
        }
    };
    hide(continuedCells_, &HD_SIDES<int16_t>::top);
    hide(cutCells_, &HD_SIDES<int16_t>::bottom);
}
