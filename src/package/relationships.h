#pragma once

#include "frame/string_set.h"
#include "package/part_types.h"
#include "platform/large_memory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One relationship as a table gives it. The views hold until the table changes.
struct Relationship {
    std::u16string_view id;
    RelationshipType type = RelationshipType::unknown;  // Strict or Transitional as written
    std::u16string_view target;
    TargetMode mode = TargetMode::Internal;

    // Whether it has that Transitional type or its Strict twin, that mode, and a target.
    bool Is(RelationshipType wantedType, TargetMode wantedMode) const
    {
        return Transitional(type) == wantedType && mode == wantedMode && !target.empty();
    }
};

// Reads the types of a part's relationships from their UTF-8 text. Most repeat the type before, which is tried first.
class RelationshipTypeReader {
public:
    RelationshipType Read(std::string_view utf8);

private:
    std::string last_;
    RelationshipType lastType_ = RelationshipType::unknown;
};

// The relationships of a part in document order, of which the first with an id is the one found. A part may have one
// for every link of a long document, so the ids lie in one buffer and the targets in another.
class RelationshipTable {
public:
    // Room for that many, so that the entries and the index do not grow step by step.
    void Reserve(size_t count);
    void Add(std::u16string_view id, RelationshipType type, std::u16string_view target, TargetMode mode);

    std::optional<Relationship> Find(std::u16string_view id) const;
    // The first of the type, as written.
    std::optional<Relationship> FindType(RelationshipType type) const;

private:
    struct Entry {
        uint32_t id = 0;  // its number in `ids_`
        uint32_t targetStart = 0;
        uint32_t targetLength = 0;
        RelationshipType type = RelationshipType::unknown;
        TargetMode mode = TargetMode::Internal;
    };

    Relationship Get(const Entry& entry) const;

    CompactStringSet ids_;
    std::vector<uint32_t> firstEntryOfId_;  // by the id's number
    LargeString<char16_t> targets_;
    std::vector<Entry> entries_;
};
