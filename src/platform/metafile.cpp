/*
 * Recognises metafiles by their headers and builds new ones from an enhanced metafile, a bitmap or
 * a bare size. The converters check the header and the sizes it declares against the input, then
 * issue records to a MetafileWriter and take the bytes from Finish. An embedded enhanced metafile
 * needs one step after that: a checksum over the finished bytes, written into the first comment at
 * a fixed offset.
 */
#include "platform/metafile.h"

#include "platform/metafile_writer.h"
#include "platform/system.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace platform {
namespace {

struct EmfRectangle {
    int32_t left;
    int32_t top;
    int32_t right;  // inclusive, like `bottom`
    int32_t bottom;

    // Both edges are inclusive, so this is one less than the pixels covered: left 0 and right 99
    // give 99. Two int32_t edges can differ by more than an int32_t holds, hence the 64 bits.
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
};

struct EmfSize {
    int32_t width;
    int32_t height;
};

struct EmfHeader {
    static constexpr uint32_t kRecordType = 1;
    static constexpr uint32_t kSignature = 0x464d4520;  // " EMF"

    uint32_t recordType;
    uint32_t recordSize;
    EmfRectangle bounds;  // in pixels
    EmfRectangle frame;   // in hundredths of a millimetre
    uint32_t signature;
    uint32_t version;
    uint32_t fileSize;
    uint32_t recordCount;
    uint16_t handleCount;
    uint16_t reserved;
    uint32_t descriptionLength;
    uint32_t descriptionOffset;
    uint32_t paletteSize;
    EmfSize devicePixels;
    EmfSize deviceMillimeters;
};
static_assert(sizeof(EmfHeader) == 88);

#pragma pack(push, 1)
// Begins each comment that carries a piece of an enhanced metafile.
struct EmfPieceHeader {
    uint32_t identifier = 0x43464d57;  // "WMFC"
    uint32_t commentType = 1;
    uint32_t version = 0x10000;
    uint16_t checksum = 0;
    uint32_t flags = 0;
    uint32_t pieceCount = 0;
    uint32_t pieceSize = 0;
    uint32_t remainingSize = 0;  // after this piece
    uint32_t totalSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(EmfPieceHeader) == 34);

// Starts from 0 and takes the bytes as 16-bit words: with plus it gives their sum modulo 65536,
// with bit_xor the checksum of a placeable header. A word that RecordAt does not give counts as 0.
template <class Operation>
uint16_t FoldWords(ByteSpan bytes, Operation operation)
{
    uint16_t result = 0;
    for (size_t offset = 0; offset < bytes.size(); offset += sizeof(uint16_t))
        result = static_cast<uint16_t>(operation(result, RecordAt<uint16_t>(bytes, offset).value_or(0)));
    return result;
}

int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The picture's own frame says more than the device that it was recorded for.
int32_t EmfResolution(int64_t boundsPixels, int64_t frameLength, int32_t devicePixels, int32_t deviceMillimeters)
{
    constexpr int32_t kMillimetersInTenInches = 254;
    // The frame is in hundredths of a millimetre, hence the factor 100: 96 pixels across a frame
    // of 2540 make 25400 * 96 / 2540 = 960 pixels in ten inches.
    if (frameLength > 0)
        return MulDiv(100 * kMillimetersInTenInches, Clamp32(boundsPixels), Clamp32(frameLength));
    // Without a usable frame the device decides: 1920 pixels across 508 mm make 254 * 1920 / 508 =
    // 960.
    if (devicePixels > 0 && deviceMillimeters > 0)
        return MulDiv(kMillimetersInTenInches, devicePixels, deviceMillimeters);
    return 0;
}

// The inclusive right and bottom edges become exclusive ones. The 1 is added in 64 bits, so that
// an edge of INT32_MAX stays there instead of overflowing.
PictureGeometry GeometryOf(const EmfHeader& emf)
{
    return {
        emf.bounds.left,
        emf.bounds.top,
        Clamp32(int64_t{emf.bounds.right} + 1),
        Clamp32(int64_t{emf.bounds.bottom} + 1),
        EmfResolution(emf.bounds.Width(), emf.frame.Width(), emf.devicePixels.width, emf.deviceMillimeters.width),
        EmfResolution(emf.bounds.Height(), emf.frame.Height(), emf.devicePixels.height, emf.deviceMillimeters.height)};
}

// Cuts the metafile into numbered-down pieces, one to a comment: 20000 bytes give pieces of 8192,
// 8192 and 3616 bytes, with 11808, 3616 and 0 remaining.
void EmbedEmf(MetafileWriter& writer, ByteSpan emf)
{
    // AddComment keeps only 16 bits of a comment's length, so a piece and its 34 bytes of header
    // must stay below 65536 bytes together.
    constexpr size_t kMaxPieceSize = 8192;
    EmfPieceHeader header{.pieceCount = static_cast<uint32_t>(UnitsFor(emf.size(), kMaxPieceSize)),
                          .totalSize = static_cast<uint32_t>(emf.size())};
    Bytes comment;
    while (!emf.empty()) {
        const ByteSpan piece = emf.first(std::min(emf.size(), kMaxPieceSize));
        // Cut off before the header is filled in, so that remainingSize leaves out this piece.
        emf = emf.subspan(piece.size());
        header.pieceSize = static_cast<uint32_t>(piece.size());
        header.remainingSize = static_cast<uint32_t>(emf.size());
        comment.clear();
        Put(comment, RecordBytes(header));
        Put(comment, piece);
        writer.AddComment(comment);
    }
}

// Windows trusts the embedded copy only while the words of the whole metafile sum to 0.
void SealEmbeddedEmf(Bytes& metafile)
{
    // The record's size takes 4 bytes, and its function, the escape's number and the byte count
    // take 2 each.
    constexpr size_t kCommentRecordHead = 10;
    // 18 + 10 + 12 = 40, an even offset, so the checksum is one whole word of the sum. This holds
    // only while the first comment is the metafile's first record.
    constexpr size_t kFirstChecksum = sizeof(MetafileHeader) + kCommentRecordHead + offsetof(EmfPieceHeader, checksum);
    // The field still holds 0, so putting the negated sum there brings the total to 0 modulo
    // 65536: a sum of 0x1234 gives 0xedcc.
    const auto checksum = static_cast<uint16_t>(-FoldWords(metafile, std::plus<>{}));
    std::ranges::copy(RecordBytes(checksum), metafile.begin() + kFirstChecksum);
}

// Gives a window side that is never empty and fits a signed 16-bit coordinate: 99 gives 100, -1
// gives 1 and 40000 gives 32767.
int32_t ExtentOf(int64_t inclusiveLength)
{
    return static_cast<int32_t>(std::clamp<int64_t>(inclusiveLength + 1, 1, kMaxMetafileExtent));
}

// Must hold before SizeOfDib is asked: a negative width would turn huge in RowSize's unsigned
// arithmetic, and the limits on both sides keep the products far below 64 bits.
bool IsDrawable(const DibHeader& header)
{
    return header.headerSize >= sizeof(DibHeader) && header.width > 0 && header.width <= kMaxMetafileExtent &&
           header.height != 0 && header.RowCount() <= kMaxMetafileExtent;
}

// 0 when the header describes no pixels.
uint64_t SizeOfDib(const DibHeader& header)
{
    const bool hasBitFields = header.compression == DibHeader::kBitFields;
    const bool isPlain = hasBitFields || header.compression == DibHeader::kUncompressed;
    // Plain rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, so 12 bytes. Compressed
    // rows have no fixed size, so there the header's own figure counts.
    const uint64_t pixels = isPlain ? header.RowSize() * header.RowCount() : header.imageSize;
    // The longer headers hold the three colour masks themselves.
    const uint64_t masks = hasBitFields && header.headerSize == sizeof(DibHeader) ? 3 : 0;
    // An 8-bit bitmap of 10 by 10 pixels with colorsUsed 0 takes 40 + 256 * 4 + 12 * 10 = 1184
    // bytes. The sum is made in 64 bits, so a huge colorsUsed gives a size beyond the input, not a
    // wrapped one.
    return pixels == 0 ? 0 : header.headerSize + (masks + header.ColorCount()) * sizeof(uint32_t) + pixels;
}

}  // namespace

