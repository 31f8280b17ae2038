#pragma once

#include "frame/bytes.h"
#include "frame/id_map.h"
#include "hostdoc/story_runs.h"
#include "platform/large_memory.h"

#include <map>
#include <ranges>

namespace fltimp {

// A link, field, bookmark or content control. Its text is the character runs that carry its id.
struct FI_MARK {
    uint32_t id = 0;  // never 0
    MarkKind kind = MarkKind::none;
    uint32_t value = 0;
    Bytes payload;
};

}  // namespace fltimp

// Marks with distinct ids, in the order of their addition.
class CMarkList {
public:
    // Room for that many marks in all, so that neither they nor their index grows step by step.
    void Reserve(size_t count)
    {
        marks_.reserve(count);
        indexOfId_.Reserve(count);
    }
    // The first description of an id wins.
    void Add(fltimp::FI_MARK mark);
    bool RemoveId(uint32_t id);
    // Adds the source's mark with this id, if it has one.
    void CopyFrom(const CMarkList& source, uint32_t id);
    // The same, but the mark leaves the source.
    void TakeFrom(CMarkList& source, uint32_t id);
    // Orders the marks by their first runs, and drops those that no run carries.
    void OrderByRuns(std::span<const fltimp::FI_CHAR_RUN> runs);
    // Gives the marks their new ids and orders them by those. One without a new id gets `nextId`, which then advances.
    void Renumber(const IdMap<uint32_t>& newIds, uint32_t& nextId);

    // The id of the first bookmark of this name, whatever the case of its ASCII letters; 0 when there is none.
    uint32_t FindBookmark(std::u16string_view name);

    auto Marks() const { return marks_ | std::views::filter(IsPresent); }

private:
    static bool IsPresent(const fltimp::FI_MARK& mark) { return mark.id != 0; }

    LargeVector<fltimp::FI_MARK> marks_;  // a removed mark leaves a gap with the id 0
    IdMap<size_t> indexOfId_;
    // Few documents look for a bookmark, so this index catches up only when one does.
    std::multimap<std::u16string, size_t> indexOfName_;
    size_t namesIndexed_ = 0;
};

// A text record lists the marks of kind 0 before all others.
struct MarkLists {
    CMarkList kindZeroMarks;
    CMarkList otherMarks;
};
