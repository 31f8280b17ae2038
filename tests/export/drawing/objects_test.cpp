/*
 * Checks the export of what is embedded in host text: pictures, links, barcodes, charts, text
 * frames, the page-level object and OLE storages. Small helpers build the binary payloads, and
 * Story collects them, either inline, where they pair up in order with the \1 characters of the
 * text, or anchored to a character position. The export tests then compare markup, relationships
 * and raw parts of the package. The round-trip tests begin with a docx instead, import and export
 * it, some of them several times, and check that objects keep their place, format and data.
 */
#include "hostdoc/object_payloads.h"
#include "platform/metafile.h"
#include "platform/ole_object.h"
#include "support/drawings.h"
#include "support/embedded_files.h"
#include "support/markup.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

namespace {

const std::string kRelationships = "word/_rels/document.xml.rels";

// Copies the head as it stands, so its length fields must be right, or wrong on purpose, before
// the call.
template <class Head>
Bytes Join(const Head& head, ByteSpan rest)
{
    Bytes bytes;
    AppendRecord(bytes, head);
    AppendBytes(bytes, rest);
    return bytes;
}

std::string Text(const Bytes& bytes)
{
    return std::string(TextOfBytes(bytes));
}

Bytes Picture(std::string_view tag = "png", std::string_view data = "image", uint16_t gap = 0)
{
    // The size counts the head and the data, and the gap bytes are part of the data: "..data" with
    // a gap of 2 holds the image "data".
    HD_PICTURE head{.size = Narrow<uint32_t>(sizeof head + data.size()), .gap = gap};
    // The copy stops at the size of the field and writes no terminator.
    tag.copy(head.tag, sizeof head.tag);
    return Join(head, BytesOfText(data));
}

Bytes LinkedPicture(std::string_view ansi, std::u16string_view wide = {})
{
    Bytes payload = Join(HD_PICTURE{.linkBytes = Narrow<uint16_t>(ansi.size())}, {});
    // The link has to start exactly at kLinkOffset, whatever the length of the head just written.
    payload.resize(HD_PICTURE::kLinkOffset);
    AppendBytes(payload, BytesOfText(ansi));
    // A zero word ends the ANSI link; linkBytes does not count it.
    AppendRecord(payload, uint16_t{0});
    if (!wide.empty()) {
        // Two bytes for each UTF-16 unit and two more for the end: a path of 16 units gives 34.
        AppendRecord(payload, HD_WIDE_LINK{.bytes = Narrow<uint32_t>(2 * wide.size() + 2)});
        AppendWideString(payload, wide);
    }
    return payload;
}

Bytes OwnObject(const std::string& xml, uint32_t version = HD_OWN_OBJECT::kVersion)
{
    // The preview picture follows directly behind the XML, so xmlLength alone tells where it
    // begins.
    return Join(HD_OWN_OBJECT{.version = version, .xmlLength = Narrow<uint32_t>(xml.size())},
                BytesOfText(xml + Text(Picture())));
}

// With the host's length word.
Bytes Wrapped(ByteSpan storage, HD_WRAPPED_OLE head = {})
{
    // The length covers what comes after the length field itself: the rest of the head, the
    // storage and the closing extent.
    head.length = Narrow<uint32_t>(sizeof head + storage.size() + sizeof(HD_OLE_EXTENT) - sizeof head.length);
    // Added to the caller's value instead of replacing it, so that a test can claim more than
    // there is. With sizeof(HD_OLE_EXTENT) + 1 passed in, the storage seems to end one byte behind
    // the payload.
    head.storageLength += Narrow<uint32_t>(storage.size());
    Bytes payload = Join(head, storage);
    AppendRecord(payload, HD_OLE_EXTENT());
    return payload;
}

// A text record with its objects. Inline and Anchored return the story itself, so calls can be
// chained, and the order of the Inline calls decides which \1 character an object belongs to.
// Surplus objects or characters are allowed, and some tests rely on that.
struct Story : TextRecordParts {
    explicit Story(std::u16string_view content = u"\1") : TextRecordParts(PlainStory(content)) {}

    Story& Inline(ByteSpan payload, HD_OBJECT head = {.width = 1440, .height = 720})
    {
        // A payloadLength given by the caller is overwritten here; damage has to lie in the
        // payload itself.
        head.payloadLength = Narrow<uint32_t>(payload.size());
        objects.Append(head, payload);
        return *this;
    }

    Story& Anchored(ByteSpan payload, HD_FRAME_OBJECT head, std::u16string_view name = u"")
    {
        head.payloadLength = Narrow<uint32_t>(payload.size());
        // The head holds a reference into the record's name table, not the text of the name.
        head.name = Narrow<uint16_t>(names.Add(name));
        frameObjects.Append(head, payload);
        return *this;
    }

    // Can be called repeatedly, because it works on a new block each time and leaves the story
    // unchanged.
    Bytes Build(HD_DOC_INFO info = {}) const
    {
        HostBlock block(*this);
        block.info = info;
        return block.Build();
    }

