#pragma once

#include "frame/memory.h"
#include "frame/string_map.h"
#include "import/expansion_limit.h"
#include "package/part_types.h"
#include "package/zip.h"
#include "platform/large_memory.h"

#include <array>
#include <string>
#include <vector>

namespace fltimp {

struct FI_RELATIONSHIP {
    std::u16string id;
    RelationshipType type = RelationshipType::unknown;  // Strict or Transitional as written
    std::u16string target;
    TargetMode mode = TargetMode::Internal;

    void SetTarget(std::u16string_view text) { target = text == u"NULL" || text == u"null" ? u"" : text; }

    // Whether it has that Transitional type or its Strict twin, that mode, and a target.
    bool Is(RelationshipType wantedType, TargetMode wantedMode) const
    {
        return Transitional(type) == wantedType && mode == wantedMode && !target.empty();
    }
};

struct FI_CONTENT_TYPE_ENTRY {
    std::u16string name;  // an extension or a part name
    ContentType type = ContentType::unknown;
};

}  // namespace fltimp

enum class StandardPart : uint8_t {
    mainDocument,
    styles,
    theme,
    settings,
    fontTable,
    coreProperties,
    extendedProperties,
    customProperties,
    numbering,
    count,
};

// Entries in document order, of which the first with a key is the one found.
template <class Entry>
class KeyedList {
public:
    void Add(std::u16string_view key, const Entry& entry)
    {
        positions_.try_emplace(std::u16string(key), entries_.size());
        entries_.push_back(entry);
    }
    // The same for an entry whose key is its id, which moves in whole.
    void AddById(Entry entry)
    {
        positions_.try_emplace(entry.id, entries_.size());
        entries_.push_back(std::move(entry));
    }
    // Room for that many entries, so that the list does not grow step by step.
    void Reserve(size_t count)
    {
        entries_.reserve(count);
        positions_.reserve(count);
    }

    const Entry* Find(std::u16string_view key) const
    {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &entries_[found->second];
    }

    template <class Type>
    const Entry* FindType(Type type) const
    {
        const auto found = std::ranges::find(entries_, type, &Entry::type);
        return found == entries_.end() ? nullptr : &*found;
    }

private:
    LargeVector<Entry> entries_;
    WideStringMap<size_t> positions_;
};

struct PackageState {
    CGlobalMemory sourceBlock;  // the zip points into this or the next
    CSharedByteBuffer sourceCopy;
    ZipPackage zip;
    ExpansionLimit expansion;

    KeyedList<fltimp::FI_CONTENT_TYPE_ENTRY> defaults;
    KeyedList<fltimp::FI_CONTENT_TYPE_ENTRY> foldedDefaults;  // by the extension in lower case
    KeyedList<fltimp::FI_CONTENT_TYPE_ENTRY> overrides;
    KeyedList<fltimp::FI_CONTENT_TYPE_ENTRY> foldedOverrides;  // by the part name in lower case
    KeyedList<fltimp::FI_RELATIONSHIP> packageRelationships;
    std::u16string relationshipsExtension = u".rels";
    std::array<std::u16string, static_cast<size_t>(StandardPart::count)> standardParts;  // empty when absent

    std::u16string directory;  // of the current part, with its final slash
    KeyedList<fltimp::FI_RELATIONSHIP> relationships;

    std::u16string& NameOf(StandardPart part) { return standardParts[static_cast<size_t>(part)]; }
};
