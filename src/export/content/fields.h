#pragma once

#include "hostdoc/records.h"

namespace fltexp {

struct FieldState {
    uint16_t markId = 0;       // of the open field; 0 when there is none
    bool hidesResult = false;  // a check box or a drop-down list shows no text
};

}  // namespace fltexp