    Exported Package() const { return Export(Build()); }
    std::string Body() const { return Package().Body(); }
};

// One twip is 635 EMU. The width of 1440 twips at 50 percent gives 720 * 635 = 457200, and the
// height of 720 twips, which has no scale set, gives the same number.
TEST(ObjectExport, WritesAnInlinePicture)
{
    const Exported package = Story()
                                 .Inline(Picture("JPEG", "..data", 2),
                                         {.flags = ObjectFlags::kNoResize, .scaleX = 50, .width = 1440, .height = 720})
                                 .Package();
    const std::string id = Values(package.Body(), "a:blip", "r:embed").at(0);
    EXPECT_EQ(Inside(package.Body(), "w:drawing"),
              "<wp:inline distT='0' distB='0' distL='0' distR='0'><wp:extent cx='457200' cy='457200'/>"
              "<wp:docPr id='1' name='_zq_id_1_'/>"
              "<a:graphic xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'>"
              "<a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/picture'>"
              "<pic:pic xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'><pic:nvPicPr>"
              "<pic:cNvPr id='0' name='Image 1'/><pic:cNvPicPr><a:picLocks noResize='1'/></pic:cNvPicPr></pic:nvPicPr>"
              "<pic:blipFill><a:blip r:embed='" +
                  id +
                  "'/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
                  "<pic:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='457200' cy='457200'/></a:xfrm>"
                  "<a:prstGeom prst='rect'><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
                  "</wp:inline>");
    EXPECT_THAT(package.Xml(kRelationships), AllOf(HasSubstr(id), HasSubstr("Target='media/image1.jpg'")));
    EXPECT_EQ(Text(package.Raw("word/media/image1.jpg")), "data");
}

// The first two tags say nothing, so the leading bytes decide between jpg and gif. The third
// picture has neither a signature nor a tag that can be written, and it leaves no drawing behind,
// hence two ids for three objects.
TEST(ObjectExport, APictureWithoutAKnownTagIsKnownByItsBytes)
{
    const Exported package = Story(u"\1\1\1")
                                 .Inline(Picture("", "\xff\xd8\xff photo"))
                                 .Inline(Picture("xyz", "GIF89a drawing"))
                                 .Inline(Picture("pct", "picture"))
                                 .Package();
    EXPECT_EQ(Text(package.Raw("word/media/image1.jpg")), "\xff\xd8\xff photo");
    EXPECT_EQ(Text(package.Raw("word/media/image2.gif")), "GIF89a drawing");
    EXPECT_THAT(Values(package.Body(), "wp:docPr", "id"), SizeIs(2));
}

// The distances to the text are added to the position: 100 + 50 twips give 95250 EMU across and 0
// + 10 give 6350 down. A negative distance becomes 0. Of two alignment flags, centre wins over
// left. The last case goes to the limits of the integers: the scaled width stops at 2147483647 and
// the negative height at 0.
TEST(ObjectExport, PlacesAnAnchoredPicture)
{
    const struct {
        HD_FRAME_OBJECT head;
        const char* markup;
    } cases[] = {
        {{.x = 100, .distances = {50, 10, 20, -5}},
         "distT='6350' distB='0' distL='31750' distR='12700' simplePos='0' relativeHeight='0' behindDoc='0' locked='0' "
         "layoutInCell='1' allowOverlap='1' hidden='false'><wp:simplePos x='0' y='0'/>"
         "<wp:positionH relativeFrom='column'><wp:posOffset>95250</wp:posOffset></wp:positionH>"
         "<wp:positionV relativeFrom='paragraph'><wp:posOffset>6350</wp:posOffset></wp:positionV>"
         "<wp:extent cx='0' cy='0'/><wp:wrapNone/>"},
        {{.flags = ObjectFlags::kAlignCenter | ObjectFlags::kAlignLeft}, "<wp:align>center</wp:align></wp:positionH>"},
        {{.flags = ObjectFlags::kBehindText | ObjectFlags::kNoMove | ObjectFlags::kHidden},
         "behindDoc='1' locked='1' layoutInCell='1' allowOverlap='1' hidden='true'"},
        {{.wrap = WrapCode::square}, "<wp:wrapSquare wrapText='bothSides'/>"},
        {{.wrap = WrapCode::topAndBottom, .x = INT32_MIN, .width = INT32_MAX, .height = -1, .scaleX = 65535},
         "<wp:extent cx='2147483647' cy='0'/><wp:wrapTopAndBottom/>"},
    };
    // The text is empty on purpose, since an anchored object needs no \1 character.
    for (const auto& c : cases)
        EXPECT_THAT(Story(u"").Anchored(Picture(), c.head).Body(), HasSubstr(c.markup));
}

TEST(ObjectExport, StacksByOrderAndMakesNamesUnique)
{
    Story story(u"");
    for (const int32_t order : {5, -3, 2, 0})
        story.Anchored(Picture(), {.zOrder = order}, u"a");
    const std::string body = story.Body();
    // Heights follow the rank and not the order value: 2 and 5 are neighbours, so they lie one
    // step of 0x400 apart. The negative order ranks after them and is marked as behind the text.
    // An order of 0 stays out of this ranking and is numbered from 0, as the two pictures below
    // show.
    EXPECT_THAT(Values(body, "wp:anchor", "relativeHeight"),
                ElementsAre(std::to_string(0x0f0007ff), std::to_string(0x0f000bff), std::to_string(0x0f0003ff), "0"));
    EXPECT_THAT(Values(body, "wp:anchor", "behindDoc"), ElementsAre("0", "1", "0", "0"));
    // The first user of a name keeps it, and each later one gets a numbered prefix.
    EXPECT_THAT(Values(body, "wp:docPr", "name"), ElementsAre("a", "_zq_id_1_a", "_zq_id_2_a", "_zq_id_3_a"));

    EXPECT_THAT(
        Values(Story(u"").Anchored(Picture(), {}).Anchored(Picture(), {}).Body(), "wp:anchor", "relativeHeight"),
        ElementsAre("0", "1"));
}

TEST(ObjectExport, KeepsEachObjectWithItsAnchor)
{
    // The first record has an object without an anchor, and one anchored in its unfinished paragraph.
    Story first(u"\1a\1b\1\nc\n");
    first.Inline(Picture()).Inline(Picture("pct")).Inline(Picture("jpg")).Inline(Picture());
    // The record has eight characters, so position 9 is one past its end and "late" moves to the
    // paragraph that opens the next record. Position 8 is the paragraph end behind c. The two are
    // added in reverse to show that the position counts and not the order of the calls.
    first.Anchored(Picture(), {.anchorPosition = 9}, u"late").Anchored(Picture(), {.anchorPosition = 8}, u"c");
    Story second(u"d\1\1\ne");
    // One picture serves two \1 characters, so the second has no object. Position 500 lies far
    // behind the text and falls to the last paragraph.
    second.Inline(Picture()).Anchored(Picture(), {.anchorPosition = 500}, u"e");
    second.Anchored(Picture(), {.anchorPosition = 1}, u"d");
    HostBlock block(first);
    block.records.push_back(SerializeTextRecord(second));

    const auto paragraphs = Elements(Export(block.Build()).Body(), "w:p");
    ASSERT_THAT(paragraphs, SizeIs(4));
    const auto names = [&](size_t index) { return Values(paragraphs[index], "wp:docPr", "name"); };
    // The second object has a tag that yields no drawing. Its number 2 is used up all the same,
    // and the third object must still land behind b instead of moving up.
    EXPECT_THAT(names(0), ElementsAre("_zq_id_1_", "_zq_id_3_"));
    EXPECT_LT(paragraphs[0].find(">b<"), paragraphs[0].find("_zq_id_3_"));
    EXPECT_THAT(names(1), ElementsAre("c"));
    EXPECT_THAT(names(2), ElementsAre("late", "d", "_zq_id_5_"));
    EXPECT_THAT(names(3), ElementsAre("e"));
}

// The first link has a wide form, which wins over the ANSI form with its question mark. The second
// has ANSI alone, where byte 0x80 is the euro sign of Windows-1252. The picture is named after the
// last part of the path, the description keeps the whole path, and the target has its spaces
// escaped.
TEST(ObjectExport, LinksAPictureWithoutAPart)
{
    const Exported package = Story(u"\1\1")
                                 .Inline(LinkedPicture("C:\\my pics\\?.png", u"C:\\my pics\\\u0416.png"))
                                 .Inline(LinkedPicture("C:\\\x80.png"))
                                 .Package();
    EXPECT_THAT(Values(package.Body(), "pic:cNvPr", "name"), ElementsAre("\u0416.png", "\u20ac.png"));
    EXPECT_THAT(package.Body(), AllOf(HasSubstr("descr='C:\\my pics\\\u0416.png'"), HasSubstr("<a:blip r:link=")));
    EXPECT_THAT(
        package.Xml(kRelationships),
        AllOf(HasSubstr("Target='file:///C:\\my%20pics\\\u0416.png' TargetMode='External'"), Not(HasSubstr("media/"))));
}

// A picture, chart or barcode that cannot be read does not stop the export; a drawn frame takes
// its place. Among the cases are a gap of 5 in four bytes of data and a link of 7 bytes where four
// are given.
TEST(ObjectExport, ShowsAPlaceholderForWhatLiesOutsideItsPayload)
{
    const struct {
        ObjectKind kind;
        Bytes payload;
    } cases[] = {
        {ObjectKind::picture, {}},
        {ObjectKind::picture, Picture("png", "")},
        {ObjectKind::picture, Picture("png", "data", 5)},
        {ObjectKind::picture, Join(HD_PICTURE{.size = 31, .tag = "png"}, BytesOfText("data"))},
        {ObjectKind::picture, Join(HD_PICTURE{.linkBytes = 7}, BytesOfText("link"))},
        {ObjectKind::chart, Bytes(15)},
        {ObjectKind::barcode, Join(HD_OWN_OBJECT{.xmlLength = UINT32_MAX}, Picture())},
    };
    for (const auto& c : cases) {
        const Exported package = Story().Inline(c.payload, {.kind = c.kind, .width = 1440, .height = 720}).Package();
        // The frame has the size of the object in hundredths of a millimetre: 1440 twips are one
        // inch, or 2540, and 720 are 1270.
        EXPECT_EQ(package.Raw("word/media/image1.wmf"), platform::MakeFrameMetafile(2540, 1270));
    }
}

// A version is written for 101 but not for the default one. Barcode and chart share one count,
// hence barcode1 and chart2, and the preview takes the name of its XML part. Without XML the
// barcode is just a picture: it gets no extension and is stored as image1.
TEST(ObjectExport, TiesBarcodesAndChartsToTheirXml)
{
    const Exported package = Story(u"\1\1\1")
                                 .Inline(OwnObject("<code/>", 101), {.kind = ObjectKind::barcode})
                                 .Inline(OwnObject("<chart/>"), {.kind = ObjectKind::chart})
                                 .Inline(OwnObject(""), {.kind = ObjectKind::barcode})
                                 .Package();
    EXPECT_THAT(Elements(package.Body(), "a:extLst"),
                ElementsAre(HasSubstr("<a:extLst><a:ext uri='{85D670A6-A591-439A-A43B-84359350AC5E}'>"
                                      "<zq19:FlintHatch zq19:val='barcode' zq19:version='101' r:id='rId"),
                            HasSubstr("<zq19:FlintHatch zq19:val='chart' r:id='rId")));
    EXPECT_EQ(Text(package.Raw("customXML/barcode1.xml")), "<code/>");
    EXPECT_EQ(Text(package.Raw("customXML/chart2.xml")), "<chart/>");
    for (const std::string name : {"barcode1", "chart2", "image1"})
        EXPECT_EQ(Text(package.Raw("word/media/" + name + ".png")), "image");
}

TEST(FrameExport, WritesAnAnchoredTextBox)
{
    // The settings of the inner block shape the box. Margins in twips divided by 20 become the
    // inset in points, so 144 gives 7.2pt. The colour holds red in its lowest byte, and 0x0000ff
    // comes out as #FF0000. The line width of 20 twips is 1 pt, or 12700 EMU.
    const Bytes content = Story(u"in").Build({.margins = {144, 72, 5, 0}, .pageColor = 0x0000ff, .lineWidth = 20});
    const HD_FRAME_OBJECT head{.kind = ObjectKind::textFrame,
                               .wrap = WrapCode::square,
                               .width = 2880,
                               .height = 1440,
                               .flags = ObjectFlags::kAlignRight,
                               .distances = {.right = 180},
                               .zOrder = -1,
                               .transparency = 255};
    const std::string body = Story(u"out").Anchored(content, head, u"box").Body();
    // The outline is taken out of the given size: 2880 twips are 144pt, less 1pt of line gives
    // 143pt, and the shape moves in by half a line, 0.5pt. The transparency of 255 leaves an
    // opacity of 0.
    EXPECT_THAT(body, HasSubstr("<w:r><w:pict><v:shape id='box' coordsize='21600,21600' o:spt='202' "
                                "path='m,l,21600r21600,l21600,xe' fillcolor='#FF0000' strokeweight='12700' "
                                "style='width:143pt;height:71pt;position:absolute;margin-left:0.5pt;margin-top:0.5pt;"
                                "z-index:-251657217;mso-position-horizontal:right;mso-wrap-distance-right:9pt;"
                                "mso-wrap-distance-left:0pt;'>"
                                "<v:fill opacity='0'/><v:stroke joinstyle='miter'/>"
                                "<v:path gradientshapeok='t' o:connecttype='rect'/>"
                                "<v:textbox inset='7.2pt,3.6pt,0.25pt,0pt'><w:txbxContent><w:p>"));
    EXPECT_THAT(body, HasSubstr("</v:textbox><w10:wrap type='square'/></v:shape>"));
    EXPECT_EQ(PlainText(body), "in\nout\n");
}

// Inside the box, the nested text frame and the anchored picture are dropped, and "deep" is
// missing from the text too. The ids 3 and 4 show that the numbering runs on from the content of
// the box to the picture behind it. Without a line width the shape is not stroked and keeps its
// place unshifted.
TEST(FrameExport, AnInlineTextBoxKeepsOnlyItsInlinePictures)
{
    Story content(u"\1a\1");
    content.Inline(Story(u"deep").Build(), {.kind = ObjectKind::textFrame}).Inline(Picture()).Anchored(Picture(), {});
    const std::string body =
        Story(u"\1\1").Inline(content.Build(), {.kind = ObjectKind::textFrame}).Inline(Picture()).Body();
    EXPECT_THAT(body, HasSubstr("xe' stroked='f' strokeweight='0' style='width:0pt;height:0pt;"
                                "mso-position-horizontal-relative:char;mso-position-vertical-relative:line;'>"));
    EXPECT_THAT(body, HasSubstr("<w10:wrap type='none'/><w10:anchorlock/>"));
    EXPECT_THAT(Values(Inside(body, "w:txbxContent"), "wp:docPr", "id"), ElementsAre("3"));
    EXPECT_THAT(Values(body, "wp:docPr", "id"), ElementsAre("3", "4"));
    EXPECT_EQ(PlainText(body), "a\n\n");
}

// In contrast to a damaged picture, a damaged text frame fails the export of the whole document.
TEST(FrameExport, RefusesADamagedFrame)
{
    const Bytes good = Story(u"text").Build();
    const auto exportFrame = [](ByteSpan block) {
        return TryExport(Story().Inline(block, {.kind = ObjectKind::textFrame}).Build()).result;
    };
    // Swaps the header for another one of equal size and keeps the bytes behind it, so nothing
    // else in the block differs.
    const auto withHeader = [&](HD_HEADER header) { return Join(header, ByteSpan(good).subspan(sizeof header)); };
    // Steps of 7 cut the block at many different places, from nothing at all up to just short of
    // its last two bytes.
    for (size_t size = 0; size < good.size() - sizeof(uint16_t); size += 7)
        EXPECT_EQ(exportFrame(ByteSpan(good).first(size)), ZQ_ERROR_OTHER) << size;
    EXPECT_EQ(exportFrame(withHeader({.textRecords = 1, .headerSize = UINT32_MAX})), ZQ_ERROR_OTHER);
    // A version that is too high and one that is too low are told apart by their results.
    EXPECT_EQ(exportFrame(withHeader({.version = 1801, .textRecords = 1})), ZQ_ERROR_VERSION);
    EXPECT_EQ(exportFrame(withHeader({.version = 1799, .textRecords = 1})), ZQ_ERROR_UNUSABLE_INPUT);
}

// Puts the content into a document as its page-level object and returns the exported body. The
// document's own text is "a" and "b", so whatever else appears in the body comes from the object.
std::string BodyWithPageObject(Bytes content, HD_EXTRA_RECORD head)
{
    content[0] = content[1] = 0;  // it has no version
    AppendRecord(content, HD_EXTRA_TRAILER{.zOrder = -7, .transparency = 128});
    head.kind = ObjectKind::pageFrame;
    // Added to the caller's value, so that a test can claim a trailer longer than the content. The
    // payload length is set after the trailer has been appended and includes it.
    head.trailerSize += sizeof(HD_EXTRA_TRAILER);
    head.payloadLength = Narrow<uint32_t>(content.size());

    HostBlock block(Story(u"a\nb"));
    block.info = {.margins = HD_DOC_INFO::kDefaultMargins, .pageColor = 0x00ff00};
    // A page frame without text goes in first; the tests expect to find the one behind it.
    const Bytes withoutText = Join(HD_HEADER(), Bytes(1));
    block.extraRecords.Append(HD_EXTRA_RECORD{.kind = ObjectKind::pageFrame, .payloadLength = 15}, withoutText);
    block.extraRecords.Append(head, content);
    return Export(block.Build()).Body();
}

TEST(FrameExport, WritesThePageLevelObjectOnceAndWithinThePage)
{
    const Bytes content = Story(u"page\1").Inline(Picture()).Build({.lineWidth = 20});
    // Neither the x of -1 nor the width of 30000 fits on the page, so the markup below has other
    // values than the head.
    const std::string body = BodyWithPageObject(content, {.x = -1, .y = 1567, .width = 30000, .height = 1030});
    EXPECT_EQ(PlainText(body), "page\na\nb\n");
    EXPECT_THAT(
        body, AllOf(HasSubstr("<v:shape id='_zq_ignore'"), HasSubstr("fillcolor='#00FF00'"), HasSubstr("<wp:inline")));
    // The order -7 gives the same z-index as the -1 in WritesAnAnchoredTextBox, because the rank
    // counts and not the value. The transparency of 128 leaves (255 - 128) / 255 = 0.4980392. The
    // fill is the page colour of the outer document, as the content sets none.
    EXPECT_THAT(body, HasSubstr("style='width:430.5pt;height:50pt;position:absolute;margin-left:91pt;margin-top:51pt;"
                                "z-index:-251657217;mso-wrap-distance-right:0pt;mso-wrap-distance-left:0pt;"
                                "mso-position-horizontal-relative:page;mso-position-vertical-relative:page;'><o:lock "
                                "v:ext='edit' selection='t'/>"
                                "<v:fill opacity='0.4980392'/>"));
}

// Here the damage costs just the object: the export succeeds and the text of the document is
// complete. A font that does not exist and a cell that ends behind the text are found inside the
// content, the other two cases in its outer measures.
TEST(FrameExport, LeavesOutADamagedPageLevelObject)
{
    Story unknownFont(u"page");
    unknownFont.charRuns[0].font = 2;
    Story openTable(u"page");
    openTable.tables.push_back({.rows = 1, .columns = 1});
    openTable.cells.push_back({.start = 1, .end = 99, .width = 1000, .format = 1});
    openTable.cellFormats.resize(1);
    for (const Story& story : {unknownFont, openTable})
        EXPECT_EQ(PlainText(BodyWithPageObject(story.Build(), {})), "a\nb\n");

    const Bytes content = Story(u"page").Build();
    EXPECT_EQ(PlainText(BodyWithPageObject(content, {.trailerSize = 100000})), "a\nb\n");
    EXPECT_EQ(PlainText(BodyWithPageObject(Bytes(content.begin(), content.begin() + 40), {})), "a\nb\n");
}

TEST(OleExport, WritesTheStorageAndItsPreview)
{
    const Bytes bare = MakeCompoundFile();
    const Bytes preview = platform::MakeFrameMetafile(10, 10);
    // The test requires the value: an empty one throws, and the test fails.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    const Bytes cached = platform::CacheOlePreview(bare, preview, 10, 10).value();
    const Exported package =
        Story(u"\1\n")
            .Inline(Wrapped(bare), {.kind = ObjectKind::oleObject, .width = 1440, .height = 720, .uniformScale = 50})
            .Anchored(Wrapped(cached), {.kind = ObjectKind::oleObject, .anchorPosition = 3, .x = 20}, u"sheet")
            .Package();
    EXPECT_EQ(package.Raw("word/embeddings/OLEObject1.bin"), bare);
    EXPECT_EQ(package.Raw("word/media/OLEImage1.wmf"), platform::MakeFrameMetafile(2540, 1270));
    EXPECT_EQ(package.Raw("word/media/OLEImage2.wmf"), preview);

    // The original size stays at 1440 by 720 twips, and the scale of 50 percent shows only in the
    // shape: 72pt become 36pt and 36pt become 18pt.
    EXPECT_THAT(Elements(package.Body(), "w:object"),
                ElementsAre(AllOf(HasSubstr("<w:object w:dxaOrig='1440' w:dyaOrig='720'><v:shapetype id='_x0000_t75'"),
                                  HasSubstr("type='#_x0000_t75' style='width:36pt;height:18pt;' o:ole='' "
                                            "o:allowoverlap='f'><v:imagedata r:id='rId"))));
    EXPECT_THAT(Elements(package.Body(), "w:pict"),
                ElementsAre(AllOf(HasSubstr("<w:pict><v:shape id='sheet'"), HasSubstr("margin-left:1pt"),
                                  HasSubstr("<w10:wrap type='none'/></v:shape><o:OLEObject Type='Embed' ProgID='' "
                                            "ShapeID='sheet' DrawAspect='Content' ObjectID='2' r:id='rId"))));
}

// The good object stands behind the bad one and must come out in each case. The bad one turns into
// a grey box with a message and uses up no number, so there is no second storage part.
TEST(OleExport, JudgesEachObjectByItself)
{
    const Bytes storage = MakeCompoundFile();
    const HD_OBJECT head{.kind = ObjectKind::oleObject};
    for (const Bytes& bad : {Bytes(42), Wrapped(storage, {.className = "Other"}), Wrapped({}),
                             Wrapped(storage, {.storageLength = sizeof(HD_OLE_EXTENT) + 1})}) {
        const Exported package = Story(u"\1\1").Inline(bad, head).Inline(Wrapped(storage), head).Package();
        EXPECT_EQ(PlainText(package.Body()), "Problem with OLE-object\n\n");
        EXPECT_THAT(package.Body(), AllOf(HasSubstr("fillcolor='#CCCCCC'"), HasSubstr("<o:OLEObject")));
        EXPECT_FALSE(package.Has("word/embeddings/OLEObject2.bin"));
    }
    // These 600 zero bytes are wrapped correctly but are no compound file. That is not caught as a
    // bad object, and the export as a whole fails.
    EXPECT_EQ(TryExport(Story().Inline(Wrapped(Bytes(600)), head).Build()).result, ZQ_ERROR_WRITE);
}

// The preview is found through the relationship id png, so each part that uses this run has to
// define that id. The shape and the object are tied by the id s.
std::string EmbeddedObject(const std::string& storageId)
{
    return "<w:r><w:object><v:shape id='s' style='width:72pt;height:36pt'><v:imagedata r:id='png'/></v:shape>"
           "<o:OLEObject Type='Embed' DrawAspect='Content' ShapeID='s' r:id='" +
           storageId + "'/></w:object></w:r>";
}

// Both parts use the ids ole and png, and ole leads to a different file in each. An id that was
// looked up in the wrong part would bring the wrong storage, which is why each storage carries the
// name of its part in a stream.
TEST(ObjectRoundTrip, AHeaderAndTheBodyEachHaveTheirOwnObjects)
{
    const std::string picture = "<w:r>" + AnchoredDrawing(1440, 720, Graphic(Pic())) + "</w:r>";
    Docx docx("<w:p>" + EmbeddedObject("ole") + "</w:p><w:sectPr><w:headerReference w:type='default' r:id='h'/>" +
              "</w:sectPr>");
    docx.Image("png", "image.png", MakePng()).Header("h", "<w:p>" + picture + EmbeddedObject("ole") + "</w:p>");
    // Image makes the id known to the main document; the header needs a relationship of its own.
    docx.Relate("png", "image", "media/image.png", false, "word/h.xml");
    for (const std::string part : {"h", "document"}) {
        docx.Add("word/" + part + ".bin", Text(MakeCompoundFile({{u"Contents", part}})));
        docx.Relate("ole", "oleObject", part + ".bin", false, "word/" + part + ".xml");
    }

    const Exported package = RoundTrip(docx);
    const auto contents = [&](const std::string& name) {
        const auto file = platform::ReadCompoundFile(package.Raw("word/embeddings/" + name)).value();
        return std::string(TextOfBytes(file.FindStream(u"Contents").value()));
    };
    // The header's objects are numbered before those of the body.
    EXPECT_EQ(contents("OLEObject1.bin"), "h");
    EXPECT_EQ(contents("OLEObject2.bin"), "document");
    // The preview of an OLE object is converted to a metafile, while the ordinary picture keeps
    // its PNG bytes.
    EXPECT_EQ(package.Raw("word/media/OLEImage2.wmf"), platform::PngToMetafile(MakePng())->metafile);
    EXPECT_EQ(package.Raw("word/media/image1.png"), MakePng());

    const auto targets = Values(package.Xml(kRelationships), "Relationship", "Target");
    const auto header = std::ranges::find_if(targets, [](auto& target) { return target.starts_with("header"); });
    ASSERT_NE(header, targets.end());
    EXPECT_THAT(Values(package.Xml("word/_rels/" + *header + ".rels"), "Relationship", "Target"),
                ElementsAre("media/image1.png", EndsWith("OLEObject1.bin"), EndsWith("OLEImage1.wmf")));
    // The shape type has to be defined once in each part that refers to it, as a reference does
    // not reach into another part.
    for (const std::string& xml : {package.Xml("word/" + *header), package.Body()})
        EXPECT_THAT(Elements(xml, "v:shapetype"), SizeIs(1));
}

// A hundred paragraphs of 1500 letters make the text long enough to run over several records. An
// anchor position counts within one record, so a picture could slip into a neighbouring paragraph
// where a new record begins.
TEST(ObjectRoundTrip, APictureStaysInItsParagraphAcrossRecords)
{
    std::string body;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "<wp:wrapSquare/><wp:docPr id='1' name='p" + std::to_string(i) + "'/>";
        body += "<w:p><w:r>" + AnchoredDrawing(100, 100, Graphic(Pic()), name) + "</w:r>" +
                TextRun(std::string(1500, 'x')) + "</w:p>";
    }
    const auto paragraphs =
        Elements(RoundTrip(Docx(body + "<w:p/>").Image("png", "image.png", MakePng())).Body(), "w:p");
    ASSERT_THAT(paragraphs, SizeIs(101));
    for (size_t i = 0; i < 100; ++i)
        EXPECT_THAT(Values(paragraphs[i], "wp:docPr", "name"), ElementsAre("p" + std::to_string(i)));
}

