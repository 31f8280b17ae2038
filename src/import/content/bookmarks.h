#pragma once

#include "frame/id_map.h"
#include "frame/string_map.h"
#include "frame/string_set.h"

#include <cstdint>
#include <string>
#include <vector>

// A name that a word processor makes up for its own links, references, tables of contents and last editing position.
bool IsHiddenBookmarkName(std::u16string_view name);

// The bookmark that a REF, PAGEREF, NOTEREF or HYPERLINK field's instruction names; empty for any other.
std::u16string BookmarkNamedBy(std::u16string_view instruction);

// The bookmarks of all stories, whether or not they got a mark.
struct BookmarkState {
    IdMap<bool> ids;  // as unsigned numbers; the values mean nothing
    CompactStringSet names;
    std::u16string nameRead;                // of the w:bookmarkStart being read; it keeps its room for the next
    WideStringSet referenced;               // by a field or a link of the main text, which may come before the bookmark
    std::u16string instruction;             // of the field being read before the content
    WideStringSet named;                    // by a mark of the main text
    std::vector<std::u16string> generated;  // of the main text, kept because a field or a link referred to them
};
