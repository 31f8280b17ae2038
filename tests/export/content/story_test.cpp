/*
 * Checks how host text records become WordprocessingML body text: characters, runs, fields,
 * tables, styles, damaged records and the end of a story. Most cases take a record from
 * PlainStory, change its runs, paragraphs or cells by hand, wrap it in a HostBlock and look at the
 * exported body. The rest start from a docx and compare what RoundTrip or repeated Trips give
 * back. Positions in a record and references to fonts, formats and styles count from 1.
 */
#include "support/convert.h"
#include "support/markup.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

namespace {

std::string BodyOf(const TextRecordParts& story)
{
    return Export(HostBlock(story).Build()).Body();
}

// The search starts again from the front after each removal, so a piece that forms where the two
// ends meet goes too. The piece must not be empty: it would be found at position 0 for ever.
void Erase(std::string& xml, const std::string& piece)
{
    for (size_t found; (found = xml.find(piece)) != xml.npos;)
        xml.erase(found, piece.size());
}

// The markup without properties, prefixes and xml:space.
std::string Bare(std::string xml)
{
    // The property elements have to go while their names still carry the prefix, because the last
    // step strips it from the whole string, text included.
    for (const char* name : {"w:pPr", "w:rPr", "w:sectPr"}) {
        for (const std::string& element : Elements(xml, name))
            Erase(xml, element);
    }
    Erase(xml, " xml:space='preserve'");
    Erase(xml, "w:");
    return xml;
}

void SetRuns(TextRecordParts& story, std::vector<HD_CHAR_RUN> runs)
{
    // The count is taken before the move, which hands the elements over. Runs and extensions must
    // stay equal in number.
    story.charRunExtensions.resize(runs.size());
    story.charRuns = std::move(runs);
}

// One run, which lies in a page-number field.
Bytes RecordInField(std::u16string_view text, uint16_t markId)
{
    TextRecordParts story = PlainStory(text);
    // The run and the mark appended below belong together by the same id and kind.
    story.charRuns[0].markId = markId;
    story.charRuns[0].markKind = MarkKind::pageNumber;
    story.marks.Append(HD_MARK{.id = markId, .kind = MarkKind::pageNumber}, {});
    return SerializeTextRecord(story);
}

void AddCell(TextRecordParts& story, uint16_t start, uint16_t end)
{
    story.tables.push_back({.rows = 1, .columns = 1});
    // Format 1 refers to the single entry that cellFormats gets below.
    story.cells.push_back({.start = start, .end = end, .width = 1000, .format = 1});
    story.cellFormats.resize(1);
}

}  // namespace

