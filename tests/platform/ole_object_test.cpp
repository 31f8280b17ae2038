/*
 * Writes compound files with hand-made streams and checks what ReadOleObject finds in them: the
 * preview picture and the ProgID. CacheOlePreview is tested through the same reader, so what it
 * stores must also be readable. Longs spells out the binary fields of the streams.
 */
#include "platform/metafile.h"
#include "platform/ole_object.h"
#include "support/embedded_files.h"

#include <gtest/gtest.h>

// A test takes the value of a result that it requires: an empty one throws, and the test fails.
// NOLINTBEGIN(bugprone-unchecked-optional-access)

namespace {

using namespace platform;
using namespace std::string_literals;

std::string Longs(const std::vector<int32_t>& values)
{
    return std::string(TextOfBytes(ArrayBytes(values)));
}

TEST(OleObject, CachedPreviewReplacesTheOldOneAndKeepsTheRest)
{
    // The old preview is just the text "old", which cannot be read as one, so the object starts
    // out without a preview.
    const Bytes original = MakeCompoundFile({{u"Contents", "data"}, {u"\2OlePres000", "old"}});
    EXPECT_TRUE(ReadOleObject(original).value().preview.empty());

    const Bytes metafile = MakeFrameMetafile(20, 10);
    const Bytes storage = CacheOlePreview(original, metafile, 2540, 1270).value();
    EXPECT_EQ(ReadOleObject(storage).value().preview, metafile);
    const CompoundFile file = ReadCompoundFile(storage).value();
    // A preview stored beside the old one instead of over it would raise this count.
    EXPECT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(TextOfBytes(file.FindStream(u"Contents").value()), "data");
    // The header ends with the two extents passed in and the length of the metafile, 29 words or
    // 58 bytes.
    EXPECT_TRUE(TextOfBytes(file.FindStream(u"\2OlePres000").value())
                    .starts_with(Longs({-1, 3, 4, 1, -1, 16, 0, 2540, 1270, 58})));

    const ByteSpan damaged = ByteSpan(original).first(600);
    EXPECT_FALSE(ReadOleObject(damaged));
    EXPECT_FALSE(CacheOlePreview(damaged, metafile, 1, 1));
}

TEST(OleObject, BitmapServesWhenOnlyTheIconIsAMetafile)
{
    // The fourth value is 4 for the icon and 1 for the content. The icon must lose although its
    // stream comes first and holds a metafile.
    const std::string icon = Longs({-1, 3, 4, 4, -1, 0, 0, 1, 1, 58}).append(TextOfBytes(MakeFrameMetafile(1, 1)));
    // Ten values make the 40 bytes of header and one the padded row of a single pixel, hence the
    // 44 above it in the stream. 24 << 16 | 1 packs 24 bits per pixel and one plane.
    const std::string dib = Longs({40, 1, 1, 24 << 16 | 1, 0, 0, 0, 0, 0, 0, 0x123456});
    const Bytes storage =
        MakeCompoundFile({{u"\2OlePres000", icon}, {u"\2OlePres001", Longs({-1, 8, 4, 1, -1, 0, 0, 1, 1, 44}) + dib}});
    EXPECT_EQ(ReadOleObject(storage).value().preview, DibToMetafile(BytesOfText(dib)).value());
}

TEST(OleObject, ProgIdComesFromTheClassIdOrElseTheClassStream)
{
    const ClassId equation{0x2ce02, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
    // Strings are stored behind a length that counts their closing zero, and the s suffix keeps
    // that zero in the literal.
    const std::string start = std::string(28, '\0') + Longs({2}) + "T\0"s;
    const std::string progId = Longs({5}) + "My.1\0"s;
    // A known class id wins over the stream. Before the ProgID stands a clipboard format: 0 for
    // none, -1 and a number, or a length and a name. After -3 no ProgID is found.
    const struct {
        ClassId classId;
        std::string classStream;
        std::u16string progId;
    } cases[] = {
        {equation, start + Longs({0}) + progId, u"Equation.3"},
        {{1}, start + Longs({0}) + progId, u"My.1"},
        {{1}, start + Longs({-1, 3}) + progId, u"My.1"},
        {{1}, start + Longs({2}) + "F\0"s + progId, u"My.1"},
        {{1}, start + Longs({-3}) + progId, u""},
        {{1}, "", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadOleObject(MakeCompoundFile({{u"\1CompObj", c.classStream}}, c.classId)).value().progId, c.progId);
}

}  // namespace

// NOLINTEND(bugprone-unchecked-optional-access)
