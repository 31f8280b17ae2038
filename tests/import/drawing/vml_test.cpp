/*
 * Imports VML shapes from w:pict elements and checks whether they become inline objects, frame
 * objects or nothing. Style, wrap and content decide between these, so the tests mostly count both
 * lists of the first story. The rest compare geometry, in twips at 20 to the point, and what a
 * shape takes over from its shape type or from the groups around it.
 */
#include "support/drawings.h"

using testing::ElementsAre;

namespace {

const std::string kImage = "<v:imagedata r:id='png'/>";

Block ImportPict(const std::string& content)
{
    return Import(DrawingDocx("<w:pict>" + content + "</w:pict>"));
}

// The caller's style comes after the default size, so a property repeated there replaces the
// default. The case with "width:100" depends on this order.
std::string Shape(const std::string& style, const std::string& children, const std::string& attributes = "")
{
    return "<v:shape " + attributes + " style='width:100pt;height:50pt;" + style + "'>" + children + "</v:shape>";
}

}  // namespace

TEST(VmlShape, APictureIsInlineUnlessItIsPlaced)
{
    const std::string wrap = "<w10:wrap type='square'/>";
    // An offset, an alignment or a wrap takes a picture out of the line, but a position relative
    // to character and line keeps it there, even with position:absolute. An image without any
    // reference leaves nothing, while one with only an o:href still gives an object. An
    // organisation chart is dropped along with the picture in it.
    const struct {
        std::string markup;
        size_t inlined, anchored;
    } cases[] = {
        {Shape("", kImage), 1, 0},
        {Shape("", "<v:imagedata o:href='Unknown Format'/>"), 1, 0},
        {Shape("mso-position-horizontal-relative:char;mso-position-vertical-relative:line", kImage + wrap), 1, 0},
        {Shape("margin-left:1pt", kImage), 0, 1},
        {Shape("position:absolute;mso-position-horizontal:center", kImage), 0, 1},
        {Shape("position:absolute", VmlTextBox(Paragraph("box"))), 0, 1},
        {Shape("position:absolute;mso-position-horizontal-relative:char;mso-position-vertical-relative:line", kImage),
         1, 0},
        {Shape("position:static", VmlTextBox(Paragraph("box"))), 1, 0},
        {Shape("", kImage + wrap), 0, 1},
        {Shape("", "<v:imagedata/>"), 0, 0},
        {Shape("width:100", kImage), 0, 0},
        {Shape("", kImage, "o:bullet='t'"), 1, 0},
        {Shape("", kImage, "id='_zq_ignore1'"), 0, 0},
        {"<v:group editas='orgchart' style='width:9pt;height:9pt'>" + Shape("", kImage) + "</v:group>", 0, 0},
    };
    for (const auto& c : cases) {
        const Block block = ImportPict(c.markup);
        EXPECT_EQ(block.First().objects.size(), c.inlined) << c.markup;
        EXPECT_EQ(block.First().frameObjects.size(), c.anchored) << c.markup;
    }
}

TEST(VmlShape, AnInlinePictureTakesTheFrameOfItsShapeOnly)
{
    // The three shapes share one w:pict. Only the last has no offset and goes inline, and this
    // must not take the frames of the box and the oval before it away with it.
    const Block block =
        ImportPict("<v:rect id='box' style='left:5pt;width:72pt;height:36pt'>" + VmlTextBox(Paragraph("boxed")) +
                   "</v:rect><v:oval style='top:5pt;width:9pt;height:9pt'>" + kImage + "</v:oval>" +
                   Shape("", kImage, "id='pic'"));
    EXPECT_EQ(block.First().objects.size(), 1u);
    ASSERT_EQ(block.First().frameObjects.size(), 2u);
    EXPECT_EQ(Block(block.First().frameObjects[0].payload).FirstParagraph(), u"boxed");
    EXPECT_EQ(block.First().frameObjects[1].head.kind, ObjectKind::picture);

    // Each of the inline pictures that end it does so.
    const Block two = ImportPict(Shape("margin-left:1pt", kImage) + Shape("", kImage) + Shape("", kImage));
    // Of three pictures only the first has a margin, so it alone stays in a frame.
    EXPECT_EQ(two.First().objects.size(), 2u);
    EXPECT_EQ(two.First().frameObjects.size(), 1u);
    EXPECT_EQ(two.FirstParagraph(), u"\1\1");
}

