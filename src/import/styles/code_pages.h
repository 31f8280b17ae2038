#pragma once

#include <cstdint>

// The character set of a code page that holds the character and is among `fontCodePages`, the bits of a font's
// signature: `preferred` if that will do, else the first in a fixed order. ANSI when there is none.
uint8_t FindCoveringCodePage(char16_t character, uint32_t fontCodePages, uint8_t preferred);
