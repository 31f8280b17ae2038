#pragma once

#include "hostdoc/records.h"

#include <string>
#include <string_view>

// A font's two face names. Each ends at its first NUL, or has none when it fills its field.
std::string_view AnsiFace(const HD_FONT& font);
std::u16string WideFace(const HD_FONT_ENTRY& font);

// Takes as much of the name as the field holds, and fills the rest with NULs.
void SetWideFace(HD_FONT_ENTRY& font, std::u16string_view face);
