/*
 * Turns a PNG file into a DIB of 1, 4, 8 or 24 bits per pixel. DecodePng first has ReadHeader walk
 * the chunks for size, colour type, palette and resolution, and uses these to choose the bitmap's
 * form and refuse oversized images before decoding. DecodePixels then has the system's decoder
 * fill a buffer in the format it picks, and ConvertRow rewrites that buffer row by row into the
 * bitmap. A step that fails gives no bitmap, except that a missing memory stream throws
 * std::bad_alloc.
 */
#include "platform/png_decoder.h"

#include "platform/windows/com.h"

#include <windows.h>

#include <objbase.h>
#include <shlwapi.h>
#include <wincodec.h>

#include <memory>

// The Windows Imaging Component decodes; the image's header and resolution are read here from its chunks, so that the
// bitmap has the same form as on every system.
namespace platform {
namespace {

constexpr CLSID kImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr IID kImagingFactoryInterface = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};

// The pixel formats of the system's PNG decoder, which differ only in their last byte.
constexpr GUID PixelFormat(uint8_t last)
{
    return {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, last}};
}

constexpr uint8_t kColorTypePalette = 3;

uint32_t BigEndian(ByteSpan bytes)
{
    // Needs at least four bytes and ignores the rest. Widening first keeps a top byte of 0x80 or
    // more from being shifted into the sign of an int.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t depth = 0;
    uint8_t colorType = 0;
    int32_t horizontalPixelsPerMeter = 0;  // 0 unless the image gives them in metres
    int32_t verticalPixelsPerMeter = 0;
    Palette colors;

    bool IsTrueColor() const { return colorType == 2 || colorType == 6; }
    uint64_t RowBytes() const
    {
        // Ten pixels of colour type 2 at depth 8 make 10 * 3 * 8 = 240 bits, or 30 bytes.
        const uint64_t channels = colorType == 2 ? 3 : colorType == 6 ? 4 : colorType == 4 ? 2 : 1;
        return UnitsFor(uint64_t{width} * channels * depth, 8);
    }
};

// The chunks before the image data; nothing when the file does not begin as a PNG image does, or is cut before its
// last chunk.
std::optional<Header> ReadHeader(ByteSpan png)
{
    constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and a complete IHDR chunk 25, so a shorter file cannot hold a
    // header.
    if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()))
        return std::nullopt;
    Header header;
    bool seenData = false;
    for (uint64_t offset = sizeof kSignature;;) {
        const auto frame = BytesAt(png, offset, 8);
        if (!frame)
            return std::nullopt;
        const uint32_t size = BigEndian(*frame);
        const auto type = frame->subspan(4);
        // The four check bytes must be present but are not compared here. The 64-bit sum keeps a
        // length near 2^32 from wrapping.
        const auto withCheck = BytesAt(png, offset + 8, uint64_t{size} + 4);
        if (!withCheck)
            return std::nullopt;
        const auto data = std::optional(withCheck->first(size));
        const auto is = [&type](const char* name) { return std::equal(type.begin(), type.end(), name); };
        // An IEND with no IDAT before it does not end the walk, so a file that stops there runs
        // out of bytes and gives nothing.
        if (is("IEND") && seenData)
            break;
        if (is("IDAT") || is("IEND")) {
            seenData = true;  // what follows the image data says nothing of it
        } else if (seenData) {
        } else if (is("IHDR") && size >= 13) {
            header.width = BigEndian(*data);
            header.height = BigEndian(data->subspan(4));
            header.depth = (*data)[8];
            header.colorType = (*data)[9];
        } else if (is("PLTE")) {
            // One or two bytes left over after the last full entry are dropped.
            for (uint32_t entry = 0; entry + 3 <= size; entry += 3)
                header.colors.push_back(Rgb((*data)[entry], (*data)[entry + 1], (*data)[entry + 2]));
        } else if (is("pHYs") && size >= 9 && (*data)[8] == 1) {
            // A value of 2^31 or more turns negative here, and DecodePng then treats it as not
            // given.
            header.horizontalPixelsPerMeter = static_cast<int32_t>(BigEndian(*data));
            header.verticalPixelsPerMeter = static_cast<int32_t>(BigEndian(data->subspan(4)));
        }
        // Length, type and check take 12 bytes: IHDR at 8 with 13 bytes of data puts the next
        // chunk at 8 + 12 + 13 = 33.
        offset += 12 + uint64_t{size};
    }
    // This also catches a file without a usable IHDR, whose sizes are still 0.
    if (header.width == 0 || header.height == 0 || header.width > kMaxMetafileExtent ||
        header.height > kMaxMetafileExtent)
        return std::nullopt;
    return header;
}

