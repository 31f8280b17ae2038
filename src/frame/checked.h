#pragma once

#include "frame/error.h"

#include <concepts>
#include <iterator>
#include <limits>
#include <utility>

// For counts, sizes and indexes: a value that does not fit ends the conversion instead of wrapping.
template <std::integral To, std::integral From>
To Narrow(From value, ZQ_RESULT code = ZQ_ERROR_OTHER)
{
    Require(std::in_range<To>(value), code);
    return static_cast<To>(value);
}

// For measures: a value that does not fit becomes the nearest one that does.
template <std::integral To, std::integral From>
constexpr To Saturate(From value)
{
    if (std::in_range<To>(value))
        return static_cast<To>(value);
    return std::cmp_less(value, 0) ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

// The element with a 1-based number, as the block and the import's lists count them.
template <class Container, std::integral Number>
decltype(auto) Numbered(Container&& items, Number number)
{
    Require(number >= 1 && std::cmp_less_equal(number, std::size(items)));
    return items[static_cast<size_t>(number) - 1];
}
