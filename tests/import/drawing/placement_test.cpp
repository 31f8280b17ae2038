/*
 * Checks where DrawingML pictures, text boxes and groups end up after an import, and which of them
 * are dropped. Inline drawings appear as a placeholder character in the text with an object behind
 * it, while anchored ones are listed as frame objects of the story. Each test builds its markup
 * with the drawing helpers, imports it and compares positions in twips. Offsets and distances in
 * the markup are in EMU, 635 to the twip.
 */
#include "hostdoc/object_payloads.h"
#include "support/drawings.h"
#include "support/embedded_files.h"

using testing::ElementsAre;

namespace {

const std::string kPicture = Graphic(Pic());

}  // namespace

TEST(InlineDrawing, APictureKeepsItsBytesNameLocksAndLink)
{
    // The two locks come from different elements and have to be joined in one set of flags. Of the
    // name only "Logo" remains, without its "_zq_id_7_" prefix.
    const std::string placement = "<wp:docPr id='1' name='_zq_id_7_Logo'><a:hlinkClick r:id='link'/></wp:docPr>"
                                  "<wp:cNvGraphicFramePr><a:graphicFrameLocks noMove='1'/></wp:cNvGraphicFramePr>";
    const std::string picture = Pic("", "r:embed='png'", "<pic:cNvPicPr><a:picLocks noResize='1'/></pic:cNvPicPr>");
    const Block block =
        Import(DrawingDocx("<w:t>a</w:t>" + InlineDrawing(1440, 720, Graphic(picture), placement) + "<w:t>b</w:t>")
                   .Link("link", "http://example.com/"));

    EXPECT_EQ(block.FirstParagraph(), u"a\1b");
    const auto marked = MarkedRunsOf(block.First());
    // The link must cover the placeholder alone and leave the letters on either side unmarked.
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].text, u"\1");
    EXPECT_TRUE(marked[0].payload.starts_with(u"http://example.com/"));

    const FrameObjectView object = block.First().InlineObject(1);
    EXPECT_THAT(PlaceOf(object), ElementsAre(0, 0, 1440, 720));
    EXPECT_EQ(+object.head.flags, ObjectFlags::kNoMove | ObjectFlags::kNoResize);
    EXPECT_EQ(block.First().Name(object.head.name), u"Logo");
    // The image bytes follow the HD_PICTURE header exactly as they were in the package.
    EXPECT_TRUE(std::ranges::equal(object.payload.subspan(sizeof(HD_PICTURE)), MakePng()));
}

TEST(InlineDrawing, TheTransformOverridesTheExtent)
{
    // 63500 / 635 = 100 and 127000 / 635 = 200, so the result has the size of the transform and
    // nothing of the 1440 by 720 extent.
    const Block block = Import(DrawingDocx(InlineDrawing(1440, 720, Graphic(Pic(Transform(0, 0, 63500, 127000))))));
    EXPECT_THAT(PlaceOf(block.First().InlineObject(1)), ElementsAre(0, 0, 100, 200));
}

TEST(InlineDrawing, AChartLeavesAPlaceholder)
{
    const std::string chart = "<a:graphic><a:graphicData uri='urn:chart'/></a:graphic>";
    // Only the inline chart leaves its character in the text. The anchored one adds neither a
    // second character nor a frame object.
    const Block block = Import(DrawingDocx(InlineDrawing(1440, 720, chart) + AnchoredDrawing(1440, 720, chart)));
    EXPECT_EQ(block.FirstParagraph(), u"\1");
    EXPECT_TRUE(block.First().frameObjects.empty());
}

