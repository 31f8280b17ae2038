#pragma once

#include "platform/binary.h"

#include <initializer_list>

// The records of Windows metafiles ([MS-WMF]), for this layer's converters.
namespace platform {

// Coordinates are signed 16-bit numbers.
constexpr int32_t kMaxMetafileExtent = 32767;

#pragma pack(push, 1)
// Sizes are counted in 16-bit words.
struct MetafileHeader {
    static constexpr uint16_t kInMemory = 1;
    static constexpr uint16_t kOnDisk = 2;
    static constexpr uint16_t kVersion1 = 0x100;
    static constexpr uint16_t kVersion3 = 0x300;
    static constexpr uint16_t kOwnSize = 9;

    uint16_t type = kInMemory;
    uint16_t headerSize = kOwnSize;
    uint16_t version = kVersion3;
    uint32_t fileSize = 0;
    uint16_t objectCount = 0;
    uint32_t largestRecord = 0;
    uint16_t unused = 0;
};
#pragma pack(pop)
static_assert(sizeof(MetafileHeader) == 18);

// A device-independent bitmap (DIB) is this header, a colour table and rows of pixels.
struct DibHeader {
    static constexpr uint32_t kUncompressed = 0;
    static constexpr uint32_t kBitFields = 3;

    uint32_t headerSize = sizeof(DibHeader);
    int32_t width = 0;
    int32_t height = 0;  // negative when the top row comes first
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = kUncompressed;
    uint32_t imageSize = 0;
    int32_t horizontalPixelsPerMeter = 0;
    int32_t verticalPixelsPerMeter = 0;
    uint32_t colorsUsed = 0;  // 0 stands for all that `bitCount` can index
    uint32_t colorsImportant = 0;

    uint64_t RowSize() const { return UnitsFor(static_cast<uint64_t>(width) * bitCount, 32) * 4; }
    uint64_t RowCount() const { return height < 0 ? -int64_t{height} : height; }
    uint32_t ColorCount() const
    {
        return colorsUsed != 0 || bitCount == 0 || bitCount > 8 ? colorsUsed : 1u << bitCount;
    }
};
static_assert(sizeof(DibHeader) == 40);

// Colours are 0x00BBGGRR. Whatever is drawn covers the window.
class MetafileWriter {
public:
    void SetAnisotropicMapping();
    // From 0, 0. Only the low 16 bits of each side count.
    void SetWindow(int32_t width, int32_t height);
    void SetColorOnColorStretching();

    // Creates and selects a palette, and gives its object number.
    uint16_t SelectNewPalette(const std::vector<uint32_t>& colors);
    void RealizePalette();
    void DeleteObject(uint16_t object);

    void DrawOutline();
    // A bitmap of the window's size.
    void StretchDib(ByteSpan dib);
    void AddComment(ByteSpan comment);

    Bytes Finish();

private:
    enum class Function : uint16_t;

    void AddRecord(Function function, std::initializer_list<uint32_t> words = {}, ByteSpan data = {});

    MetafileHeader header_;
    Bytes bytes_ = Bytes(sizeof(MetafileHeader));
    uint16_t width_ = 0;
    uint16_t height_ = 0;
};

}  // namespace platform
