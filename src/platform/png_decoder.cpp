/*
 * Turns a PNG held in memory into a packed bitmap by way of libpng. Decoding goes in stages: read
 * everything before the pixels, derive the bitmap's header and colours from it, check the sizes,
 * ask libpng for matching rows, then read them straight into the bitmap. The stages share libpng's
 * two structures, whose answers change once the conversions are requested, so their order matters.
 * An error inside libpng jumps back to the running stage and ends the decoding with nothing.
 */
#include "platform/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <new>

namespace platform {
namespace {

class PngDecoder {
public:
    explicit PngDecoder(ByteSpan bytes)
        : rest_(bytes), fileSize_(bytes.size()),
          png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning)),
          info_(png_create_info_struct(png_))
    {
        // libpng gives no info structure for a null reader, so this one test covers both
        // allocations. The destructor does not run when a constructor throws, hence the release by
        // hand.
        if (!info_) {
            png_destroy_read_struct(&png_, nullptr, nullptr);
            throw std::bad_alloc();
        }
        // libpng keeps the address of `rest_`, so the decoder must stay where it was built.
        png_set_read_fn(png_, &rest_, OnRead);
    }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }

    std::optional<Bitmap> Decode()
    {
        if (!Try([&] { ReadInfo(); }))
            return std::nullopt;
        // Taken before RequestDibRows, after which libpng describes the converted rows: a 2-bit
        // grey image would then report 8 bits and get 256 greys instead of 4.
        Bitmap bitmap{Header(), Colors()};
        const uint64_t pixelBytes = bitmap.header.RowSize() * bitmap.header.RowCount();
        if (pixelBytes > kMaxPixelBytes || !CouldHoldItsRows() || !Try([&] { RequestDibRows(); }))
            return std::nullopt;

        bitmap.header.imageSize = static_cast<uint32_t>(pixelBytes);
        // The pointers lead into `bitmap.dib`, which must not be resized until the rows are read.
        std::vector<uint8_t*> rows = LayOutDib(bitmap);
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
        // libpng expects exactly the bytes it asked for; png_error does not return, so the copy
        // stays within the span.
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
        // This exception has to follow the general rule, which would otherwise overwrite it.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, reinterpret_cast<png_const_bytep>("pHYs"), 1);
        png_set_user_limits(png_, kMaxMetafileExtent, kMaxMetafileExtent);
        png_read_info(png_, info_);
    }

    int Depth() const { return png_get_bit_depth(png_, info_); }
    int ColorType() const { return png_get_color_type(png_, info_); }
    bool IsTrueColor() const { return ColorType() == PNG_COLOR_TYPE_RGB || ColorType() == PNG_COLOR_TYPE_RGB_ALPHA; }

    bool CouldHoldItsRows() const
    {
        // Compares the rows in the file's own format: a file of 1000 bytes can hold at most
        // 1,032,000 bytes of them.
        return png_get_rowbytes(png_, info_) * png_get_image_height(png_, info_) <= fileSize_ * kMaxDeflateRatio;
    }

    DibHeader Header() const
    {
        // Depth 2 becomes 8, and so does 16 for greys.
        const int bitCount = IsTrueColor() ? 24 : Depth() == 1 || Depth() == 4 ? Depth() : 8;
        // The negative height marks the top row as first, the order in which libpng delivers rows.
        DibHeader header{.width = static_cast<int32_t>(png_get_image_width(png_, info_)),
                         .height = -static_cast<int32_t>(png_get_image_height(png_, info_)),
                         .bitCount = static_cast<uint16_t>(bitCount)};
        // Both are 0 unless the image gives them in metres.
        const auto horizontal = static_cast<int32_t>(png_get_x_pixels_per_meter(png_, info_));
        const auto vertical = static_cast<int32_t>(png_get_y_pixels_per_meter(png_, info_));
        // The vertical value leads: 2000 with no horizontal one gives 2000 for both, and without
        // it both are 3780.
        header.verticalPixelsPerMeter = vertical > 0 ? vertical : kDefaultPixelsPerMeter;
        header.horizontalPixelsPerMeter = vertical > 0 && horizontal > 0 ? horizontal : header.verticalPixelsPerMeter;
        return header;
    }

    Palette Colors() const
    {
        if (IsTrueColor())
            return {};
        // Greys become indexes into a ramp, so depth 2 gives 0, 85, 170 and 255.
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
        // Gives each pixel a byte of its own without scaling its value, which therefore still
        // works as an index.
        if (Depth() == 2)
            png_set_packing(png_);
        png_set_interlace_handling(png_);
        // Puts the requests above into effect, so they all have to come before it.
        png_read_update_info(png_, info_);
    }

    void ReadRows(png_bytepp rows)
    {
        png_read_image(png_, rows);
        // Reads on to the end chunk, so a file cut off after its pixels is refused too.
        png_read_end(png_, nullptr);
    }

    ByteSpan rest_;
    size_t fileSize_;
    // Must be declared before `info_`, whose initializer uses it.
    png_structp png_;
    png_infop info_;
};

}  // namespace

std::optional<Bitmap> DecodePng(ByteSpan png)
{
    return PngDecoder(png).Decode();
}

}  // namespace platform
