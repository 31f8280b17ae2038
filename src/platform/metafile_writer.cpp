/*
 * Appends records to a byte array that starts with blank room for the header, which is filled in
 * at the end. SetWindow also stores the sides that DrawOutline and StretchDib use, so it has to
 * come before them. AddRecord computes each record's size and tracks the largest one for the
 * header. Finish moves the bytes out, so a writer makes one metafile.
 */
#include "platform/metafile_writer.h"

#include <algorithm>

namespace platform {

enum class MetafileWriter::Function : uint16_t {
    end = 0x0000,
    realizePalette = 0x0035,
    createPalette = 0x00f7,
    setMapMode = 0x0103,
    setStretchBltMode = 0x0107,
    deleteObject = 0x01f0,
    setWindowOrg = 0x020b,
    setWindowExt = 0x020c,
    selectPalette = 0x0234,
    rectangle = 0x041b,
    escape = 0x0626,
    stretchDib = 0x0f43,
};

void MetafileWriter::SetAnisotropicMapping()
{
    constexpr uint32_t kAnisotropic = 8;
    AddRecord(Function::setMapMode, {kAnisotropic});
}

void MetafileWriter::SetWindow(int32_t width, int32_t height)
{
    width_ = static_cast<uint16_t>(width);
    height_ = static_cast<uint16_t>(height);
    AddRecord(Function::setWindowOrg, {0, 0});
    // Records hold their arguments in the reverse of the drawing call's order, so here and below
    // height comes before width and y before x.
    AddRecord(Function::setWindowExt, {height_, width_});
}

void MetafileWriter::SetColorOnColorStretching()
{
    constexpr uint32_t kColorOnColor = 3;
    AddRecord(Function::setStretchBltMode, {kColorOnColor});
}

uint16_t MetafileWriter::SelectNewPalette(const std::vector<uint32_t>& colors)
{
    constexpr uint32_t kPaletteVersion = 0x300;
    // An object's number is the count of those created before it, so the first palette is 0.
    const uint16_t object = header_.objectCount++;
    AddRecord(Function::createPalette, {kPaletteVersion, static_cast<uint32_t>(colors.size())}, ArrayBytes(colors));
    AddRecord(Function::selectPalette, {object});
    return object;
}

void MetafileWriter::RealizePalette()
{
    AddRecord(Function::realizePalette);
}

void MetafileWriter::DeleteObject(uint16_t object)
{
    AddRecord(Function::deleteObject, {object});
}

void MetafileWriter::DrawOutline()
{
    AddRecord(Function::rectangle, {height_, width_, 0, 0});
}

void MetafileWriter::StretchDib(ByteSpan dib)
{
    constexpr uint32_t kSourceCopy = 0x00cc0020;
    constexpr uint32_t kRgbColors = 0;
    // The 32-bit raster operation takes two words, the low one first: 0x0020, then 0x00cc. The
    // source and target rectangles are both the whole window, so nothing is scaled.
    AddRecord(Function::stretchDib,
              {kSourceCopy, kSourceCopy >> 16, kRgbColors, height_, width_, 0, 0, height_, width_, 0, 0}, dib);
}

void MetafileWriter::AddComment(ByteSpan comment)
{
    constexpr uint32_t kCommentEscape = 0x0f;
    // The count leaves out the byte of padding that AddRecord adds to an odd length.
    AddRecord(Function::escape, {kCommentEscape, static_cast<uint32_t>(comment.size())}, comment);
}

Bytes MetafileWriter::Finish()
{
    AddRecord(Function::end);
    // Taken after the end record, which counts too. Padding keeps the length even, so the division
    // is exact.
    header_.fileSize = static_cast<uint32_t>(bytes_.size() / sizeof(uint16_t));
    std::ranges::copy(RecordBytes(header_), bytes_.begin());
    return std::move(bytes_);
}

// Each of `words` gives its low 16 bits.
void MetafileWriter::AddRecord(Function function, std::initializer_list<uint32_t> words, ByteSpan data)
{
    constexpr size_t kHeadWords = 3;
    // Includes the head itself, a 32-bit size and the function: a comment of 5 bytes takes 3 + 2 +
    // 3 = 8 words.
    const auto size = static_cast<uint32_t>(kHeadWords + words.size() + UnitsFor(data.size(), sizeof(uint16_t)));
    // The + makes a copy, since std::max takes references and none can bind to a packed member.
    header_.largestRecord = std::max(+header_.largestRecord, size);
    Put(bytes_, RecordBytes(size));
    Put(bytes_, RecordBytes(function));
    for (const uint32_t word : words)
        Put(bytes_, RecordBytes(static_cast<uint16_t>(word)));
    Put(bytes_, data);
    PadToMultiple(bytes_, sizeof(uint16_t));
}

}  // namespace platform
