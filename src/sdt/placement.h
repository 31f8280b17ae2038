#pragma once

#include "sdt/extent.h"
#include "sdt/program.h"

#include <unordered_set>

namespace fltexp {

struct PlacedControl {
    uint16_t markId = 0;
    SdtRuns runs;
    SdtExtent extent;
    FE_SDT_PROGRAM program;
};

// Controls are written one at a time, in the order of their text, and never nest.
struct SdtState {
    bool IsWaiting(SdtLevel level) const { return control && !parent && control->extent.level == level; }
    bool IsOpen(SdtLevel level) const { return parent && control->extent.level == level; }

    std::optional<PlacedControl> control;  // the open one, else the next
    CXmlElementWriter parent;              // of the open control's w:sdt; null when none is open
    bool runsOn = false;                   // the control stays open into the next record
    size_t runsSearched = 0;               // of the current record
    std::unordered_set<uint16_t> marksSeen;
};

}  // namespace fltexp