TEST(Drawing, HiddenOnesLeaveNothing)
{
    // One twip wide and without height, which is enough to count as invisible.
    const std::string flat = Transform(0, 0, 635, 0);
    const std::string member = Pic(Transform(0, 0, 10, 10));
    // A drawing is hidden by its own flag, by the flag of the picture in it, by a name that starts
    // with "_zq_ignore" even if hidden is 0, or by a size without height. A flat group hides its
    // members although they have a size. In the last case the picture behind the wrap element must
    // not stand in for the flat group.
    const std::string cases[] = {
        InlineDrawing(100, 100, kPicture, "<wp:docPr id='1' hidden='1'/>"),
        InlineDrawing(100, 100, kPicture, "<wp:docPr id='1' name='_zq_ignore me' hidden='0'/>"),
        InlineDrawing(100, 100, Graphic(Pic("", "r:embed='png'", "<pic:cNvPr id='1' hidden='1'/>")), ""),
        InlineDrawing(100, 100, Graphic(Pic(flat))),
        InlineDrawing(100, 0, Graphic(WordTextBox(Paragraph("x"), flat))),
        InlineDrawing(100, 100, Graphic(WordGroup(flat, member + member))),
        AnchoredDrawing(100, 100, kPicture, "", "hidden='1'"),
        AnchoredDrawing(100, 100, kPicture, "<wp:docPr id='1' name='_zq_ignore'/>"),
        AnchoredDrawing(100, 100, Graphic(WordGroup(flat, member + member)) + "<wp:wrapNone/>" + kPicture),
    };
    for (const std::string& markup : cases) {
        const Block block = Import(DrawingDocx(markup));
        EXPECT_EQ(block.FirstParagraph(), u"") << markup;
        EXPECT_TRUE(block.First().frameObjects.empty()) << markup;
    }
}

TEST(AnchoredDrawing, IsPlacedByItsPosition)
{
    const std::string section = "<w:sectPr><w:pgSz w:w='12000' w:h='16000'/><w:pgMar w:left='1000' w:right='1000'/>"
                                "</w:sectPr>";
    const std::string simple = "<wp:simplePos x='1270000' y='635000'/>";
    // The expected x counts from the text column, which starts 1000 twips into the page. An
    // unknown reference counts from the page edge, so 100 becomes 100 - 1000 = -900. Centred
    // between the margins, the drawing has (12000 - 2000 - 2000) / 2 = 4000 on its left. The
    // simple position is 1270000 / 635 = 2000 from the page edge, hence 1000, and counts only when
    // the attribute turns it on.
    const struct {
        std::string placement;
        std::string attributes;
        int32_t x, y;
    } cases[] = {
        {PositionH("column", PosOffset(100)) + PositionV("paragraph", PosOffset(200)), "", 100, 200},
        {PositionH("elsewhere", PosOffset(100)), "", -900, 0},
        {PositionH("margin", PosAlign("center")), "", 4000, 0},
        {PositionH("rightMargin", PosAlign("top")), "distR='0'", 8000, 0},
        {simple, "", 0, 0},
        {simple, "simplePos='1'", 1000, 0},
    };
    for (const auto& c : cases) {
        const Block block =
            Import(DrawingDocx(AnchoredDrawing(2000, 500, kPicture, c.placement, c.attributes), section));
        EXPECT_THAT(PlaceOf(block.First().frameObjects.at(0)), ElementsAre(c.x, c.y, 2000, 500)) << c.placement;
    }
}

TEST(AnchoredDrawing, AWrapTakesOnlyItsOwnDistances)
{
    // Text above and below has a use for the top distance only, so distT gives 1270 / 635 = 2. The
    // left distance of the wrap is passed over, and the 635 of the anchor gives 1.
    const Block block = Import(DrawingDocx(
        AnchoredDrawing(100, 100, kPicture, "<wp:wrapTopAndBottom distT='1270' distL='1270'/>", "distL='635'")));
    const HD_FRAME_OBJECT head = block.First().frameObjects.at(0).head;
    EXPECT_TRUE(head.wrap == WrapCode::topAndBottom);
    EXPECT_EQ(+head.distances.left, 1);
    EXPECT_EQ(+head.distances.top, 2);
}

TEST(AnchoredDrawing, AHeaderDropsTallOnesAndWrapsNone)
{
    // The limit is half the page height of 16000: a drawing of exactly 8000 is dropped and one of
    // 7999 stays.
    const std::string header =
        "<w:p><w:r>" + AnchoredDrawing(100, 8000, kPicture) + AnchoredDrawing(100, 7999, kPicture) + "</w:r></w:p>";
    const Block block = Import(DrawingDocx("", "<w:sectPr><w:headerReference w:type='default' r:id='header'/>"
                                               "<w:pgSz w:w='12000' w:h='16000'/></w:sectPr>")
                                   .Header("header", header)
                                   .Relate("png", "image", "media/image.png", false, "word/header.xml"));
    const auto& objects = block.sections.at(0).stories[kDefaultHeader]->frameObjects;
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(+objects[0].head.height, 7999);
    EXPECT_TRUE(objects[0].head.wrap == WrapCode::none);
}
