#pragma once

#include "hostdoc/records.h"
#include "hostdoc/story.h"

#include <vector>

namespace fltimp {
using FI_STORY_KIND = StoryKind;
}

// The sections, by index, that name one header or footer part for one slot.
struct PartUse {
    size_t owner;               // the first, which has the story
    size_t lastInRow;           // the last of those that follow the owner without a gap
    bool numbersPages = false;  // the story shows a page number, in the owner's numbering
};

struct StoryState {
    fltimp::FI_STORY_KIND kind = StoryKind::mainText;
    Slot slot = kEvenHeader;     // of the header or footer being read
    int32_t halfPageHeight = 0;  // of the section whose headers and footers are read
    bool ended = false;          // the story has its final paragraph mark
    std::vector<fltimp::FI_STORY> mainText;
};
