/*
 * Implements the code page conversions and upper-casing with the Windows API. The UTF-8 and table
 * functions share one decoder and one encoder, and the test for whether a page covers a character
 * runs it through both. Bad input is replaced, not reported.
 */
#include "platform/code_pages.h"

#include "platform/text.h"

#include <windows.h>

#include <climits>
#include <new>

namespace platform {
namespace {

int SystemLength(size_t length)
{
    // The system takes lengths as int; a longer text is refused, since the cast would change its
    // length.
    if (length > INT_MAX)
        throw std::bad_alloc();
    return static_cast<int>(length);
}

std::u16string Decode(std::string_view bytes, UINT codePage)
{
    // The system call treats a length of zero as an error.
    if (bytes.empty())
        return {};
    // A unit for each byte is enough for UTF-8, where even four bytes give only two units.
    std::u16string text(bytes.size(), u'\0');
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), SystemLength(bytes.size()),
                                           reinterpret_cast<wchar_t*>(text.data()), SystemLength(text.size()));
    text.resize(length);
    return text;
}

// With `used`, whether a character had to be replaced.
std::string Encode(std::u16string_view text, UINT codePage, BOOL* used = nullptr)
{
    if (text.empty())
        return {};
    // For UTF-8 the system call fails if given this flag, a replacement character or a place to
    // report one, so `used` is then left unset.
    const bool isUtf8 = codePage == CP_UTF8;
    const DWORD flags = isUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* missing = isUtf8 ? nullptr : "?";
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    // The first call only measures; the second must get the same arguments for the size to fit.
    const int size = WideCharToMultiByte(codePage, flags, units, SystemLength(text.size()), nullptr, 0, missing,
                                         isUtf8 ? nullptr : used);
    std::string bytes(size, '\0');
    WideCharToMultiByte(codePage, flags, units, SystemLength(text.size()), bytes.data(), size, missing,
                        isUtf8 ? nullptr : used);
    return bytes;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes)
{
    return Decode(bytes, CP_UTF8);
}

std::string EncodeUtf8(std::u16string_view text)
{
    return Encode(text, CP_UTF8);
}

std::u16string DecodeByTable(std::string_view bytes, uint32_t codePage)
{
    return Decode(bytes, codePage);
}

// A character beyond the first plane is one character, and becomes one '?', as a lone surrogate does.
std::string EncodeByTable(std::u16string_view text, uint32_t codePage)
{
    std::u16string units(text);
    size_t kept = 0;
    for (size_t index = 0; index < units.size(); ++index) {
        // Only the first half of a pair is kept, and alone it cannot be encoded: 'a', d83d, de00,
        // 'b' ends as "a?b".
        units[kept++] = units[index];
        if (IsHighSurrogate(units[index]) && index + 1 < units.size() && IsLowSurrogate(units[index + 1]))
            ++index;
    }
    units.resize(kept);
    return Encode(units, codePage);
}

bool TableCovers(size_t table, char16_t character)
{
    // `table` is a position in the list, not a code page number.
    const uint32_t codePage = kTableCodePages[table];
    BOOL replaced = FALSE;
    const std::u16string_view text(&character, 1);
    const std::string bytes = Encode(text, codePage, &replaced);
    // The way back must give the same character, which rules out one that the table merely maps to
    // another's bytes.
    return !replaced && DecodeByTable(bytes, codePage) == text;
}

char16_t ToUpper(char16_t character)
{
    wchar_t upper = character;
    const auto* unit = reinterpret_cast<const wchar_t*>(&character);
    // Unless the mapping yields exactly one unit, the character is returned unchanged.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, unit, 1, &upper, 1, nullptr, nullptr, 0) != 1)
        return character;
    return upper;
}

}  // namespace platform
