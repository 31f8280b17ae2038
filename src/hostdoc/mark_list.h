#pragma once

#include "frame/bytes.h"
#include "frame/id_map.h"
#include "hostdoc/story_runs.h"
#include "platform/large_memory.h"

#include <functional>
#include <map>
#include <optional>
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

// Marks with distinct ids, in the order of their addition. A story may have tens of thousands, so their payloads lie
// in one buffer of the list rather than in an allocation each.
class CMarkList {
public:
    // A mark as the list holds it; its payload is the list's to give.
    struct Entry {
        uint32_t id = 0;  // 0 for a removed mark
        MarkKind kind = MarkKind::none;
        uint32_t value = 0;
        uint32_t payloadStart = 0;  // in the list's payload bytes
        uint32_t payloadLength = 0;
    };

    // Room for that many marks in all, so that neither they nor their index grows step by step.
    void Reserve(size_t count)
    {
        marks_.reserve(count);
        indexOfId_.Reserve(count);
    }
    // The first description of an id wins.
    void Add(const fltimp::FI_MARK& mark) { Add(mark.id, mark.kind, mark.value, mark.payload); }
    void Add(uint32_t id, MarkKind kind, uint32_t value, ByteSpan payload);
    // The same, with the text and its NUL as the payload.
    void AddText(uint32_t id, MarkKind kind, std::u16string_view payloadText);
    bool RemoveId(uint32_t id);
    // Adds the source's mark with this id, if it has one.
    void CopyFrom(const CMarkList& source, uint32_t id);
    // The same, but the mark leaves the source.
    void TakeFrom(CMarkList& source, uint32_t id);
    // Orders the marks by their first runs, and drops those that no run carries.
    void OrderByRuns(std::span<const fltimp::FI_CHAR_RUN> runs);
    // Gives the marks their new ids and orders them by those. One without a new id gets `nextId`, which then advances.
    void Renumber(const std::function<std::optional<uint32_t>(uint32_t id)>& newIdOf, uint32_t& nextId);

    // The id of the first bookmark of this name, whatever the case of its ASCII letters; 0 when there is none.
    uint32_t FindBookmark(std::u16string_view name);

    bool Empty() const { return indexOfId_.Size() == 0; }
    auto Marks() const { return marks_ | std::views::filter(IsPresent); }
    ByteSpan PayloadOf(const Entry& mark) const
    {
        return ByteSpan(reinterpret_cast<const uint8_t*>(payloads_.data()) + mark.payloadStart, mark.payloadLength);
    }

private:
    static bool IsPresent(const Entry& mark) { return mark.id != 0; }
    // The entry of a new id, whose payload is to follow at the end of the buffer; null when the id is there.
    Entry* AddEntry(uint32_t id, MarkKind kind, uint32_t value, size_t payloadLength);

    LargeVector<Entry> marks_;    // a removed mark leaves a gap with the id 0
    LargeString<char> payloads_;  // bytes; a removed mark's stay until the list goes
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
