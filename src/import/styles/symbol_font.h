#pragma once

#include <cstdint>

// The character's code in the Symbol font; 0 when that font lacks it.
uint8_t SymbolFontCode(char16_t character);
