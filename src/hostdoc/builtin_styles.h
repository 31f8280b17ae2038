#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

constexpr uint16_t kNormalStyle = 0;
constexpr uint16_t kDefaultParagraphFontStyle = 65;

enum class BuiltinStyleKind : uint8_t { paragraph, character, table, numbering };

// The number under which the host knows the built-in style with exactly this id.
std::optional<uint16_t> FindBuiltinStyleIndex(std::u16string_view id);
// The number of the built-in style that word processors give this name, as "heading 1" or "Table Grid".
std::optional<uint16_t> FindBuiltinStyleByName(std::u16string_view name);
// What kind of style the built-in style of that number is; a number that names none counts as a paragraph style.
BuiltinStyleKind KindOfBuiltinStyle(uint16_t number);
// The id that word processors write for the built-in style of that number.
std::optional<std::u16string_view> BuiltinStyleId(uint16_t number);
