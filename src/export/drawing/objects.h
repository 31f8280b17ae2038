#pragma once

#include "frame/bytes.h"

namespace fltexp {

// A text frame's content, for the nested export that writes it.
struct FrameContent {
    ByteSpan block;
    int32_t innerWidth = 0;
};

struct ObjectState {};

}  // namespace fltexp