TEST(VmlShape, AttributesOverrideTheTypeInAnyOrder)
{
    // The type attribute stands after fillcolor. Applying attributes strictly in their order would
    // paint the blue of the type over the red of the shape.
    const Block block = ImportPict(
        "<v:shapetype id='box' o:spt='202' fillcolor='blue' strokeweight='2pt'/>" +
        Shape("left:10pt", VmlTextBox("<w:p/>", "inset='1pt,,2pt'"), "fillcolor='red' type='#box' id='_zq_id_3_Box'"));
    const FrameObjectView& object = block.First().frameObjects.at(0);
    // The 2pt outline of the type is 40 twips, half of it outside the shape on every side. So x is
    // 200 - 20 = 180, y is 0 - 20 = -20, and both width and height grow by 40.
    EXPECT_THAT(PlaceOf(object), ElementsAre(180, -20, 2040, 1040));
    EXPECT_EQ(block.First().Name(object.head.name), u"Box");
    const Block nested(object.payload);
    EXPECT_EQ(+nested.info.pageColor, ColorFromRgb(0xff0000));
    // The third inset is the right one, and 2pt are 40 twips. The second is left empty and must
    // not shift those after it.
    EXPECT_EQ(+nested.info.margins.right, 40);
}

TEST(VmlShape, EveryShapeOfATypeGetsItsPicture)
{
    const std::string typed = "type='#logo'";
    // The type is defined in the first w:pict and used again in the second, so it has to outlive
    // the element that holds it. The first shape has no offset and becomes the inline object that
    // the other two are compared with.
    const Block block = Import(DrawingDocx("<w:pict><v:shapetype id='logo'>" + kImage + "</v:shapetype>" +
                                           Shape("", "", typed) + "</w:pict><w:pict>" + Shape("top:1pt", "", typed) +
                                           Shape("top:2pt", "", typed) + "</w:pict>"));
    ASSERT_EQ(block.First().frameObjects.size(), 2u);
    for (const FrameObjectView& object : block.First().frameObjects)
        EXPECT_TRUE(std::ranges::equal(object.payload, block.First().objects.at(0).payload));
}

TEST(VmlShape, OnlyRectanglesAreKeptWithoutText)
{
    const auto shape = [](const std::string& name, const std::string& blocks) {
        return "<v:" + name + " style='width:90pt;height:90pt'>" + VmlTextBox(blocks) + "</v:" + name + ">";
    };
    // The empty oval goes, the empty rectangle stays, and the oval with text follows it at index
    // 1.
    const Block block = ImportPict(shape("oval", "<w:p/>") + shape("rect", "<w:p/>") + shape("oval", Paragraph("x")));
    ASSERT_EQ(block.First().frameObjects.size(), 2u);
    EXPECT_EQ(Block(block.First().frameObjects[1].payload).FirstParagraph(), u"x");
}

TEST(VmlGroup, NestedScalesCompose)
{
    // The outer group maps its default 1000 units to 2000 twips, 2 per unit, and starts at x 20.
    // The inner group therefore starts at 1020, 1000 and is 1000 twips square, with 100 twips per
    // unit across and 50 down. The image lies 5 units from the origin of 10,10, so at 1020 + 500 =
    // 1520 and 1000 + 250 = 1250. The rectangle has no stroke, so no outline widens its 1000 by
    // 500.
    const Block block =
        ImportPict("<v:group style='left:1pt;width:100pt;height:100pt'>"
                   "<v:group coordorigin='10,10' coordsize='10,20' style='left:500;top:500;width:500;height:500'>"
                   "<v:image style='left:15;top:15;width:5;height:5'>" +
                   kImage +
                   "</v:image></v:group>"
                   "<v:rect stroked='f' style='left:500;width:500;height:250'>" +
                   VmlTextBox(Paragraph("x")) + "</v:rect></v:group>");
    ASSERT_EQ(block.First().frameObjects.size(), 2u);
    EXPECT_THAT(PlaceOf(block.First().frameObjects[0]), ElementsAre(1520, 1250, 500, 250));
    EXPECT_THAT(PlaceOf(block.First().frameObjects[1]), ElementsAre(1020, 0, 1000, 500));
}
