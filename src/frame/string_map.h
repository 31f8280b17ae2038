#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct WideStringHash {
    using is_transparent = void;

    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

// Both own their keys, and can be searched with a view.
template <class Value>
using WideStringMap = std::unordered_map<std::u16string, Value, WideStringHash, std::equal_to<>>;
using WideStringSet = std::unordered_set<std::u16string, WideStringHash, std::equal_to<>>;
