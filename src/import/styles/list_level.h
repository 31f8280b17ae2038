#pragma once

#include "hostdoc/records.h"
#include "hostdoc/string_pool.h"
#include "import/styles/prop_list.h"
#include "xml/words.h"

#include <optional>

constexpr int32_t kListLevels = 9;

constexpr bool IsListLevel(int32_t level)
{
    return level >= 0 && level < kListLevels;
}

// After a label: neither a tab nor a space.
constexpr uint8_t kNoFollower = 1;

// What a label shows on one side of its own number.
struct LabelAffix {
    char16_t character = 0;  // the one next to the number
    uint32_t text = 0;       // in the import's names; only for two characters or more
};

namespace fltimp {

struct FI_LIST_LEVEL {
    int32_t level = 0;
    int32_t start = 1;
    NumberFormat format = NumberFormat::decimal;
    int32_t restartLevel = 0;  // the deepest level, counted from 1, after which this one restarts; 0 for never
    uint8_t follower = kTab;
    bool isLegal = false;
    bool isDefined = false;
    FI_PROP_LIST paragraphProps;
    FI_PROP_LIST runProps;
    std::u16string text;  // "%1" to "%9" are placeholders for the numbers of the levels

    // What AnalyzeLevelText finds.
    std::optional<size_t> ownPlaceholder;
    bool showsHigherLevels = false;  // before its own number
    LabelAffix prefix;
    LabelAffix suffix;

    NumberFormat ShownFormat() const { return isLegal ? NumberFormat::decimal : format; }
    bool IsNumbered() const { return ShownFormat() != NumberFormat::bullet && ShownFormat() != NumberFormat::none; }
};

}  // namespace fltimp

using ListLevels = std::array<fltimp::FI_LIST_LEVEL, kListLevels>;

constexpr size_t kPlaceholderLength = 2;

// The level whose placeholder stands at the start of the text.
std::optional<int32_t> PlaceholderLevel(std::u16string_view text);

// For a level that is no bullet. A text without any placeholder makes it one, or, when it spells out a number or a
// word, a level without a number, whose text joins the paragraph.
void AnalyzeLevelText(fltimp::FI_LIST_LEVEL& level, CStringPool& names);

// The host puts a label together from each level's prefix, number and suffix, so the prefix of a level that shows its
// parent's number is only what the parent does not already bring. True when some level shows its parent's number.
bool AnalyzeAbstractLevels(ListLevels& levels, CStringPool& names);
// What a level shows before its own number under that parent, of its own list or of the one that a paragraph really
// has above it. Both levels have their own placeholder.
LabelAffix PrefixUnder(const fltimp::FI_LIST_LEVEL& parent, const fltimp::FI_LIST_LEVEL& level, CStringPool& names);
