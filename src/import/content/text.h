#pragma once

#include "hostdoc/story_runs.h"

// In a story these would stand for its structure.
constexpr bool IsReservedCharacter(char16_t unit)
{
    return unit == kStoryEnd || unit == kObjectAnchor || unit == kParagraphEnd;
}

// What the last FlushCharRun computed; the styles are converted by reading it.
struct TextState {
    HD_FONT_ENTRY font;
    CharFormat format;
};