// A break closes its run and text behind it opens a new one, but the paragraph goes on. In the
// last case no surrogate has a partner: the \x02 keeps a high and a low half apart even though it
// is itself left out.
TEST(StoryExport, CharactersBecomeTextAndBreaks)
{
    const struct {
        std::u16string text;
        const char* runs;
    } cases[] = {
        {u"a\tb", "<r><t>a\tb</t></r>"},
        {u"a\vb", "<r><t>a</t><br type='textWrapping'/></r><r><t>b</t></r>"},
        {u"\f\x0e", "<r><br type='page'/></r><r><br type='column'/></r>"},
        {u"a\x1e\x1f", "<r><t>a</t><softHyphen/></r><r><softHyphen/></r>"},
        {u"a\x02\r\u202a\u202e\uffff<", "<r><t>a&lt;</t></r>"},
        {u"\U0001F600z", "<r><t>\U0001F600z</t></r>"},
        {u"\xdc00z\xd800\x02\xdc00\xd800", "<r><t>z</t></r>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bare(BodyOf(PlainStory(c.text))), std::string("<p>") + c.runs + "</p>");
}

TEST(StoryExport, APairSplitBetweenRunsStaysWhole)
{
    TextRecordParts story = PlainStory(u"\U0001F600z");
    // The emoji takes units 1 and 2 of the text and z is unit 3, so the first run covers just the
    // high half. The run in which the pair begins gets the whole character.
    SetRuns(story, {{.font = 1, .start = 1, .length = 1}, {.font = 1, .start = 2, .length = 2}});
    EXPECT_EQ(Bare(BodyOf(story)), "<p><r><t>\U0001F600</t></r><r><t> z</t></r></p>");
}

TEST(StoryExport, ADocumentWithoutStylesKeepsTextAndFormats)
{
    const std::string body =
        RoundTrip(Docx(Paragraph("one") + Paragraph("two", "", "<w:b/>") + Paragraph("three"))).Body();
    EXPECT_THAT(PlainText(body), testing::StartsWith("one\ntwo\nthree\n"));
    EXPECT_THAT(Elements(body, "w:r"), ElementsAre(Not(HasSubstr("<w:b/>")), HasSubstr("<w:b/>"), testing::_));
}

TEST(StoryExport, AParagraphWithoutAUsableStyleTakesTheFirst)
{
    TextRecordParts story = PlainStory(u"a\nb\nc");
    story.flags = HD_TEXT_COUNTS::kParaRunExtensions;
    // With two styles in the block, 0 names none and 3 lies past the end, so both fall back to the
    // first; 2 is the second style.
    story.paraRunExtensions = {{.style = 0}, {.style = 2}, {.style = 3}};
    HostBlock block(story);
    block.styles = {{{}, u"First"}, {{}, u"Second"}};
    EXPECT_THAT(Elements(Export(block.Build()).Body(), "w:pStyle"),
                ElementsAre(HasSubstr("First"), HasSubstr("Second"), HasSubstr("First")));
}

TEST(StoryExport, AFieldGoesOnIntoTheNextRecordAndEndsWithTheStory)
{
    HostBlock block;
    // The shared id 1 joins the fields of the first two records: it begins at a, passes through b
    // without a field character and ends at c. Id 2 is a new field, which d opens and the end of
    // the story closes.
    block.records = {RecordInField(u"a\nb\n", 1), RecordInField(u"c\n", 1), RecordInField(u"d", 2)};
    const std::string body = Export(block.Build()).Body();
    EXPECT_EQ(PlainText(body), "a\nb\nc\nd\n");
    const auto begins = HasSubstr("'begin'");
    const auto ends = HasSubstr("'end'");
    EXPECT_THAT(Elements(body, "w:p"), ElementsAre(AllOf(begins, Not(ends)), Not(HasSubstr("fldChar")),
                                                   AllOf(Not(begins), ends), AllOf(begins, ends)));
}

TEST(StoryExport, ATableCutsTheParagraphInWhichItBegins)
{
    TextRecordParts story = PlainStory(u"ab\vcd\ne");
    story.flags = HD_TEXT_COUNTS::kParaFormatExtensions;
    story.paraFormats[0].ext = {.kind = NumberKind::bullet, .level = 1};
    // Characters 4 to 6 are "cd" and its paragraph end, while the paragraph itself begins at 1.
    // The cell therefore starts in mid-paragraph, and the line break before it becomes the end of
    // a paragraph of its own. The bullet stays with "ab" and "e" and does not enter the cell.
    AddCell(story, 4, 6);
    const std::string body = BodyOf(story);
    EXPECT_EQ(PlainText(body), "ab\ncd\ne\n");
    EXPECT_THAT(body, Not(HasSubstr("<w:br")));
    EXPECT_THAT(Elements(body, "w:tc"), ElementsAre(AllOf(HasSubstr(">cd<"), Not(HasSubstr("w:numPr")))));
    EXPECT_THAT(Elements(body, "w:numPr"), SizeIs(2));
}

TEST(StoryExport, RefusesARecordThatContradictsItself)
{
    void (*const damages[])(TextRecordParts&) = {
        [](TextRecordParts& story) { story.paragraphs[1].start = 4; },
        [](TextRecordParts& story) { story.paragraphs[1].end = 3; },
        [](TextRecordParts& story) { story.paragraphs[1].end = 900; },
        [](TextRecordParts& story) { story.paragraphs[0].format = 2; },
        [](TextRecordParts& story) { story.charRuns[0].font = 0; },
        [](TextRecordParts& story) { story.charRuns[0].length = 900; },
        [](TextRecordParts& story) { AddCell(story, 3, 900); },
    };
    // The loop variable has to be a reference, since its address minus the start of the array
    // gives the index of the failing case. Each damage works on a fresh record, so that no case
    // can hide another.
    for (const auto& damage : damages) {
        TextRecordParts story = PlainStory(u"a\nb");
        damage(story);
        EXPECT_EQ(TryExport(HostBlock(story).Build()).result, ZQ_ERROR_OTHER) << &damage - damages;
    }
}

TEST(StoryExport, TheMarkOfAnEmptyLastParagraphKeepsItsOwnSize)
{
    const std::string small = "<w:rPr><w:sz w:val='16'/></w:rPr>";
    const struct {
        std::string header;
        std::vector<std::string> sizes;  // of the marks
    } cases[] = {
        {Paragraph("x") + Paragraph("", small), {"20", "16"}},
        {Paragraph("", small) + Paragraph(""), {"16", "20"}},
        {Paragraph("", small), {"16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const Exported package = RoundTrip(Docx(Paragraph("body") + "<w:sectPr><w:headerReference r:id='h' "
                                                                    "w:type='default'/></w:sectPr>")
                                               .Header("h", c.header));
        std::vector<std::string> marks;
        // Sizes inside w:pPr belong to the paragraph mark; those of the text runs lie outside it
        // and are not collected. A mark without a size of its own comes out as 20 half-points,
        // that is 10 pt.
        for (const std::string& pPr : Elements(package.Xml("word/header0001.xml"), "w:pPr"))
            for (const std::string& size : Values(pPr, "w:sz"))
                marks.push_back(size);
        EXPECT_EQ(marks, c.sizes);
    }
}

TEST(StoryExport, TheMainTextEndsWithTheParagraphsOfTheSource)
{
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol w:w='900'/></w:tblGrid><w:tr><w:tc>" + Paragraph("t") + "</w:tc></w:tr></w:tbl>";
    // An empty body still gives one paragraph, and so does the place behind a closing table or
    // behind a section break that another section follows. A paragraph that holds nothing but a
    // bookmark counts as well.
    const std::pair<std::string, std::string> cases[] = {
        {Paragraph("a"), "a\n"},
        {Paragraph("a") + "<w:p/>", "a\n\n"},
        {"<w:p/>", "\n"},
        {"", "\n"},
        {Paragraph("a") + table, "a\nt\n\n"},
        {Paragraph("a", "<w:sectPr/>"), "a\n"},
        {Paragraph("a", "<w:sectPr/>") + "<w:sectPr/>", "a\n\n"},
        {Paragraph("a") + "<w:p><w:bookmarkStart w:id='1' w:name='end'/></w:p>", "a\n\n"},
    };
    for (const auto& [body, text] : cases) {
        EXPECT_EQ(PlainText(RoundTrip(Docx(body)).Body()), text) << body;
        // The later trips are measured against the first import, so a paragraph gained or lost on
        // each pass shows up even where a single trip looks right.
        const std::vector<Block> trips = Trips(Docx(body), 2);
        EXPECT_EQ(trips[1].Text(), trips[0].Text()) << body;
        EXPECT_EQ(trips[2].Text(), trips[0].Text()) << body;
    }
}
