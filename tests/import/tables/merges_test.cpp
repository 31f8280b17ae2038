/*
 * Imports tables with merged cells and compares what comes out with short strings for texts, edges
 * and border widths. The markup is put together by the builders in table_markup.h, goes through an
 * import, and is shown by Texts, Edges or Borders, so an expected string reads like the table. The
 * rule behind most values is that a cell joined to its left or upper neighbour loses its text,
 * while a cell that cannot join keeps it. Some tests export the block again, to show that merges,
 * bookmarks and text survive the way back.
 */
#include "support/fields.h"
#include "table_markup.h"

#include <random>

using namespace table_markup;

namespace {

// With five columns of 1000 twips, an edge at 2000 is the start of the third column.
const std::vector kGrid(5, 1000);

// Cells are added until a row covers six columns. A cell spans one to three, so one that starts at
// column 5 can end at 8, which is why the grid has eight columns. Nesting stops at depth 2, which
// bounds the recursion to three levels of tables.
std::string RandomTable(std::mt19937& random, int depth)
{
    // Repeated entries are weights: three cells in five continue a vertical merge, whether or not
    // the cell above allows it.
    const std::string kinds[] = {"", kTop, kBelow, kBelow, kBelow};
    const std::string sideways[] = {"", "", "", kLeftmost, kBeside};
    std::string rows;
    // The count is drawn once, before the loop, and gives two to seven rows.
    for (size_t row = 2 + random() % 6; row > 0; --row) {
        std::string cells;
        for (int column = 0; column < 6;) {
            const int span = 1 + (random() % 3 == 0) + (random() % 6 == 0);
            const bool nests = depth < 2 && random() % 15 == 0;
            std::string tcPr = Span(span) + kinds[random() % 5];
            tcPr += sideways[random() % 5];
            cells += CellOf(nests ? RandomTable(random, depth + 1) : Paragraph("x"), tcPr);
            column += span;
        }
        rows += Row(cells);
    }
    return Table(std::vector(8, 1000), rows, kAllLines);
}

}  // namespace

// The first cell asks to continue a merge that nobody began, so it stays a cell of its own with
// its text. The next one takes in both cells after it: its width grows to 3000 and its right
// border becomes the table's outer 3 instead of the inner 6. The two joined cells keep their own
// edges and borders.
TEST(TableMerges, AHorizontalMergeTakesTheWidthAndRightBorderButNotTheText)
{
    const std::string row = Row(Cell("a", kBeside) + Cell("b", kLeftmost) + Cell("c", kBeside) + Cell("d", kBeside));
    const Block block = ImportOnPage(Table(kGrid, row, kAllLines));
    EXPECT_EQ(Texts(block), "[a. b.> <> <]");
    EXPECT_EQ(Edges(block), "[0+1000 1000+3000 2000+1000 3000+1000]");
    EXPECT_EQ(Borders(block), "[1264 6234 6264 6234]");

    // As a nested table, the text of the joined cells is missing from the host cell too.
    EXPECT_EQ(Texts(ImportOnPage(Table({9000}, Row(CellOf(Table(kGrid, row)))))), "[a.b.][a. b.> <> <]");
}

// The first three rows become one block because the merge runs through them, and the fourth is a
// block of its own. The nested table in the second row goes with the text of its joined cell, so
// [n.] appears once.
TEST(TableMerges, VerticalMergesJoinRowsIntoOneBlock)
{
    const std::string nested = Table({500}, Row(Cell("n")));
    const std::string rows = Row(Cell("a", kTop) + Cell("b")) + Row(CellOf(nested, kBelow) + Cell("c")) +
                             Row(Cell("d", kBelow) + CellOf(nested)) + Row(Cell("e") + Cell("f"));
    const Block block = ImportOnPage(Table(kGrid, rows));
    EXPECT_EQ(Texts(block), "[a. b./^ c./^ n.][n.][e. f.]");
    // One cell begins the merge and two continue it.
    EXPECT_THAT(Elements(Export(block.bytes.View()).Body(), "w:vMerge"), testing::SizeIs(3));
}

