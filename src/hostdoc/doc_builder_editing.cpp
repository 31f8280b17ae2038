/*
 * Rewrites a collected story in place: it deletes or cuts text, recolours it, and drops or shifts
 * empty runs, while character runs, paragraph runs, pictures and anchors are kept in step with the
 * text. Positions count from 1 and a range includes both its ends, so an empty run at position 5
 * ends at 4. Methods that change character runs first apply waiting mark removals that could
 * overlap their work, and most then cut back the index of marked runs. Formats are retained and
 * released together with the runs that use them. Deletion maps positions through one object, while
 * truncation goes from tables to paragraphs to character runs, each step working with a length
 * that the one before may have shortened.
 */
#include "frame/strings.h"
#include "hostdoc/doc_builder.h"
#include "hostdoc/text_deletion.h"

using fltimp::FI_BUILDER_CELL;
using fltimp::FI_CHAR_RUN;
using fltimp::FI_PARA_RUN;
using fltimp::FI_TABLE_BLOCK;

namespace {

// Binary search, which relies on the runs lying in text order. Empty runs that stand exactly at
// the position end one before it and are passed over: with an empty run at 5 followed by a run
// 5..8, position 5 gives the second one.
auto FirstRunReaching(LargeVector<FI_CHAR_RUN>& runs, int32_t position)
{
    return std::ranges::lower_bound(runs, position, {}, &FI_CHAR_RUN::End);
}

// The index of the run before `run`, or 0 for the first.
size_t RunIndexBefore(const LargeVector<FI_CHAR_RUN>& runs, LargeVector<FI_CHAR_RUN>::const_iterator run)
{
    return run == runs.begin() ? 0 : static_cast<size_t>(run - runs.begin()) - 1;
}

auto FirstParagraphReaching(LargeVector<FI_PARA_RUN>& runs, int32_t position)
{
    return std::ranges::lower_bound(runs, position, {}, &FI_PARA_RUN::end);
}

// Takes the characters before `position` off the front of a run.
FI_CHAR_RUN SplitOff(FI_CHAR_RUN& run, int32_t position)
{
    // For a run 4..10 and position 7, the front is 4..6 and the run keeps 7..10, both with the
    // same format. Nothing is counted here; the caller retains the finished parts.
    const FI_CHAR_RUN front{run.start, position - run.start, run.format};
    run.start = position;
    run.length -= front.length;
    return front;
}

// Divides runs at the ends of the ranges, and calls `take` with each part and whether it is to become white.
template <class Take>
void SplitForWhitening(std::span<const FI_CHAR_RUN> runs, std::span<const TextRange> ranges, Take take)
{
    // One iterator serves all the runs, since runs and ranges both ascend. A run 1..10 and a range
    // 4..6 give 1..3 unchanged, 4..6 white and 7..10 unchanged.
    auto range = ranges.begin();
    for (FI_CHAR_RUN run : runs) {
        const bool automatic = run.format.color == kHostAutoColor && run.format.background == kNoBackground;
        bool whiten = false;
        for (; automatic && range != ranges.end() && range->first <= run.End(); ++range) {
            // Passes over ranges that ended before this run, and over empty ranges.
            if (range->last < std::max(run.start, range->first))
                continue;
            if (run.start < range->first)
                take(SplitOff(run, range->first), false);
            // A range that reaches the end of the run may go on into the next one, so the iterator
            // stays on it.
            whiten = run.End() <= range->last;
            if (whiten)
                break;
            take(SplitOff(run, range->last + 1), true);
        }
        take(run, whiten);
    }
}

// Moves the elements behind `replaced` only when the number of elements changes.
template <class T>
void Splice(LargeVector<T>& items, std::span<T> replaced, const std::vector<T>& replacement)
{
    // `replaced` must be a view into `items` itself, because its place is worked out from the
    // addresses. Elements both sides have in common are overwritten; after that, either the
    // surplus is erased or the remainder is inserted.
    const auto first = items.begin() + (replaced.data() - items.data());
    const size_t common = std::min(replaced.size(), replacement.size());
    const auto rest = std::copy_n(replacement.begin(), common, first);
    items.insert(items.erase(rest, first + replaced.size()), replacement.begin() + common, replacement.end());
}

}  // namespace

class CDocBuilder::Deletion : public TextDeletion {
public:
    using TextDeletion::TextDeletion;

