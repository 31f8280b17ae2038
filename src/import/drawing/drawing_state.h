#pragma once

#include "frame/checked.h"
#include "frame/string_map.h"
#include "hostdoc/story.h"
#include "import/drawing/frames.h"
#include "import/drawing/pictures.h"
#include "import/styles/theme.h"

#include <map>
#include <optional>
#include <vector>

namespace fltimp {

// The non-visual properties of a drawing, a picture or a shape.
struct FI_OBJECT_PROPS {
    uint32_t drawingId = 0;
    uint32_t name = 0;
    bool hidden = false;  // by its attribute, or by a reserved name
};

// The w:drawing being read.
struct FI_INLINE_DRAWING {
    FI_OBJECT_PROPS props;
    std::u16string hyperlink;
    FI_BOUNDS bounds;  // of an inline drawing; an anchored one has a frame
    bool isAnchored = false;
    bool noMove = false;
    bool noResize = false;
    size_t anchorsBefore = 0;
};

// An embedded object that waits for the end of its w:object or w:pict to be tied to its preview.
struct FI_OLE_OBJECT {
    // VML names the preview's shape, and DrawingML gives its id.
    struct Key {
        bool byDrawingId = false;
        uint32_t shape = 0;

        auto operator<=>(const Key&) const = default;
    };

    std::u16string partName;
    size_t inlinePicturesBefore = 0;
};

}  // namespace fltimp

using CoordinateParser = std::optional<int32_t> (*)(std::u16string_view);

// The w:pict or w:object being read, with the lengths that the lists had at its start.
struct OpenObject {
    size_t anchors = 0;
    size_t frames = 0;
    size_t framePictures = 0;
    size_t inlinePictures = 0;
    int32_t originalWidth = 0;
    int32_t originalHeight = 0;
    std::map<fltimp::FI_OLE_OBJECT::Key, fltimp::FI_OLE_OBJECT> oleObjects;

    const fltimp::FI_OLE_OBJECT* FindOleRecord(fltimp::FI_OLE_OBJECT::Key key) const;
    const fltimp::FI_OLE_OBJECT* FindOleRecordForFrame(const fltimp::FI_FRAME& frame) const;
};

struct VmlShapeType {
    fltimp::FI_FRAME frame;
    std::optional<fltimp::FI_PICTURE> picture;
};

struct DrawingState {
    // What is left to be written.
    std::vector<fltimp::FI_FRAME> frames;
    std::vector<fltimp::FI_PICTURE> framePictures;
    InlinePictureList inlinePictures;  // a StoryPicture holds an index
    StoryList textFrameStories;
    ImageCache images;
    WideStringSet unusablePreviews;  // by part name; finding that out can cost as much as a conversion

    // What has been written.
    uint32_t wrappedOleObjects = 0;
    uint64_t payloadBytes = 0;

    // 1-based indexes of frames, 0 for none.
    size_t current = 0;      // whose markup is being read
    size_t textBoxHost = 0;  // whose text is being imported

    fltimp::FI_PICTURE picture;  // the one being read
    fltimp::FI_INLINE_DRAWING placement;
    OpenObject object;
    std::optional<VmlShapeType> openShapeType;
    std::map<uint32_t, VmlShapeType> shapeTypes;  // by name
    fltimp::FI_THEME_COLOR fillColor;
    std::u16string text;  // of wp:align or wp:posOffset

    // Null outside any frame; good until a frame is opened or closed.
    fltimp::FI_FRAME* CurrentFrame() { return openShapeType || current != 0 ? &Frame() : nullptr; }

    // For the handlers that only run inside a frame.
    fltimp::FI_FRAME& Frame() { return openShapeType ? openShapeType->frame : Numbered(frames, current); }
};
