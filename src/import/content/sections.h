#pragma once

#include "frame/units.h"
#include "hostdoc/story.h"
#include "import/content/borders.h"

#include <array>
#include <string>
#include <vector>

// One of a section's six headers and footers. It has a story of its own, or uses an earlier section's, or has none.
struct SectionSlot {
    std::u16string partName;  // empty without a reference
    StoryList stories;        // at most one
    bool linked = false;      // it uses the story of the section just before
    uint16_t source = 0;      // it uses the story of the section with this number
    bool generated = false;   // its story is an empty one that the document does not have

    bool HasOwnStory() const { return !stories.empty(); }
    bool IsPresent() const { return HasOwnStory() || linked || source != 0; }
};

namespace fltimp {

struct FI_SECTION {
    static constexpr int32_t kMaxColumns = 45;
    static constexpr int32_t kDefaultMargin = kTwipsPerInch;
    static constexpr int32_t kDefaultDistance = kTwipsPerInch / 2;
    static constexpr int32_t kDefaultColumnGap = kTwipsPerInch / 2;

    SectionType type = SectionType::nextPage;
    int32_t pageWidth = HD_DOC_INFO::kDefaultPageWidth;
    int32_t pageHeight = HD_DOC_INFO::kDefaultPageHeight;
    PageOrientation orientation = PageOrientation::portrait;
    HD_SIDES<int32_t> margins = HD_SIDES<int32_t>::All(kDefaultMargin);
    int32_t headerDistance = kDefaultDistance;
    int32_t footerDistance = kDefaultDistance;

    int32_t columnCount = 1;
    bool equalColumns = true;
    bool columnSeparator = false;
    std::array<int32_t, kMaxColumns> columnWidths = {};
    std::array<int32_t, kMaxColumns> columnGaps = {kDefaultColumnGap};  // the first is also the gap of equal columns

    NumberFormat pageNumberFormat = NumberFormat::decimal;
    int32_t pageNumberStart = 1;
    bool restartsNumbering = false;

    FI_BORDER_SET pageBorders;
    PageBorderDisplay pageBorderDisplay = PageBorderDisplay::allPages;
    PageBorderOffset pageBorderOffsetFrom = PageBorderOffset::text;

    bool titlePage = false;
    std::array<SectionSlot, kSlotCount> slots;

    uint32_t paragraphOrdinal = 0;  // of the paragraph that ends the section
    bool breakParagraphHasContent = false;

    // The host's form, from Normalize. The head learns of the slots when the block is written.
    HD_SECTION sectionHead;
    HD_COLUMNS columnBlock;
    HD_PAGE_BORDERS pageBorderBlock;

    void SetType(std::u16string_view text) { type = FindWord(text, type); }
    void SetPageNumberFormat(NumberFormat format);
    void CopyPageNumberStart(const FI_SECTION& previous) { pageNumberStart = previous.pageNumberStart; }
    bool NumbersPagesAs(const FI_SECTION& other) const
    {
        return pageNumberFormat == other.pageNumberFormat && pageNumberStart == other.pageNumberStart;
    }
    // Folds back what cannot fit the page. `pageBorderOptions` are those that the settings give every section.
    void Normalize(uint32_t pageBorderOptions);
};

}  // namespace fltimp

struct SectionState {
    std::vector<fltimp::FI_SECTION> list;  // never empty after the main document's structure pass
    size_t current = 0;

    fltimp::FI_SECTION& Current() { return list.at(current); }
    const fltimp::FI_SECTION& Current() const { return list.at(current); }
    bool CurrentIsLast() const { return current + 1 >= list.size(); }
};