struct Pixels {
    GUID format;
    uint32_t bitsPerPixel;
    Bytes bytes;
};

std::optional<Pixels> DecodePixels(ByteSpan png, uint32_t height)
{
    // Declared first, so that it is destroyed after the interfaces below have been released.
    const com::Apartment apartment;
    IWICImagingFactory* createdFactory = nullptr;
    if (FAILED(CoCreateInstance(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER, kImagingFactoryInterface,
                                reinterpret_cast<void**>(&createdFactory))))
        return std::nullopt;
    const com::Owned<IWICImagingFactory> factory(createdFactory);
    const com::Owned<IStream> stream(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
    if (!stream)
        throw std::bad_alloc();
    IWICBitmapDecoder* createdDecoder = nullptr;
    if (FAILED(
            factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, &createdDecoder)))
        return std::nullopt;
    const com::Owned<IWICBitmapDecoder> decoder(createdDecoder);
    IWICBitmapFrameDecode* createdFrame = nullptr;
    if (FAILED(decoder->GetFrame(0, &createdFrame)))
        return std::nullopt;
    const com::Owned<IWICBitmapFrameDecode> frame(createdFrame);

    Pixels pixels{};
    UINT width = 0;
    UINT rows = 0;
    // DecodePng steps through this buffer by the header's row count, so the decoder must report
    // the same one.
    if (FAILED(frame->GetPixelFormat(&pixels.format)) || FAILED(frame->GetSize(&width, &rows)) || rows != height)
        return std::nullopt;
    IWICComponentInfo* createdInfo = nullptr;
    if (FAILED(factory->CreateComponentInfo(pixels.format, &createdInfo)))
        return std::nullopt;
    const com::Owned<IWICComponentInfo> info(createdInfo);
    IWICPixelFormatInfo* formatInfo = nullptr;
    if (FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&formatInfo))))
        return std::nullopt;
    formatInfo->GetBitsPerPixel(&pixels.bitsPerPixel);
    formatInfo->Release();

    // Rows are packed without padding, and DecodePng computes the same stride again to find them.
    // The limit is four times the bitmap's because the decoder may use more bits per pixel, such
    // as 64 where the bitmap has 24.
    const uint64_t stride = UnitsFor(uint64_t{width} * pixels.bitsPerPixel, 8);
    if (stride * rows > kMaxPixelBytes * 4)
        return std::nullopt;
    pixels.bytes.resize(stride * rows);
    if (FAILED(frame->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(pixels.bytes.size()),
                                 pixels.bytes.data())))
        return std::nullopt;
    return pixels;
}

