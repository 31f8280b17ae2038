/*
 * Builds pictures byte by byte, converts them to Windows metafiles and takes the results apart to
 * compare exact numbers. RecordsOf walks the records of a metafile, and DibIn goes through it to
 * reach the bitmap that the first drawing record holds. The expected words are written out by
 * hand, so a change in the layout of the output shows here. Sources that are cut short or too
 * large must give an empty result.
 */
#include "platform/metafile.h"
#include "platform/metafile_writer.h"
#include "support/embedded_files.h"

#include <gtest/gtest.h>

#include <numeric>

// A test takes the value of a result that it requires: an empty one throws, and the test fails.
// NOLINTBEGIN(bugprone-unchecked-optional-access)

namespace {

using namespace platform;
using Words = std::vector<uint16_t>;

constexpr uint16_t kEscape = 0x0626;
constexpr uint16_t kStretchDib = 0x0f43;

Words WordsOfBytes(ByteSpan bytes)
{
    const std::u16string units = WideTextOfBytes(bytes);
    return {units.begin(), units.end()};
}

// The parameters of each such record. Also checks that the records fill the metafile.
std::vector<ByteSpan> RecordsOf(ByteSpan metafile, uint16_t function)
{
    ByteCursor cursor(metafile);
    EXPECT_EQ(cursor.Read<MetafileHeader>().fileSize * 2, metafile.size());
    std::vector<ByteSpan> records;
    while (cursor.Remaining() != 0) {
        const auto size = cursor.Read<uint32_t>();
        const bool isWanted = cursor.Read<uint16_t>() == function;
        // The size counts 16-bit words, its own two and the one of the function included: a size
        // of 5 leaves (5 - 3) * 2 = 4 bytes.
        const ByteSpan parameters = cursor.ReadBytes((size - 3) * 2);
        if (isWanted)
            records.push_back(parameters);
    }
    return records;
}

Bytes DibIn(ByteSpan metafile)
{
    // The bitmap follows 22 bytes of drawing parameters. Without such a record at() throws, which
    // fails the test.
    const ByteSpan dib = RecordsOf(metafile, kStretchDib).at(0).subspan(22);
    // A copy, because the span views the metafile, and callers pass one that is gone after the
    // statement.
    return {dib.begin(), dib.end()};
}

TEST(Metafile, PlaceholdersAndPlaceableHeadersAreExact)
{
    // The fourth word is the length of the whole in words: 9 of header and records of 5, 5, 7 and
    // 3 make 29. The seventh is the longest record, 7. Heights come before widths.
    EXPECT_EQ(WordsOfBytes(MakeFrameMetafile(20, 10)),
              (Words{1, 9,     0x300, 29, 0, 0, 7,     0,  0,  5, 0, 0x20b, 0, 0, 5,
                     0, 0x20c, 10,    20, 7, 0, 0x41b, 10, 20, 0, 0, 3,     0, 0}));
    // The last word is the exclusive or of the ten before it. 1440 occurs twice and cancels out,
    // which leaves the two key words and 720.
    EXPECT_EQ(WordsOfBytes(BytesOf(MakePlaceableHeader(1440, 720))),
              (Words{0xcdd7, 0x9ac6, 0, 0, 0, 1440, 720, 1440, 0, 0, 0xcdd7 ^ 0x9ac6 ^ 720}));

    Bytes image;
    // A negative width makes the header unusable. Alone it is refused, but with a metafile behind
    // it a header of 192 by 192 at 96 per inch takes its place.
    AppendRecord(image, MakePlaceableHeader(-1, 720));
    EXPECT_FALSE(ReadPlaceableHeader(image));
    AppendBytes(image, MakeFrameMetafile(1, 1));
    EXPECT_EQ(WordsOfBytes(BytesOf(ReadPlaceableHeader(image).value())),
              (Words{0xcdd7, 0x9ac6, 0, 0, 0, 192, 192, 96, 0, 0, 0xcdd7 ^ 0x9ac6 ^ 96}));
    EXPECT_FALSE(IsWindowsMetafile(image));
    EXPECT_TRUE(IsWindowsMetafile(ByteSpan(image).subspan(sizeof(PlaceableHeader))));
}

TEST(Metafile, PngPixelsBecomeATopDownBitmap)
{
    using enum PngColorType;
    // PNG rows start with a filter byte, 0 here. Colors turn from RGB to BGR, alpha goes, and
    // 16-bit samples keep their high byte. Two-bit gray takes a table in steps of 255 / 3 = 85.
    // The last image is interlaced: its passes bring 1, then 2, then the row 3 4.
    const struct {
        PngImage image;
        uint16_t bitCount;
        Bytes firstColors;
        // Rows are filled up with zeros to a multiple of four bytes.
        Bytes pixels;
    } cases[] = {
        {{1, 2, 8, rgbAlpha, {0, 1, 2, 3, 9, 0, 4, 5, 6, 9}}, 24, {}, {3, 2, 1, 0, 6, 5, 4, 0}},
        {{1, 1, 16, rgb, {0, 1, 9, 2, 9, 3, 9}}, 24, {}, {3, 2, 1, 0}},
        {{4, 1, 2, gray, {0, 0b00011011}}, 8, {0, 0, 0, 0, 85, 85, 85, 0}, {0, 1, 2, 3}},
        {{1, 1, 16, grayAlpha, {0, 7, 9, 9, 9}}, 8, {0, 0, 0, 0, 1, 1, 1, 0}, {7, 0, 0, 0}},
        {{2, 1, 4, palette, {0, 0x10}, {{"PLTE", {1, 2, 3, 4, 5, 6}}}},
         4,
         {3, 2, 1, 0, 6, 5, 4, 0, 0},
         {0x10, 0, 0, 0}},
        {{2, 2, 8, gray, {0, 1, 0, 2, 0, 3, 4}, {}, true}, 8, {}, {1, 2, 0, 0, 3, 4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const Bytes dib = DibIn(PngToMetafile(MakePng(c.image)).value().metafile);
        ByteCursor cursor(dib);
        const auto header = cursor.Read<DibHeader>();
        EXPECT_EQ(header.height, -static_cast<int32_t>(c.image.height));
        EXPECT_EQ(header.bitCount, c.bitCount);
        // 24-bit pixels have no color table. Otherwise it is a full one of four bytes a color, 4
        // << 8 = 1024 for 8 bits, even if the image uses fewer colors.
        const ByteSpan colors = cursor.ReadBytes(c.bitCount == 24 ? 0 : 4 << c.bitCount);
        EXPECT_TRUE(std::equal(c.firstColors.begin(), c.firstColors.end(), colors.begin()));
        EXPECT_EQ(Bytes(cursor.Rest().begin(), cursor.Rest().end()), c.pixels);
    }
}

TEST(Metafile, PngResolutionDefaultsToTheScreens)
{
    EXPECT_EQ(PngToMetafile(MakePng({3, 2})).value().geometry, (PictureGeometry{0, 0, 3, 2, 960, 960}));
    // 0x2e23 is 11811 pixels per meter, 300 per inch, which the geometry gives in tenths as 3000.
    // The horizontal value is zero and follows the vertical one.
    const PngImage onlyVertical{.chunks = {{"pHYs", {0, 0, 0, 0, 0, 0, 0x2e, 0x23, 1}}}};
    EXPECT_EQ(PngToMetafile(MakePng(onlyVertical)).value().geometry, (PictureGeometry{0, 0, 1, 1, 3000, 3000}));
}

TEST(Metafile, DamagedAndOversizedPngsAreRefused)
{
    EXPECT_FALSE(PngToMetafile(MakePng({32768, 1})));
    EXPECT_FALSE(PngToMetafile(MakePng({.width = 9000, .height = 9000, .rows = {0}})));
    const Bytes png = MakePng();
    for (size_t size = 0; size < png.size(); ++size)
        EXPECT_FALSE(PngToMetafile(ByteSpan(png).first(size))) << size;
}

TEST(Metafile, EnhancedMetafileTravelsInComments)
{
    // Its frame has no height, so the device gives the vertical resolution.
    const std::vector<uint32_t> header{1,       88,    10, 20, 110, 70, 0, 0,    2540, 0,   0x464d4520,
                                       0x10000, 10000, 2,  0,  0,   0,  0, 1000, 800,  300, 200};
    Bytes emf;
    Put(emf, ArrayBytes(header));
    // The header announces 10000 bytes, but its own 88 are all there is.
    EXPECT_FALSE(EmfToWmf(emf));
    emf.resize(10000, 0x5a);

    const ConvertedPicture picture = EmfToWmf(emf).value();
    // The inclusive bounds end at 110 and 70, hence 111 and 71. Across, 100 units on a frame of
    // 2540 hundredths of a millimeter, one inch, give 1000 tenths. Down, 800 device pixels on 200
    // mm give 101.6 per inch, so 1016.
    EXPECT_EQ(picture.geometry, (PictureGeometry{10, 20, 111, 71, 1000, 1016}));
    Bytes carried;
    for (const ByteSpan comment : RecordsOf(picture.metafile, kEscape))
        Put(carried, comment.subspan(38));
    EXPECT_EQ(carried, emf);
    const Words words = WordsOfBytes(picture.metafile);
    // The 16-bit words of the whole metafile add up to zero modulo 65536, so a changed word breaks
    // the sum.
    EXPECT_EQ(std::accumulate(words.begin(), words.end(), 0u) % 0x10000, 0u);
}

TEST(Metafile, BitmapIsTakenExactlyAsFarAsItsHeaderSays)
{
    // Each size is header, then colors or masks, then pixels. Five 8-bit pixels fill a row of 8
    // bytes, two rows 16; 256 colors take 1024 bytes, three take 12, as do the three bit field
    // masks.
    const std::pair<DibHeader, size_t> cases[] = {
        {{.width = 5, .height = -2, .bitCount = 8}, 40 + 1024 + 16},
        {{.width = 5, .height = 2, .bitCount = 8, .colorsUsed = 3}, 40 + 12 + 16},
        {{.width = 1, .height = 1, .bitCount = 16, .compression = DibHeader::kBitFields}, 40 + 12 + 4},
    };
    for (const auto& [header, size] : cases) {
        Bytes dib;
        AppendRecord(dib, header);
        // The 8 surplus bytes must not end up in the metafile.
        dib.resize(size + 8);
        EXPECT_EQ(DibIn(DibToMetafile(dib).value()).size(), size);
        EXPECT_FALSE(DibToMetafile(ByteSpan(dib).first(size - 1)));
    }
    // The magnitude of this height does not fit in an int32_t.
    EXPECT_FALSE(DibToMetafile(BytesOf(DibHeader{.width = 1, .height = INT32_MIN, .bitCount = 24})));
}

}  // namespace

// NOLINTEND(bugprone-unchecked-optional-access)
