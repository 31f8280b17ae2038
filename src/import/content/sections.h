#pragma once

#include "hostdoc/story.h"
#include "import/content/borders.h"

#include <string>
#include <vector>

namespace fltimp {

struct FI_SECTION {
    int32_t pageWidth = HD_DOC_INFO::kDefaultPageWidth;
    int32_t pageHeight = HD_DOC_INFO::kDefaultPageHeight;
    HD_SIDES<int32_t> margins = HD_SIDES<int32_t>::All(1440);
    int32_t columnCount = 1;
    bool equalColumns = true;
    std::vector<int32_t> columnGaps = {720};  // the first is also the gap of equal columns
    NumberFormat pageNumberFormat = NumberFormat::decimal;
    int32_t pageNumberStart = 1;
    uint32_t paragraphOrdinal = 0;  // of the paragraph that ends the section
    bool breakParagraphHasContent = false;
};

}  // namespace fltimp

struct SectionState {
    std::vector<fltimp::FI_SECTION> list;  // never empty after the main document's structure pass
    size_t current = 0;

    fltimp::FI_SECTION& Current() { return list.at(current); }
    const fltimp::FI_SECTION& Current() const { return list.at(current); }
    bool CurrentIsLast() const { return current + 1 >= list.size(); }
};
