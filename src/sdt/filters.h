#pragma once

#include "xml/names.h"

#include <optional>
#include <span>

// The elements, attributes and values that an exported content control may have. All else is dropped.

namespace fltexp {

struct SdtAttributeFilter {
    at name;
    // Gives the value to write, or nothing to refuse it.
    std::optional<std::u16string_view> (*test)(std::u16string_view value);
};

enum class SdtRole {
    plain,  // written even when nothing of it is left
    value,  // invalid without its `val`, and so left out
    flag,   // written bare when it is on, and left out when it is off
    type,   // says what kind of control this is; only the first one counts
};

struct SdtFilter {
    ns space;
    el name;
    SdtRole role = SdtRole::plain;
    std::span<const SdtAttributeFilter> attributes;
    std::span<const SdtFilter> children;
};

// That of w:sdt itself.
extern const SdtFilter kSdtFilter;

}  // namespace fltexp
