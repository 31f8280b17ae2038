#pragma once

#include "hostdoc/records.h"

#include <string>

struct SettingsState {
    uint32_t pageBorderOptions = HD_PAGE_BORDERS::kSurroundsHeader | HD_PAGE_BORDERS::kSurroundsFooter;
    bool hangingIndentIsTabStop = true;
    bool noHtmlAutoSpacing = false;
    bool evenAndOddHeaders = false;
    bool writtenByThisFilter = false;
    bool writtenByVersion14 = false;  // of this filter, whose tables are laid out differently
    std::u16string hyperlinkBase;
    std::u16string propertyText;  // of the document property being read
};
