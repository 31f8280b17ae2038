/*
 * Keeps the marks of a story in step with the character runs that carry them, using a count of
 * carriers for each id, an index of first carriers and two mark lists. A lookup extends the index
 * over the runs that changed since the last one. Removing a mark works on a copy of the runs
 * around it, which is written back at once near the end of the story and otherwise waits in
 * `pendingRemovals_`. While it waits, `charRuns_` still holds the old runs there, so code that
 * needs the real ones has to settle the removals first. Renumbering discards the index and
 * rebuilds the counts from the runs.
 */
#include "hostdoc/doc_builder.h"

#include <algorithm>
#include <optional>

using fltimp::FI_CHAR_RUN;
using fltimp::FI_MARK;

namespace {

// An id does not tell which list holds its mark, so both are asked, except that an empty list of
// kind 0 is skipped.
void CopyMark(const MarkLists& from, MarkLists& to, uint32_t id)
{
    if (!from.kindZeroMarks.Empty())
        to.kindZeroMarks.CopyFrom(from.kindZeroMarks, id);
    to.otherMarks.CopyFrom(from.otherMarks, id);
}

void TakeMark(MarkLists& from, MarkLists& to, uint32_t id)
{
    if (!from.kindZeroMarks.Empty())
        to.kindZeroMarks.TakeFrom(from.kindZeroMarks, id);
    to.otherMarks.TakeFrom(from.otherMarks, id);
}

}  // namespace

CMarkList& CDocBuilder::MarkListFor(MarkKind kind)
{
    return kind == MarkKind::none ? marks_.kindZeroMarks : marks_.otherMarks;
}

void CDocBuilder::ReserveMarks(size_t count)
{
    marks_.otherMarks.Reserve(count);
    runsOfMark_.Reserve(count);
}

void CDocBuilder::AddMark(const FI_MARK& mark)
{
    MarkListFor(mark.kind).Add(mark);
}

void CDocBuilder::AddMark(uint32_t id, MarkKind kind, std::u16string_view payloadText)
{
    MarkListFor(kind).AddText(id, kind, payloadText);
}

void CDocBuilder::MarkLastRun(uint32_t id, MarkKind kind)
{
    Require(!charRuns_.empty());
    CharFormat& format = charRuns_.back().format;
    format.markId = id;
    format.markKind = kind;
    // The format is changed in place instead of a run being appended, so the carrier is counted
    // here. Setting a mark on a run that already has one would leave the old mark's count too
    // high.
    ++runsOfMark_[id];
    ForgetMarkedRunsFrom(charRuns_.size() - 1);
}

// The index refers to `charRuns_` as it stands, without the waiting removals, so settling them may
// make it wrong. The count is asked first because a removed mark has none, although old runs may
// still show its id.
size_t CDocBuilder::FindRunWithMark(uint32_t id)
{
    if (!runsOfMark_.Contains(id))
        return 0;
    IndexMarkedRuns();
    const size_t* first = firstRunOfMark_.Find(id);
    Require(first != nullptr);
    return *first + 1;
}

void CDocBuilder::IndexMarkedRuns()
{
    // Backwards, so that the first carrier of each mark is the one that stays.
    for (size_t run = charRuns_.size(); run > indexedRuns_; --run) {
        const uint32_t id = charRuns_[run - 1].format.markId;
        if (id == 0)
            continue;
        size_t& first = *firstRunOfMark_.TryEmplace(id, run - 1).first;
        // An entry at or beyond `indexedRuns_` is either stale or was set by a later run in this
        // pass, and gives way. One before it is still the first carrier. With 4 runs indexed and a
        // new mark on runs 5 and 6, run 6 is entered first and then replaced by 5.
        if (first >= indexedRuns_)
            first = run - 1;
    }
    indexedRuns_ = charRuns_.size();
}

