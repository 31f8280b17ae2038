#pragma once

#include "hostdoc/sdt_carrier.h"

// The control that is being kept. A run carries one mark, so the controls inside it keep only their content.
struct SdtCaptureState {
    size_t depth = 0;  // of its w:sdt; 0 when there is none
    SdtLevel level = SdtLevel::run;
    uint8_t lock = 0;  // as the block's character runs hold it
};
