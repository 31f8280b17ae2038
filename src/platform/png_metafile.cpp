/*
 * Wraps a decoded PNG in a Windows metafile that selects a palette, sets the window to the image's
 * size in pixels and draws the bitmap over it. The size and resolution are returned beside the
 * metafile. An image that cannot be decoded gives nothing.
 */
#include "platform/metafile.h"

#include "platform/metafile_writer.h"
#include "platform/png_decoder.h"
#include "platform/system.h"

namespace platform {
namespace {

// For an image without a colour table: some greys and an even cube of colours.
Palette GeneralPalette()
{
    constexpr uint32_t kStep = 51;
    Palette colors = Grays(20);
    for (uint32_t red = 0; red <= 255; red += kStep) {
        for (uint32_t green = 0; green <= 255; green += kStep) {
            for (uint32_t blue = 0; blue <= 255; blue += kStep)
                colors.push_back(Rgb(red, green, blue));
        }
    }
    // 20 greys and 6 * 6 * 6 = 216 cube colours make 236 entries; the last 20 are filled with
    // black.
    colors.resize(256);
    return colors;
}

// A metafile cannot name the stock palette, so it has to spell it out.
Palette StockPalette()
{
    return {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0, 0xc0dcc0, 0xf0caa6,
            0xf0fbff, 0xa4a0a0, 0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff};
}

// Gives ten times the pixels to the inch: 3780 to the metre becomes 960.
int32_t ResolutionOf(int32_t pixelsPerMeter)
{
    return MulDiv(pixelsPerMeter, 254, 1000);
}

}  // namespace

std::optional<ConvertedPicture> PngToMetafile(ByteSpan png)
{
    const auto bitmap = DecodePng(png);
    if (!bitmap)
        return std::nullopt;
    const DibHeader& header = bitmap->header;
    // The decoder stores the height as negative, so it is turned back here.
    const PictureGeometry geometry{.right = header.width,
                                   .bottom = -header.height,
                                   .horizontalResolution = ResolutionOf(header.horizontalPixelsPerMeter),
                                   .verticalResolution = ResolutionOf(header.verticalPixelsPerMeter)};

    MetafileWriter writer;
    writer.SetColorOnColorStretching();
    // True-colour images bring no colours, and a table of a single colour is passed over as well.
    const uint16_t palette = writer.SelectNewPalette(bitmap->colors.size() >= 2 ? bitmap->colors : GeneralPalette());
    writer.RealizePalette();
    writer.SetWindow(geometry.right, geometry.bottom);
    writer.StretchDib(bitmap->dib);
    // A palette must not be deleted while it is selected, so another takes its place first.
    writer.SelectNewPalette(StockPalette());
    writer.DeleteObject(palette);
    return ConvertedPicture{writer.Finish(), geometry};
}

}  // namespace platform
