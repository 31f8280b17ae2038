#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

constexpr uint16_t kNormalStyle = 0;
constexpr uint16_t kDefaultParagraphFontStyle = 65;

// The number under which the host knows the built-in style with exactly this id.
std::optional<uint16_t> FindBuiltinStyleIndex(std::u16string_view id);
