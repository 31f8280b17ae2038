#pragma once

#include "frame/color.h"
#include "hostdoc/records.h"
#include "xml/markup_copy.h"
#include "xml/value_parsers.h"

#include <string>

namespace fltimp {

struct FI_POINT {
    int32_t x = 0;
    int32_t y = 0;
};

struct FI_BOUNDS {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool HasArea() const { return width > 0 && height > 0; }
};

// Along one axis: `start` is the left or the top.
enum class FI_ALIGNMENT : uint8_t { none, start, center, end, inside, outside };
// `text` is the column or the paragraph, `character` the character or its line.
enum class FI_REFERENCE : uint8_t { margin, page, text, character };

struct FI_AXIS_POSITION {
    FI_ALIGNMENT alignment = FI_ALIGNMENT::none;  // with none, the bounds give the offset
    FI_REFERENCE reference = FI_REFERENCE::text;
};

enum class FI_WRAP : uint8_t { topAndBottom, square, none, tight, through };

// VML's numbers; any from 0 to textBox may occur.
enum class FI_SHAPE_TYPE : uint8_t {
    none = 0,
    rectangle = 1,
    roundedRectangle = 2,
    oval = 3,
    textSimple = 24,
    pictureFrame = 75,
    textBox = 202,
};

// One shape, text box, floating picture or group. The descendants of a group follow it in the list of frames, and a
// frame that is hidden when it closes leaves the list.
struct FI_FRAME {
    static constexpr HD_SIDES<int32_t> kDefaultInsets = {144, 72, 144, 72};
    static constexpr int32_t kOpaque = kWholeVmlFraction;
    static constexpr int32_t kDefaultChildExtent = 1000;

    bool isGroup = false;
    int32_t depth = 1;
    size_t parent = 0;  // 0-based index, for a member of a group
    size_t end = 0;     // 0-based index of the first frame that is neither this one nor its descendant

    FI_SHAPE_TYPE shapeType = FI_SHAPE_TYPE::none;
    uint32_t drawingId = 0;
    uint32_t name = 0;  // in the import's name pool

    // The content; both indexes are 1-based, and 0 for none.
    size_t picture = 0;
    size_t firstStory = 0;
    size_t storyCount = 0;
    MarkupText textBoxMarkup;  // until it is imported

    // Twips. A member is read in its group's child coordinates; once the outermost group has closed, it too is in
    // twips, and its offset counts from the corner of its own group.
    FI_BOUNDS bounds;
    FI_BOUNDS childSpace = {0, 0, kDefaultChildExtent, kDefaultChildExtent};
    HD_SIDES<int32_t> insets = kDefaultInsets;
    HD_SIDES<int32_t> distances = {180, 0, 180, 0};  // of the text that wraps around it

    FI_AXIS_POSITION horizontal;
    FI_AXIS_POSITION vertical;
    FI_WRAP wrap = FI_WRAP::none;
    int32_t zOrder = 0;
    bool isInline = false;
    bool behindText = false;
    bool inTable = false;
    bool layoutInCell = false;
    int32_t section = 0;         // index into the import's sections
    int32_t anchorPosition = 0;  // as it was opened; its anchor follows later changes of the story

    bool filled = true;
    Color fillColor = kNoPageColor;
    int32_t opacity = kOpaque;
    bool stroked = true;
    int32_t lineWidth = 15;
    bool fitsText = false;  // its height follows its text

    // From the layout.
    FI_POINT place;                // from the column's left edge and the top of the anchor's paragraph
    uint16_t columnAlignment = 0;  // one of the ObjectFlags, for the host to keep the frame aligned

    // Only while its markup is read.
    bool hidden = false;
    bool isDrawingMl = false;
    bool showsPicture = false;
    bool inlineCandidate = false;  // inline unless it has an offset or a wrap, or is positioned
    bool positioned = false;       // by VML's "position:absolute", which lets it float even at no offset
    bool wrapGiven = false;
    bool simplePosition = false;
    bool nameChecked = false;
    bool nameStripped = false;

    bool IsMember() const { return depth > 1; }
    bool IsTextFrame() const { return firstStory != 0; }
    // Only such a frame stands in the text; any other that is inline floats at its paragraph.
    bool IsInlineTextFrame() const { return isInline && IsTextFrame() && !IsMember(); }

    // All that a VML shape takes from its shape type, except the picture.
    void AssignShapeType(const FI_FRAME& type);
};

}  // namespace fltimp
