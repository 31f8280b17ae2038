#include "platform/metafile.h"

#include "platform/metafile_writer.h"
#include "platform/system.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <new>

namespace platform {
namespace {

constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kMaxPixelBytes = 256 << 20;
constexpr int32_t kDefaultPixelsPerMeter = 3780;  // 96 to the inch

// 0x00BBGGRR
using Palette = std::vector<uint32_t>;

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

Palette Grays(uint32_t count)
{
    Palette grays;
    for (uint32_t index = 0; index < count; ++index)
        grays.push_back(Rgb(1, 1, 1) * (index * 255 / (count - 1)));
    return grays;
}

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
    colors.resize(256);
    return colors;
}

// A metafile cannot name the stock palette, so it has to spell it out.
Palette StockPalette()
{
    return {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0, 0xc0dcc0, 0xf0caa6,
            0xf0fbff, 0xa4a0a0, 0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff};
}

struct Bitmap {
    DibHeader header;
    Palette colors;
    Bytes dib;
};

class PngDecoder {
public:
    explicit PngDecoder(ByteSpan bytes)
        : rest_(bytes), fileSize_(bytes.size()),
          png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning)),
          info_(png_create_info_struct(png_))
    {
        if (!info_) {
            png_destroy_read_struct(&png_, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(png_, &rest_, OnRead);
    }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }

    std::optional<Bitmap> Decode()
    {
        if (!Try([&] { ReadInfo(); }))
            return std::nullopt;
        Bitmap bitmap{Header(), Colors()};
        const uint64_t pixelBytes = bitmap.header.RowSize() * bitmap.header.RowCount();
        if (pixelBytes > kMaxPixelBytes || !CouldHoldItsRows() || !Try([&] { RequestDibRows(); }))
            return std::nullopt;

        bitmap.header.imageSize = static_cast<uint32_t>(pixelBytes);
        std::vector<png_bytep> rows = LayOutDib(bitmap);
        if (!Try([&] { ReadRows(rows.data()); }))
            return std::nullopt;
        return bitmap;
    }

private:
    [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    static void OnRead(png_structp png, png_bytep destination, size_t size)
    {
        ByteSpan& rest = *static_cast<ByteSpan*>(png_get_io_ptr(png));
        if (size > rest.size())
            png_error(png, "truncated");
        std::copy_n(rest.begin(), size, destination);
        rest = rest.subspan(size);
    }

    // An error jumps out of `step`, which therefore must hold nothing that has a destructor.
    template <class Step>
    bool Try(const Step& step)
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        step();
        return true;
    }

    void ReadInfo()
    {
        // Of the optional chunks only the resolution matters; texts and profiles need not be inflated.
        constexpr int kAllOptionalChunks = -1;
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllOptionalChunks);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, reinterpret_cast<png_const_bytep>("pHYs"), 1);
        png_set_user_limits(png_, kMaxMetafileExtent, kMaxMetafileExtent);
        png_read_info(png_, info_);
    }

    int Depth() const { return png_get_bit_depth(png_, info_); }
    int ColorType() const { return png_get_color_type(png_, info_); }
    bool IsTrueColor() const { return ColorType() == PNG_COLOR_TYPE_RGB || ColorType() == PNG_COLOR_TYPE_RGB_ALPHA; }

    bool CouldHoldItsRows() const
    {
        return png_get_rowbytes(png_, info_) * png_get_image_height(png_, info_) <= fileSize_ * kMaxDeflateRatio;
    }

    DibHeader Header() const
    {
        const int bitCount = IsTrueColor() ? 24 : Depth() == 1 || Depth() == 4 ? Depth() : 8;
        DibHeader header{.width = static_cast<int32_t>(png_get_image_width(png_, info_)),
                         .height = -static_cast<int32_t>(png_get_image_height(png_, info_)),
                         .bitCount = static_cast<uint16_t>(bitCount)};
        // Both are 0 unless the image gives them in metres.
        const auto horizontal = static_cast<int32_t>(png_get_x_pixels_per_meter(png_, info_));
        const auto vertical = static_cast<int32_t>(png_get_y_pixels_per_meter(png_, info_));
        header.verticalPixelsPerMeter = vertical > 0 ? vertical : kDefaultPixelsPerMeter;
        header.horizontalPixelsPerMeter = vertical > 0 && horizontal > 0 ? horizontal : header.verticalPixelsPerMeter;
        return header;
    }

    Palette Colors() const
    {
        if (IsTrueColor())
            return {};
        if (ColorType() != PNG_COLOR_TYPE_PALETTE)
            return Grays(1u << std::min(Depth(), 8));
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png_, info_, &entries, &count);
        Palette colors;
        for (const png_color& entry : std::span(entries, count))
            colors.push_back(Rgb(entry.red, entry.green, entry.blue));
        return colors;
    }

    void RequestDibRows()
    {
        if (ColorType() & PNG_COLOR_MASK_ALPHA)
            png_set_strip_alpha(png_);
        if (IsTrueColor())
            png_set_bgr(png_);
        if (Depth() == 16)
            png_set_strip_16(png_);
        if (Depth() == 2)
            png_set_packing(png_);
        png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
    }

    // Writes the header and a full colour table, and gives the places of the rows after them.
    static std::vector<png_bytep> LayOutDib(Bitmap& bitmap)
    {
        Put(bitmap.dib, RecordBytes(bitmap.header));
        for (const uint32_t color : bitmap.colors)
            Put(bitmap.dib, RecordBytes(Rgb(color >> 16, color >> 8 & 0xff, color & 0xff)));
        const size_t firstRow = sizeof(DibHeader) + bitmap.header.ColorCount() * sizeof(uint32_t);
        bitmap.dib.resize(firstRow + bitmap.header.imageSize);

        std::vector<png_bytep> rows(bitmap.header.RowCount());
        for (size_t row = 0; row < rows.size(); ++row)
            rows[row] = &bitmap.dib[firstRow + row * bitmap.header.RowSize()];
        return rows;
    }

    void ReadRows(png_bytepp rows)
    {
        png_read_image(png_, rows);
        png_read_end(png_, nullptr);
    }

    ByteSpan rest_;
    size_t fileSize_;
    png_structp png_;
    png_infop info_;
};

int32_t ResolutionOf(int32_t pixelsPerMeter)
{
    return MulDiv(pixelsPerMeter, 254, 1000);
}

}  // namespace

std::optional<ConvertedPicture> PngToMetafile(ByteSpan png)
{
    const auto bitmap = PngDecoder(png).Decode();
    if (!bitmap)
        return std::nullopt;
    const DibHeader& header = bitmap->header;
    const PictureGeometry geometry{.right = header.width,
                                   .bottom = -header.height,
                                   .horizontalResolution = ResolutionOf(header.horizontalPixelsPerMeter),
                                   .verticalResolution = ResolutionOf(header.verticalPixelsPerMeter)};

    MetafileWriter writer;
    writer.SetColorOnColorStretching();
    const uint16_t palette = writer.SelectNewPalette(bitmap->colors.size() >= 2 ? bitmap->colors : GeneralPalette());
    writer.RealizePalette();
    writer.SetWindow(geometry.right, geometry.bottom);
    writer.StretchDib(bitmap->dib);
    writer.SelectNewPalette(StockPalette());
    writer.DeleteObject(palette);
    return ConvertedPicture{writer.Finish(), geometry};
}

}  // namespace platform
