#pragma once

#include "hostdoc/story_runs.h"

// What the last FlushCharRun computed; the styles are converted by reading it.
struct TextState {
    HD_FONT_ENTRY font;
    CharFormat format;
};
