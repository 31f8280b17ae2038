/*
 * Converts text between UTF-16 and the bytes of a code page, choosing between the conversion for
 * 1252 written here, UTF-8 and the table-driven pages. Encoding to 1252 checks itself against the
 * decoding function, so both directions follow one list of exceptions.
 */
#include "platform/text.h"

#include "platform/code_pages.h"

#include <algorithm>
#include <optional>

// Code page 1252 is converted here alike on every system; the others take the system's tables.
namespace platform {
namespace {

constexpr char kMissingCharacter = '?';

// Code page 1252 is Latin-1 except for these 32 bytes.
constexpr uint8_t kFirstSpecialAnsiByte = 0x80;
// Indexed by the byte less 0x80, so the order matters and the five undefined bytes need their
// places.
constexpr std::u16string_view kSpecialAnsiCharacters =
    u"\x20ac\x0081\x201a\x0192\x201e\x2026\x2020\x2021\x02c6\x2030\x0160\x2039\x0152\x008d\x017d\x008f"
    u"\x0090\x2018\x2019\x201c\x201d\x2022\x2013\x2014\x02dc\x2122\x0161\x203a\x0153\x009d\x017e\x0178";

std::optional<char> WideToAnsi(char32_t character)
{
    // U+00E9 passes here as its own byte. U+0080 does not, since byte 0x80 means U+20AC, and as
    // the list lacks it too it has no byte at all.
    if (character <= UINT8_MAX && AnsiToWide(static_cast<uint8_t>(character)) == character)
        return static_cast<char>(character);
    const auto found = std::ranges::find(kSpecialAnsiCharacters, character);
    if (found == kSpecialAnsiCharacters.end())
        return std::nullopt;
    return static_cast<char>(kFirstSpecialAnsiByte + (found - kSpecialAnsiCharacters.begin()));
}

std::u16string DecodeAnsi(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    std::ranges::transform(bytes, text.begin(), AnsiToWide);
    return text;
}

std::string EncodeAnsi(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t read = 0; read < text.size();) {
        char32_t character = text[read++];
        // A surrogate pair is joined so that it yields one '?' and not two: d83d de00 becomes
        // 0x10000 + 0xf400 + 0x200 = U+1F600. A lone surrogate goes on as it is and is replaced as
        // well.
        if (IsHighSurrogate(character) && read < text.size() && IsLowSurrogate(text[read]))
            character = 0x10000 + ((character - 0xd800) << 10) + (text[read++] - 0xdc00);
        bytes += WideToAnsi(character).value_or(kMissingCharacter);
    }
    return bytes;
}

}  // namespace

bool IsValidCodePage(uint32_t codePage)
{
    return codePage == kAnsiCodePage || codePage == kUtf8CodePage || FindTableCodePage(codePage);
}

char16_t AnsiToWide(uint8_t byte)
{
    // Bytes below 0x80 wrap round to huge values, so the single comparison below turns away both
    // sides of the range.
    const size_t special = size_t{byte} - kFirstSpecialAnsiByte;
    return special < kSpecialAnsiCharacters.size() ? kSpecialAnsiCharacters[special] : byte;
}

std::u16string MultiByteToWide(std::string_view bytes, uint32_t codePage)
{
    if (codePage == kAnsiCodePage)
        return DecodeAnsi(bytes);
    if (codePage == kUtf8CodePage)
        return DecodeUtf8(bytes);
    return IsValidCodePage(codePage) ? DecodeByTable(bytes, codePage) : std::u16string();
}

std::string WideToMultiByte(std::u16string_view text, uint32_t codePage)
{
    if (codePage == kAnsiCodePage)
        return EncodeAnsi(text);
    if (codePage == kUtf8CodePage)
        return EncodeUtf8(text);
    return IsValidCodePage(codePage) ? EncodeByTable(text, codePage) : std::string();
}

bool CodePageCovers(uint32_t codePage, char16_t character)
{
    if (codePage == kAnsiCodePage)
        return WideToAnsi(character).has_value();
    if (const auto table = FindTableCodePage(codePage))
        return TableCovers(*table, character);
    // Without a table, UTF-8 covers any unit and other pages cover none.
    return codePage == kUtf8CodePage;
}
}  // namespace platform