void CDocBuilder::RemoveMark(uint32_t id)
{
    const size_t carrier = FindRunWithMark(id);
    if (carrier == 0)
        return;
    // The carriers and a run on either side, which they may join.
    const size_t firstCarrier = carrier - 1;
    // The walk ends one past the last carrier, which is the right-hand neighbour. For carriers 5
    // and 6 the window becomes 4..7.
    size_t last = firstCarrier;
    for (size_t unseen = runsOfMark_[id]; unseen > 0; ++last) {
        if (charRuns_[last].format.markId == id)
            --unseen;
    }
    last = std::min(last, charRuns_.size() - 1);
    size_t first = firstCarrier == 0 ? 0 : firstCarrier - 1;

    // A waiting removal that shares runs with this one is taken in, with the runs that it left.
    auto overlapping = pendingRemovals_.upper_bound(last);
    // Waiting removals are disjoint and ordered by their first run, so the walk back can stop at
    // the first that ends before the window.
    while (overlapping != pendingRemovals_.begin() && std::prev(overlapping)->second.last >= first)
        --overlapping;
    const auto overlapEnd = pendingRemovals_.upper_bound(last);
    std::deque<FI_CHAR_RUN> runs;
    size_t carrierInRuns = 0;
    if (overlapping == overlapEnd) {
        runs.assign(charRuns_.begin() + first, charRuns_.begin() + last + 1);
        carrierInRuns = firstCarrier - first;
    } else {
        // The joint window is put together in text order: stored runs before the first waiting
        // removal, what that removal left, and then by turns the stored runs between removals and
        // what the later ones left. `next` is the first stored run not yet covered.
        first = std::min(first, overlapping->first);
        runs = std::move(overlapping->second.runs);
        for (size_t run = overlapping->first; run > first; --run)
            runs.push_front(charRuns_[run - 1]);
        size_t next = overlapping->second.last + 1;
        for (auto later = std::next(overlapping); later != overlapEnd; ++later) {
            runs.insert(runs.end(), charRuns_.begin() + next, charRuns_.begin() + later->first);
            runs.insert(runs.end(), later->second.runs.begin(), later->second.runs.end());
            next = later->second.last + 1;
        }
        last = std::max(last, next - 1);
        runs.insert(runs.end(), charRuns_.begin() + next, charRuns_.begin() + last + 1);
        // Runs in front of the waiting removals match the stored ones one to one, so the carrier
        // is counted from the front; behind them it is counted from the back. With a window ending
        // at 20, the carrier at 19 and 8 runs, that gives 6. In between, runs may have been
        // joined, so the id has to be searched for.
        if (firstCarrier < overlapping->first)
            carrierInRuns = firstCarrier - first;
        else if (firstCarrier >= next)
            carrierInRuns = runs.size() - 1 - (last - firstCarrier);
        else
            carrierInRuns =
                std::ranges::find(runs, id, [](const FI_CHAR_RUN& run) { return run.format.markId; }) - runs.begin();
        pendingRemovals_.erase(overlapping, overlapEnd);
    }

    // The records go second, because clearing the runs still reads how many of them carry the id.
    ClearMarkOfRuns(runs, carrierInRuns, id);
    RemoveMarkRecords(id);
    // Two runs stay between the waiting removals and the end, where the import reads and merges.
    if (last + 2 < charRuns_.size()) {
        pendingRemovals_.try_emplace(first, PendingRemoval{last, std::move(runs)});
        return;
    }
    // The new runs are never more than the old ones, since a removal only joins or drops, so they
    // fit into the same place.
    const auto from = charRuns_.begin() + first;
    std::copy(runs.begin(), runs.end(), from);
    charRuns_.erase(from + runs.size(), charRuns_.begin() + last + 1);
    ForgetMarkedRunsFrom(first);
}

void CDocBuilder::ClearMarkOfRuns(std::deque<FI_CHAR_RUN>& runs, size_t carrier, uint32_t id)
{
    bool joined = false;
    size_t lastCarrier = 0;
    MarkKind kind = MarkKind::none;
    size_t run = carrier;
    // The count tells when the last carrier has been dealt with, so the rest of the runs is not
    // searched. Three runs 1..3, 4..6 and 7..9 that differ only in the mark of the middle one
    // become a single run 1..9.
    for (size_t unseen = runsOfMark_[id]; unseen > 0; ++run) {
        CharFormat& format = runs[run].format;
        if (format.markId != id)
            continue;
        --unseen;
        lastCarrier = run;
        kind = format.markKind;
        format.ClearMark();
        if (JoinToPrevious(runs, run)) {
            // The run has merged into the one before it, so the index steps back to where the
            // joined run now lies.
            --run;
            joined = true;
        }
        joined |= JoinToPrevious(runs, run + 1);
    }

    // `lastCarrier` is still a valid index here, because without a join nothing has been erased.
    // An empty carrier of a kind other than bookmark stays as an unmarked run, unless it is the
    // last of the runs.
    if (!joined && runs[lastCarrier].length == 0 && (kind == MarkKind::bookmark || lastCarrier + 1 == runs.size()))
        EraseCharRun(runs, lastCarrier);
}

