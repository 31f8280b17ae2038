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
    if (indexOfId_.try_emplace(mark.id, marks_.size()).second)
        marks_.push_back(std::move(mark));
}

bool CMarkList::RemoveId(uint32_t id)
{
    const auto entry = indexOfId_.extract(id);
    if (entry)
        marks_[entry.mapped()] = {};
    return !entry.empty();
}

void CMarkList::CopyFrom(const CMarkList& source, uint32_t id)
{
    const auto found = source.indexOfId_.find(id);
    if (found != source.indexOfId_.end() && !indexOfId_.contains(id))
        Add(source.marks_[found->second]);
}

void CMarkList::OrderByRuns(std::span<const FI_CHAR_RUN> runs)
{
    CMarkList ordered;
    for (const FI_CHAR_RUN& run : runs)
        ordered.CopyFrom(*this, run.format.markId);
    *this = std::move(ordered);
}

void CMarkList::Renumber(const std::unordered_map<uint32_t, uint32_t>& newIds, uint32_t& nextId)
{
    LargeVector<FI_MARK> marks = std::exchange(*this, {}).marks_;
    std::erase_if(marks, std::not_fn(IsPresent));
    for (FI_MARK& mark : marks) {
        const auto found = newIds.find(mark.id);
        mark.id = found != newIds.end() ? found->second : nextId++;
    }
    std::ranges::sort(marks, {}, &FI_MARK::id);
    indexOfId_.reserve(marks.size());
    for (FI_MARK& mark : marks)
        Add(std::move(mark));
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
