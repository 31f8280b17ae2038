#pragma once

#include "platform/hash_mixing.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A map from 32-bit ids to values that keeps its entries in one array, so that adding, finding and removing one takes
// no allocation of its own. Ids are mostly issued one after another; a multiplicative hash spreads them. Any operation
// that adds an id may move the values, so a reference to one holds only until the next addition.
template <class Value>
class IdMap {
public:
    size_t Size() const { return size_; }

    // Null when the id is not there.
    Value* Find(uint32_t id)
    {
        if (id == kEmpty)
            return hasZero_ ? &zero_ : nullptr;
        const size_t slot = SlotOf(id);
        return slot == kNone ? nullptr : &slots_[slot].value;
    }
    const Value* Find(uint32_t id) const { return const_cast<IdMap*>(this)->Find(id); }
    bool Contains(uint32_t id) const { return Find(id) != nullptr; }

    // Adds the id with this value unless it is there; gives its value, and whether it was added.
    std::pair<Value*, bool> TryEmplace(uint32_t id, Value value = {})
    {
        if (id == kEmpty) {
            const bool added = !std::exchange(hasZero_, true);
            if (added) {
                zero_ = std::move(value);
                ++size_;
            }
            return {&zero_, added};
        }
        if ((used_ + 1) * 4 > slots_.size() * 3)
            Rehash(std::max<size_t>(16, slots_.size() * 2));
        size_t slot = Home(id);
        for (; slots_[slot].id != kEmpty; slot = Next(slot)) {
            if (slots_[slot].id == id)
                return {&slots_[slot].value, false};
        }
        slots_[slot] = {id, std::move(value)};
        ++used_;
        ++size_;
        return {&slots_[slot].value, true};
    }
    Value& operator[](uint32_t id) { return *TryEmplace(id).first; }

    // Removes the id, if it is there, and gives whether it was.
    bool Erase(uint32_t id)
    {
        if (id == kEmpty) {
            if (!std::exchange(hasZero_, false))
                return false;
            zero_ = {};
            --size_;
            return true;
        }
        size_t gap = SlotOf(id);
        if (gap == kNone)
            return false;
        // The entries after it that could not stay at their home while it was there move back into the gap.
        for (size_t slot = Next(gap); slots_[slot].id != kEmpty; slot = Next(slot)) {
            const size_t home = Home(slots_[slot].id);
            const bool staysPut = gap < slot ? gap < home && home <= slot : gap < home || home <= slot;
            if (!staysPut) {
                slots_[gap] = std::move(slots_[slot]);
                gap = slot;
            }
        }
        slots_[gap] = {};
        --used_;
        --size_;
        return true;
    }

    // Removes every id, and keeps the room.
    void Clear()
    {
        std::ranges::fill(slots_, Slot{});
        used_ = 0;
        size_ = 0;
        hasZero_ = false;
        zero_ = {};
    }

    // Room for this many ids without moving the entries.
    void Reserve(size_t count)
    {
        size_t wanted = 16;
        while (wanted * 3 < count * 4)
            wanted *= 2;
        if (wanted > slots_.size())
            Rehash(wanted);
    }

private:
    static constexpr uint32_t kEmpty = 0;  // id 0 is held beside the array
    struct Slot {
        uint32_t id = kEmpty;
        Value value{};
    };
    static constexpr size_t kNone = SIZE_MAX;

    size_t Home(uint32_t id) const { return (id * platform::kHashMultiplier) >> shift_; }
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    size_t SlotOf(uint32_t id) const
    {
        if (slots_.empty())
            return kNone;
        for (size_t slot = Home(id);; slot = Next(slot)) {
            if (slots_[slot].id == id)
                return slot;
            if (slots_[slot].id == kEmpty)
                return kNone;
        }
    }

    void Rehash(size_t count)
    {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(count));
        shift_ = 64 - std::countr_zero(count);
        for (Slot& entry : old) {
            if (entry.id == kEmpty)
                continue;
            size_t slot = Home(entry.id);
            while (slots_[slot].id != kEmpty)
                slot = Next(slot);
            slots_[slot] = std::move(entry);
        }
    }

    std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
    int shift_ = 64;
    size_t used_ = 0;  // slots
    size_t size_ = 0;  // ids, with 0 among them
    bool hasZero_ = false;
    Value zero_{};
};
