#pragma once

#include "platform/binary.h"

#include <string>

// The storage of an embedded object ([MS-OLEDS]): a compound file that names the object's class and may cache pictures
// of it, so that it can be shown without its application.
namespace platform {

struct OleObjectInfo {
    std::u16string progId;  // empty when unknown
    Bytes preview;          // a Windows metafile of the cached picture or bitmap; empty when there is none
};

// Nothing when the storage is damaged.
std::optional<OleObjectInfo> ReadOleObject(ByteSpan storage);

// The storage with a Windows metafile as its first cached picture, and all else as it was; nothing when the storage is
// damaged. The size is in hundredths of a millimetre.
std::optional<Bytes> CacheOlePreview(ByteSpan storage, ByteSpan metafile, int32_t width, int32_t height);

}  // namespace platform
