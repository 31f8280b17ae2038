/*
 * Imports shapes, text boxes and groups of DrawingML and checks the frames that come out. The
 * content of a text box arrives as a complete block in the payload of its frame, so the tests open
 * that payload as a Block of its own. The group tests follow a picture from the child coordinates
 * of its group to twips.
 */
#include "support/drawings.h"

using testing::ElementsAre;

namespace {

Block ImportAnchored(const std::string& content)
{
    return Import(DrawingDocx(AnchoredDrawing(2880, 1440, Graphic(content))));
}

}  // namespace

TEST(WordShape, ATextBoxIsImportedOnceWithItsLookAndContent)
{
    const std::string content = "<w:tbl><w:tr><w:tc>" + Paragraph("cell") + "</w:tc></w:tr></w:tbl><w:p><w:r>" +
                                InlineDrawing(100, 200, Graphic(Pic())) + "</w:r></w:p>";
    const std::string look = "<a:solidFill><a:srgbClr val='FF0000'><a:alpha val='50000'/></a:srgbClr></a:solidFill>"
                             "<a:ln w='25400'/>";
    // Choice and Fallback both hold the box, as word processors write it; reading both would give
    // two frames.
    const Block block =
        Import(DrawingDocx("<mc:AlternateContent><mc:Choice Requires='wps'>" +
                           AnchoredDrawing(2880, 1440, Graphic(WordTextBox(content, look, "lIns='6350' tIns='-635'"))) +
                           "</mc:Choice><mc:Fallback><w:pict><v:rect style='width:9pt;height:9pt'>" +
                           VmlTextBox(content) + "</v:rect></w:pict></mc:Fallback></mc:AlternateContent>"));

    ASSERT_EQ(block.First().frameObjects.size(), 1u);
    const FrameObjectView& object = block.First().frameObjects[0];
    // The line is 25400 EMU, or 40 twips, wide, and half of it lies outside the shape: 20 on each
    // side, which makes 2880 + 40 by 1440 + 40.
    EXPECT_THAT(PlaceOf(object), ElementsAre(-20, -20, 2920, 1480));
    // Half of 255, rounded up.
    EXPECT_EQ(+object.head.transparency, 128);
    const Block nested(object.payload);
    EXPECT_EQ(+nested.info.margins.left, 10);
    // The inset of -635 EMU would be -1 twip; negative insets become 0.
    EXPECT_EQ(+nested.info.margins.top, 0);
    EXPECT_EQ(+nested.info.pageColor, ColorFromRgb(0xff0000));
    EXPECT_TRUE(nested.Text().starts_with(u"cell\n\1"));
    EXPECT_EQ(nested.First().tables.size(), 1u);
    EXPECT_EQ(nested.First().objects.size(), 1u);
}

TEST(WordShape, FloatingContentInsideATextBoxIsDropped)
{
    // One floating object of each kind, DrawingML and VML. Neither may leave a frame in the nested
    // block, and the text beside them must survive.
    const std::string inner =
        AnchoredDrawing(100, 100, Graphic(WordTextBox(Paragraph("inner")))) +
        "<w:pict><v:shape style='width:9pt;height:9pt'><v:imagedata r:id='png'/></v:shape></w:pict>";
    const Block block = ImportAnchored(WordTextBox("<w:p><w:r><w:t>outer</w:t>" + inner + "</w:r></w:p>"));
    ASSERT_EQ(block.First().frameObjects.size(), 1u);
    const Block nested(block.First().frameObjects[0].payload);
    EXPECT_EQ(nested.FirstParagraph(), u"outer");
    EXPECT_TRUE(nested.First().frameObjects.empty());
}

TEST(WordGroup, MembersAreScaledFromChildCoordinates)
{
    const auto placeIn = [](const std::string& childSpace, const std::string& transform) {
        // The nested group has no transform and the second picture no width. Neither gives a
        // frame, so the one that is counted and measured is the last picture.
        const std::string others = "<wpg:grpSp>" + Pic(transform) + "</wpg:grpSp>" + Pic(Transform(0, 0, 0, 5));
        const Block block =
            ImportAnchored(WordGroup(Transform(0, 0, 1828800, 914400, childSpace), others + Pic(transform)));
        EXPECT_EQ(block.First().frameObjects.size(), 1u);
        return PlaceOf(block.First().frameObjects.at(0));
    };
    // The group is 2880 by 1440 twips. The picture begins 100 of 200 units in, at 1440, and its
    // 100 units are half the width but the full height.
    EXPECT_THAT(placeIn("<a:chOff x='1000' y='1000'/><a:chExt cx='200' cy='100'/>", Transform(1100, 1000, 100, 100)),
                ElementsAre(1440, 0, 1440, 1440));
    // Without a child space the coordinates are EMU: 63500 / 635 = 100.
    EXPECT_THAT(placeIn("", Transform(63500, 127000, 635000, 317500)), ElementsAre(100, 200, 1000, 500));
}

TEST(WordGroup, ExtremeCoordinatesDoNoHarm)
{
    constexpr int64_t kHuge = 1000000000000;
    // With an extent of 1, scaling multiplies a distance of 2 * 10^12 by 10^12, far beyond 64
    // bits. Only the frame's existence is checked, not its place.
    const std::string childSpace = "<a:chOff x='-1000000000000' y='1000000000000'/><a:chExt cx='1' cy='1'/>";
    const Block block = ImportAnchored(
        WordGroup(Transform(kHuge, -kHuge, kHuge, kHuge, childSpace), Pic(Transform(kHuge, -kHuge, kHuge, kHuge))));
    EXPECT_EQ(block.First().frameObjects.size(), 1u);
}
