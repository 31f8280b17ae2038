#pragma once

#include "xml/names.h"

#include <optional>
#include <span>

// The elements, attributes and values that an exported content control may have. All else is dropped.

namespace fltexp {

struct SdtAttributeFilter {
    // Gives the value to write, or nothing to refuse it.
    using Test = std::optional<std::u16string_view> (*)(std::u16string_view value);

    constexpr SdtAttributeFilter(at attribute, Test valueTest, bool mustBeThere = false)
        : test(valueTest), name(attribute), isRequired(mustBeThere)
    {
    }

    Test test;
    at name;
    bool isRequired;  // the element is invalid without it, and so left out
};

enum class SdtRole {
    single,    // only the first valid one counts
    required,  // likewise, and the parent is left out without it
    flag,      // written bare when it is on, and left out when it is off
    type,      // says what kind of control this is; only the first of all these counts
    repeated,  // any number of these, in any order
};

struct SdtFilter {
    ns space;
    el name;
    SdtRole role = SdtRole::single;
    std::span<const SdtAttributeFilter> attributes;
    std::span<const SdtFilter> children;  // in the order of the schema
};

// That of w:sdt itself.
extern const SdtFilter kSdtFilter;

}  // namespace fltexp
