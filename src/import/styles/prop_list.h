#pragma once

#include "xml/names.h"

#include <vector>

namespace fltimp {

// Properties that take effect later, already converted: styles, list levels and table styles keep them this way.
//   single     element, value
//   group      element, any number of (attribute, value), kEndOfGroup
//   container  element, any number of groups, kEndOfGroup
// Elements and attributes are tokens in the Transitional namespace, and the element decides which form follows.
using FI_PROP_LIST = std::vector<int32_t>;

}  // namespace fltimp

constexpr int32_t kEndOfGroup = -1;

class PropListCursor {
public:
    explicit PropListCursor(const fltimp::FI_PROP_LIST& list) : rest_(list) {}

    // `unknown` at the end of the list, container or group.
    el NextElement() { return Next<el>(); }
    at NextAttribute() { return Next<at>(); }

    // A number, a colour, a bool or a word's enumerator.
    template <class Value = int32_t>
    Value Next()
    {
        if (rest_.empty())
            return static_cast<Value>(kEndOfGroup);
        const int32_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return static_cast<Value>(value);
    }

private:
    std::span<const int32_t> rest_;
};
