/*
 * Checks how w:sectPr becomes sections: the page setup of each, and the stretch of text it covers.
 * SectionWith imports a single section to look at its head, columns and borders, while Layout
 * joins the section starts of the first record with the page widths of the sections they number.
 * The widths given by PageOfWidth thus serve as labels that tell which markup a stretch of text
 * ended up with. The last tests move the content of empty break paragraphs and reach the largest
 * number of sections.
 */
#include "support/fields.h"
#include "support/system.h"

using testing::ElementsAre;

namespace {

std::string SectPr(const std::string& content = "")
{
    return "<w:sectPr>" + content + "</w:sectPr>";
}

std::string PageOfWidth(int width)
{
    return SectPr("<w:pgSz w:w='" + std::to_string(width) + "'/>");
}

Block::Section SectionWith(const std::string& content)
{
    return ImportBody("<w:p/>" + SectPr(content)).sections.at(0);
}

// Works for margins, border widths and distances alike, and the expected lists must keep its
// order: left, top, right, bottom.
std::array<int, 4> Sides(auto sides)
{
    return {sides.left, sides.top, sides.right, sides.bottom};
}

// Of each section in the first record: its page width, first position and last position.
std::vector<std::array<int, 3>> Layout(const Block& block)
{
    std::vector<std::array<int, 3>> layout;
    // Section numbers count from 1, so 1 is taken off to index the block's sections.
    for (const HD_SECTION_START& start : block.First().sectionStarts)
        layout.push_back({block.sections.at(start.section - 1).head.pageWidth, start.start, start.end});
    return layout;
}

}  // namespace

TEST(Sections, ADocumentWithoutOneGetsTheDefault)
{
    const Block block = ImportBody("<w:p/>");
    ASSERT_EQ(block.sections.size(), 1u);
    const HD_SECTION& head = block.sections[0].head;
    // No part beyond the page borders is present here, so this is the size other tests start from
    // when they add stories.
    EXPECT_EQ(+head.size, 122u);
    EXPECT_EQ(+head.parts, HD_SECTION::kPageBorders);
    EXPECT_EQ(+head.flags, HD_SECTION::kPortrait | HD_SECTION::kContinuesNumbering | HD_SECTION::kNewPage |
                               HD_SECTION::kEqualColumns);
    EXPECT_EQ(+block.sections[0].borders.options,
              HD_PAGE_BORDERS::kFromText | HD_PAGE_BORDERS::kSurroundsHeader | HD_PAGE_BORDERS::kSurroundsFooter);
    EXPECT_THAT(Sides(block.info.margins), ElementsAre(1440, 1440, 1440, 1440));
}

TEST(Sections, MarginsAndDistancesAreFittedToThePage)
{
    const struct {
        const char* markup;
        std::array<int, 4> margins;
        int headerDistance;
    } cases[] = {
        {"<w:pgMar w:left='6000' w:right='6000' w:top='-5' w:bottom='1in' w:header='9'/>", {6000, 5, 6000, 1440}, 9},
        {"<w:pgMar w:left='-1' w:top='-1440' w:bottom='-2147483648'/>", {0, 0, 1440, 0}, 720},
        {"<w:pgMar w:top='-1440' w:bottom='-720' w:header='900'/>", {1440, 1440, 1440, 720}, 900},
        {"<w:pgSz w:w='0'/><w:pgMar w:left='7000' w:right='6000' w:header='8000'/>", {0, 1440, 0, 1440}, 720},
        {"<w:pgSz w:h='1000'/><w:pgMar w:left='2147483647' w:right='2147483647' w:header='500'/>", {0, 0, 0, 0}, 0},
        {"<w:pgSz w:h='900000'/><w:pgMar w:top='65535' w:header='65535'/>", {1440, 32767, 1440, 1440}, 32767},
    };
    // A negative margin loses its sign at the top and bottom, so -5 gives 5, but becomes 0 at the
    // left. Two opposite margins that don't fit the page both become 0: 7000 + 6000 is wider than
    // the page, and the default 1440 twice is higher than 1000. A header distance that doesn't fit
    // falls back to 720, or to 0 where the page is too low for that as well. Values past the range
    // stop at 32767.
    for (const auto& c : cases) {
        const HD_SECTION head = SectionWith(c.markup).head;
        EXPECT_EQ(Sides(head.margins), c.margins) << c.markup;
        EXPECT_EQ(+head.headerDistance, c.headerDistance) << c.markup;
    }
}

