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
// right margin lies when there is no right indent; a style has no such place. Default stops at `tabInterval` that
// follow the format's own are left to the reader.
void WriteParagraphFormat(CXmlElementWriter pPr, const FE_PARA_FORMAT& format, const HD_PARA_FORMAT_ENTRY* base,
                          std::optional<int64_t> rightMargin, int64_t tabInterval = 0);

// How many of the format's stops are its own. The host spells out the default stops that follow them, which a reader
// makes again from the interval.
size_t CountOwnTabStops(const HD_PARA_FORMAT& format, int64_t interval);
// The interval of the default stops that end the format, if it shows one.
std::optional<int32_t> DefaultTabIntervalOf(const HD_PARA_FORMAT& format);

// As an attribute of w:ind.
void SetFirstLineIndent(CXmlElementWriter ind, int32_t indent);

}  // namespace fltexp