    void ApplyToText(LargeString<char16_t>& characters) const
    {
        // Each stretch between two ranges is copied forward once. With 3..4 and 7..8 deleted from
        // ten characters, 5..6 move to position 3 and 9..10 to position 5, and the text ends at 6.
        auto out = characters.begin() + (First() - 1);
        for (size_t i = 0; i < Ranges().size(); ++i) {
            const size_t keptEnd = i + 1 < Ranges().size() ? Ranges()[i + 1].first - 1 : characters.size();
            out = std::copy(characters.begin() + Ranges()[i].last, characters.begin() + keptEnd, out);
        }
        characters.erase(out, characters.end());
    }

    // For pictures and anchors.
    template <class T>
    void ApplyToPoints(std::vector<T>& items) const
    {
        // The items are in text order, so the walk from the back stops at the first one that lies
        // before the deletion, and everything in front of it keeps its position.
        auto affected = items.end();
        while (affected != items.begin() && affected[-1].position >= First())
            --affected;
        const auto isDeleted = [&](const T& item) { return Covers(item.position, item.position); };
        const auto keptEnd = std::remove_if(affected, items.end(), isDeleted);
        for (T& item : std::span(affected, keptEnd))
            item.position = Start(item.position);
        items.erase(keptEnd, items.end());
    }

    void ApplyToSections(std::vector<SectionStart>& sections) const
    {
        // An entry whose end is 0 does not stop the walk, so the entries before it are looked at
        // too.
        auto affected = sections.end();
        while (affected != sections.begin() && (affected[-1].end == 0 || affected[-1].end >= First()))
            --affected;
        // An entry whose end lies before its start, as with an end of 0, never counts as emptied
        // and so stays.
        const auto isEmptied = [&](const SectionStart& entry) {
            return entry.start <= entry.end && Covers(entry.start, entry.end);
        };
        const auto keptEnd = std::remove_if(affected, sections.end(), isEmptied);
        for (SectionStart& entry : std::span(affected, keptEnd))
            entry = {entry.section, Start(entry.start), End(entry.end)};
        sections.erase(keptEnd, sections.end());
    }
};

// Compacts the runs in place, comparing each empty run with the last one kept. The whole list may
// shift, so the waiting removals are applied first and the index of marked runs starts again from
// nothing.
void CDocBuilder::DropEmptyCharRuns()
{
    SettleMarkRemovals();
    ForgetMarkedRunsFrom(0);
    size_t kept = 0;
    for (FI_CHAR_RUN run : charRuns_) {
        if (run.length != 0 || kept == 0 || charRuns_[kept - 1].length != 0) {
            charRuns_[kept++] = run;
            continue;
        }
        FI_CHAR_RUN& previous = charRuns_[kept - 1];
        // Each point mark keeps its own run; only a run that carries no mark, or the same mark again, is surplus.
        if (previous.format.markId != 0 && run.format.markId != 0 && previous.format.markId != run.format.markId) {
            charRuns_[kept++] = run;
            continue;
        }
        // Adjacent empty runs share one position, so the two can trade places without breaking the
        // text order. The marked run is kept, and the format released below is that of the
        // unmarked one.
        if (previous.format.markId == 0 && run.format.markId != 0)
            std::swap(previous, run);
        ReleaseCharFormat(run.format);
    }
    charRuns_.resize(kept);
}