std::optional<PlaceableHeader> ReadPlaceableHeader(ByteSpan image)
{
    const auto header = RecordAt<PlaceableHeader>(image);
    if (!header || header->key != PlaceableHeader::kKey || image.size() == sizeof(PlaceableHeader))
        return std::nullopt;
    return header;
}

PlaceableHeader MakePlaceableHeader(int16_t width, int16_t height)
{
    PlaceableHeader header = width > 0 && height > 0
                                 ? PlaceableHeader{.right = width, .bottom = height, .unitsPerInch = 1440}
                                 : PlaceableHeader{.right = 192, .bottom = 192, .unitsPerInch = 96};
    // The checksum field is still 0 and leaves the XOR unchanged, so the whole header can be
    // folded.
    header.checksum = FoldWords(RecordBytes(header), std::bit_xor<>{});
    return header;
}

bool IsWindowsMetafile(ByteSpan bytes)
{
    const auto header = RecordAt<MetafileHeader>(bytes);
    return header && (header->type == MetafileHeader::kInMemory || header->type == MetafileHeader::kOnDisk) &&
           header->headerSize == MetafileHeader::kOwnSize &&
           (header->version == MetafileHeader::kVersion1 || header->version == MetafileHeader::kVersion3);
}

bool IsEnhancedMetafile(ByteSpan bytes)
{
    return RecordAt<uint32_t>(bytes) == EmfHeader::kRecordType &&
           RecordAt<uint32_t>(bytes, offsetof(EmfHeader, signature)) == EmfHeader::kSignature;
}