void CDocBuilder::SettleMarkRemovalsFrom(size_t run)
{
    // The removal with the highest first run also reaches furthest, so looking at that one is
    // enough. If it reaches `run`, all of them are applied, including those that lie wholly before
    // it.
    if (pendingRemovals_.empty() || pendingRemovals_.rbegin()->second.last < run)
        return;
    // A removal only joins and drops runs, so what stays moves towards the front.
    const size_t start = pendingRemovals_.begin()->first;
    auto out = charRuns_.begin() + start;
    // As long as nothing has shrunk, the runs already lie where they belong and `out` just moves
    // past them.
    const auto keep = [&](auto from, auto to) { out = out == from ? to : std::move(from, to, out); };
    size_t kept = start;
    for (const auto& [first, removal] : pendingRemovals_) {
        keep(charRuns_.begin() + kept, charRuns_.begin() + first);
        out = std::copy(removal.runs.begin(), removal.runs.end(), out);
        kept = removal.last + 1;
    }
    keep(charRuns_.begin() + kept, charRuns_.end());
    charRuns_.erase(out, charRuns_.end());
    pendingRemovals_.clear();
    ForgetMarkedRunsFrom(start);
}

uint32_t CDocBuilder::RemoveMarkByName(std::u16string_view name)
{
    const uint32_t id = marks_.otherMarks.FindBookmark(name);
    RemoveMark(id);
    return id;
}

void CDocBuilder::MergeLastMarkedRuns()
{
    if (charRuns_.size() < 2)
        return;
    const size_t earlier = charRuns_.size() - 2;
    SettleMarkRemovalsFrom(earlier);
    const FI_CHAR_RUN& before = charRuns_[earlier];
    FI_CHAR_RUN& last = charRuns_.back();
    if (last.format.markId == 0 || last.format.markId != before.format.markId)
        return;
    // The later run is stretched back over the earlier one, so 1..4 and 5..9 become 1..9.
    // Releasing the earlier format takes one carrier off the mark, and the later run still holds
    // it.
    last.start = before.start;
    last.length += before.length;
    ReleaseCharFormat(before.format);
    charRuns_.erase(charRuns_.begin() + earlier);
    ForgetMarkedRunsFrom(earlier);
}

uint32_t CDocBuilder::RenumberMarks(uint32_t first)
{
    SettleMarkRemovals();
    // The index is keyed by ids that are about to change, so it is dropped whole.
    firstRunOfMark_ = decltype(firstRunOfMark_)();
    indexedRuns_ = 0;
    // The new ids follow each other from `first`, so their runs are counted by position.
    std::vector<size_t> runsOfNewId;
    runsOfNewId.reserve(runsOfMark_.Size());
    const auto idAt = [first](size_t index) { return first + static_cast<uint32_t>(index); };
    // Mostly the runs carry the ids in that order already, and each keeps its own.
    const bool keepsIds = CountRunsOfIdsInOrder(first, runsOfNewId);
    IdMap<uint32_t> newIds;
    if (!keepsIds) {
        // The check may have counted some runs before it failed.
        runsOfNewId.clear();
        // Room for every mark at once, so that neither table grows step by step.
        newIds.Reserve(runsOfMark_.Size());
        // The runs of one mark mostly follow each other.
        uint32_t previousId = 0;
        uint32_t newId = 0;
        for (FI_CHAR_RUN& run : charRuns_) {
            if (run.format.markId == 0)
                continue;
            if (run.format.markId != previousId) {
                previousId = run.format.markId;
                // Ids are given out at the first carrier: with `first` 1, runs carrying 7, 7 and 3
                // become 1, 1 and 2, with the counts 2 and 1.
                const auto [entry, isNew] = newIds.TryEmplace(run.format.markId, idAt(runsOfNewId.size()));
                if (isNew)
                    runsOfNewId.push_back(0);
                newId = *entry;
            }
            run.format.markId = newId;
            ++runsOfNewId[newId - first];
        }
    }
    runsOfMark_.Clear();
    runsOfMark_.Reserve(runsOfNewId.size());
    for (size_t index = 0; index < runsOfNewId.size(); ++index)
        runsOfMark_.TryEmplace(idAt(index), runsOfNewId[index]);
    uint32_t nextId = idAt(runsOfNewId.size());
    // Tells the lists the new id of a mark that has runs, and gives nothing for a mark without
    // any.
    const auto newIdOf = [&](uint32_t id) -> std::optional<uint32_t> {
        if (keepsIds)
            return id >= first && id < idAt(runsOfNewId.size()) ? std::optional(id) : std::nullopt;
        const uint32_t* newId = newIds.Find(id);
        return newId ? std::optional(*newId) : std::nullopt;
    };
    // Both lists draw on the same `nextId`, so that marks without runs in one do not get the
    // numbers of those in the other.
    marks_.kindZeroMarks.Renumber(newIdOf, nextId);
    marks_.otherMarks.Renumber(newIdOf, nextId);
    return nextId;
}

