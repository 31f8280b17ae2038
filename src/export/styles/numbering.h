#pragma once

#include "export/styles/list_table.h"

namespace fltexp {

struct ListState {
    ListTable table;  // only that of the outermost export is used
    FE_LIST_COUNTERS counters;
    FE_LIST_COUNTERS outlineCounters;  // of the lists whose labels show the higher levels
};

}  // namespace fltexp
