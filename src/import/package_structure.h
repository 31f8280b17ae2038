#pragma once

#include "frame/memory.h"
#include "frame/string_map.h"
#include "import/expansion_limit.h"
#include "package/part_types.h"
#include "package/relationships.h"
#include "package/zip.h"
#include "platform/large_memory.h"
#include "xml/xml_document.h"

#include <array>
#include <string>
#include <vector>

namespace fltimp {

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
    RelationshipTable packageRelationships;
    std::u16string relationshipsExtension = u".rels";
    std::array<std::u16string, static_cast<size_t>(StandardPart::count)> standardParts;  // empty when absent

    std::u16string directory;  // of the current part, with its final slash
    RelationshipTable relationships;
    // Of the relationship being read; they keep their room for the next.
    RelationshipTypeReader typeRead;
    WideningBuffer idRead;
    WideningBuffer targetRead;

    std::u16string& NameOf(StandardPart part) { return standardParts[static_cast<size_t>(part)]; }
};
