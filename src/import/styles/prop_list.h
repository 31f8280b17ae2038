#pragma once

#include "xml/names.h"

#include <optional>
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

// An attribute is converted by one function and stored by another, so that direct formatting, the recorder and the
// replay share both. Between them its value is a number, a colour, a bool or a word's enumerator. A parser gives
// nothing for an attribute that is not of its group or that is to be passed over.
using PropValue = std::optional<int32_t>;
using AttributeParser = PropValue (*)(at attribute, std::u16string_view text);

template <class Value>
constexpr PropValue ToPropValue(Value value)
{
    return static_cast<int32_t>(value);
}

template <class Value>
constexpr PropValue ToPropValue(std::optional<Value> value)
{
    return value ? ToPropValue(*value) : std::nullopt;
}

template <class Word>
PropValue WordValue(std::optional<std::u16string_view> text)
{
    return text ? ToPropValue(FindWord<Word>(*text)) : std::nullopt;
}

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

    // Hands the pairs of a group to `target.Set`, and moves past the group's end.
    template <class Target>
    void ReadGroup(Target&& target)
    {
        for (at attribute; (attribute = NextAttribute()) != at::unknown;)
            target.Set(attribute, Next());
    }

private:
    std::span<const int32_t> rest_;
};
