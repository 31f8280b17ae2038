/*
 * A hash index with linear probing over strings that lie end to end in `text_`. Insert makes room
 * first, then lets SlotOf find either the string or the empty slot for it; Find uses the same
 * probe. A slot holds the string's number plus 1, so that 0 can mean empty.
 */
#include "frame/string_set.h"

#include "frame/checked.h"
#include "platform/hash_mixing.h"

#include <algorithm>
#include <functional>

namespace {

constexpr size_t kFewestSlots = 16;

// The strings are mostly short names and ids that differ only in their last units. A multiplication after each unit
// carries every unit into the high half, which is kept.
uint32_t HashOf(std::u16string_view text)
{
    uint64_t hash = text.size();
    for (const char16_t unit : text)
        hash = (hash + unit) * platform::kHashMultiplier;
    return static_cast<uint32_t>(hash >> 32);
}

}  // namespace

void CompactStringSet::Reserve(size_t count)
{
    ends_.reserve(count);
    hashes_.reserve(count);
    size_t slots = kFewestSlots;
    // For 100 strings, 128 slots give 384 < 400, so 256 are taken.
    while (slots * 3 < count * 4)
        slots *= 2;
    if (slots > slots_.size())
        Rehash(slots);
}

std::pair<uint32_t, bool> CompactStringSet::Insert(std::u16string_view text)
{
    // Growth comes before the probe, since it moves the slots: with 16 of them the 13th string
    // gives 52 > 48. It also keeps some slots empty, without which SlotOf might not end.
    if ((ends_.size() + 1) * 4 > slots_.size() * 3)
        Rehash(std::max(kFewestSlots, slots_.size() * 2));
    const uint32_t hash = HashOf(text);
    const size_t slot = SlotOf(text, hash);
    if (slots_[slot] != 0)
        return {slots_[slot] - 1, false};
    const auto number = Narrow<uint32_t>(ends_.size());
    text_.append(text);
    ends_.push_back(Narrow<uint32_t>(text_.size()));
    hashes_.push_back(hash);
    slots_[slot] = number + 1;
    return {number, true};
}

uint32_t CompactStringSet::Find(std::u16string_view text) const
{
    // An empty slot holds 0, and 0 - 1 wraps to kNone.
    return slots_.empty() ? kNone : slots_[SlotOf(text, HashOf(text))] - 1;
}

std::u16string_view CompactStringSet::Get(uint32_t number) const
{
    // After "ab" and "cde" the ends are 2 and 5, so number 1 starts at 2 and has 3 units.
    const uint32_t start = number == 0 ? 0 : ends_[number - 1];
    return std::u16string_view(text_).substr(start, ends_[number] - start);
}

size_t CompactStringSet::SlotOf(std::u16string_view text, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = slots_[slot];
        if (entry == 0 || (hashes_[entry - 1] == hash && Get(entry - 1) == text))
            return slot;
    }
}

void CompactStringSet::Rehash(size_t slots)
{
    const std::vector<uint32_t> old = std::exchange(slots_, std::vector<uint32_t>(slots));
    const size_t mask = slots - 1;
    for (const uint32_t entry : old) {
        if (entry == 0)
            continue;
        // The strings are distinct, so any empty slot will do and no text is compared.
        size_t slot = hashes_[entry - 1] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }
}
