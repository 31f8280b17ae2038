#pragma once

#include "hostdoc/records.h"
#include "package/export_package.h"

namespace fltexp {

// Such as "/word/media/image1.png".
CPartName NumberedPartName(std::u16string_view folder, std::u16string_view stem, uint32_t number,
                           std::u16string_view extension);
CPartName MediaPartName(std::u16string_view stem, uint32_t number, std::u16string_view extension);

// A metafile that shows the outline of an object without a picture.
Bytes MakePlaceholder(const HD_FRAME_OBJECT& object);

// Relates the part that holds the element to the target, unless it has that relationship already.
void Relate(CXmlElementWriter element, int32_t id, RelationshipType type, const CPartName& target,
            TargetMode mode = TargetMode::Internal);

}  // namespace fltexp