// Two bookmarks lie in cells that a merge empties, and two in the empty paragraph after a nested
// table, which is dropped. In each case the bookmark moves to the place where the next text
// begins, or to the very end if none follows, as with the last one.
TEST(TableMerges, ABookmarkInTextThatGoesStaysWhereTheTextWas)
{
    const auto marked = [](int id, const std::string& name, const std::string& text) {
        return "<w:p>" + BookmarkStart(id, name) + TextRun(text) + "</w:p>";
    };
    // Replaces the empty paragraph that Table puts last, so it depends on that paragraph being
    // spelled exactly so.
    const auto nestedThenMarked = [](int id, const std::string& name) {
        std::string nested = Table({500}, Row(Cell("n")));
        return nested.replace(nested.rfind("<w:p/>"), std::string::npos, "<w:p>" + BookmarkStart(id, name) + "</w:p>");
    };
    const std::string rows =
        Row(CellOf(nestedThenMarked(1, "t")) + Cell("a", kLeftmost) + CellOf(marked(2, "h", "b"), kBeside)) +
        Row(Cell("c", kTop) + Cell("d") + Cell("e")) +
        Row(CellOf(marked(3, "v", "f"), kBelow) + Cell("g") + CellOf(nestedThenMarked(4, "u")));
    // Without the paragraph that would follow it, the table ends the text.
    std::string table = Table(kGrid, rows);
    table.resize(table.size() - std::string("<w:p/>").size());
    const Block block = ImportOnPage(table);
    EXPECT_EQ(Texts(block), "[n. a.> <][n.][c. d. e./^ g. n.][n.]");
    EXPECT_EQ(MarkedText(block.First()), u"n\n[4 t:]a\n[4 h:]c\nd\ne\n[4 v:]g\nn\n[4 u:]");
    EXPECT_THAT(Elements(Export(block.bytes.View()).Body(), "w:bookmarkStart"), testing::SizeIs(4));
}

// Unlike the empty paragraph after a nested table, which the source shows with what it holds.
TEST(TableMerges, AFieldOrPageNumberInTextThatGoesGoesWithIt)
{
    const std::string checkBox = ComplexField("FORMCHECKBOX", "");
    const std::string page = ComplexField("PAGE", TextRun("1"));
    const auto nestedThen = [](const std::string& content) {
        std::string nested = Table({500}, Row(Cell("n")));
        return nested.replace(nested.rfind("<w:p/>"), std::string::npos, "<w:p>" + content + "</w:p>");
    };
    // In the first case the merge removes the field and the page number along with their text. In
    // the other two they stand in the paragraph after a nested table, which then has content and
    // stays.
    const std::pair<std::string, std::u16string> cases[] = {
        {Cell("a", kLeftmost) + CellOf("<w:p>" + checkBox + TextRun("Page ") + page + "</w:p>", kBeside), u"a\n"},
        {CellOf(nestedThen(checkBox)), uR"(n
[7 FORMCHECKBOX|w:enabled w:val="true"|w:calcOnExit w:val="false"|w:sizeAuto w:val="true":])"},
        {CellOf(nestedThen(page)), u"n\n[3 :]"},
    };
    for (const auto& [cells, text] : cases) {
        // The table is put in a footer, so the text is read from the first section's default
        // footer and not from the body.
        const Block block = Import(Docx("<w:p/><w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>")
                                       .Footer("f", Table(kGrid, Row(cells + Cell("r2")))),
                                   kKeepEverything);
        const CTextRecordView& footer = block.sections.at(0).stories[kDefaultFooter].value();
        EXPECT_EQ(MarkedText(footer), text + u"r2\n") << cells;
    }
}

