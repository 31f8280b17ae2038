/*
 * Decides whether a text has the strict form of a schema value. The checks combine two means:
 * scanner helpers that consume one field and report success, so that they chain with && in the
 * order of the characters, and the lenient parsers of value_parsers.h, which confirm range and
 * unit.
 */
#include "xml/simple_types.h"

#include "frame/strings.h"
#include "frame/text_scanner.h"
#include "xml/value_parsers.h"

#include <chrono>

namespace {

bool IsHexOfLength(std::u16string_view text, size_t length)
{
    // ParseHexDigits reads the first characters and ignores the rest, so the length is compared as
    // well.
    return text.size() == length && ParseHexDigits(text, length).has_value();
}

// False for a decimal point without digits.
bool SkipFraction(TextScanner& scanner)
{
    return !scanner.Accept(u'.') || !scanner.TakeWhile(IsAsciiDigit).empty();
}

// A number of exactly that many digits.
std::optional<uint32_t> TakeField(TextScanner& scanner, size_t length)
{
    // All adjoining digits are taken before their count is compared, so "123" is no two-digit
    // field.
    const std::u16string_view digits = scanner.TakeWhile(IsAsciiDigit);
    return digits.size() == length ? ParseUInt32(digits) : std::nullopt;
}

bool SkipTimeField(TextScanner& scanner, uint32_t highest)
{
    const auto value = TakeField(scanner, 2);
    return value && *value <= highest;
}

bool SkipDate(TextScanner& scanner)
{
    // A field that fails becomes 0, which is refused as a year, month or day, so one test at the
    // end covers every failure. ok() also refuses days that the month lacks, as in 2023-02-29.
    const std::chrono::year year(static_cast<int>(TakeField(scanner, 4).value_or(0)));
    const std::chrono::month month(scanner.Accept(u'-') ? TakeField(scanner, 2).value_or(0) : 0);
    const std::chrono::day day(scanner.Accept(u'-') ? TakeField(scanner, 2).value_or(0) : 0);
    return static_cast<int>(year) != 0 && (year / month / day).ok();
}

bool SkipTime(TextScanner& scanner)
{
    return SkipTimeField(scanner, 23) && scanner.Accept(u':') && SkipTimeField(scanner, 59) && scanner.Accept(u':') &&
           SkipTimeField(scanner, 59) && SkipFraction(scanner);
}

// A zone lies at most 14 hours from Greenwich.
bool IsTimeZone(std::u16string_view text)
{
    TextScanner scanner(text);
    if (!scanner.Accept(u'+') && !scanner.Accept(u'-'))
        return text == u"Z";
    // 14 hours are allowed on the full hour alone: "+14:00" passes, "+14:01" does not.
    return scanner.Rest() == u"14:00" ||
           (SkipTimeField(scanner, 13) && scanner.Accept(u':') && SkipTimeField(scanner, 59) && scanner.AtEnd());
}

}  // namespace

bool IsNumber(std::u16string_view text)
{
    return ParseInt64(text).has_value();
}

bool IsUnsignedNumber(std::u16string_view text)
{
    // IsNumber has made sure of a digit, so front() exists; it differs from a digit when there is
    // a '+' or '-'.
    return IsNumber(text) && IsAsciiDigit(text.front());
}

bool IsMeasure(std::u16string_view text)
{
    return IsNumber(text) || IsUnsignedMeasure(text.substr(text.starts_with(u'-') ? 1 : 0));
}

bool IsUnsignedMeasure(std::u16string_view text)
{
    constexpr size_t kUnitLength = 2;
    TextScanner scanner(text);
    // The form is tested apart because the parser would also take ".5cm" and ignore text behind
    // the unit.
    return IsUnsignedNumber(text) || (!scanner.TakeWhile(IsAsciiDigit).empty() && SkipFraction(scanner) &&
                                      scanner.Rest().size() == kUnitLength && ParseUniversalMeasure(text));
}

bool IsTextScale(std::u16string_view text)
{
    constexpr int64_t kWidest = 600;
    if (text.ends_with(u'%'))
        text.remove_suffix(1);
    return IsUnsignedNumber(text) && ParseInt64(text) <= kWidest;
}

bool IsHexByte(std::u16string_view text)
{
    return IsHexOfLength(text, 2);
}

bool IsHexColor(std::u16string_view text)
{
    return text == u"auto" || IsHexOfLength(text, 6);
}

bool IsDateTime(std::u16string_view text)
{
    TextScanner scanner(text);
    return SkipDate(scanner) && scanner.Accept(u'T') && SkipTime(scanner) &&
           (scanner.AtEnd() || IsTimeZone(scanner.Rest()));
}
