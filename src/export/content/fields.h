#pragma once

#include "hostdoc/field_types.h"
#include "hostdoc/text_record_view.h"

#include <optional>
#include <unordered_map>

namespace fltexp {

// Finds the marks of one text record after another in constant time.
class MarkIndex {
public:
    // The first mark of that id and kind; null when there is none.
    const MarkView* Find(const CTextRecordView& record, uint16_t id, MarkKind kind);

private:
    const uint8_t* indexedRecord_ = nullptr;
    std::unordered_map<uint32_t, size_t> positions_;
};

struct FieldState {
    uint16_t markId = 0;       // of the open field; 0 when there is none
    bool hidesResult = false;  // a check box or a drop-down list shows no text
    bool endIsDue = false;     // the w:fldChar that begins it is written
    std::optional<uint32_t> openBookmark;
    uint32_t nextBookmarkId = 0;  // the outermost export counts for the whole package
    MarkIndex marks;
};

}  // namespace fltexp
