#pragma once

#include "xml/words.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The simple types of attribute values. A text that is not of the type, or whose value does not fit, gives nothing.

// An optional sign and decimal digits, without blanks.
std::optional<int64_t> ParseInt64(std::u16string_view text);
std::optional<int32_t> ParseInt32(std::u16string_view text);
std::optional<int32_t> ParseInt8(std::u16string_view text);
std::optional<uint32_t> ParseUInt32(std::u16string_view text);
// Most numbers are written as a few plain digits, which read the same in the UTF-8 that the document holds, before
// they are widened. Nothing for other text, and for more than nine digits, so that none overflows.
constexpr std::optional<int32_t> ParseShortDigits(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int32_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// The first `count` characters; what follows them is not examined.
std::optional<uint32_t> ParseBinaryDigits(std::u16string_view text, size_t count);
std::optional<uint32_t> ParseHexDigits(std::u16string_view text, size_t count);

// Four hexadecimal digits, or else a decimal number other than 0.
std::optional<uint32_t> ParseHexOrNumber(std::u16string_view text);
// Such a number or a language tag. Never 0.
std::optional<uint16_t> ParseLanguageId(std::u16string_view text);

// "0", "1", "false" and "true"; an on/off value may also be "off" or "on".
std::optional<bool> ParseStrictBool(std::u16string_view text);
std::optional<bool> ParseOnOff(std::u16string_view text);
bool IsStrictBool(std::u16string_view text);
// An on/off value spelled as a strict boolean.
std::optional<std::u16string_view> NormalizeOnOff(std::u16string_view text);

// A measure is a number with a unit ("2.5cm", "12pt") and gives twips.
std::optional<int32_t> ParseUniversalMeasure(std::u16string_view text);

// A plain number is kept as it is. The "Tenths" forms give a measure in half-points.
std::optional<int32_t> ParseIntOrMeasure(std::u16string_view text);
std::optional<int32_t> ParseIntOrMeasureTenths(std::u16string_view text);
std::optional<int32_t> ParseSignedIntOrMeasure(std::u16string_view text);
std::optional<int32_t> ParseSignedIntOrMeasureTenths(std::u16string_view text);

// A plain number is in EMU; the result is in twips.
std::optional<int32_t> ParseEmuOrMeasure(std::u16string_view text);
std::optional<int32_t> ParsePageMeasure(std::u16string_view text);  // 0 to 22 inches
std::optional<int32_t> ParseCoordinate(std::u16string_view text);
std::optional<int32_t> ParsePositiveCoordinate(std::u16string_view text);  // EMU only

// What a CSS length without a unit means.
enum class BareNumber {
    refused,
    emu,
    asWritten,  // the number itself, even when a unit follows it
};

// In twips; 0 for a text that cannot be read. "%", "em" and "ex" are all hundredths of `reference`.
int32_t ParseCssLength(std::u16string_view text, int32_t pixelsPerInch, int32_t reference, BareNumber bareNumber);

constexpr int32_t kWholeVmlFraction = 0x10000;

// "0.5" or "32768f", in 65536ths and at most 1.
std::optional<int32_t> ParseVmlFraction(std::u16string_view text);

// "50%", or a plain number in thousandths of a percent; the result is in fiftieths of a percent.
std::optional<int32_t> ParsePercentage(std::u16string_view text);
std::optional<int32_t> ParsePercentageUpTo100(std::u16string_view text);
std::optional<int32_t> ParsePercentageNonNegative(std::u16string_view text);
std::optional<int32_t> ParseSignedPercentage(std::u16string_view text);  // -100% to 100%

// A number with the unit that its own text gave it.
struct WidthValue {
    enum class Unit { none, twips, percent };

    int32_t value = 0;
    Unit unit = Unit::none;

    bool operator==(const WidthValue&) const = default;
};

std::optional<WidthValue> ParsePercentOrInteger(std::u16string_view text);
// Also a signed measure.
std::optional<WidthValue> ParseWidthOrPercent(std::u16string_view text);

constexpr int32_t kFullCircleAngle = 21600000;

// In 60000ths of a degree, up to a full circle.
std::optional<int32_t> ParsePositiveFixedAngle(std::u16string_view text);

// False for art borders and for no border.
bool IsLineBorderStyle(BorderStyle style);

// The whole thickness of a border. `size` is w:sz: eighths of a point, but points for the art borders of a page. Any
// negative style is no border.
int32_t BorderWidthInTwips(BorderStyle style, int32_t size, bool artSizeInPoints = false);

// In twips; a percentage is one of `reference`.
int32_t ResolveTableWidth(WidthType type, int32_t value, int32_t reference);
