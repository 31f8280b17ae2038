#pragma once

#include "frame/bytes.h"
#include "frame/checked.h"
#include "platform/hash_mixing.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

// Records that differ in their bytes, numbered from 1 in the order of their first addition.
//
// Users of a record may be counted with Retain and Release. A record that loses its last user keeps its place, so
// that no id changes before Compact, but is no longer found: adding it again appends it.
template <PlainRecord T>
class ValuePool {
public:
    uint32_t Add(const T& record)
    {
        // Neighbouring runs mostly ask for the same record, or for the one before, as a paragraph's mark and its runs
        // take turns.
        if (Holds(latest_, record))
            return latest_;
        if (Holds(before_, record) && !Entry(before_).everReleased)
            return latest_ = std::exchange(before_, latest_);
        before_ = latest_;
        if (2 * entries_.size() >= slots_.size())
            GrowIndex();
        uint32_t& slot = slots_[SlotOf(record)];
        if (slot == 0 || Entry(slot).released) {
            entries_.push_back({record});
            slot = Count();
        }
        return latest_ = slot;
    }

    // 0 when the record is not pooled.
    uint32_t Find(const T& record) const
    {
        const uint32_t id = slots_.empty() ? 0 : slots_[SlotOf(record)];
        return Holds(id, record) ? id : 0;
    }

    // An id outside the pool ends the conversion. Adding a record invalidates the reference.
    const T& Get(uint32_t id) const { return Entry(id).record; }
    uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    void Retain(uint32_t id) { ++Numbered(entries_, id).users; }

    void Release(uint32_t id)
    {
        Pooled& entry = Numbered(entries_, id);
        entry.released = --entry.users == 0;
        entry.everReleased |= entry.released;
    }

    // Drops the records that no user names and renumbers the rest in their order. `idOf` gives a reference to a
    // user's id.
    template <class Users, class IdOf>
    void Compact(Users& users, IdOf idOf)
    {
        std::vector<uint32_t> newIds(entries_.size());
        for (auto& user : users)
            Numbered(newIds, std::invoke(idOf, user)) = 1;
        if (std::ranges::find(newIds, 0u) == newIds.end())
            return;

        ValuePool compacted;
        for (size_t i = 0; i < newIds.size(); ++i) {
            if (newIds[i] != 0)
                newIds[i] = compacted.Add(entries_[i].record);
        }
        for (auto& user : users) {
            uint32_t& id = std::invoke(idOf, user);
            id = newIds[id - 1];
            compacted.Retain(id);
        }
        *this = std::move(compacted);
    }

    void Clear()
    {
        entries_.clear();
        slots_.clear();
        latest_ = before_ = 0;
    }

private:
    struct Pooled {
        T record;
        bool released = false;
        bool everReleased = false;  // and so perhaps no longer the one that the index names
        uint32_t users = 0;
    };

    static constexpr size_t kFirstIndexSize = 16;

    const Pooled& Entry(uint32_t id) const { return Numbered(entries_, id); }

    bool Holds(uint32_t id, const T& record) const
    {
        return id != 0 && !Entry(id).released && SameBytes(Get(id), record);
    }

    // The slot that names an equal record, or else the free one where it belongs.
    size_t SlotOf(const T& record) const
    {
        const size_t mask = slots_.size() - 1;
        size_t slot = HashOf(record) & mask;
        while (slots_[slot] != 0 && !SameBytes(Get(slots_[slot]), record))
            slot = (slot + 1) & mask;
        return slot;
    }

    // Word by word, as records are added by the hundred thousand and many are large.
    static size_t HashOf(const T& record)
    {
        const ByteSpan bytes = BytesOf(record);
        uint64_t hash = bytes.size();
        size_t at = 0;
        const auto add = [&hash](uint64_t word) {
            hash = (hash ^ word) * platform::kHashMultiplier;
            hash ^= hash >> 32;
        };
        for (uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
            std::memcpy(&word, bytes.data() + at, sizeof word);
            add(word);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, bytes.data() + at, bytes.size() - at);
        add(rest);
        add(0);
        return static_cast<size_t>(hash);
    }

    void GrowIndex()
    {
        slots_.assign(std::max(kFirstIndexSize, 2 * slots_.size()), 0);
        for (uint32_t id = 1; id <= Count(); ++id)
            slots_[SlotOf(Get(id))] = id;
    }

    std::vector<Pooled> entries_;
    std::vector<uint32_t> slots_;  // a hash table of ids, at most half full; its size is a power of two
    uint32_t latest_ = 0;
    uint32_t before_ = 0;
};
