#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Code pages, letter case and language tags. No result depends on the machine's locale.
namespace platform {

constexpr uint32_t kAnsiCodePage = 1252;
constexpr uint32_t kMacCodePage = 10000;
constexpr uint32_t kUtf8CodePage = 65001;

bool IsValidCodePage(uint32_t codePage);

constexpr bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

constexpr bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// The five bytes that code page 1252 leaves undefined give the code points of the same value.
char16_t AnsiToWide(uint8_t byte);

// Empty when the code page is not valid. A character that the code page lacks is written as '?'.
std::u16string MultiByteToWide(std::string_view bytes, uint32_t codePage);
std::string WideToMultiByte(std::u16string_view text, uint32_t codePage);

// Whether the code page's table holds the character itself, and not just a look-alike.
bool CodePageCovers(uint32_t codePage, char16_t character);

// One character to one character, so that U+00DF stays.
char16_t ToUpper(char16_t character);

// Tags are compared without case, and a bare language gives its usual locale. Unknown ones give 0, or an empty tag.
uint32_t LocaleNameToLcid(std::u16string_view tag);
std::u16string LcidToLocaleName(uint16_t language);

}  // namespace platform
