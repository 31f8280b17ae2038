/*
 * Turns attribute text into integers, lengths in twips, percentages and angles, and resolves
 * border and table widths. Numbers are read by moving a TextScanner through small steps: TakeSign,
 * TakeDigits and TakeDecimal consume characters, a lookup finds the unit's Scale, and ScaleWhole
 * or ScaleReal converts, in integers where there is no fraction. Text that does not fit comes back
 * as an empty optional, which lets a parser try one notation after another; ParseCssLength gives 0
 * instead. Nothing is kept between calls.
 */
#include "xml/value_parsers.h"

#include "frame/checked.h"
#include "frame/text_scanner.h"
#include "frame/units.h"
#include "hostdoc/charsets.h"
#include "platform/system.h"

#include <cmath>
#include <limits>

namespace {

ZQ_WORD_TABLE(MeasureUnit, cm, in, mm, pc, pi, pt);
ZQ_WORD_TABLE(CssUnit, cm, em, ex, in, mm, pc, pt, px);

constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int32_t kMaxInt32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kOnePercent = kHundredPercent / 100;

// The twips of one unit.
struct Scale {
    int64_t numerator;
    int64_t denominator = 1;
};

// An inch is 2.54 cm. As a fraction the factor stays exact: 1 cm is 144000/254 twips, which
// ScaleWhole rounds to 567.
constexpr Scale kCentimeter{100 * kTwipsPerInch, 254};
constexpr Scale kMillimeter{10 * kTwipsPerInch, 254};
constexpr Scale kInch{kTwipsPerInch};
constexpr Scale kPica{12 * kTwipsPerPoint};
constexpr Scale kPoint{kTwipsPerPoint};

enum class Rounding { nearest, down };

// The digits before and after a decimal point.
struct Decimal {
    int64_t whole = 0;  // kMaxInt64 stands for anything larger too
    // The part after the point is fraction / divisor: "2.50" gives 50 and 100. The divisor stays 1
    // without digits, which tells "2." from "2.0".
    int32_t fraction = 0;
    int32_t divisor = 1;
    bool hasWholeDigits = false;
    bool hasPoint = false;

