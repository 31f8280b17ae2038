#include "platform/text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

// Code page 1252 and UTF-8 need none of ICU's tables, which are loaded only when another code page is met.
namespace platform {
namespace {

constexpr char kMissingCharacter = '?';
constexpr UChar32 kReplacementCharacter = 0xfffd;

// Code page 1252 is Latin-1 except for these 32 bytes.
constexpr uint8_t kFirstSpecialAnsiByte = 0x80;
constexpr std::u16string_view kSpecialAnsiCharacters =
    u"\x20ac\x0081\x201a\x0192\x201e\x2026\x2020\x2021\x02c6\x2030\x0160\x2039\x0152\x008d\x017d\x008f"
    u"\x0090\x2018\x2019\x201c\x201d\x2022\x2013\x2014\x02dc\x2122\x0161\x203a\x0153\x009d\x017e\x0178";

constexpr uint32_t kTableCodePages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                        1253, 1254, 1255, 1256, 1257, 1258, kMacCodePage};

std::optional<size_t> FindTableCodePage(uint32_t codePage)
{
    const auto* found = std::ranges::find(kTableCodePages, codePage);
    if (found == std::end(kTableCodePages))
        return std::nullopt;
    return found - kTableCodePages;
}

std::optional<char> WideToAnsi(UChar32 character)
{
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
        UChar32 character = 0;
        U16_NEXT(text, read, text.size(), character);
        bytes += WideToAnsi(character).value_or(kMissingCharacter);
    }
    return bytes;
}

void ThrowOnFailure(UErrorCode status)
{
    if (status == U_MEMORY_ALLOCATION_ERROR)
        throw std::bad_alloc();
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
}

int32_t IcuLength(size_t length)
{
    if (length > INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(length);
}

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text.data(), IcuLength(text.size()), &length, bytes.data(), IcuLength(bytes.size()),
                         kReplacementCharacter, nullptr, &status);
    ThrowOnFailure(status);
    text.resize(length);
    return text;
}

std::string EncodeUtf8(std::u16string_view text)
{
    constexpr size_t kMostBytesPerUnit = 3;
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), IcuLength(bytes.size()), &length, text.data(), IcuLength(text.size()),
                       kReplacementCharacter, nullptr, &status);
    ThrowOnFailure(status);
    bytes.resize(length);
    return bytes;
}

icu::LocalUConverterPointer OpenConverter(uint32_t codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUConverterPointer converter(ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status));
    ucnv_setSubstChars(converter.getAlias(), &kMissingCharacter, 1, &status);
    ThrowOnFailure(status);
    return converter;
}

std::u16string DecodeByTable(std::string_view bytes, uint32_t codePage)
{
    std::u16string text(bytes.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(OpenConverter(codePage).getAlias(), text.data(), IcuLength(text.size()),
                                         bytes.data(), IcuLength(bytes.size()), &status);
    ThrowOnFailure(status);
    text.resize(length);
    return text;
}

std::string EncodeByTable(std::u16string_view text, uint32_t codePage)
{
    const auto converter = OpenConverter(codePage);
    std::string bytes(text.size() * ucnv_getMaxCharSize(converter.getAlias()), '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter.getAlias(), bytes.data(), IcuLength(bytes.size()), text.data(),
                                           IcuLength(text.size()), &status);
    ThrowOnFailure(status);
    bytes.resize(length);
    return bytes;
}

icu::LocalUSetPointer LoadRepertoire(uint32_t codePage)
{
    icu::LocalUSetPointer characters(uset_openEmpty());
    UErrorCode status = characters.isNull() ? U_MEMORY_ALLOCATION_ERROR : U_ZERO_ERROR;
    ucnv_getUnicodeSet(OpenConverter(codePage).getAlias(), characters.getAlias(), UCNV_ROUNDTRIP_SET, &status);
    ThrowOnFailure(status);

    // ICU puts the feminine ordinal at a byte that the Greek code page leaves undefined.
    constexpr uint32_t kGreekCodePage = 1253;
    if (codePage == kGreekCodePage)
        uset_remove(characters.getAlias(), u'\u00aa');
    return characters;
}

const USet* RepertoireOf(size_t table)
{
    static std::once_flag loaded[std::size(kTableCodePages)];
    static icu::LocalUSetPointer repertoires[std::size(kTableCodePages)];
    std::call_once(loaded[table], [table] { repertoires[table] = LoadRepertoire(kTableCodePages[table]); });
    return repertoires[table].getAlias();
}

}  // namespace

bool IsValidCodePage(uint32_t codePage)
{
    return codePage == kAnsiCodePage || codePage == kUtf8CodePage || FindTableCodePage(codePage);
}

char16_t AnsiToWide(uint8_t byte)
{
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
        return uset_contains(RepertoireOf(*table), character);
    return codePage == kUtf8CodePage;
}

char16_t ToUpper(char16_t character)
{
    return static_cast<char16_t>(u_toupper(character));
}

}  // namespace platform