TEST(Sections, Columns)
{
    const auto equal = SectionWith("<w:type w:val='continuous'/><w:pgSz w:orient='landscape'/>"
                                   "<w:pgNumType w:start='3'/><w:cols w:num='60' w:sep='1' w:space='10'/>");
    EXPECT_EQ(+equal.head.flags, HD_SECTION::kLandscape | HD_SECTION::kRestartsNumbering | HD_SECTION::kContinuous |
                                     HD_SECTION::kEqualColumns);
    EXPECT_EQ(+equal.columns.count, 45);
    EXPECT_EQ(+equal.columns.separator, 15);
    EXPECT_EQ(+equal.columns.gap, 10);

    const auto unequal = SectionWith("<w:cols w:equalWidth='0' w:num='9'><w:col w:w='100' w:space='1'/><w:col/>"
                                     "<w:col w:w='200' w:space='2'/><w:col w:w='300' w:space='3'/></w:cols>");
    EXPECT_EQ(+unequal.head.parts, HD_SECTION::kPageBorders | HD_SECTION::kColumnGaps | HD_SECTION::kColumnWidths);
    // For unequal columns the w:col elements count and not w:num. The one without a width is
    // skipped, and the last column has no gap after it, so three widths come with two gaps.
    EXPECT_THAT(unequal.widths, ElementsAre(100, 200, 300));
    EXPECT_THAT(unequal.gaps, ElementsAre(1, 2));

    // With unequal columns but no w:col there is nothing to take widths from, and one column is
    // left.
    EXPECT_EQ(+SectionWith("<w:cols w:equalWidth='0' w:num='2'/>").columns.count, 1);
}

TEST(Sections, PageBorders)
{
    const auto borders = SectionWith("<w:pgBorders w:display='firstPage' w:offsetFrom='page'>"
                                     "<w:top w:val='single' w:sz='8' w:space='2' w:color='FF0000'/>"
                                     "<w:right w:val='single' w:sz='16' w:color='auto'/></w:pgBorders>")
                             .borders;
    // Sizes are in eighths of a point and distances in points: 8 gives 20 twips, 16 gives 40, and
    // a space of 2 gives 40. Sides that are not named stay 0. Measuring from the page takes
    // kFromText out of the options.
    EXPECT_THAT(Sides(borders.widths), ElementsAre(0, 20, 40, 0));
    EXPECT_THAT(Sides(borders.distances), ElementsAre(0, 40, 0, 0));
    EXPECT_EQ(+borders.colors.top, ColorFromRgb(0xff0000));
    EXPECT_EQ(+borders.colors.right, kHostAutoColor);
    EXPECT_EQ(+borders.options,
              HD_PAGE_BORDERS::kSurroundsHeader | HD_PAGE_BORDERS::kSurroundsFooter | HD_PAGE_BORDERS::kFirstPageOnly);
}

TEST(Sections, EachCoversTheTextUpToItsBreak)
{
    // The text "a", its mark, "z" and its mark take positions 1 to 4, and the last section ends
    // one past them, at 5.
    const std::string last = Paragraph("z") + PageOfWidth(9000);
    const struct {
        std::string body;
        std::vector<std::array<int, 3>> layout;
    } cases[] = {
        {Paragraph("a", PageOfWidth(7000)) + last, {{7000, 1, 2}, {9000, 3, 5}}},
        {Paragraph("a") + Paragraph("", PageOfWidth(7000)) + last, {{7000, 1, 2}, {9000, 3, 5}}},
        {Paragraph("", PageOfWidth(7000)) + Paragraph("", PageOfWidth(8000)) + last,
         {{7000, 1, 1}, {8000, 2, 2}, {9000, 3, 5}}},
        {Paragraph("a", PageOfWidth(7000)) + Paragraph("z"), {{7000, 1, 5}}},
        {Paragraph("a", PageOfWidth(6000) + PageOfWidth(7000)) + last, {{7000, 1, 2}, {9000, 3, 5}}},
        {PageOfWidth(6000) + Paragraph("a", PageOfWidth(7000)) + last, {{7000, 1, 2}, {9000, 3, 5}}},
    };
    // An empty paragraph that holds just a break gives its break to the paragraph before, so the
    // second case equals the first. With none before it, it keeps its mark, as the 1 to 1 and 2 to
    // 2 of the third case show. If no w:sectPr follows the last text, the section before it runs
    // on to the end. Of two in one paragraph the last counts, and one in the body ahead of other
    // content is ignored.
    for (const auto& c : cases)
        EXPECT_EQ(Layout(ImportBody(c.body)), c.layout) << c.body;
}

