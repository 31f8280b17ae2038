#pragma once

#include "export/content/sections.h"
#include "export/content/story.h"
#include "hostdoc/object_names.h"
#include "package/export_package.h"
#include "platform/large_memory.h"

#include <map>
#include <variant>
#include <vector>

namespace fltexp {

struct FE_OBJECT;

// The objects of one story, each list in the order in which they are written.
struct StoryObjects {
    // Null when the record has fewer objects than anchors. Those of earlier records that had no anchor are passed over.
    FE_OBJECT* TakeInline(uint32_t record);
    // Null when none is left that is anchored at or before the place.
    FE_OBJECT* TakeAnchored(TextPlace upTo);

    LargeVector<FE_OBJECT> inlined;
    LargeVector<FE_OBJECT> anchored;
    size_t nextInline = 0;
    size_t nextAnchored = 0;
};

// A picture, or the preview of a chart or barcode.
struct FE_PICTURE_OBJECT {
    enum Relationship { kImage, kCustomXml, kRelationships };

    CFRIdOwner ids{kRelationships};
    CPartName image;
    std::u16string link;  // empty when the image is embedded

    CPartName customXml;
    std::u16string_view ownKind;  // "barcode" or "chart"; empty without custom XML
    uint32_t ownVersion = 0;
};

// Has neither ids nor parts when its payload is not a wrapped object.
struct FE_OLE_OBJECT {
    enum Relationship { kPreview, kStorage, kRelationships };

    CFRIdOwner ids{kRelationships};
    CPartName preview;
    CPartName storage;
    std::u16string progId;
};

struct FE_FRAME_OBJECT {
    // Sets `info`. A block that has none, or does not hold together, ends the conversion.
    void FindDocInfo();

    ByteSpan block;
    HD_DOC_INFO info;
    StoryObjects children;
};

struct FE_OBJECT {
    void SetGeometryFromExtraRecord(const HD_EXTRA_RECORD& record, ByteSpan trailer);

    // Never negative.
    int64_t ScaledWidth() const;
    int64_t ScaledHeight() const;
    // The head's position includes the distance from the wrapped text; these do not.
    int64_t Left() const { return int64_t{head.x} + head.distances.left; }
    int64_t Top() const { return int64_t{head.y} + head.distances.top; }

    HD_FRAME_OBJECT head;
    bool isAnchored = false;
    bool isPageLevel = false;
    TextPlace place;      // an inline object knows only its record
    uint32_t nameId = 0;  // unique in the package, and so also the drawing's id
    int32_t stackingValue = 0;
    // An object without content is not written, but still uses up its anchor.
    std::variant<std::monostate, FE_PICTURE_OBJECT, FE_OLE_OBJECT, FE_FRAME_OBJECT> content;
};

// A text frame's content, for the nested export that writes it.
struct FrameContent {
    ByteSpan block;
    int32_t innerWidth = 0;
    bool hasVersion = true;  // the page-level object's block has none
    StoryObjects* objects = nullptr;
};

// A nested export has only the first field.
struct ObjectState {
    StoryObjects* ofFrame = nullptr;

    std::map<StoryPlace, StoryObjects> stories;
    UniqueObjectNames names;
    uint32_t images = 0;
    uint32_t customXmlParts = 0;
    uint32_t oleObjects = 0;

    // When no object has a stacking order, they are stacked as they are written.
    bool hasStackingOrder = false;
    int32_t nextPictureLevel = 0;  // also for OLE objects
    int32_t nextFrameLevel = 0;

    const CExportPart* partWithShapeType = nullptr;  // parts are written one after the other
};

}  // namespace fltexp
