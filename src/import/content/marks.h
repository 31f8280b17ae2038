#pragma once

#include "hostdoc/mark_list.h"

// The mark that is stamped on every character run closed now.
struct CurrentMark {
    uint32_t id = 0;  // 0 when there is none
    MarkKind kind = MarkKind::none;
    uint8_t lock = 0;
    bool ofContentControl = false;  // such a mark may give way to a page number before its control ends
};

struct MarkState {
    uint32_t counter = 0;  // the last id issued
    uint32_t counterAtStoryStart = 0;
    CurrentMark current;
};