void CDocBuilder::MoveEndBeforeLastCharacter(uint32_t ended, uint32_t open)
{
    const int32_t last = TextLength();
    // Finds the run before the empty ones that stand behind the last character, or gives the
    // number of runs when there is none.
    const auto holderOfLast = [&] {
        size_t run = charRuns_.size();
        while (run > 0 && charRuns_[run - 1].length == 0 && charRuns_[run - 1].start == last + 1)
            --run;
        return run == 0 ? charRuns_.size() : run - 1;
    };
    if (holderOfLast() == charRuns_.size())
        return;
    // Applying removals can shift the runs, so the holder is looked up again afterwards.
    SettleMarkRemovalsFrom(holderOfLast());
    const size_t holder = holderOfLast();
    const FI_CHAR_RUN character = charRuns_[holder];
    const std::span window(charRuns_.begin() + holder, charRuns_.end());
    const auto points = window.subspan(1);
    const uint32_t mark = character.format.markId;
    const bool endsHere = mark != 0 && mark == ended;
    const bool carriesOpen =
        std::ranges::any_of(points, [open](const FI_CHAR_RUN& run) { return open != 0 && run.format.markId == open; });
    // Nothing moves either when the runs do not yet reach the end of the text, or when there is
    // neither a point behind the character nor a mark to end.
    if (character.length == 0 || character.End() != last || (mark != 0 && !endsHere) || carriesOpen ||
        (points.empty() && !endsHere))
        return;

    std::vector<FI_CHAR_RUN> runs;
    // With ten characters, a run 8..10 carrying the ended mark and a point at 11 become 8..9 with
    // the mark, the point at 10, and 10..10 without the mark.
    if (character.length > 1)
        runs.push_back({character.start, character.length - 1, character.format});
    else if (endsHere && (holder == 0 || charRuns_[holder - 1].format.markId != mark))
        runs.push_back({last, 0, character.format});  // so that the mark keeps a run
    for (FI_CHAR_RUN point : points) {
        point.start = last;
        runs.push_back(point);
    }
    runs.push_back({last, 1, character.format});
    if (endsHere)
        runs.back().format.ClearMark();

    ForgetMarkedRunsFrom(holder);
    // The new runs are retained before the old ones are released, so that the count of a font or
    // mark which both use does not pass through zero. `window` views the old runs and holds only
    // until the splice.
    for (const FI_CHAR_RUN& run : runs)
        RetainCharFormat(run.format);
    for (const FI_CHAR_RUN& run : window)
        ReleaseCharFormat(run.format);
    Splice(charRuns_, window, runs);
}

void CDocBuilder::WhitenAutoText(std::span<const TextRange> ranges)
{
    if (ranges.empty())
        return;
    // One more run on either side may be joined to a whitened one.
    SettleMarkRemovalsFrom(RunIndexBefore(charRuns_, FirstRunReaching(charRuns_, ranges.front().first)));
    // The search is repeated because the removals just applied may have moved the runs.
    auto first = FirstRunReaching(charRuns_, ranges.front().first);
    auto end = std::ranges::upper_bound(first, charRuns_.end(), ranges.back().last, {}, &FI_CHAR_RUN::start);
    if (first != charRuns_.begin())
        --first;
    if (end != charRuns_.end())
        ++end;
    const std::span window(first, end);
    ForgetMarkedRunsFrom(static_cast<size_t>(first - charRuns_.begin()));

    std::vector<FI_CHAR_RUN> runs;
    // A range can split a run at its two ends, which adds at most two runs.
    runs.reserve(window.size() + 2 * ranges.size());
    bool afterWhitened = false;
    SplitForWhitening(window, ranges, [&](FI_CHAR_RUN run, bool whiten) {
        if (whiten)
            run.format.color = kWhite;
        // Runs are joined only at the edges of whitened text. Equal neighbours elsewhere in the
        // window are left as they were.
        if ((whiten || afterWhitened) && !runs.empty() && runs.back().format == run.format)
            runs.back().length += run.length;
        else
            runs.push_back(run);
        afterWhitened = whiten;
    });

    for (const FI_CHAR_RUN& run : runs)
        RetainCharFormat(run.format);
    for (const FI_CHAR_RUN& run : window)
        ReleaseCharFormat(run.format);
    Splice(charRuns_, window, runs);
}

void CDocBuilder::DeleteTextRange(int32_t first, int32_t last, KeptPoints kept)
{
    const TextRange range{first, last};
    DeleteTextRanges({&range, 1}, kept);
    // The owner is given the positions from before the deletion, when the story itself has already
    // been shortened.
    owner_.AdjustTablesForDeletedText(first, last);
}

void CDocBuilder::DeleteTextRanges(std::span<const TextRange> ranges, KeptPoints kept)
{
    if (ranges.empty())
        return;
    Require(ranges.back().last <= TextLength());
    // The ranges hold old positions, so every list is mapped by the same object and none may be
    // mapped twice. Cells and table blocks are not touched.
    const Deletion deletion(ranges);
    DeleteParagraphs(deletion);
    DeleteCharRuns(deletion, kept);
    lastFlushEnd = deletion.End(lastFlushEnd);
    deletion.ApplyToPoints(pictures);
    deletion.ApplyToPoints(anchors);
    deletion.ApplyToSections(sectionStarts);
    deletion.ApplyToText(text);
}

