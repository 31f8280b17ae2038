#pragma once

#include "frame/id_map.h"
#include "hostdoc/field_types.h"
#include "hostdoc/text_record_view.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace fltexp {

// Finds the marks of one text record after another in constant time.
class MarkIndex {
public:
    // The first mark of that id and kind; null when there is none.
    const MarkView* Find(const CTextRecordView& record, uint16_t id, MarkKind kind);

private:
    const uint8_t* indexedRecord_ = nullptr;
    IdMap<size_t> positions_;
};

// The texts that REF fields show in place of the bookmarks they name, as their results hold them.
class ReferredTexts {
public:
    // A result that the last run holds is left out when another record of the story follows, which may go on with it.
    void Gather(const CTextRecordView& record, bool storyGoesOn);
    // Each text once; none for a bookmark that no such field names.
    std::span<const std::u16string> Of(std::u16string_view bookmark) const;

private:
    std::map<std::u16string, std::vector<std::u16string>, std::less<>> texts_;
};

// A bookmark that ends after the text that follows its start.
struct DueBookmarkEnd {
    uint32_t id = 0;
    uint32_t position = 0;  // of the first character after it
};

struct FieldState {
    uint16_t markId = 0;                          // of the open field; 0 when there is none
    bool hidesResult = false;                     // a check box or a drop-down list shows no text
    bool endIsDue = false;                        // the w:fldChar that begins it is written
    std::optional<uint32_t> openBookmark;         // ends where its point does
    std::vector<DueBookmarkEnd> dueBookmarkEnds;  // all within the current paragraph
    uint32_t nextBookmarkId = 0;                  // the outermost export counts for the whole package
    MarkIndex marks;
    ReferredTexts referredTexts;  // gathered by the outermost export from every story before any is written
};

}  // namespace fltexp