bool CDocBuilder::CountRunsOfIdsInOrder(uint32_t first, std::vector<size_t>& runsOfId) const
{
    // Every id below `next` has been seen, so an id is either one of those or the next one.
    uint32_t next = first;
    for (const FI_CHAR_RUN& run : charRuns_) {
        const uint32_t id = run.format.markId;
        if (id == 0)
            continue;
        // With `first` 1, the ids 1, 1, 2, 1, 3 pass and give the counts 3, 1, 1, while 1, 3 fails
        // because 2 was due. After a failure `runsOfId` is left partly filled.
        if (id == next) {
            runsOfId.push_back(0);
            ++next;
        } else if (id < first || id > next) {
            return false;
        }
        ++runsOfId[id - first];
    }
    return true;
}

void CDocBuilder::MoveLeadingMarksTo(CDocBuilder& piece, std::span<const FI_CHAR_RUN> leavingRuns)
{
    // A mark none of whose runs stay moves to the piece, and one that the story keeps is copied. Its records go once
    // the piece has it.
    std::vector<uint32_t> gone;
    for (const FI_CHAR_RUN& run : leavingRuns) {
        ReleaseFont(run.format.font);
        // A count that drops to 0 stays in the table for now, because the next loop reads it to
        // tell a mark that moves from one that is copied.
        if (run.format.markId != 0 && --runsOfMark_[run.format.markId] == 0)
            gone.push_back(run.format.markId);
    }
    // The runs of one mark mostly follow each other, and its first copy is the one that counts.
    uint32_t previousId = 0;
    for (const FI_CHAR_RUN& run : piece.charRuns_) {
        const uint32_t id = run.format.markId;
        if (id != 0 && id != previousId) {
            const size_t* runsLeft = runsOfMark_.Find(id);
            if (runsLeft && *runsLeft == 0)
                TakeMark(marks_, piece.marks_, id);
            else
                CopyMark(marks_, piece.marks_, id);
        }
        previousId = id;
    }
    // Their marks have left with the piece already.
    for (const uint32_t id : gone) {
        runsOfMark_.Erase(id);
        firstRunOfMark_.Erase(id);
    }
}

void CDocBuilder::RemoveMarkRecords(uint32_t id)
{
    runsOfMark_.Erase(id);
    firstRunOfMark_.Erase(id);
    marks_.kindZeroMarks.RemoveId(id);
    marks_.otherMarks.RemoveId(id);
}

// A run number past the end is allowed and gives false, so a caller may ask about the run after
// the last one. The two runs must follow each other in the text, as only the length is added.
bool CDocBuilder::JoinToPrevious(std::deque<FI_CHAR_RUN>& runs, size_t run)
{
    if (run == 0 || run >= runs.size() || runs[run - 1].format != runs[run].format)
        return false;
    runs[run - 1].length += runs[run].length;
    EraseCharRun(runs, run);
    return true;
}

void CDocBuilder::EraseCharRun(std::deque<FI_CHAR_RUN>& runs, size_t run)
{
    ReleaseCharFormat(runs[run].format);
    runs.erase(runs.begin() + run);
}
