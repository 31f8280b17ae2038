#include "hostdoc/mark_list.h"

#include "frame/strings.h"

#include <algorithm>
#include <functional>
#include <utility>

using fltimp::FI_CHAR_RUN;
using fltimp::FI_MARK;

namespace {

std::u16string FoldedName(std::u16string_view name)
{
    return FoldAsciiCase(name.substr(0, WideStringLength(name)));
}

}  // namespace

void CMarkList::Add(FI_MARK mark)
{
    if (indexOfId_.TryEmplace(mark.id, marks_.size()).second)
        marks_.push_back(std::move(mark));
}

bool CMarkList::RemoveId(uint32_t id)
{
    const size_t* index = indexOfId_.Find(id);
    if (!index)
        return false;
    marks_[*index] = {};
    indexOfId_.Erase(id);
    return true;
}

void CMarkList::CopyFrom(const CMarkList& source, uint32_t id)
{
    const size_t* index = source.indexOfId_.Find(id);
    if (index && !indexOfId_.Contains(id))
        Add(source.marks_[*index]);
}

void CMarkList::TakeFrom(CMarkList& source, uint32_t id)
{
    const size_t* index = source.indexOfId_.Find(id);
    if (!index)
        return;
    if (!indexOfId_.Contains(id))
        Add(std::move(source.marks_[*index]));
    source.RemoveId(id);
}

void CMarkList::OrderByRuns(std::span<const FI_CHAR_RUN> runs)
{
    CMarkList ordered;
    for (const FI_CHAR_RUN& run : runs)
        ordered.CopyFrom(*this, run.format.markId);
    *this = std::move(ordered);
}

void CMarkList::Renumber(const IdMap<uint32_t>& newIds, uint32_t& nextId)
{
    // In place, as a story may have tens of thousands of marks.
    std::erase_if(marks_, std::not_fn(IsPresent));
    for (FI_MARK& mark : marks_) {
        const uint32_t* newId = newIds.Find(mark.id);
        mark.id = newId ? *newId : nextId++;
    }
    // The ids are distinct, and mostly new in the order of the marks already.
    if (!std::ranges::is_sorted(marks_, {}, &FI_MARK::id))
        std::ranges::sort(marks_, {}, &FI_MARK::id);
    indexOfId_.Clear();
    indexOfId_.Reserve(marks_.size());
    for (size_t index = 0; index < marks_.size(); ++index)
        indexOfId_.TryEmplace(marks_[index].id, index);
    indexOfName_.clear();
    namesIndexed_ = 0;
}

uint32_t CMarkList::FindBookmark(std::u16string_view name)
{
    for (; namesIndexed_ < marks_.size(); ++namesIndexed_) {
        const FI_MARK& mark = marks_[namesIndexed_];
        if (mark.kind == MarkKind::bookmark)
            indexOfName_.emplace(FoldedName(WideTextOfBytes(mark.payload)), namesIndexed_);
    }

    const std::u16string folded = FoldedName(name);
    if (folded.empty())
        return 0;
    auto entry = indexOfName_.lower_bound(folded);
    for (; entry != indexOfName_.end() && entry->first == folded; entry = indexOfName_.erase(entry)) {
        if (IsPresent(marks_[entry->second]))
            return marks_[entry->second].id;
    }
    return 0;
}
