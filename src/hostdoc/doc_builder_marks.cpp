#include "hostdoc/doc_builder.h"

using fltimp::FI_CHAR_RUN;
using fltimp::FI_MARK;

namespace {

void CopyMark(const MarkLists& from, MarkLists& to, uint32_t id)
{
    to.kindZeroMarks.CopyFrom(from.kindZeroMarks, id);
    to.otherMarks.CopyFrom(from.otherMarks, id);
}

}  // namespace

void CDocBuilder::AddMark(FI_MARK mark)
{
    CMarkList& list = mark.kind == MarkKind::none ? marks_.kindZeroMarks : marks_.otherMarks;
    list.Add(std::move(mark));
}

void CDocBuilder::AddMark(uint32_t id, MarkKind kind, std::u16string_view payloadText)
{
    FI_MARK mark{.id = id, .kind = kind};
    AppendWideString(mark.payload, payloadText);
    AddMark(std::move(mark));
}

void CDocBuilder::MarkLastRun(uint32_t id, MarkKind kind)
{
    Require(!charRuns_.empty());
    CharFormat& format = charRuns_.back().format;
    format.markId = id;
    format.markKind = kind;
    ++runsOfMark_[id];
}

size_t CDocBuilder::FindRunWithMark(uint32_t id) const
{
    const auto carriers = runsOfMark_.find(id);
    if (carriers == runsOfMark_.end())
        return 0;
    // The marks that the import asks for are recent ones, so the search runs from the end.
    size_t run = charRuns_.size();
    for (size_t unseen = carriers->second; unseen > 0; --run) {
        if (Numbered(charRuns_, run).format.markId == id)
            --unseen;
    }
    return run + 1;
}

MarkLists CDocBuilder::CopyMarks(uint32_t id) const
{
    MarkLists lists;
    CopyMark(marks_, lists, id);
    return lists;
}

void CDocBuilder::RemoveMark(uint32_t id)
{
    const size_t firstCarrier = FindRunWithMark(id);
    if (firstCarrier == 0)
        return;

    bool joined = false;
    size_t lastCarrier = 0;
    MarkKind kind = MarkKind::none;
    size_t run = firstCarrier - 1;
    for (size_t unseen = runsOfMark_[id]; unseen > 0; ++run) {
        CharFormat& format = charRuns_[run].format;
        if (format.markId != id)
            continue;
        --unseen;
        lastCarrier = run;
        kind = format.markKind;
        format.ClearMark();
        if (JoinToPrevious(run)) {
            --run;
            joined = true;
        }
        joined |= JoinToPrevious(run + 1);
    }

    if (!joined && charRuns_[lastCarrier].length == 0 &&
        (kind == MarkKind::bookmark || lastCarrier + 1 == charRuns_.size()))
        EraseCharRun(lastCarrier);
    RemoveMarkRecords(id);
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
    const FI_CHAR_RUN& before = charRuns_[earlier];
    FI_CHAR_RUN& last = charRuns_.back();
    if (last.format.markId == 0 || last.format.markId != before.format.markId)
        return;
    last.start = before.start;
    last.length += before.length;
    EraseCharRun(earlier);
}

uint32_t CDocBuilder::RenumberMarks(uint32_t first)
{
    uint32_t nextId = first;
    std::unordered_map<uint32_t, uint32_t> newIds;
    runsOfMark_ = decltype(runsOfMark_)();
    for (FI_CHAR_RUN& run : charRuns_) {
        if (run.format.markId == 0)
            continue;
        const auto [entry, isNew] = newIds.try_emplace(run.format.markId, nextId);
        if (isNew)
            ++nextId;
        run.format.markId = entry->second;
        ++runsOfMark_[entry->second];
    }
    marks_.kindZeroMarks.Renumber(newIds, nextId);
    marks_.otherMarks.Renumber(newIds, nextId);
    return nextId;
}

void CDocBuilder::MoveLeadingMarksTo(CDocBuilder& piece, std::span<const FI_CHAR_RUN> leavingRuns)
{
    for (const FI_CHAR_RUN& run : piece.charRuns_) {
        if (run.format.markId != 0)
            CopyMark(marks_, piece.marks_, run.format.markId);
    }
    for (const FI_CHAR_RUN& run : leavingRuns)
        ReleaseCharFormat(run.format);
}

void CDocBuilder::RemoveMarkRecords(uint32_t id)
{
    runsOfMark_.erase(id);
    marks_.kindZeroMarks.RemoveId(id);
    marks_.otherMarks.RemoveId(id);
}

bool CDocBuilder::JoinToPrevious(size_t run)
{
    if (run == 0 || run >= charRuns_.size() || charRuns_[run - 1].format != charRuns_[run].format)
        return false;
    charRuns_[run - 1].length += charRuns_[run].length;
    EraseCharRun(run);
    return true;
}

void CDocBuilder::EraseCharRun(size_t run)
{
    ReleaseCharFormat(charRuns_[run].format);
    charRuns_.erase(charRuns_.begin() + run);
}
