/*
 * Keeps a list of relationships compactly and finds them by id or by type. The targets lie end to
 * end in one string, and each entry records where its own begins and how long it is. The target
 * views handed out point into that string, so a later Add may invalidate them.
 */
#include "package/relationships.h"

#include "frame/checked.h"

#include <algorithm>

void RelationshipTable::Reserve(size_t count)
{
    entries_.reserve(count);
    firstEntryOfId_.reserve(count);
    ids_.Reserve(count);
}

void RelationshipTable::Add(std::u16string_view id, RelationshipType type, std::u16string_view target, TargetMode mode)
{
    const auto [number, added] = ids_.Insert(id);
    // A repeated id still gets an entry, but Find goes on giving the first one.
    if (added)
        firstEntryOfId_.push_back(Narrow<uint32_t>(entries_.size()));
    entries_.push_back({.id = number,
                        .targetStart = Narrow<uint32_t>(targets_.size()),
                        .targetLength = Narrow<uint32_t>(target.size()),
                        .type = type,
                        .mode = mode});
    // Comes after the entry is made, as targetStart is the length before the append.
    targets_.append(target);
}

std::optional<Relationship> RelationshipTable::Find(std::u16string_view id) const
{
    const uint32_t number = ids_.Find(id);
    if (number == CompactStringSet::kNone)
        return std::nullopt;
    return Get(entries_[firstEntryOfId_[number]]);
}

std::optional<Relationship> RelationshipTable::FindType(RelationshipType type) const
{
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    return found == entries_.end() ? std::nullopt : std::optional(Get(*found));
}

Relationship RelationshipTable::Get(const Entry& entry) const
{
    return {.id = ids_.Get(entry.id),
            .type = entry.type,
            .target = std::u16string_view(targets_).substr(entry.targetStart, entry.targetLength),
            .mode = entry.mode};
}

RelationshipType RelationshipTypeReader::Read(std::string_view utf8)
{
    // Equal types in a row skip the table search.
    if (utf8 != last_) {
        last_ = utf8;
        lastType_ = FindRelationshipType(utf8);
    }
    return lastType_;
}