// The export adds the distances to the position of an anchored object, as PlacesAnAnchoredPicture
// shows, so the import has to take them off again or the box would wander. One case has no
// distances and serves as the base.
TEST(ObjectRoundTrip, ATextBoxComesBackWhereItWasWithItsDistances)
{
    const std::string placement = PositionH("column", PosOffset(300)) + PositionV("paragraph", PosOffset(200));
    const std::string box = Graphic(WordTextBox(Paragraph("box")));
    for (const std::string distances :
         {"distL='0' distT='0' distR='0' distB='0'", "distL='114300' distT='12700' distR='6350' distB='0'"}) {
        SCOPED_TRACE(distances);
        const Block first =
            Import(Docx("<w:p><w:r>" + AnchoredDrawing(2000, 1000, box, placement + "<wp:wrapSquare/>", distances) +
                        "</w:r></w:p>"));
        const Conversion again = TryImport(Export(first.bytes.View()).archive);
        ASSERT_EQ(again.result, ZQ_OK);
        const Block second(again.output);
        // Two imports are compared with each other, not with the numbers of the docx, so rounding
        // in the first import does not matter.
        const auto geometry = [](const Block& block) {
            const HD_FRAME_OBJECT& head = block.First().frameObjects.at(0).head;
            return std::array<int32_t, 8>{head.x,
                                          head.y,
                                          head.width,
                                          head.height,
                                          head.distances.left,
                                          head.distances.top,
                                          head.distances.right,
                                          head.distances.bottom};
        };
        EXPECT_EQ(geometry(second), geometry(first));
    }
}

}  // namespace

