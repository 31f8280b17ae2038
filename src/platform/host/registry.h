#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

namespace platform {

// Never given twice, so that a stale handle stays invalid, and odd, so that it is not the address of a fixed block.
inline void* NewHandle()
{
    static std::atomic<uintptr_t> next = 0x10001;
    return reinterpret_cast<void*>(next.fetch_add(2));
}

// The process's table of the live handles of one kind. Entries are given out as copies, so no caller holds its lock.
template <class Entry>
class Registry {
public:
    // The handle; null when memory is exhausted.
    static void* Add(void* handle, const Entry& entry)
    {
        const std::lock_guard lock(mutex_);
        try {
            if (!entries_)
                entries_ = new Entries;
            entries_->emplace(handle, entry);
            return handle;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    // The entry as `change` has left it.
    template <class Function>
    static std::optional<Entry> Change(void* handle, Function change)
    {
        const std::lock_guard lock(mutex_);
        if (!entries_)
            return std::nullopt;
        const auto found = entries_->find(handle);
        if (found == entries_->end())
            return std::nullopt;
        change(found->second);
        return found->second;
    }

    static std::optional<Entry> Find(void* handle)
    {
        return Change(handle, [](Entry&) {});
    }

    static std::optional<Entry> Remove(void* handle)
    {
        const std::lock_guard lock(mutex_);
        if (!entries_)
            return std::nullopt;
        const auto removed = entries_->extract(handle);
        return removed ? std::optional(removed.mapped()) : std::nullopt;
    }

private:
    using Entries = std::unordered_map<void*, Entry>;

    static inline std::mutex mutex_;
    static inline Entries* entries_ = nullptr;  // never destroyed: a host may free blocks while the process exits
};

}  // namespace platform
