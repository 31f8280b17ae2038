#pragma once

#include "frame/checked.h"
#include "import/content/paragraph_props.h"
#include "import/content/run_props.h"
#include "import/tables/conditions.h"

#include <string>
#include <vector>

// The property elements of a style, or of one conditional part of a table style.
struct RecordedProperties {
    fltimp::FI_PROP_LIST paragraph;
    fltimp::FI_PROP_LIST run;
    fltimp::FI_PROP_LIST table;
    fltimp::FI_PROP_LIST row;
    fltimp::FI_PROP_LIST cell;
};

namespace fltimp {

struct FI_STYLE {
    std::u16string id;
    StyleType type = StyleType::paragraph;
    FI_PARA_PROPS paragraphProps;  // complete, once the styles are resolved
    FI_RUN_PROPS runProps;
    RecordedProperties recorded;
    uint16_t hostNumber = 0;

    // Empty lists for a part that the style does not define.
    const RecordedProperties& Conditional(TableStylePart part) const;
};

}  // namespace fltimp

// Style indexes are 1-based, and 0 means none.
struct StyleState {
    std::vector<fltimp::FI_STYLE> list;
    uint32_t defaultParagraphStyle = 0;
    uint32_t defaultParagraphFont = 0;  // the character style that stands for "no character style"
    bool converting = false;            // for the whole styles step: flushes add no runs
    bool convertingCharacterStyle = false;

    const fltimp::FI_STYLE& At(uint32_t index) const { return Numbered(list, index); }
    uint16_t HostNumber(uint32_t index) const { return index == 0 ? 0 : At(index).hostNumber; }
};

struct RecorderState {
    fltimp::FI_PROP_LIST list;  // the end handler of the recorded element takes it
};
