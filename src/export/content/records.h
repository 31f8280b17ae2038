#pragma once

#include "hostdoc/text_record_view.h"

#include <optional>

namespace fltexp {

// The walk over a story's text records.
struct RecordState {
    ByteSpan rest;           // from the next record on
    uint32_t remaining = 0;  // the records after the current one
    CTextRecordView current;
    std::optional<CTextRecordView> next;  // once it has been looked at
};

}  // namespace fltexp