// Six sections refer to two headers in turn. Each header must become one part that is referred to
// again, or its picture would be stored several times.
TEST(ObjectRoundTrip, AHeaderThatSectionsTakeTurnsWithHasItsObjectsOnce)
{
    const std::string a = "<w:headerReference w:type='default' r:id='a'/>";
    const std::string b = "<w:headerReference w:type='default' r:id='b'/>";
    std::string body;
    for (const std::string& header : {a, b, a, b, a})
        body += Paragraph("x", "<w:sectPr>" + header + "</w:sectPr>");
    Docx docx(body + "<w:sectPr>" + b + "</w:sectPr>");
    docx.Image("png", "image.png", MakePng()).Relate("png", "image", "media/image.png", false, "word/a.xml");
    docx.Header("a", "<w:p><w:r>" + InlineDrawing(1440, 720, Graphic(Pic())) + "</w:r></w:p>")
        .Header("b", Paragraph("b"));

    const Exported package = RoundTrip(docx);
    EXPECT_EQ(package.Raw("word/media/image1.png"), MakePng());
    EXPECT_FALSE(package.Has("word/media/image2.png"));
    const auto targets = Values(package.Xml(kRelationships), "Relationship", "Target");
    EXPECT_EQ(std::ranges::count_if(targets, [](auto& target) { return target.starts_with("header"); }), 2);
    // Header a is used first and so becomes header0001.
    EXPECT_THAT(Values(package.Xml("word/_rels/header0001.xml.rels"), "Relationship", "Target"),
                ElementsAre("media/image1.png"));
}

