#pragma once

#include "frame/memory.h"

#include <vector>

namespace fltimp {

// Ties a top-level frame to the text.
struct FI_ANCHOR {
    int32_t section = 0;   // index into the import's sections
    int32_t position = 0;  // in the story; once that is written, in its record
    int32_t frame = 0;     // 1-based index into the import's frames
};

// One finished text record, and the frames that have yet to be written into it.
struct FI_STORY {
    CSharedByteBuffer record;
    std::vector<FI_ANCHOR> anchors;
};

}  // namespace fltimp

using StoryList = std::vector<fltimp::FI_STORY>;
