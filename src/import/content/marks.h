#pragma once

#include "hostdoc/records.h"

// The mark that is stamped on every character run closed now.
struct CurrentMark {
    uint32_t id = 0;  // 0 when there is none
    MarkKind kind = MarkKind::none;
    uint8_t lock = 0;
};

struct MarkState {
    uint32_t counter = 0;  // the last id issued
    CurrentMark current;
    uint32_t pendingHandOver = 0;  // the mark that was current when the previous story was committed
};
