#pragma once

#include "frame/checked.h"
#include "frame/string_map.h"
#include "import/content/paragraph_props.h"
#include "import/content/run_props.h"
#include "import/tables/conditions.h"

#include <optional>
#include <string>
#include <utility>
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
    std::u16string name;
    std::u16string basedOn;  // a style id, as is `next`
    std::u16string next;
    StyleType type = StyleType::paragraph;
    bool isCustom = false;
    bool isDefault = false;
    bool isHostStyle = false;
    std::optional<uint16_t> builtInNumber;
    uint16_t hostNumber = 0;  // that of the default paragraph style, if this is no host style
    uint32_t base = 0;

    // Once the styles are resolved, these are complete, and the paragraph and run lists begin with those of the bases.
    FI_PARA_PROPS paragraphProps;
    FI_RUN_PROPS runProps;
    RecordedProperties recorded;
    uint32_t runMask = 0;  // the HD_STYLE::kSets... bits of what the run list sets

    std::vector<RecordedProperties> conditional;  // by TableStylePart, or empty when the style has no such part

    // Empty lists for a part that the style does not define.
    const RecordedProperties& Conditional(TableStylePart part) const;
    void MergeBaseLists(const FI_STYLE& baseStyle);
};

}  // namespace fltimp

// Style indexes are 1-based, and 0 means none.
struct StyleState {
    std::vector<fltimp::FI_STYLE> list;  // while the part is read, the last is the one being read
    WideStringMap<uint32_t> indexOfId;   // the first style with each id
    uint32_t defaultParagraphStyle = 0;
    uint32_t normalStyle = 0;
    uint32_t defaultParagraphFont = 0;  // the character style that stands for "no character style"
    TableStylePart conditionalPart = TableStylePart::unknown;  // of the w:tblStylePr being read
    bool converting = false;                                   // for the whole styles step: flushes add no runs
    bool convertingCharacterStyle = false;

    const fltimp::FI_STYLE& At(uint32_t index) const { return Numbered(list, index); }
    uint16_t HostNumber(uint32_t index) const { return index == 0 ? 0 : At(index).hostNumber; }
};

struct RecorderState {
    fltimp::FI_PROP_LIST list;  // the end handler of the recorded element takes it
    uint32_t runMask = 0;       // the HD_STYLE::kSets... bits of what was recorded since the style began

    // A list is replayed at every use, so one that is far longer than all properties together is given up.
    fltimp::FI_PROP_LIST TakeList()
    {
        constexpr size_t kMaxLength = 2048;
        return list.size() <= kMaxLength ? std::exchange(list, {}) : fltimp::FI_PROP_LIST();
    }
};
