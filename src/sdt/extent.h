#pragma once

#include "export/content/controls.h"

namespace fltexp {

// The level is lowered and the extent cut until they fit; nothing when that leaves no text. `tables` is the root of the
// record's tables.
std::optional<SdtExtent> FitContentControl(SdtLevel level, SdtRuns runs, const CTextRecordView& record,
                                           const FE_TABLE& tables);

}  // namespace fltexp
