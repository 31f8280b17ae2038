/*
 * Imports small documents that pair an embedded object with a preview picture and checks which
 * kind of object comes out. The helpers at the top write the markup, ImportObjects adds the
 * relationships that the markup refers to, and OnlyKind reads back the kind of a lone object. A
 * shape id ties an object to its preview, so most tests vary that id, the relationship or the
 * attributes. One test goes through a whole round trip instead, to see header and body keep apart,
 * and the last one covers an extension on an ordinary picture.
 */
#include "hostdoc/object_payloads.h"
#include "platform/metafile.h"
#include "support/drawings.h"
#include "support/embedded_files.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The id matches the ShapeID that OleObject writes. The size is 200 by 400 twips, at 20 twips to
// the point, which is what the placement checks expect.
const std::string kPreview = "<v:shape id='s' style='width:10pt;height:20pt'><v:imagedata r:id='png'/></v:shape>";

// The argument replaces the default as a whole, so a caller that adds other attributes has to
// repeat r:id.
std::string OleObject(const std::string& attributes = "r:id='first'")
{
    return "<o:OLEObject ShapeID='s' " + attributes + "/>";
}

std::string Object(const std::string& content)
{
    return "<w:object>" + content + "</w:object>";
}

// The stored stream holds the id itself, so a test can tell from a payload which storage was
// taken. The source is the part that owns the relationship, while the file goes under word/
// whatever the source is.
void AddStorage(Docx& docx, const std::string& id, const std::string& source = "word/document.xml")
{
    docx.Add("word/" + id + ".bin", std::string(TextOfBytes(MakeCompoundFile({{u"Contents", id}}))),
             "application/vnd.openxmlformats-officedocument.oleObject")
        .Relate(id, "oleObject", id + ".bin", false, source);
}

// The relationships "first" and "second" are embedded objects that hold their own names.
Block ImportObjects(const std::string& runContent, uint32_t options = 0)
{
    Docx docx = DrawingDocx(runContent);
    AddStorage(docx, "first");
    AddStorage(docx, "second");
    // "outside" names the same target as "first" and differs only in the flag, so a refusal cannot
    // come from a missing part. "image" has the right relationship type but leads to a picture.
    return Import(
        docx.Relate("outside", "oleObject", "first.bin", true).Relate("image", "oleObject", "media/image.png"),
        options);
}

// The paragraph must consist of one placeholder character and nothing else. The at() call throws
// if no object came out, which fails the test instead of reading past an empty list.
ObjectKind OnlyKind(const Block& block)
{
    EXPECT_EQ(block.FirstParagraph(), u"\1");
    return block.First().objects.at(0).head.kind;
}

}  // namespace

TEST(ObjectElement, OnlyAnEmbeddedObjectShownWholeIsKept)
{
    const std::string drawing = InlineDrawing(200, 400, Graphic(Pic()), "<wp:docPr id='5'/>");
    const std::string floating = AnchoredDrawing(200, 400, Graphic(Pic()), "<wp:docPr id='5'/>");
    const std::string embed = "<w:objectEmbed w:shapeId='5' w:drawAspect='content' r:id='first'/>";
    // The object may stand before or after its preview, and a drawing is matched through the id of
    // its docPr. Shape id 6 matches no drawing, so that one stays a picture, as do links, icons
    // and targets that are no embedded storage.
    const std::pair<std::string, ObjectKind> cases[] = {
        {kPreview + OleObject("Type='Embed' DrawAspect='Content' r:id='first'"), ObjectKind::oleObject},
        {OleObject() + kPreview, ObjectKind::oleObject},
        {drawing + embed, ObjectKind::oleObject},
        {floating + embed, ObjectKind::oleObject},
        {drawing + "<w:objectEmbed w:shapeId='6' r:id='first'/>", ObjectKind::picture},
        {kPreview + OleObject("r:id='first' Type='Link'"), ObjectKind::picture},
        {kPreview + OleObject("r:id='first' DrawAspect='Icon'"), ObjectKind::picture},
        {kPreview + OleObject("r:id='outside'"), ObjectKind::picture},
        {kPreview + OleObject("r:id='image'"), ObjectKind::picture},
    };
    for (const auto& [markup, kind] : cases) {
        const Block block = ImportObjects(Object(markup));
        EXPECT_EQ(OnlyKind(block), kind) << markup;
        // Both sources give the same size: 10pt by 20pt is 200 by 400 twips, as in the drawings.
        // The floating drawing also ends up inline, which is why no frame object may remain.
        EXPECT_THAT(PlaceOf(block.First().InlineObject(1)), ElementsAre(0, 0, 200, 400)) << markup;
        EXPECT_TRUE(block.First().frameObjects.empty()) << markup;
    }
    // This markup gives an OLE object in the loop above, so the option alone makes the difference.
    EXPECT_EQ(OnlyKind(ImportObjects(Object(kPreview + OleObject()), ZQ_OPTION_OLE_AS_PICTURE)), ObjectKind::picture);
}