    bool HasFractionDigits() const { return divisor > 1; }
    double Value() const
    {
        return static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(divisor);
    }
    int32_t FractionOf(int32_t unit) const { return platform::MulDiv(fraction, unit, divisor); }
};

// True for a minus.
bool TakeSign(TextScanner& text)
{
    // After a '+' no '-' is tried, so "+-5" leaves "-5" behind, where no digits are found.
    return !text.Accept(u'+') && text.Accept(u'-');
}

std::u16string_view TakeDigits(TextScanner& text)
{
    return text.TakeWhile(IsAsciiDigit);
}

std::optional<int64_t> ValueOfDigits(std::u16string_view digits)
{
    int64_t value = 0;
    for (const char16_t digit : digits) {
        // Tests that value * 10 + digit still fits, without computing it. At 922337203685477580 a
        // further 7 gives exactly the maximum and passes; for an 8 the bound drops to ...579 and
        // the number is refused. The first comparison spares smaller values the division. No
        // digits at all give 0, so callers test for that themselves.
        if (value >= kMaxInt64 / 10 && value > (kMaxInt64 - (digit - u'0')) / 10)
            return std::nullopt;
        value = value * 10 + (digit - u'0');
    }
    return value;
}

Decimal TakeDecimal(TextScanner& text)
{
    constexpr size_t kMaxFractionDigits = 9;
    Decimal number;
    const std::u16string_view whole = TakeDigits(text);
    number.whole = ValueOfDigits(whole).value_or(kMaxInt64);
    number.hasWholeDigits = !whole.empty();
    number.hasPoint = text.Accept(u'.');
    // Digits past the ninth are consumed but dropped, so that the unit is still found behind them.
    // Nine keep both fraction and divisor, at most 1000000000, within 32 bits.
    for (const char16_t digit : TakeDigits(text).substr(0, kMaxFractionDigits)) {
        number.fraction = number.fraction * 10 + (digit - u'0');
        number.divisor *= 10;
    }
    return number;
}

// 0 when there is none: the 'e' of "em" and "ex" belongs to the unit.
int64_t TakeExponent(TextScanner& text)
{
    // Works on a copy, which replaces the caller's scanner only once a digit follows: "2e3pt"
    // gives 3 and leaves "pt", while "2em" gives 0 and leaves "em".
    TextScanner rest = text;
    if (!rest.Accept(u'e') && !rest.Accept(u'E'))
        return 0;
    const bool negative = TakeSign(rest);
    const std::u16string_view digits = TakeDigits(rest);
    if (digits.empty())
        return 0;
    text = rest;
    const int64_t exponent = ValueOfDigits(digits).value_or(kMaxInt64);
    return negative ? -exponent : exponent;
}

template <class T>
std::optional<T> IfFits(std::optional<int64_t> value)
{
    if (!value || !std::in_range<T>(*value))
        return std::nullopt;
    return static_cast<T>(*value);
}

std::optional<int32_t> IfWithin(std::optional<int64_t> value, int32_t lowest, int32_t highest)
{
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

// Some writers print a negative 32-bit number as an unsigned one.
std::optional<int32_t> ParseLow32Bits(std::u16string_view text)
{
    // The cast keeps the low 32 bits, so "4294967295" becomes -1.
    const auto value = ParseInt64(text);
    return value ? std::optional(static_cast<int32_t>(*value)) : std::nullopt;
}

std::optional<int32_t> ParsePlainNumber(std::u16string_view text)
{
    // Without the minus test a negative count would pass; ParseUniversalMeasure, which callers try
    // next, takes no '-' either.
    return text.starts_with(u'-') ? std::nullopt : ParseInt32(text);
}

std::optional<uint32_t> ParseDigits(std::u16string_view text, size_t count, int radix)
{
    if (count == 0 || count > text.size())
        return std::nullopt;
    uint32_t value = 0;
    for (const char16_t character : text.substr(0, count)) {
        const int digit = HexDigitValue(character);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = value * radix + digit;
    }
    return value;
}

std::optional<int32_t> ScaleWhole(int64_t value, Scale scale)
{
    // Keeps the product within half the 64-bit range, which leaves room for the half denominator
    // added to round. A CSS reference can make the numerator 0, by which the bound cannot be
    // divided, or negative, hence the abs. The value itself must not be negative; callers apply
    // the sign afterwards.
    if (scale.numerator != 0 && value > kMaxInt64 / 2 / std::abs(scale.numerator))
        return std::nullopt;
    return IfFits<int32_t>((value * scale.numerator + scale.denominator / 2) / scale.denominator);
}

std::optional<int32_t> ScaleReal(double value, Scale scale, Rounding rounding)
{
    // The cast cuts off the fraction, so adding 0.5 first rounds a non-negative value to the
    // nearest: 1.03 points are 20.6 twips, giving 21, or 20 with Rounding::down.
    const double twips = value * static_cast<double>(scale.numerator) / static_cast<double>(scale.denominator) +
                         (rounding == Rounding::nearest ? 0.5 : 0);
    // Negated so that NaN, which fails every comparison, is refused along with infinity and values
    // out of range.
    if (!(std::abs(twips) < kMaxInt32 + 1.0))
        return std::nullopt;
    return static_cast<int32_t>(twips);
}

std::optional<Scale> ScaleOfMeasureUnit(std::u16string_view unit)
{
    switch (FindWord<MeasureUnit>(unit)) {
    case MeasureUnit::cm:
        return kCentimeter;
    case MeasureUnit::in:
        return kInch;
    case MeasureUnit::mm:
        return kMillimeter;
    case MeasureUnit::pc:
    case MeasureUnit::pi:
        return kPica;
    case MeasureUnit::pt:
        return kPoint;
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> ParseSignedMeasure(std::u16string_view text)
{
    TextScanner scanner(text);
    // The sign is taken here because ParseUniversalMeasure accepts only '+'. Its result is never
    // negative, so negating it cannot overflow.
    const bool negative = scanner.Accept(u'-');
    const auto twips = ParseUniversalMeasure(scanner.Rest());
    return twips && negative ? -*twips : twips;
}

std::optional<int32_t> InHalfPoints(std::optional<int32_t> twips)
{
    return twips ? *twips / kTwipsPerHalfPoint : twips;
}

struct CssScale {
    Scale scale;
    Rounding rounding = Rounding::nearest;
};

std::optional<CssScale> ScaleOfCssUnit(std::u16string_view unit, int32_t pixelsPerInch, int32_t reference,
                                       BareNumber bareNumber)
{
    // The unit is not looked at in this mode: "12pt" gives 12.
    if (bareNumber == BareNumber::asWritten)
        return CssScale{{1}};
    if (unit.empty() && bareNumber == BareNumber::emu)
        return CssScale{{1, kEmuPerTwip}};
    // A percentage is a share of the reference: "50%" of 240 gives 120.
    switch (unit == u"%" ? CssUnit::em : FindWord<CssUnit>(unit)) {
    case CssUnit::cm:
        return CssScale{kCentimeter};
    case CssUnit::mm:
        return CssScale{kMillimeter};
    case CssUnit::in:
        return CssScale{kInch, Rounding::down};
    case CssUnit::pc:
        return CssScale{kPica, Rounding::down};
    case CssUnit::pt:
        return CssScale{kPoint, Rounding::down};
    case CssUnit::em:
    case CssUnit::ex:
        return CssScale{{reference, 100}};
    case CssUnit::px:
        // The resolution becomes a denominator, so 0 must not get through. At 96 pixels per inch,
        // 10px are 150 twips.
        return pixelsPerInch > 0 ? std::optional(CssScale{{kTwipsPerInch, pixelsPerInch}}) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Dividing keeps "25e-1" exact, which multiplying by 0.1 would not.
double TimesPowerOfTen(double value, int64_t exponent)
{
    // A huge exponent makes this infinite. Multiplying by it then gives infinity or NaN, which
    // ScaleReal refuses; dividing gives 0.
    const double factor = std::pow(10.0, static_cast<double>(std::abs(exponent)));
    return exponent < 0 ? value / factor : value * factor;
}

std::optional<int32_t> ParsePercentForm(std::u16string_view text)
{
    TextScanner scanner(text);
    const bool negative = scanner.Accept(u'-');
    const Decimal number = TakeDecimal(scanner);
    // "5%" and "5.5%" pass, ".5%" and "5.%" do not. The bound on the whole part keeps the
    // multiplication below from overflowing.
    if (!number.hasWholeDigits || number.hasPoint != number.HasFractionDigits() || !scanner.Accept(u'%') ||
        number.whole > kMaxInt32)
        return std::nullopt;
    const int64_t value = number.whole * kOnePercent + number.FractionOf(kOnePercent);
    return IfFits<int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<int64_t> ParseInt64(std::u16string_view text)
{
    TextScanner scanner(text);
    const bool negative = TakeSign(scanner);
    const std::u16string_view digits = TakeDigits(scanner);
    if (digits.empty() || !scanner.AtEnd())
        return std::nullopt;
    // The magnitude is at most the largest int64_t, so negating it is always possible; the lowest
    // value accepted is -9223372036854775807.
    const auto magnitude = ValueOfDigits(digits);
    return magnitude && negative ? -*magnitude : magnitude;
}

std::optional<int32_t> ParseInt32(std::u16string_view text)
{
    return IfFits<int32_t>(ParseInt64(text));
}

std::optional<int32_t> ParseInt8(std::u16string_view text)
{
    return IfWithin(ParseInt64(text), INT8_MIN, INT8_MAX);
}

std::optional<uint32_t> ParseUInt32(std::u16string_view text)
{
    return IfFits<uint32_t>(ParseInt64(text));
}

std::optional<uint32_t> ParseBinaryDigits(std::u16string_view text, size_t count)
{
    return ParseDigits(text, count, 2);
}

std::optional<uint32_t> ParseHexDigits(std::u16string_view text, size_t count)
{
    return ParseDigits(text, count, 16);
}

std::optional<uint32_t> ParseHexOrNumber(std::u16string_view text)
{
    // Four leading hexadecimal digits win over the decimal reading: "1033" is 0x1033, or 4147,
    // whereas "409" is too short for that and is read as decimal 409.
    if (const auto value = ParseHexDigits(text, 4))
        return value;
    const auto value = ParseUInt32(text);
    return value == 0u ? std::nullopt : value;
}

std::optional<uint16_t> ParseLanguageId(std::u16string_view text)
{
    const auto number = ParseHexOrNumber(text);
    // Text such as "de-DE" fails as a number and is looked up as a tag. Zero stands for no
    // language on either way.
    const auto language = static_cast<uint16_t>(number ? *number : LcidFromLanguageTag(text));
    return language == 0 ? std::nullopt : std::optional(language);
}

std::optional<bool> ParseStrictBool(std::u16string_view text)
{
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    return std::nullopt;
}

std::optional<bool> ParseOnOff(std::u16string_view text)
{
    if (text == u"on")
        return true;
    if (text == u"off")
        return false;
    return ParseStrictBool(text);
}

bool IsStrictBool(std::u16string_view text)
{
    return ParseStrictBool(text).has_value();
}

std::optional<std::u16string_view> NormalizeOnOff(std::u16string_view text)
{
    if (IsStrictBool(text))
        return text;
    if (const auto on = ParseOnOff(text))
        return *on ? u"true" : u"false";
    return std::nullopt;
}

std::optional<int32_t> ParseUniversalMeasure(std::u16string_view text)
{
    TextScanner scanner(text);
    scanner.Accept(u'+');
    const Decimal number = TakeDecimal(scanner);
    // Takes exactly two characters and ignores what follows them. A '-' is not consumed before, so
    // a negative measure finds neither digits nor a unit and is refused.
    const auto scale = ScaleOfMeasureUnit(scanner.Take(2));
    if (!scale || (!number.hasWholeDigits && !number.hasPoint))
        return std::nullopt;
    return number.fraction == 0 ? ScaleWhole(number.whole, *scale)
                                : ScaleReal(number.Value(), *scale, Rounding::nearest);
}

std::optional<int32_t> ParseIntOrMeasure(std::u16string_view text)
{
    const auto number = ParsePlainNumber(text);
    return number ? number : ParseUniversalMeasure(text);
}

std::optional<int32_t> ParseIntOrMeasureTenths(std::u16string_view text)
{
    const auto number = ParsePlainNumber(text);
    return number ? number : InHalfPoints(ParseUniversalMeasure(text));
}

std::optional<int32_t> ParseSignedIntOrMeasure(std::u16string_view text)
{
    const auto number = ParseLow32Bits(text);
    return number ? number : ParseSignedMeasure(text);
}

std::optional<int32_t> ParseSignedIntOrMeasureTenths(std::u16string_view text)
{
    const auto number = ParseLow32Bits(text);
    return number ? number : InHalfPoints(ParseSignedMeasure(text));
}

std::optional<int32_t> ParseEmuOrMeasure(std::u16string_view text)
{
    const auto emu = ParseInt32(text);
    return emu ? static_cast<int32_t>(EmuToTwips(*emu)) : ParseSignedMeasure(text);
}

std::optional<int32_t> ParsePageMeasure(std::u16string_view text)
{
    return IfWithin(ParseEmuOrMeasure(text), 0, 22 * kTwipsPerInch);
}

std::optional<int32_t> ParseCoordinate(std::u16string_view text)
{
    constexpr int64_t kMaxCoordinate = 27273042316900;
    const auto emu = ParseInt64(text);
    // Read as 64 bits, because a count of EMUs may exceed 32 bits while its twips fit: 3000000000
    // EMUs are about 4.7 million twips. A number above the limit goes on to ParseSignedMeasure and
    // fails there for lack of a unit.
    return emu && *emu <= kMaxCoordinate ? IfFits<int32_t>(EmuToTwips(*emu)) : ParseSignedMeasure(text);
}

std::optional<int32_t> ParsePositiveCoordinate(std::u16string_view text)
{
    // A measure with a unit is no integer, so it falls to -1 and is refused like a negative
    // number.
    return ParseInt64(text).value_or(-1) >= 0 ? ParseCoordinate(text) : std::nullopt;
}

int32_t ParseCssLength(std::u16string_view text, int32_t pixelsPerInch, int32_t reference, BareNumber bareNumber)
{
    TextScanner scanner(text);
    const bool negative = TakeSign(scanner);
    const Decimal number = TakeDecimal(scanner);
    const int64_t exponent = TakeExponent(scanner);
    const auto unit = ScaleOfCssUnit(scanner.Rest(), pixelsPerInch, reference, bareNumber);
    if (!unit)
        return 0;
    // "2.0in" still takes the exact integer path, as its fraction is 0. A length too large for 32
    // bits leaves `twips` empty and ends as 0, not as the largest value.
    const auto twips = number.fraction == 0 && exponent == 0
                           ? ScaleWhole(number.whole, unit->scale)
                           : ScaleReal(TimesPowerOfTen(number.Value(), exponent), unit->scale, unit->rounding);
    const int64_t length = twips.value_or(0);
    return Saturate<int32_t>(negative ? -length : length);
}

std::optional<int32_t> ParseVmlFraction(std::u16string_view text)
{
    TextScanner scanner(TrimSpaces(text));
    const Decimal number = TakeDecimal(scanner);
    if (number.whole > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // With an 'f' the number counts parts of the whole, so "32768f" is one half, the same as "0.5"
    // or ".5".
    if (number.hasWholeDigits && !number.hasPoint && scanner.Accept(u'f'))
        return static_cast<int32_t>(std::min<int64_t>(number.whole, kWholeVmlFraction));
    if (number.whole != 0)
        return kWholeVmlFraction;
    // Refuses a lone "." and text without digits, while "0" passes and gives 0.
    if (number.hasPoint ? !number.HasFractionDigits() : !number.hasWholeDigits)
        return std::nullopt;
    return number.FractionOf(kWholeVmlFraction);
}

std::optional<int32_t> ParsePercentage(std::u16string_view text)
{
    constexpr int32_t kWholeInThousandths = 100000;
    const auto thousandths = ParseInt32(text);
    // A bare integer counts thousandths of a percent, so "50000" and "50%" mean the same.
    return thousandths ? platform::MulDiv(*thousandths, kHundredPercent, kWholeInThousandths) : ParsePercentForm(text);
}

std::optional<int32_t> ParsePercentageUpTo100(std::u16string_view text)
{
    return IfWithin(ParsePercentage(text), 0, kHundredPercent);
}

std::optional<int32_t> ParsePercentageNonNegative(std::u16string_view text)
{
    return IfWithin(ParsePercentage(text), 0, kMaxInt32);
}

std::optional<int32_t> ParseSignedPercentage(std::u16string_view text)
{
    return IfWithin(ParsePercentage(text), -kHundredPercent, kHundredPercent);
}

std::optional<WidthValue> ParsePercentOrInteger(std::u16string_view text)
{
    if (const auto number = ParseLow32Bits(text))
        return WidthValue{*number, WidthValue::Unit::none};
    if (const auto percentage = ParsePercentForm(text))
        return WidthValue{*percentage, WidthValue::Unit::percent};
    return std::nullopt;
}

std::optional<WidthValue> ParseWidthOrPercent(std::u16string_view text)
{
    if (const auto width = ParsePercentOrInteger(text))
        return width;
    if (const auto twips = ParseSignedMeasure(text))
        return WidthValue{*twips, WidthValue::Unit::twips};
    return std::nullopt;
}

std::optional<int32_t> ParsePositiveFixedAngle(std::u16string_view text)
{
    return IfWithin(ParseInt64(text), 0, kFullCircleAngle);
}

// Tells line styles from art borders, whose size BorderWidthInTwips may read in points instead of
// eighths. A line style left out of the list would be taken for art there.
bool IsLineBorderStyle(BorderStyle style)
{
    using enum BorderStyle;
    // clang-format off
    constexpr BorderStyle kLineStyles[] = {
        dashDotStroked, dashSmallGap, dashed, dotDash, dotDotDash, dotted, double_, doubleWave, inset, outset, single,
        thick, thickThinLargeGap, thickThinMediumGap, thickThinSmallGap, thinThickLargeGap, thinThickMediumGap,
        thinThickSmallGap, thinThickThinLargeGap, thinThickThinMediumGap, thinThickThinSmallGap, threeDEmboss,
        threeDEngrave, triple, wave};
    // clang-format on
    return std::ranges::find(kLineStyles, style) != std::end(kLineStyles);
}

int32_t BorderWidthInTwips(BorderStyle style, int32_t size, bool artSizeInPoints)
{
    constexpr int32_t kHairline = 15;
    if (style <= BorderStyle::unknown || style == BorderStyle::nil || style == BorderStyle::none)
        return 0;
    // Each line of a border without a size gets the hairline width, so a triple one is 45 twips
    // wide. A thick border counts as one line here.
    const int32_t lines = style == BorderStyle::triple ? 3 : style == BorderStyle::double_ ? 2 : 1;
    if (size <= 0)
        return lines * kHairline;
    if (artSizeInPoints && !IsLineBorderStyle(style))
        return Saturate<int32_t>(int64_t{size} * kTwipsPerPoint);
    // Thick doubles the weight only once there is a size: size 8, one point, gives 40 twips, where
    // a single line gives 20.
    const int32_t weight = style == BorderStyle::thick ? 2 : lines;
    return Saturate<int32_t>(EighthPointsToTwips(int64_t{weight} * size));
}

int32_t ResolveTableWidth(WidthType type, int32_t value, int32_t reference)
{
    if (type == WidthType::dxa)
        return value;
    if (type == WidthType::auto_ || type == WidthType::nil)
        return 0;
    // The remaining types take the value as a share of the reference, with kHundredPercent for the
    // whole. The product is formed in 64 bits, and half the divisor is added to round. A result
    // beyond 32 bits gives 0.
    return IfFits<int32_t>((int64_t{reference} * value + kHundredPercent / 2) / kHundredPercent).value_or(0);
}
