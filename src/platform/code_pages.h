#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// What the system's own tables give, for text.h. Code pages are valid ones other than 1252.
namespace platform {

// Those that both kinds of system convert alike, besides 1252 and UTF-8.
constexpr uint32_t kTableCodePages[] = {874, 932, 936, 949, 950, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 10000};

inline std::optional<size_t> FindTableCodePage(uint32_t codePage)
{
    const auto* found = std::ranges::find(kTableCodePages, codePage);
    if (found == std::end(kTableCodePages))
        return std::nullopt;
    return found - kTableCodePages;
}

// Ill-formed bytes, and surrogates without their partner, become U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u16string_view text);

// A character that the code page lacks is written as '?'.
std::u16string DecodeByTable(std::string_view bytes, uint32_t codePage);
std::string EncodeByTable(std::u16string_view text, uint32_t codePage);
// `table` indexes kTableCodePages.
bool TableCovers(size_t table, char16_t character);

}  // namespace platform
