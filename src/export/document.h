#pragma once

#include "hostdoc/default_tabs.h"
#include "hostdoc/text_record_view.h"
#include "package/link_targets.h"

#include <string>
#include <vector>

namespace fltexp {

// What the block and the host's parameter record say of the document as a whole.
struct DocumentState {
    HD_HEADER header;
    ByteSpan block;
    Color pageColor = kNoPageColor;
    DocumentPath path;
    std::vector<std::u16string> strings;  // named by the list labels of styles
};

}  // namespace fltexp