void CDocBuilder::DeleteParagraphs(const Deletion& deletion)
{
    // Each range has to begin where a paragraph begins and hold that paragraph whole, or lie
    // behind the last one. All ranges are checked before any run changes.
    for (const TextRange& range : deletion.Ranges()) {
        const auto run = FirstParagraphReaching(paraRuns_, range.first);
        Require(run == paraRuns_.end() || (run->start == range.first && run->end <= range.last));
    }

    auto out = FirstParagraphReaching(paraRuns_, deletion.First());
    for (FI_PARA_RUN run : std::span(out, paraRuns_.end())) {
        // A paragraph that is deleted whole ends up with its end before its start: with 4..6
        // deleted, a paragraph 4..6 becomes 4..3 and gives back its format.
        run.start = deletion.Start(run.start);
        run.end = deletion.End(run.end);
        if (run.end < run.start)
            ReleaseParaFormat(run.format);
        else
            *out++ = run;
    }
    paraRuns_.erase(out, paraRuns_.end());
}

void CDocBuilder::DeleteCharRuns(const Deletion& deletion, KeptPoints kept)
{
    // A run may be joined to the one before it.
    SettleMarkRemovalsFrom(RunIndexBefore(charRuns_, FirstRunReaching(charRuns_, deletion.First())));
    // `out` never overtakes the run being read, so the list is compacted in place; each run is
    // copied out before its slot can be overwritten.
    auto out = FirstRunReaching(charRuns_, deletion.First());
    ForgetMarkedRunsFrom(static_cast<size_t>(out - charRuns_.begin()));
    bool afterRemoval = false;
    for (FI_CHAR_RUN run : std::span(out, charRuns_.end())) {
        const bool isPoint = run.length == 0 && run.format.markId != 0 &&
                             (kept == KeptPoints::all || run.format.markKind == MarkKind::bookmark);
        // With 4..6 deleted, a run 5..8 now starts at 4 and ends at 5, so two characters survive.
        const int32_t start = deletion.Start(run.start);
        const int32_t survivors = deletion.End(run.End()) - start + 1;
        run.start = start;
        run.length = std::min(run.length, survivors);
        if (survivors == 0 && !isPoint) {
            ReleaseCharFormat(run.format);
        } else if (afterRemoval && out != charRuns_.begin() && out[-1].format == run.format) {
            // Only a run that follows a removed one is joined, as the removal has made the two
            // neighbours. If 4..6 goes from between 1..3 and 7..9 of equal format, one run 1..6 is
            // left.
            out[-1].length += run.length;
            ReleaseCharFormat(run.format);
        } else {
            *out++ = run;
        }
        afterRemoval = survivors == 0 && !isPoint;
    }
    charRuns_.erase(out, charRuns_.end());
}

void CDocBuilder::TruncateAt(int32_t limit)
{
    Require(!charRuns_.empty() && !paraRuns_.empty());
    SettleMarkRemovals();
    // The closing NUL counts in the text length, which is why a record may hold one unit more than
    // `kLongestRecordText`.
    if (TextLength() > std::min(limit, kLongestRecordText + 1)) {
        int32_t length = std::min(limit, kLongestRecordText);
        // A cut inside a paragraph puts its mark in place of the last character, which must not be half of a pair.
        if (length > 1 && Numbered(text, length) != kParagraphEnd && IsHighSurrogate(Numbered(text, length - 1)))
            --length;
        // The order matters: tables may shorten the length, only then is it known whether a
        // paragraph is cut, and dropping whole paragraphs may shorten it again before the runs and
        // the text are cut.
        length = TruncateTables(length);
        const bool cutsParagraph = CutsParagraphAt(length);
        length = TruncateParagraphs(length, cutsParagraph);
        TruncateCharRuns(length);
        text.resize(length);
        if (cutsParagraph)
            text.back() = kParagraphEnd;
        lastFlushEnd = length;
        // The one paragraph that an emptied story keeps covers the NUL itself.
        if (length == 0)
            text += kStoryEnd;
        else
            AppendFinalParagraph();
        // In a cut paragraph the last position now holds the paragraph mark instead of its former
        // character, so a picture or anchor there has to go as well.
        const int32_t lastKept = cutsParagraph ? length - 1 : length;
        const auto isCutOff = [&](const auto& item) { return item.position > lastKept; };
        std::erase_if(pictures, isCutOff);
        std::erase_if(anchors, isCutOff);
    }
    // This runs even when nothing was cut. After a cut it also counts the runs of each mark
    // afresh.
    RenumberMarks(1);
}