TEST(ObjectElement, AReusedShapeIdTakesNoOtherObject)
{
    // All three previews have the shape id 's'. A lookup by id over the whole document would give
    // the second and third the object of the first.
    const Block block = ImportObjects(Object(kPreview + OleObject()) + Object(kPreview + OleObject("r:id='second'")) +
                                      Object(kPreview));
    const auto& objects = block.First().objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_THAT(TextOfBytes(objects[0].payload), HasSubstr("first"));
    EXPECT_THAT(TextOfBytes(objects[1].payload), HasSubstr("second"));
    EXPECT_TRUE(objects[2].head.kind == ObjectKind::picture);
}

TEST(ObjectElement, BodyAndHeaderExportTheirOwnUnderOneShapeId)
{
    // The width sets this image apart from the default one, so a mix-up between body and header
    // shows in the bytes.
    const Bytes widePng = MakePng({.width = 2});
    Docx docx = DrawingDocx(Object(kPreview + OleObject()),
                            "<w:sectPr><w:headerReference w:type='default' r:id='header'/></w:sectPr>");
    // Relationship ids belong to the part that uses them: "png" means the wide image here and the
    // default one in the body.
    docx.Header("header", "<w:p><w:r>" + Object(kPreview + OleObject("r:id='second'")) + "</w:r></w:p>")
        .Image("wide", "wide.png", widePng)
        .Relate("png", "image", "media/wide.png", false, "word/header.xml");
    AddStorage(docx, "first");
    AddStorage(docx, "second", "word/header.xml");

    const Exported package = RoundTrip(docx);
    const auto expectObject = [&](const std::string& part, std::string_view contents, const Bytes& png) {
        const std::string relationships = package.Xml("word/_rels/" + part + ".rels");
        // Cuts a target out of the relationships text, from the prefix up to the closing quote. It
        // relies on single quotes around attributes and takes the first match, so each part should
        // have one target per prefix. A prefix that is not found makes substr throw.
        const auto target = [&](const std::string& prefix) {
            const size_t start = relationships.find(prefix);
            return package.Raw("word/" + relationships.substr(start, relationships.find('\'', start) - start));
        };
        const auto storage = platform::ReadCompoundFile(target("embeddings/"));
        EXPECT_EQ(TextOfBytes(storage.value().FindStream(u"Contents").value()), contents);
        EXPECT_EQ(target("media/"), platform::PngToMetafile(png).value().metafile);
    };
    expectObject("document.xml", "first", MakePng());
    expectObject("header0001.xml", "second", widePng);
}

TEST(ObjectElement, WithoutAPreviewLeavesNothing)
{
    // A rectangle with a text box is no preview, although its id matches. Neither the object nor
    // the text box may be left behind.
    const Block block = ImportObjects(Object("<v:rect id='s' style='width:9pt;height:9pt'>" +
                                             VmlTextBox(Paragraph("x")) + "</v:rect>" + OleObject()));
    EXPECT_EQ(block.FirstParagraph(), u"");
    EXPECT_TRUE(block.First().frameObjects.empty());
}

TEST(OwnObjectExtension, MakesAPictureABarcodeOrChart)
{
    // The attributes count with or without their prefix, and the version may be absent. Version
    // 101 or a relationship to an image leaves a plain picture.
    const std::pair<std::string, ObjectKind> cases[] = {
        {"r:id='data' zq19:val='chart' zq19:version='100'", ObjectKind::chart},
        {"r:id='data' val='32784'", ObjectKind::barcode},
        {"r:id='data' val='chart' version='101'", ObjectKind::picture},
        {"r:id='png' val='chart'", ObjectKind::picture},
    };
    for (const auto& [attributes, kind] : cases) {
        const std::string extension = "<pic:cNvPicPr><a:extLst><a:ext uri='{85d670a6-a591-439a-a43b-84359350ac5e}'>"
                                      "<zq19:FlintHatch " +
                                      attributes + "/></a:ext></a:extLst></pic:cNvPicPr>";
        const Block block = Import(DrawingDocx(InlineDrawing(100, 100, Graphic(Pic("", "r:embed='png'", extension))))
                                       .Add("customXml/item1.xml", "<data/>")
                                       .Relate("data", "customXml", "../customXml/item1.xml"));
        EXPECT_EQ(OnlyKind(block), kind) << attributes;
        // The data part follows the fixed header unchanged, so the check skips
        // sizeof(HD_OWN_OBJECT) bytes. For a plain picture the same offset must not show the data.
        EXPECT_EQ(TextOfBytes(block.First().objects[0].payload.subspan(sizeof(HD_OWN_OBJECT))).starts_with("<data/>"),
                  kind != ObjectKind::picture);
    }
}
