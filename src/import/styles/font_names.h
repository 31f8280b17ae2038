#pragma once

#include "hostdoc/records.h"

constexpr uint8_t kTimesPitchAndFamily = HD_FONT::kRomanFamily | HD_FONT::kVariablePitch;

// Leaves a character set that the host knows, and applies what the face's name tells: "Wingdings 2" is a symbol font,
// and "Arial Cyr" is Arial with the Cyrillic character set.
void NormalizeFont(HD_FONT_ENTRY& font);
