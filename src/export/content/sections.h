#pragma once

#include "frame/bytes.h"
#include "hostdoc/records.h"

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fltexp {

// The text record of each header and footer; empty where there is none.
using SlotStories = std::array<ByteSpan, kSlotCount>;

// A story's bytes and whether it is a header: one part holds it for every section that shows it there.
using StoryPartKey = std::pair<const uint8_t*, bool>;

inline StoryPartKey PartKeyOf(ByteSpan story, Slot slot)
{
    return {story.data(), kSlots[slot].isHeader};
}

// One HD_SECTION, taken apart.
struct FE_SECTION_SOURCE {
    HD_SECTION head;
    SlotStories stories;
    std::array<uint16_t, kSlotCount> lenders{};  // the section whose story a slot uses; 0 for its own
    HD_COLUMNS columns;
    std::vector<int32_t> columnWidths;
    std::vector<int32_t> columnGaps;
    std::optional<HD_PAGE_BORDERS> borders;
};

// A place in the main text.
struct TextPlace {
    uint32_t record = 0;  // from 0
    uint32_t position = 0;

    auto operator<=>(const TextPlace&) const = default;
};

// One w:sectPr: a stretch of the main text with its page.
struct FE_SECTION {
    uint16_t source = 0;  // the number of its HD_SECTION
    TextPlace end;
    SlotStories stories;  // only those to be written: an empty slot inherits from the section before
    std::array<int32_t, kSlotCount> relationshipIds{};

    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    HD_SIDES<int16_t> margins;
    int32_t textWidth = 0;
    int32_t headerDistance = 0;
    int32_t footerDistance = 0;

    uint16_t firstPageNumber = 1;
    bool restartsNumbering = false;
    bool hasTitlePage = false;
};

// Whether page borders enclose headers and footers. The host has this for each section, a package only once: the first
// border that is measured from the text decides, or else the first of all.
struct BorderReach {
    enum class DecidedBy { nothing, borderFromEdge, borderFromText };

    void Consider(const HD_PAGE_BORDERS& borders);

    DecidedBy decidedBy = DecidedBy::nothing;
    bool surroundsHeader = true;
    bool surroundsFooter = true;
};

struct SectionState {
    std::vector<FE_SECTION_SOURCE> sources;
    std::vector<FE_SECTION> table;  // never empty once it is built
    bool evenAndOddHeaders = false;
    // The relationship of the part that holds a story, so that the sections that share a story share its part.
    std::map<StoryPartKey, int32_t> storyParts;

    size_t current = 0;  // the entry whose text is being written
    BorderReach borderReach;
};

// Opposite margins that leave no room for text become 0.
HD_SIDES<int16_t> FittingMargins(HD_SIDES<int16_t> margins, int32_t pageWidth, int32_t pageHeight);

}  // namespace fltexp
