#include "package/relationships.h"

#include "frame/checked.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace {

constexpr size_t kFewestSlots = 16;

// Slots for that many ids, at most three quarters used.
size_t SlotsFor(size_t count)
{
    size_t slots = kFewestSlots;
    while (slots * 3 < count * 4)
        slots *= 2;
    return slots;
}

}  // namespace

void RelationshipTable::Reserve(size_t count)
{
    entries_.reserve(count);
    if (const size_t slots = SlotsFor(count); slots > slots_.size())
        Rehash(slots);
}

void RelationshipTable::Add(std::u16string_view id, RelationshipType type, std::u16string_view target, TargetMode mode)
{
    if ((entries_.size() + 1) * 4 > slots_.size() * 3)
        Rehash(std::max(kFewestSlots, slots_.size() * 2));
    const Entry entry{.idStart = Narrow<uint32_t>(text_.size()),
                      .idLength = Narrow<uint32_t>(id.size()),
                      .targetLength = Narrow<uint32_t>(target.size()),
                      .type = type,
                      .mode = mode};
    const size_t slot = SlotOf(id);
    if (slots_[slot] == 0)
        slots_[slot] = Narrow<uint32_t>(entries_.size() + 1);
    text_.append(id).append(target);
    entries_.push_back(entry);
}

std::optional<Relationship> RelationshipTable::Find(std::u16string_view id) const
{
    if (slots_.empty())
        return std::nullopt;
    const uint32_t index = slots_[SlotOf(id)];
    return index == 0 ? std::nullopt : std::optional(Get(entries_[index - 1]));
}

std::optional<Relationship> RelationshipTable::FindType(RelationshipType type) const
{
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    return found == entries_.end() ? std::nullopt : std::optional(Get(*found));
}

Relationship RelationshipTable::Get(const Entry& entry) const
{
    const std::u16string_view text(text_);
    return {.id = text.substr(entry.idStart, entry.idLength),
            .type = entry.type,
            .target = text.substr(entry.idStart + entry.idLength, entry.targetLength),
            .mode = entry.mode};
}

size_t RelationshipTable::SlotOf(std::u16string_view id) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = std::hash<std::u16string_view>{}(id)&mask;; slot = (slot + 1) & mask) {
        const uint32_t index = slots_[slot];
        if (index == 0 || IdOf(entries_[index - 1]) == id)
            return slot;
    }
}

void RelationshipTable::Rehash(size_t slots)
{
    const std::vector<uint32_t> old = std::exchange(slots_, std::vector<uint32_t>(slots));
    const size_t mask = slots - 1;
    for (const uint32_t index : old) {
        if (index == 0)
            continue;
        size_t slot = std::hash<std::u16string_view>{}(IdOf(entries_[index - 1])) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = index;
    }
}