// A row with fewer cells than its neighbours in the block gets extra cells that are marked as
// joined to the left. In the first case the wide cell d counts as two, so both rows have three. A
// merge over a single column needs no such cells: its rows collapse into one cell.
TEST(TableMerges, RowsArePaddedToEquallyManyCells)
{
    const struct {
        std::string rows;
        const char* texts;
    } cases[] = {
        {Row(Cell("a") + Cell("b") + Cell("c", kTop)) + Row(Cell("d", Span(2)) + Cell("e", kBelow)),
         "[a. b. c./d.> < ^]"},
        {Row(Cell("a", kTop) + Cell("b", Span(3))) + Row(Cell("c", kBelow) + Cell("d", Span(3))) +
             Row(Cell("e", kBelow) + Cell("f") + Cell("g") + Cell("h")),
         "[a. b.> <> </^ d.> <> </^ f. g. h.]"},
        {Row(Cell("a", kTop + Span(2)) + Cell("b")) +
             Row(Cell("c", kBelow + kLeftmost) + Cell("d", kBeside) + Cell("e")),
         "[a.> < b./^> <^ e.]"},
        {Row(Cell("a", kTop)) + Row(Cell("b", kBelow)) + Row(Cell("c")), "[a.][c.]"},
        {Row(Cell("a", Span(2)) + Cell("b", kTop) + Cell("c") + Cell("d")) +
             Row(Cell("e") + Cell("f") + Cell("g", kBelow) + Cell("h", Span(2))),
         "[a.> < b. c. d./e. f. ^ h.> <]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(ImportOnPage(Table(kGrid, c.rows))), c.texts);
    // The added cell starts inside the wide one and ends where it ends: 1108 + 892 = 2000.
    EXPECT_EQ(Edges(ImportOnPage(Table(kGrid, cases[0].rows))),
              "[0+1000 1000+1000 2000+1000/0+2000 1108+892 2000+1000]");
}

// A vertical merge fails when no cell above began it, when the edges differ, or when the rows do
// not end at the same place. The third case differs from the first one of
// RowsArePaddedToEquallyManyCells just by f, which reaches past the end of the first row. The 0
// digits are the lines that go: the top of b, and both the bottom of c and the top of e.
TEST(TableMerges, CellsThatCannotMergeKeepTheirTextAndLoseTheLineBetweenThem)
{
    const struct {
        std::string rows;
        const char* texts;
        const char* borders;
    } cases[] = {
        {Row(Cell("a", kBelow)), "[a.]", "[1234]"},
        {Row(Cell("a", kTop + Span(2))) + Row(Cell("b", kBelow)), "[a.][b.]", "[1235][1034]"},
        {Row(Cell("a") + Cell("b") + Cell("c", kTop)) + Row(Cell("d", Span(2)) + Cell("e", kBelow) + Cell("f")),
         "[a. b. c.][d. e. f.]", "[1265 6265 6230][1564 6064 6534]"},
    };
    for (const auto& c : cases) {
        const Block block = ImportOnPage(Table(kGrid, c.rows, kAllLines));
        EXPECT_EQ(Texts(block), c.texts);
        EXPECT_EQ(Borders(block), c.borders);
    }
}

// The 200 rows hold about 200,000 characters in one vertical merge. A joined cell loses its text,
// but one that begins a new block has nothing above it to join and keeps it. Three letters g
// therefore mean that the merge was cut three times.
TEST(TableMerges, AMergeLongerThanARecordIsCutIntoBlocksThatFit)
{
    std::string rows = Row(Cell("", kTop) + Cell(""));
    for (int row = 0; row < 200; ++row)
        rows += Row(Cell("gone", kBelow) + Cell(std::string(999, 'x')));
    const Block block = ImportOnPage(Table(kGrid, rows));
    EXPECT_EQ(std::ranges::count(block.Text(), u'x'), 200 * 999);
    EXPECT_EQ(std::ranges::count(block.Text(), u'g'), 3);
}

// If the last row's 2001 cells set the width of one common block, 2001 rows would need about four
// million cells. The sum 2000 * 2 + 2001 = 6001 shows that no cell was added.
TEST(TableMerges, PaddingCannotMultiplyTheCells)
{
    std::string rows;
    std::string wide = Cell("", kBelow);
    for (int i = 0; i < 2000; ++i) {
        rows += Row(Cell("", kBelow) + Cell("a"));
        wide += Cell("b");
    }
    // Counted over all records, since Blocks and its callers look at the first one alone.
    size_t cells = 0;
    for (const CTextRecordView& record : ImportOnPage(Table(kGrid, rows + Row(wide))).records) {
        for (const TableView& table : record.tables)
            cells += table.cells.size();
    }
    EXPECT_EQ(cells, 6001u);
}

// The export refuses merges whose edges do not line up and tables whose ranges overlap.
TEST(TableMerges, AnyMixtureGivesBlocksThatCanBeExported)
{
    // The seed is printed on failure, so that the failing table can be built again.
    for (unsigned seed = 0; seed < 100; ++seed) {
        std::mt19937 random(seed);
        const Block block = ImportOnPage(RandomTable(random, 0));
        // Shows a sign just for cells of negative width, which the next check rules out.
        const auto sign = [](const HD_TABLE_CELL& cell) { return std::string(cell.width < 0 ? "-" : ""); };
        EXPECT_THAT(Blocks(block, sign), testing::Not(testing::HasSubstr("-"))) << seed;
        // Text lost to merges is missing on both sides, so the counts differ only if the export
        // drops or repeats some.
        EXPECT_EQ(std::ranges::count(PlainText(Export(block.bytes.View()).Body()), 'x'),
                  std::ranges::count(block.Text(), u'x'))
            << seed;
    }
}
