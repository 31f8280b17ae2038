#pragma once

#include "hostdoc/records.h"
#include "xml/element_writer.h"

#include <optional>

namespace fltexp {

struct ListReference {
    int32_t number = 0;  // w:numId; 0 outside a list
    int32_t level = 0;

    bool operator==(const ListReference&) const = default;
};

struct FE_PARA_FORMAT {
    HD_PARA_FORMAT_ENTRY entry;
    ListReference list;
};

constexpr bool HasListLabel(const HD_PARA_FORMAT_ENTRY& format)
{
    return format.ext.kind > NumberKind::none;
}

// Writes how the format differs from the base, and without a base all of it. `rightMargin` is where a tab stop at the
// right margin lies; a style has no such place.
void WriteParagraphFormat(CXmlElementWriter pPr, const FE_PARA_FORMAT& format, const HD_PARA_FORMAT_ENTRY* base,
                          std::optional<int64_t> rightMargin);

// As an attribute of w:ind.
void SetFirstLineIndent(CXmlElementWriter ind, int32_t indent);

}  // namespace fltexp
