#pragma once

#include "export/tables/table.h"
#include "frame/id_map.h"
#include "hostdoc/sdt_carrier.h"
#include "xml/element_writer.h"

#include <memory>
#include <optional>

namespace fltexp {

struct FE_SDT_ATTRIBUTE {
    ns space;
    at name;
    std::u16string value;
};

// What is left of a control's stored markup, or of one element in it, when it has passed the filters.
struct FE_SDT_PROGRAM {
    ns space = ns::w;
    el name = el::sdt;
    std::vector<FE_SDT_ATTRIBUTE> attributes;
    std::vector<FE_SDT_PROGRAM> children;  // no deeper than the filters reach
};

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

struct PlacedControl {
    uint16_t markId = 0;
    SdtRuns runs;
    SdtExtent extent;
    FE_SDT_PROGRAM program;
};

// Controls are written one at a time, in the order of their text, and never nest.
struct SdtState {
    bool IsWaiting(SdtLevel level) const { return control && !parent && control->extent.level == level; }
    bool IsOpen(SdtLevel level) const { return parent && control->extent.level == level; }

    std::unique_ptr<PlacedControl> control;  // the open one, else the next
    CXmlElementWriter parent;                // of the open control's w:sdt; null when none is open
    bool runsOn = false;                     // the control stays open into the next record
    size_t runsSearched = 0;                 // of the current record
    IdMap<bool> marksSeen;                   // the values mean nothing
};

}  // namespace fltexp
