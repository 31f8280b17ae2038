#pragma once

#include "frame/bytes.h"
#include "hostdoc/field_types.h"

#include <optional>

// The block has no record for a content control, so a control travels as a field mark, and the runs of its content
// carry that mark's id.

// Where a w:sdt stands. The order is that of the levels' field types.
enum class SdtLevel { cell, run, block, row };

// The payload of such a mark: the level's keyword, a NUL, the markup and two NULs, all in UTF-16.
struct HD_SDT_FIELD_DATA {
    SdtLevel level;
    std::u16string markup;  // the w:sdt without its w:sdtContent, declaring every namespace that was in scope

    // Nothing for the payload of any other field, and for one that is cut short.
    static std::optional<HD_SDT_FIELD_DATA> Read(ByteSpan payload);
    Bytes Write() const;
};

FieldType FieldTypeOf(SdtLevel level);