// The fitting can be asked for in three ways: in the style of the VML shape, in the style of its
// text box, or by an element in the DrawingML body properties. The export writes it on the text
// box, whichever way it came.
TEST(ObjectRoundTrip, ATextBoxThatFitsItsTextStillDoes)
{
    const std::string box = VmlTextBox(Paragraph("box"));
    const std::string fitting = VmlTextBox(Paragraph("box"), "style='mso-fit-shape-to-text:t'");
    std::string wordBox = WordTextBox(Paragraph("box"));
    // The 14 is the length of the element being replaced. If the helper's markup changes and the
    // element is not found, replace throws and the test fails.
    wordBox.replace(wordBox.find("<wps:bodyPr />"), 14, "<wps:bodyPr><a:spAutoFit/></wps:bodyPr>");
    const auto vml = [](const std::string& style, const std::string& textBox) {
        return "<w:pict><v:shape style='position:absolute;width:100pt;height:110pt;" + style + "'>" + textBox +
               "</v:shape></w:pict>";
    };
    const std::pair<std::string, bool> cases[] = {
        {vml("mso-fit-shape-to-text:t", box), true},
        {vml("", fitting), true},
        {AnchoredDrawing(2000, 2200, Graphic(wordBox)), true},
        {vml("mso-fit-shape-to-text:f", box), false},
        {AnchoredDrawing(2000, 2200, Graphic(WordTextBox(Paragraph("box")))), false},
    };
    // Looks at the opening tag alone, so that attributes of nested elements cannot count.
    const auto start = [](const std::string& element) { return element.substr(0, element.find('>')); };
    for (const auto& [run, fits] : cases) {
        SCOPED_TRACE(run);
        const std::string body = RoundTrip(DrawingDocx(run)).Body();
        const std::vector<std::string> textBoxes = Elements(body, "v:textbox");
        ASSERT_THAT(textBoxes, testing::SizeIs(1));
        EXPECT_EQ(start(textBoxes[0]).find("style='mso-fit-shape-to-text:t'") != std::string::npos, fits);
        // A path of its own would fix the shape's height in a reader.
        const std::vector<std::string> shapes = Elements(body, "v:shape");
        ASSERT_THAT(shapes, testing::SizeIs(1));
        EXPECT_THAT(start(shapes[0]), AllOf(HasSubstr("o:spt='202'"), HasSubstr("height:110pt")));
        EXPECT_EQ(start(shapes[0]).find(" path=") == std::string::npos, fits) << start(shapes[0]);
    }
}