// Gives the length that is left before the first block that does not fit. Of a table without nested tables, the rows
// that fit stay; when not even its first row fits, the text of that row's last cell is cut.
int32_t CDocBuilder::TruncateTables(int32_t length)
{
    // Steps from one outermost block to the next; nested blocks are passed over with the block
    // that holds them.
    size_t block = 0;
    while (block < tableBlocks_.size() && BlockEnd(tableBlocks_[block]) <= length)
        block = NextOuterBlock(block);
    if (block == tableBlocks_.size())
        return length;

    FI_TABLE_BLOCK& table = tableBlocks_[block];
    // The block has no nested cells when its cells end right after its own rows. Only then can it
    // be cut between rows.
    const size_t ownCells = table.firstCell + static_cast<size_t>(table.rows) * table.cellsPerRow;
    int32_t rows = 0;
    int32_t kept = BlockStart(table) - 1;
    if (!table.grouped && table.endCell == ownCells) {
        // If the rows end at 50, 80 and 110 and the length is 100, two rows stay and the story is
        // cut at 80.
        while (rows < table.rows && RowEnd(table, rows) <= length)
            kept = RowEnd(table, rows++);
        const FI_BUILDER_CELL& last = Numbered(cells, table.firstCell + table.cellsPerRow);
        if (rows == 0 && last.firstPos < length && last.lastPos > length) {
            rows = 1;
            kept = length;
        }
    }
    // Without a row to keep, the block goes with everything listed after it; otherwise it becomes
    // the last block, and its last cell ends no later than the kept text.
    if (rows == 0) {
        cells.resize(table.firstCell);
        tableBlocks_.resize(block);
    } else {
        table.rows = rows;
        table.endCell = table.firstCell + static_cast<size_t>(rows) * table.cellsPerRow;
        cells.resize(table.endCell);
        cells.back().lastPos = std::min(cells.back().lastPos, kept);
        tableBlocks_.resize(block + 1);
    }
    cellFormats_.Compact(cells, &FI_BUILDER_CELL::cellFormat);
    // The first block that does not fit may begin far behind the cut, and then the length stays as
    // it was.
    return std::clamp(kept, 0, length);
}

bool CDocBuilder::CutsParagraphAt(int32_t length) const
{
    const auto paragraph = std::ranges::lower_bound(paraRuns_, length, {}, &FI_PARA_RUN::end);
    // A paragraph that starts exactly at the cut is not cut inside, since only its mark would fit;
    // it is dropped whole. For a paragraph 11..20, a length of 12 keeps one character and the
    // mark, while 11 drops it.
    return paragraph != paraRuns_.end() && paragraph->start < length && paragraph->end > length;
}

// Gives the length of the paragraphs that fit, or of the part of the one that is cut.
int32_t CDocBuilder::TruncateParagraphs(int32_t length, bool cutsParagraph)
{
    // Taken before the loop, which may release the first paragraph along with its format. Only the
    // head of the format is carried over to the paragraph that replaces an emptied story.
    const FI_PARA_RUN first = paraRuns_.front();
    const HD_PARA_FORMAT_ENTRY unnumbered{.head = paraFormats_.Get(first.format).head};
    const auto reachesPast = [&] {
        return cutsParagraph ? paraRuns_.back().start > length : LastParagraphEnd() > length;
    };
    while (!paraRuns_.empty() && reachesPast()) {
        ReleaseParaFormat(paraRuns_.back().format);
        paraRuns_.pop_back();
    }
    if (cutsParagraph) {
        paraRuns_.back().end = length;
        return length;
    }
    // Read before the replacement paragraph is added, so an emptied story gives 0. With paragraphs
    // 1..10 and 11..20 and a length of 11, the result is 10.
    const int32_t kept = LastParagraphEnd();
    if (paraRuns_.empty())
        AppendParaRun({1, 1, PoolParaFormat(unnumbered), first.style});
    return kept;
}

void CDocBuilder::TruncateCharRuns(int32_t length)
{
    if (charRuns_.back().End() <= length)
        return;
    // One run always stays, even when no text does; it is then shortened to nothing and loses its
    // mark.
    while (charRuns_.size() > 1 && charRuns_.back().start > length) {
        ReleaseCharFormat(charRuns_.back().format);
        charRuns_.pop_back();
    }
    FI_CHAR_RUN& last = charRuns_.back();
    last.length = std::min(last.length, length - last.start + 1);
    if (length == 0)
        last.format.ClearMark();
    marks_.kindZeroMarks.OrderByRuns(charRuns_);
    marks_.otherMarks.OrderByRuns(charRuns_);
}
