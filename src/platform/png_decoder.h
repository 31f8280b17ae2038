#pragma once

#include "platform/metafile_writer.h"

#include <optional>
#include <vector>

// What a PNG image becomes before it is drawn into a metafile: a bitmap of 1, 4, 8 or 24 bits a pixel, top row first.
namespace platform {

inline constexpr uint64_t kMaxDeflateRatio = 1032;
inline constexpr uint64_t kMaxPixelBytes = 256 << 20;
inline constexpr int32_t kDefaultPixelsPerMeter = 3780;  // 96 to the inch

// 0x00BBGGRR
using Palette = std::vector<uint32_t>;

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

inline Palette Grays(uint32_t count)
{
    Palette grays;
    for (uint32_t index = 0; index < count; ++index)
        grays.push_back(Rgb(1, 1, 1) * (index * 255 / (count - 1)));
    return grays;
}

struct Bitmap {
    DibHeader header;
    Palette colors;
    Bytes dib;
};

// Writes the header and a full colour table, and gives the places of the rows after them.
inline std::vector<uint8_t*> LayOutDib(Bitmap& bitmap)
{
    Put(bitmap.dib, RecordBytes(bitmap.header));
    for (const uint32_t color : bitmap.colors)
        Put(bitmap.dib, RecordBytes(Rgb(color >> 16, color >> 8 & 0xff, color & 0xff)));
    const size_t firstRow = sizeof(DibHeader) + bitmap.header.ColorCount() * sizeof(uint32_t);
    bitmap.dib.resize(firstRow + bitmap.header.imageSize);

    std::vector<uint8_t*> rows(bitmap.header.RowCount());
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = &bitmap.dib[firstRow + row * bitmap.header.RowSize()];
    return rows;
}

// Nothing for an image that is damaged, or larger than a metafile can draw or than its file could hold.
std::optional<Bitmap> DecodePng(ByteSpan png);

}  // namespace platform
