/*
 * A style's number is its place in `list` counted from 1, so the order must stay as it is while
 * records refer to it.
 */
#pragma once

#include "export/styles/paragraph_props.h"
#include "frame/string_map.h"
#include "hostdoc/records.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fltexp {

struct FE_STYLE {
    HD_STYLE record;
    std::u16string name;
    std::u16string id;  // given by WriteStyles
};

struct StyleState {
    std::vector<FE_STYLE> list;
    WideStringSet characterIds;  // of the styles written
    std::unordered_map<uint16_t, std::u16string> languageTags;
};

}  // namespace fltexp
