#pragma once

#include "import/drawing/frames.h"

#include <optional>
#include <string_view>

// The texts that describe a frame. A value that is not understood changes nothing.

// The words that DrawingML and VML share.
std::optional<fltimp::FI_ALIGNMENT> ParseHorizontalAlignment(std::u16string_view text);
std::optional<fltimp::FI_ALIGNMENT> ParseVerticalAlignment(std::u16string_view text);

// DrawingML's `relativeFrom`. A margin of its own is an alignment between the margins; an unknown word means the page.
fltimp::FI_AXIS_POSITION ParseHorizontalBase(std::u16string_view text);
fltimp::FI_AXIS_POSITION ParseVerticalBase(std::u16string_view text);

std::optional<fltimp::FI_WRAP> ParseVmlWrap(std::u16string_view text);
// Anything but "f" and "false" is on.
bool ParseVmlBool(std::u16string_view text);
// Negative for a width that is not to be taken.
int32_t ParseVmlLineWidth(std::u16string_view text);

// The CSS declarations of a `style` attribute.
void ParseVmlStyle(std::u16string_view style, fltimp::FI_FRAME& frame);
// Left, top, right and bottom; an empty or missing item keeps its default.
HD_SIDES<int32_t> ParseVmlInset(std::u16string_view text);
// A missing number is 0.
fltimp::FI_POINT ParseVmlCoordPair(std::u16string_view text);
