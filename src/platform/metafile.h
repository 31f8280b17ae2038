#pragma once

#include "platform/binary.h"

// Windows metafiles as bytes; nothing is ever drawn. A metafile here never includes a placeable header.
namespace platform {

// An image's bounds in its own units, and how many of them make ten inches.
struct PictureGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t horizontalResolution = 0;
    int32_t verticalResolution = 0;

    bool operator==(const PictureGeometry&) const = default;
};

#pragma pack(push, 1)
// What a metafile on disk may begin with, to give its size.
struct PlaceableHeader {
    static constexpr uint32_t kKey = 0x9ac6cdd7;

    uint32_t key = kKey;
    uint16_t handle = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    uint16_t unitsPerInch = 0;
    uint32_t reserved = 0;
    uint16_t checksum = 0;  // the XOR of the words before it
};
#pragma pack(pop)
static_assert(sizeof(PlaceableHeader) == 22);

// Nothing unless the image begins with one and goes on after it.
std::optional<PlaceableHeader> ReadPlaceableHeader(ByteSpan image);

// For a size in twips. Without two positive sides, for two inches square.
PlaceableHeader MakePlaceableHeader(int16_t width, int16_t height);

// Only the header is checked.
bool IsWindowsMetafile(ByteSpan bytes);
bool IsEnhancedMetafile(ByteSpan bytes);

// The placeholder for a missing image: an outline.
Bytes MakeFrameMetafile(int32_t width, int32_t height);

struct ConvertedPicture {
    Bytes metafile;
    PictureGeometry geometry;
};

// The converters give nothing for a damaged image, or one too large for a metafile.

// Transparency is dropped.
std::optional<ConvertedPicture> PngToMetafile(ByteSpan png);
// The enhanced metafile travels whole inside comments; a reader that ignores them sees an outline.
std::optional<ConvertedPicture> EmfToWmf(ByteSpan emf);
std::optional<Bytes> DibToMetafile(ByteSpan dib);

}  // namespace platform
