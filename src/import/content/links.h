#pragma once

#include <string>

// The attributes of a w:hyperlink.
struct HyperlinkAttributes {
    std::u16string relationshipId;
    std::u16string anchor;
    std::u16string tooltip;
    std::u16string targetFrame;
    std::u16string docLocation;
    bool history = false;
};
