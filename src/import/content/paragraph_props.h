#pragma once

#include "hostdoc/default_tabs.h"
#include "import/content/borders.h"

#include <type_traits>
#include <vector>

struct TabStop {
    TabAlignment kind = TabAlignment::unknown;
    int32_t position = 0;

    void Set(at attribute, int32_t value);
};

// The host's stops are 15-bit, and the highest value marks a slot as unused.
constexpr int32_t kMaxTabPosition = HD_TAB_STOP::kUnused - 1;

// w:framePr.
struct FrameProps {
    DropCap dropCap = DropCap::none;
    int32_t lines = 1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t vSpace = 0;
    int32_t hSpace = 0;
    FrameWrap wrap = FrameWrap::around;
    FrameAnchor hAnchor = FrameAnchor::text;
    FrameAnchor vAnchor = FrameAnchor::text;
    int32_t x = 0;
    FrameXAlign xAlign = FrameXAlign::unknown;
    int32_t y = 0;
    FrameYAlign yAlign = FrameYAlign::unknown;
    HeightRule hRule = HeightRule::atLeast;
    bool anchorLock = false;

    void Read(at attribute, std::u16string_view text);
};

namespace fltimp {

// All of a paragraph's properties but its tab stops. They are copied for every paragraph, and as one block of bytes
// that costs little.
struct FI_PARA_VALUES {
    static constexpr int32_t kBodyTextLevel = 9;
    static constexpr int32_t kSingleLine = 240;

    uint32_t styleIndex = 0;  // 1-based index into the import's styles
    FrameProps frame;
    int32_t numId = 0;
    int32_t ilvl = 0;
    FI_BORDER_SET borders;
    FI_SHADING shading;
    int32_t spaceBefore = 0;
    int32_t spaceBeforeLines = 0;
    int32_t spaceAfter = 0;
    int32_t spaceAfterLines = 0;
    int32_t line = kSingleLine;  // twips, or 240ths of a line under the automatic rule
    LineRule lineRule = LineRule::auto_;
    int32_t indStart = 0;
    int32_t indEnd = 0;
    int32_t indHanging = 0;
    int32_t indFirstLine = 0;
    int32_t indStartChars = 0;
    int32_t indEndChars = 0;
    int32_t indHangingChars = 0;
    int32_t indFirstLineChars = 0;
    Justification jc = Justification::left;
    TextDirection textDirection = TextDirection::unknown;
    TextAlignment textAlignment = TextAlignment::baseline;
    TightWrap textboxTightWrap = TightWrap::none;
    int32_t outlineLevel = kBodyTextLevel;
    int32_t divId = 0;
    uint32_t cnfBits = 0;
    bool inTableCell = false;
    bool hasFrame = false;
    bool beforeAutospacing = false;
    bool afterAutospacing = false;
    bool keepNext = false;
    bool keepLines = false;
    bool pageBreakBefore = false;
    bool widowControl = true;
    bool bidi = false;
    bool suppressLineNumbers = false;
    bool suppressAutoHyphens = false;
    bool kinsoku = false;
    bool wordWrap = false;
    bool overflowPunct = false;
    bool topLinePunct = false;
    bool autoSpaceDE = false;
    bool autoSpaceDN = false;
    bool adjustRightInd = false;
    bool snapToGrid = false;
    bool contextualSpacing = false;
    bool mirrorIndents = false;
    bool suppressOverlap = false;
};
static_assert(std::is_trivially_copyable_v<FI_PARA_VALUES>);

struct FI_PARA_PROPS : FI_PARA_VALUES {
    std::vector<TabStop> tabs;  // ascending, one for each position

    FI_PARA_PROPS() = default;
    FI_PARA_PROPS(const FI_PARA_PROPS&) = default;
    FI_PARA_PROPS(FI_PARA_PROPS&&) = default;
    ~FI_PARA_PROPS() = default;
    FI_PARA_PROPS& operator=(FI_PARA_PROPS&&) = default;
    // Most paragraphs have no stops of their own, and copying none over none need not call the vector's copy.
    FI_PARA_PROPS& operator=(const FI_PARA_PROPS& other)
    {
        static_cast<FI_PARA_VALUES&>(*this) = other;
        if (!tabs.empty() || !other.tabs.empty())
            tabs = other.tabs;
        return *this;
    }

    // Takes any child of w:pPr or w:numPr that has a single value.
    void Set(el element, int32_t value);
    // Adds, replaces or clears the stop at that position.
    void SetTabStop(TabStop stop);

    void ApplyRecorded(const FI_PROP_LIST& list);
};

}  // namespace fltimp

PropValue ParseSpacingAttribute(at attribute, std::u16string_view text);
PropValue ParseIndentAttribute(at attribute, std::u16string_view text);
PropValue ParseTabAttribute(at attribute, std::u16string_view text);

// Stores the attributes of one w:spacing.
struct SpacingTarget {
    fltimp::FI_PARA_PROPS& props;

    void Set(at attribute, int32_t value);
};

// Stores the attributes of one w:ind. A first-line and a hanging indent replace each other, but within one element the
// hanging indent wins.
struct IndentTarget {
    fltimp::FI_PARA_PROPS& props;
    bool hangs = false;

    void Set(at attribute, int32_t value);
};

namespace fltimp {
struct FI_LIST_LEVEL;
}

struct ParagraphState {
    fltimp::FI_PARA_PROPS current;
    fltimp::FI_PARA_PROPS defaults;  // the document's
    HD_PARA_FORMAT_ENTRY format;     // the host's form of the current paragraph, with its list label
    DefaultTabs defaultTabs{kDefaultTabInterval};
    int32_t textWidth = 0;  // available in the current story; 0 when not known

    // Each step runs once for a paragraph.
    bool styleApplied = false;
    bool numberingApplied = false;
    bool complete = false;

    bool markHasProps = false;
    bool endsSection = false;
    uint32_t endedMark = 0;  // of a field that ended in the paragraph
    bool isListParagraph = false;
    const fltimp::FI_LIST_LEVEL* labelLevel = nullptr;  // the level that gives the paragraph's label its look
    bool alignedForPageNumber = false;
};
