/*
 * Keeps a story's marks as entries whose payload bytes lie one after another in a shared buffer,
 * found by id through an index of positions. Adding records an entry and then appends its bytes;
 * removal only zeroes the entry's id, so positions and offsets stay valid. Ordering by runs builds
 * a fresh list, while renumbering works in place and resets the name index, which bookmark lookups
 * fill again on demand.
 */
#include "hostdoc/mark_list.h"

#include "frame/checked.h"
#include "frame/strings.h"

#include <algorithm>
#include <functional>
#include <utility>

using fltimp::FI_CHAR_RUN;

namespace {

// Cuts at the first NUL, so that a stored payload, which ends in one, and a plain search name give
// the same key.
std::u16string FoldedName(std::u16string_view name)
{
    return FoldAsciiCase(name.substr(0, WideStringLength(name)));
}

}  // namespace

// Must run before the payload is appended, because the buffer's present size becomes the entry's
// start.
CMarkList::Entry* CMarkList::AddEntry(uint32_t id, MarkKind kind, uint32_t value, size_t payloadLength)
{
    if (!indexOfId_.TryEmplace(id, marks_.size()).second)
        return nullptr;
    return &marks_.emplace_back(Entry{.id = id,
                                      .kind = kind,
                                      .value = value,
                                      .payloadStart = Narrow<uint32_t>(payloads_.size()),
                                      .payloadLength = Narrow<uint32_t>(payloadLength)});
}

void CMarkList::Add(uint32_t id, MarkKind kind, uint32_t value, ByteSpan payload)
{
    if (AddEntry(id, kind, value, payload.size()))
        payloads_.append(TextOfBytes(payload));
}

void CMarkList::AddText(uint32_t id, MarkKind kind, std::u16string_view payloadText)
{
    const ByteSpan text = BytesOfText(payloadText);
    // The length counts the NUL, so "Ab" takes 6 bytes.
    if (!AddEntry(id, kind, 0, text.size() + sizeof(char16_t)))
        return;
    payloads_.append(TextOfBytes(text)).append(sizeof(char16_t), '\0');
}

bool CMarkList::RemoveId(uint32_t id)
{
    const size_t* index = indexOfId_.Find(id);
    if (!index)
        return false;
    marks_[*index].id = 0;
    indexOfId_.Erase(id);
    return true;
}

void CMarkList::CopyFrom(const CMarkList& source, uint32_t id)
{
    const size_t* index = source.indexOfId_.Find(id);
    if (!index)
        return;
    const Entry& mark = source.marks_[*index];
    Add(mark.id, mark.kind, mark.value, source.PayloadOf(mark));
}

void CMarkList::TakeFrom(CMarkList& source, uint32_t id)
{
    const size_t* index = source.indexOfId_.Find(id);
    if (!index)
        return;
    Entry& mark = source.marks_[*index];
    Add(mark.id, mark.kind, mark.value, source.PayloadOf(mark));
    // If this list already had the id, its own mark stays, yet the source still gives its mark up.
    mark.id = 0;
    source.indexOfId_.Erase(id);
}

void CMarkList::OrderByRuns(std::span<const FI_CHAR_RUN> runs)
{
    CMarkList ordered;
    // A mark spread over several runs is copied at its first one, as later copies of the id are
    // refused.
    for (const FI_CHAR_RUN& run : runs)
        ordered.CopyFrom(*this, run.format.markId);
    *this = std::move(ordered);
}

void CMarkList::Renumber(const std::function<std::optional<uint32_t>(uint32_t id)>& newIdOf, uint32_t& nextId)
{
    // In place, as a story may have tens of thousands of marks.
    bool moved = std::erase_if(marks_, std::not_fn(IsPresent)) != 0;
    for (Entry& mark : marks_) {
        const std::optional<uint32_t> newId = newIdOf(mark.id);
        const uint32_t id = newId ? *newId : nextId++;
        moved |= id != mark.id;
        mark.id = id;
    }
    // The ids are distinct, and mostly new in the order of the marks already.
    if (!std::ranges::is_sorted(marks_, {}, &Entry::id)) {
        std::ranges::sort(marks_, {}, &Entry::id);
        moved = true;
    }
    // Often every mark keeps its id and its place, and then the index holds.
    if (moved) {
        indexOfId_.Clear();
        indexOfId_.Reserve(marks_.size());
        for (size_t index = 0; index < marks_.size(); ++index)
            indexOfId_.TryEmplace(marks_[index].id, index);
    }
    // The name index holds positions, which the erasing and sorting may have changed.
    indexOfName_.clear();
    namesIndexed_ = 0;
}

uint32_t CMarkList::FindBookmark(std::u16string_view name)
{
    for (; namesIndexed_ < marks_.size(); ++namesIndexed_) {
        const Entry& mark = marks_[namesIndexed_];
        if (mark.kind == MarkKind::bookmark)
            indexOfName_.emplace(FoldedName(WideTextOfBytes(PayloadOf(mark))), namesIndexed_);
    }

    const std::u16string folded = FoldedName(name);
    if (folded.empty())
        return 0;
    // Equal keys keep their insertion order, so the earliest bookmark of a name comes first.
    auto entry = indexOfName_.lower_bound(folded);
    // Marks removed after they were indexed have the id 0, and their index entries are erased in
    // passing.
    for (; entry != indexOfName_.end() && entry->first == folded; entry = indexOfName_.erase(entry)) {
        if (IsPresent(marks_[entry->second]))
            return marks_[entry->second].id;
    }
    return 0;
}
