#pragma once

#include "hostdoc/string_pool.h"

// Drawing objects need names that are present and unique. Two reserved prefixes tell the import what the export did:
// one marks a name that was made unique, the other an object that was generated and is to be skipped.

bool IsIgnoredObjectName(std::u16string_view name);
std::u16string MarkObjectNameIgnored(std::u16string_view name);

bool HasGeneratedNamePrefix(std::u16string_view name);
std::u16string AddGeneratedNamePrefix(std::u16string_view name, uint32_t number);
// The name that a generated one was made from; any other name as it is.
std::u16string_view StripGeneratedNamePrefix(std::u16string_view name);

// The object names of one exported package.
class UniqueObjectNames {
public:
    // The id of a new entry: the name itself, or a generated one when it is empty, reserved or taken.
    uint32_t MakeUniqueObjectName(std::u16string_view name);
    std::u16string_view Get(uint32_t id) const { return pool_.Get(id); }

private:
    CStringPool pool_;
    uint32_t counter_ = 0;
};
