#pragma once

#include "frame/bytes.h"
#include "hostdoc/records.h"

#include <array>
#include <vector>

namespace fltexp {

struct FE_SECTION {
    std::array<ByteSpan, kSlotCount> stories;  // the text record of each header and footer that is to be written
    int32_t textWidth = 0;
};

struct SectionState {
    std::vector<FE_SECTION> table;
};

}  // namespace fltexp
