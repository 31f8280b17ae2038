#pragma once

#include "hostdoc/default_tabs.h"
#include "hostdoc/text_record_view.h"
#include "package/link_targets.h"

#include <string>
#include <vector>

namespace fltexp {

// What the block and the host's parameter record say of the document as a whole. A nested export has only the first
// two fields.
struct DocumentState {
    HD_HEADER header;
    ByteSpan block;

    // For sections that have none of their own.
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    HD_SIDES<int16_t> margins = HD_SIDES<int16_t>::All(-1);

    Color pageColor = kNoPageColor;
    int32_t defaultTabInterval = kHostTabInterval;
    uint16_t compatibilityMode = 0;
    std::u16string title;
    DocumentPath path;
    std::vector<std::u16string> strings;  // named by the list labels of styles

    // From the first text record to the block's end.
    ByteSpan TextRecords() const { return block.subspan(header.headerSize); }
};

}  // namespace fltexp