TEST(Sections, WhatAnEmptyBreakParagraphHoldsStaysInItsSection)
{
    const auto breakHolding = [](const std::string& content) {
        return "<w:p><w:pPr>" + PageOfWidth(7000) + "</w:pPr>" + content + "</w:p>";
    };
    // The field is left open here, so that its end can fall into the break paragraph or one after
    // it.
    const std::string fieldOpen =
        "<w:p>" + FieldChar("begin") + Instruction("DATE") + FieldChar("separate") + TextRun("d") + "</w:p>";
    const std::string table = "<w:tbl><w:tr><w:tc>" + Paragraph("t") + "</w:tc></w:tr></w:tbl>";
    const struct {
        std::string body;
        std::u16string text;
        std::vector<std::array<int, 3>> layout;
    } cases[] = {
        {Paragraph("a") + breakHolding(BookmarkStart(1, "b") + BookmarkStart(2, "c")),
         u"a[4 b:][4 c:]\nz\n",
         {{7000, 1, 2}, {9000, 3, 5}}},
        {fieldOpen + breakHolding(FieldChar("end")), u"[7 DATE:d]\nz\n", {{7000, 1, 2}, {9000, 3, 5}}},
        {fieldOpen + breakHolding(FieldChar("end") + BookmarkStart(1, "b")),
         u"[7 DATE:d][4 b:]\nz\n",
         {{7000, 1, 2}, {9000, 3, 5}}},
        {fieldOpen + breakHolding("") + "<w:p>" + FieldChar("end") + "</w:p>",
         u"[7 DATE:d\n]\nz\n",
         {{7000, 1, 2}, {9000, 3, 6}}},
        {table + breakHolding(BookmarkStart(1, "b")), u"t\n[4 b:]z\n", {{7000, 1, 2}, {9000, 3, 5}}},
    };
    // Bookmarks and field ends move ahead of the mark of the paragraph before, so the positions
    // stay those of plain text. A field that is still open runs on past the break, and the
    // paragraph that ends it adds a mark, moving the end to 6. After a table there is no paragraph
    // to move into, so the bookmark goes to the start of the next one.
    for (const auto& c : cases) {
        const Block block = ImportBody(c.body + Paragraph("z") + PageOfWidth(9000), kKeepEverything);
        EXPECT_EQ(MarkedText(block.First()), c.text) << c.body;
        EXPECT_EQ(Layout(block), c.layout) << c.body;
    }

    // The export puts the break where they are, in the paragraph before.
    const Exported exported =
        RoundTrip(Docx(Paragraph("a") + breakHolding(BookmarkStart(1, "b")) + Paragraph("z") + PageOfWidth(9000)));
    // One exported paragraph has to carry both, the first.
    EXPECT_THAT(Elements(exported.Body(), "w:p").at(0),
                testing::AllOf(testing::HasSubstr("<w:sectPr>"), testing::HasSubstr("w:name='b'")));
}

TEST(Sections, AsManyAsTheBlockCanNumber)
{
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader takes time that grows with the square of a line's length";
    // The body's own w:sectPr makes the last section, so the loop adds one paragraph less than the
    // number asked for.
    const auto bodyOf = [](int sections) {
        std::string body;
        for (int section = 1; section < sections; ++section)
            body += Paragraph("", SectPr());
        return body + Paragraph("") + SectPr();
    };
    // 65535 is the largest number that 16 bits hold. One more section makes the whole import fail;
    // the count is not cut.
    EXPECT_EQ(ImportBody(bodyOf(65535)).sections.size(), 65535u);
    EXPECT_EQ(TryImport(Zip(Docx(bodyOf(65536)).Entries())).result, ZQ_ERROR_OUT_OF_MEMORY);
}
