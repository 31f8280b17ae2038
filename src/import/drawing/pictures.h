#pragma once

#include "frame/bytes.h"
#include "hostdoc/records.h"
#include "package/part_types.h"

#include <string>

namespace fltimp {

// A picture, or the preview of an embedded object, a chart or a barcode.
struct FI_PICTURE {
    // The link of a picture that has neither an image nor a size.
    static constexpr std::u16string_view kUnknownFormatLink = u"Unknown Format";

    std::u16string partName;  // of the image
    ContentType contentType = ContentType::unknown;
    std::u16string link;

    int32_t width = 0;
    int32_t height = 0;
    uint32_t drawingId = 0;
    uint32_t name = 0;  // in the import's name pool
    bool noMove = false;
    bool noResize = false;

    std::u16string objectPartName;  // of the embedded object that it shows, if any

    ObjectKind kind = ObjectKind::picture;  // or a chart or barcode, with its custom XML
    Bytes customXml;
};

}  // namespace fltimp