TEST(ObjectRoundTrip, AnInlineObjectKeepsTheFormatOfItsRun)
{
    const std::string lowered = "<w:rPr><w:position w:val='-12'/><w:sz w:val='28'/></w:rPr>";
    // The run starts with the five characters of its opening tag, and the run properties have to
    // come directly behind them.
    Docx ole("<w:p><w:r><w:t>a</w:t></w:r>" + EmbeddedObject("ole").insert(5, lowered) + "</w:p>");
    ole.Image("png", "image.png", MakePng()).Add("word/o.bin", Text(MakeCompoundFile()));
    ole.Relate("ole", "oleObject", "o.bin");
    const std::pair<const char*, Docx> cases[] = {
        {"picture", DrawingDocx(lowered + InlineDrawing(1440, 720, Graphic(Pic())))},
        {"OLE object", ole},
    };
    for (const auto& [name, docx] : cases) {
        SCOPED_TRACE(name);
        for (const Block& block : Trips(docx, 2)) {
            const auto runs = RunsOf(block.First());
            // The search is for a run that holds the object character and nothing else, so the
            // object must not be merged with the letter before it.
            const auto object = std::ranges::find(runs, u"\1", &RunInfo::text);
            ASSERT_NE(object, runs.end());
            // Both values are half-points in the docx and twips here, ten to one: -12 becomes -120
            // and 28 becomes 280. The font height is stored as a negative number.
            EXPECT_EQ(object->run.offset, -120);
            EXPECT_EQ(object->font.height, -280);
        }
    }
}

