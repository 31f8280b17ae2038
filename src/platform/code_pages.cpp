/*
 * Converts text between UTF-16 and UTF-8 or a table code page through ICU, and tells which
 * characters a code page can hold. A conversion sizes its buffer from the input, lets ICU fill it,
 * checks the status and cuts the string to the length that ICU gives. Converters are opened afresh
 * for each call, whereas the character sets behind TableCovers are loaded once and shared by all
 * threads.
 */
#include "platform/code_pages.h"

#include "platform/text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <mutex>
#include <new>
#include <stdexcept>

// ICU's tables are loaded only when a code page other than 1252 and UTF-8 is met.
namespace platform {
namespace {

constexpr char kMissingCharacter = '?';
constexpr UChar32 kReplacementCharacter = 0xfffd;

void ThrowOnFailure(UErrorCode status)
{
    if (status == U_MEMORY_ALLOCATION_ERROR)
        throw std::bad_alloc();
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
}

int32_t IcuLength(size_t length)
{
    // ICU counts in int32_t, so a longer text is treated as one that memory cannot hold.
    if (length > INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(length);
}

icu::LocalUConverterPointer OpenConverter(uint32_t codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUConverterPointer converter(ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status));
    // ICU calls do nothing once the status holds a failure, so one check after both also covers a
    // converter that did not open.
    ucnv_setSubstChars(converter.getAlias(), &kMissingCharacter, 1, &status);
    ThrowOnFailure(status);
    return converter;
}

icu::LocalUSetPointer LoadRepertoire(uint32_t codePage)
{
    icu::LocalUSetPointer characters(uset_openEmpty());
    // A failed allocation is put in the status first, so that ICU leaves the null set alone and
    // ThrowOnFailure reports it.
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
    // If loading throws, the flag stays unset and the next call tries again.
    std::call_once(loaded[table], [table] { repertoires[table] = LoadRepertoire(kTableCodePages[table]); });
    return repertoires[table].getAlias();
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes)
{
    // No UTF-8 byte yields more than one UTF-16 unit: four bytes make a surrogate pair, and an
    // ill-formed byte at most one U+FFFD.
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
    // A surrogate pair takes four bytes for two units, so three for each unit is the most.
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

bool TableCovers(size_t table, char16_t character)
{
    return uset_contains(RepertoireOf(table), character);
}

char16_t ToUpper(char16_t character)
{
    // The simple mapping gives one character for one, so 'ß' stays as it is instead of becoming
    // "SS".
    return static_cast<char16_t>(u_toupper(character));
}

}  // namespace platform
