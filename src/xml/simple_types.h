#pragma once

#include <string_view>

// Whether a text may be written, as it stands, as a value of one of the schema's simple types. The parsers in
// value_parsers.h cannot tell: they forgive much.

bool IsNumber(std::u16string_view text);
bool IsUnsignedNumber(std::u16string_view text);

// A whole number, or a number with a unit ("2.5cm").
bool IsMeasure(std::u16string_view text);
bool IsUnsignedMeasure(std::u16string_view text);

// 0 to 600, with or without '%'.
bool IsTextScale(std::u16string_view text);

bool IsHexByte(std::u16string_view text);
// Six hexadecimal digits, or "auto".
bool IsHexColor(std::u16string_view text);

// "2020-01-31T12:00:00", optionally with a fraction of a second and a time zone.
bool IsDateTime(std::u16string_view text);