TEST(ObjectRoundTrip, APictureLeftOfAndAboveItsParagraphStaysThereTripAfterTrip)
{
    // Both offsets are whole twips: -1628 * 635 = -1033780 and -164 * 635 = -104140. Rounding thus
    // cannot excuse a difference.
    const std::string placement = "<wp:positionH relativeFrom='column'><wp:posOffset>-1033780</wp:posOffset>"
                                  "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>-104140"
                                  "</wp:posOffset></wp:positionV><wp:wrapNone/>";
    Bytes package = Zip(DrawingDocx(AnchoredDrawing(1440, 720, Graphic(Pic()), placement)).Entries());
    // Each pass imports the package that the last one exported, so even a small shift would add
    // up.
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        const Conversion imported = TryImport(package);
        ASSERT_EQ(imported.result, ZQ_OK);
        const Block block(imported.output);
        const auto place = PlaceOf(block.First().frameObjects.at(0));
        EXPECT_EQ(place[0], -1628);
        EXPECT_EQ(place[1], -164);
        package = Export(imported.output).archive;
        EXPECT_THAT(Elements(Exported(package).Body(), "wp:posOffset"),
                    ElementsAre("<wp:posOffset>-1033780</wp:posOffset>", "<wp:posOffset>-104140</wp:posOffset>"));
    }
}

TEST(ObjectRoundTrip, ALinkedPictureKeepsTheWholeAddress)
{
    // The ampersand is escaped here as in the XML. The payload must hold it plain, and the export
    // must escape it once again, not twice, on each trip. The part behind the question mark
    // belongs to the address and may not be cut off.
    const std::string address = "http://h/chart.png?width=300&amp;theme=dark";
    Bytes package = Zip(DrawingDocx(InlineDrawing(1440, 720, Graphic(Pic("", "r:link='link'"))))
                            .Relate("link", "image", address, true)
                            .Entries());
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        const Conversion imported = TryImport(package);
        ASSERT_EQ(imported.result, ZQ_OK);
        const Block block(imported.output);
        // A view into the block, which has to live as long as the payload is read.
        const ByteSpan payload = block.First().objects.at(0).payload;
        const auto picture = ByteCursor(payload).Read<HD_PICTURE>();
        EXPECT_EQ(TextOfBytes(payload.subspan(HD_PICTURE::kLinkOffset, picture.linkBytes)),
                  "http://h/chart.png?width=300&theme=dark");
        package = Export(imported.output).archive;
        EXPECT_THAT(Exported(package).Xml(kRelationships), HasSubstr("Target='" + address + "'"));
    }
}