Bytes MakeFrameMetafile(int32_t width, int32_t height)
{
    MetafileWriter writer;
    writer.SetWindow(width, height);
    writer.DrawOutline();
    return writer.Finish();
}

std::optional<ConvertedPicture> EmfToWmf(ByteSpan emf)
{
    const auto header = RecordAt<EmfHeader>(emf);
    // The declared size must cover the header and lie within the input; bytes after it are not
    // embedded.
    if (!header || !IsEnhancedMetafile(emf) || header->fileSize < sizeof(EmfHeader) || header->fileSize > emf.size())
        return std::nullopt;

    MetafileWriter writer;
    // Comes before any other record, because SealEmbeddedEmf looks for the first comment right
    // behind the metafile's header.
    EmbedEmf(writer, emf.first(header->fileSize));
    writer.SetAnisotropicMapping();
    writer.SetWindow(ExtentOf(header->bounds.Width()), ExtentOf(header->bounds.Height()));
    writer.DrawOutline();
    ConvertedPicture picture{writer.Finish(), GeometryOf(*header)};
    // The sum includes the sizes that Finish writes into the header, so sealing has to come last.
    SealEmbeddedEmf(picture.metafile);
    return picture;
}

std::optional<Bytes> DibToMetafile(ByteSpan dib)
{
    const auto header = RecordAt<DibHeader>(dib);
    if (!header || !IsDrawable(*header))
        return std::nullopt;
    const uint64_t size = SizeOfDib(*header);
    // A bitmap cut short is refused, while bytes beyond the computed size are left out below.
    if (size == 0 || size > dib.size())
        return std::nullopt;

    MetafileWriter writer;
    writer.SetWindow(header->width, static_cast<int32_t>(header->RowCount()));
    writer.SetColorOnColorStretching();
    writer.StretchDib(dib.first(size));
    return writer.Finish();
}

}  // namespace platform
