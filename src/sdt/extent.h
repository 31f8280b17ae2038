#pragma once

#include "export/tables/table.h"
#include "sdt/carrier.h"

namespace fltexp {

// The consecutive character runs that carry a control's mark, by their 1-based numbers.
struct SdtRuns {
    size_t first = 0;
    size_t last = 0;
};

// Where a control can be written so that its element nests with the paragraphs and tables of its record.
struct SdtExtent {
    SdtLevel level = SdtLevel::run;
    uint32_t start = 0;
    uint32_t end = 0;          // the last character
    uint32_t tableDepth = 0;   // how many tables are open around the w:sdt; not counted for a run control
    FE_TABLE::CellPlace cell;  // of a cell or row control, in the innermost of those tables
};

// The level is lowered and the extent cut until they fit; nothing when that leaves no text. `tables` is the root of the
// record's tables.
std::optional<SdtExtent> FitContentControl(SdtLevel level, SdtRuns runs, const CTextRecordView& record,
                                           const FE_TABLE& tables);

}  // namespace fltexp
