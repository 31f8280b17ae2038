#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr bool IsAsciiDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

constexpr char16_t ToLowerAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
}

constexpr char16_t ToUpperAscii(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
}

constexpr bool IsAsciiLetter(char16_t unit)
{
    return ToLowerAscii(unit) >= u'a' && ToLowerAscii(unit) <= u'z';
}

// -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(char16_t unit)
{
    const char16_t lower = ToLowerAscii(unit);
    if (IsAsciiDigit(unit))
        return unit - u'0';
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

constexpr bool IsHighSurrogate(char16_t unit)
{
    return (unit & 0xfc00) == 0xd800;
}

constexpr bool IsLowSurrogate(char16_t unit)
{
    return (unit & 0xfc00) == 0xdc00;
}

constexpr bool IsSurrogate(char16_t unit)
{
    return (unit & 0xf800) == 0xd800;
}

// How many code units at the start of `text` are ASCII.
size_t LeadingAsciiLength(std::u16string_view text);
// Whether any code unit is a C0 control or a surrogate: what plain text mostly lacks.
bool HasControlOrSurrogate(std::u16string_view text);

// The code units before the first NUL; all of them when there is none.
constexpr size_t WideStringLength(std::u16string_view text)
{
    const size_t end = text.find(u'\0');
    return end == text.npos ? text.size() : end;
}

// A field argument without the double quotes around it, if it has them.
constexpr std::u16string_view WithoutQuotes(std::u16string_view text)
{
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"' ? text.substr(1, text.size() - 2) : text;
}

constexpr std::u16string_view UpToNul(std::u16string_view text)
{
    return text.substr(0, WideStringLength(text));
}

// Compares at most `limit` code units.
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b, size_t limit = std::u16string_view::npos);

// True when anything changed.
bool MakeUpperAscii(std::u16string& text);
bool MakeLowerAscii(std::u16string& text);
// A copy with A to Z lowered, as a key for look-ups that ignore case.
std::u16string FoldAsciiCase(std::u16string_view text);

// Where the first `unit` from `from` on lies, or npos: as find, but faster over long text.
size_t FindUnit(std::u16string_view text, char16_t unit, size_t from = 0);
// Whether any of the few `units` lies in the text, looked for in long text eight units at a time.
bool HasAnyUnit(std::u16string_view text, std::u16string_view units);
void ReplaceWideChar(std::u16string& text, char16_t from, char16_t to);
std::u16string ReplaceAll(std::u16string_view text, char16_t from, std::u16string_view to);

// Without U+0020 at either end; tabs stay.
std::u16string_view TrimSpaces(std::u16string_view text);

// The leading number after blanks, 0 when there is none. One beyond 32 bits is clamped, or else gives -1.
int32_t ParseWideDecimal(std::u16string_view text, bool clamp);

// Digits above 9 are lower-case letters; `width` pads with leading zeros.
std::u16string IntToWideString(int64_t value, int radix = 10, size_t width = 0);

char16_t ToUpperWideChar(char16_t unit);

// The character of an entity's name, without '&' and ';'; 0 when it is unknown.
char16_t EntityNameToChar(std::u16string_view name);

std::string WideStringToMultiByte(std::u16string_view text, uint32_t codePage);