// Writes one row of the bitmap from one of the decoder's; false for a pixel format that is not known here.
bool ConvertRow(const Pixels& pixels, const uint8_t* from, uint8_t* to, uint32_t width, uint16_t bitCount)
{
    const GUID& format = pixels.format;
    // Grey with alpha may come as colour.
    if (bitCount == 8 && pixels.bitsPerPixel >= 32) {
        // The colour channels of a grey pixel are equal, so the first one will do. At 64 bits per
        // pixel it has two bytes, low byte first, and the byte at 1 is the high one.
        const uint32_t step = pixels.bitsPerPixel / 8;
        const uint32_t high = step == 8 ? 1 : 0;
        for (uint32_t x = 0; x < width; ++x)
            to[x] = from[step * x + high];
        return true;
    }
    const auto copyBits = [&](uint32_t bits) { std::copy_n(from, UnitsFor(uint64_t{width} * bits, 8), to); };
    if (format == PixelFormat(0x0c)) {  // 24 bits, blue first
        copyBits(24);
    } else if (format == PixelFormat(0x0f) || format == PixelFormat(0x0e)) {  // 32 bits, blue first
        // The fourth byte of each pixel is dropped, as the bitmap has no alpha.
        for (uint32_t x = 0; x < width; ++x)
            std::copy_n(from + 4 * x, 3, to + 3 * x);
    } else if (format == PixelFormat(0x15) || format == PixelFormat(0x16)) {  // 16-bit red, green, blue (, alpha)
        const uint32_t step = format == PixelFormat(0x15) ? 6 : 8;
        for (uint32_t x = 0; x < width; ++x) {
            // The order is reversed and the high byte of each channel kept: for the first pixel,
            // red from byte 1 goes to 2 and blue from byte 5 goes to 0.
            for (uint32_t channel = 0; channel < 3; ++channel)
                to[3 * x + 2 - channel] = from[step * x + 2 * channel + 1];
        }
    } else if (format == PixelFormat(0x0b)) {  // 16-bit grey
        for (uint32_t x = 0; x < width; ++x)
            to[x] = from[2 * x + 1];
    } else if (format == PixelFormat(0x06) || format == PixelFormat(0x02)) {  // 2 bits, widened to 8
        // The leftmost pixel is in the top bits: 0xb4 gives 2, 3, 1, 0. The values stay 0 to 3, as
        // indices into the colour table, and are not scaled.
        for (uint32_t x = 0; x < width; ++x)
            to[x] = from[x / 4] >> (6 - 2 * (x % 4)) & 3;
    } else if (format == PixelFormat(0x05) || format == PixelFormat(0x01)) {
        copyBits(1);
    } else if (format == PixelFormat(0x07) || format == PixelFormat(0x03)) {
        copyBits(4);
    } else if (format == PixelFormat(0x08) || format == PixelFormat(0x04)) {
        copyBits(8);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<Bitmap> DecodePng(ByteSpan png)
{
    const auto header = ReadHeader(png);
    // A file whose header claims more pixel data than its bytes could inflate to is refused before
    // the decoder allocates for it.
    if (!header || header->RowBytes() * header->height > png.size() * kMaxDeflateRatio)
        return std::nullopt;

    // Depths 2 and 16 both become 8 bits, the one widened and the other cut to its high byte.
    const int bitCount = header->IsTrueColor() ? 24 : header->depth == 1 || header->depth == 4 ? header->depth : 8;
    // A negative height marks a top-down DIB, with the first row at the top as in the PNG.
    Bitmap bitmap{.header = {.width = static_cast<int32_t>(header->width),
                             .height = -static_cast<int32_t>(header->height),
                             .bitCount = static_cast<uint16_t>(bitCount)}};
    const int32_t vertical = header->verticalPixelsPerMeter;
    const int32_t horizontal = header->horizontalPixelsPerMeter;
    // Without a usable vertical value both directions get the default; when just the horizontal
    // one is missing, it follows the vertical.
    bitmap.header.verticalPixelsPerMeter = vertical > 0 ? vertical : kDefaultPixelsPerMeter;
    bitmap.header.horizontalPixelsPerMeter =
        vertical > 0 && horizontal > 0 ? horizontal : bitmap.header.verticalPixelsPerMeter;
    // Depth 2 gives 4 greys and depth 16 is held to 256, matching the bytes that ConvertRow
    // writes. A palette in a true-colour image is ignored.
    if (!header->IsTrueColor())
        bitmap.colors =
            header->colorType == kColorTypePalette ? header->colors : Grays(1u << std::min<int>(header->depth, 8));

    const uint64_t pixelBytes = bitmap.header.RowSize() * bitmap.header.RowCount();
    if (pixelBytes > kMaxPixelBytes)
        return std::nullopt;
    const auto pixels = DecodePixels(png, header->height);
    if (!pixels)
        return std::nullopt;

    bitmap.header.imageSize = static_cast<uint32_t>(pixelBytes);
    const std::vector<uint8_t*> rows = LayOutDib(bitmap);
    const uint64_t stride = UnitsFor(uint64_t{header->width} * pixels->bitsPerPixel, 8);
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!ConvertRow(*pixels, &pixels->bytes[row * stride], rows[row], header->width, bitmap.header.bitCount))
            return std::nullopt;
    }
    return bitmap;
}

}  // namespace platform
