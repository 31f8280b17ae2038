#pragma once

#include "hostdoc/records.h"

#include <string>
#include <vector>

namespace fltexp {

struct ListReference {
    int32_t number = 0;  // w:numId; 0 outside a list
    int32_t level = 0;

    bool operator==(const ListReference&) const = default;
};

struct FE_STYLE {
    HD_STYLE record;
    std::u16string name;
    std::u16string id;  // given by WriteStyles
    ListReference list;
};

struct StyleState {
    std::vector<FE_STYLE> list;
};

}  // namespace fltexp
