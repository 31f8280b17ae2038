/*
 * Checks where imported tables and their cells end up on the page, and how rows, nested tables and
 * long cells are divided into blocks and records. Most tests build markup, import it on a page
 * with 9000 twips for text and compare the result of Edges or Texts. Widths come from the grid,
 * the cells and the table, and are then shifted by indents, alignment, margins and borders. The
 * later tests cover empty tables, the nesting limit and rows that do not fit in one record.
 */
#include "support/system.h"
#include "table_markup.h"

using namespace table_markup;
using testing::ElementsAre;

// A percentage is given in fiftieths, so 2500 is half of 9000, or 4500. As a cell width it widens
// the column; as the table width it scales the grid from 3000 and 6000 to 1500 and 3000. An
// absolute table width of 8000 leaves the grid alone. A column without any width gets 283, and
// skipping more columns than the grid has is ignored. The huge span comes to 1000 + 63 * 283 =
// 18829, the width of 64 columns.
TEST(TableLayout, TheGridYieldsToCellsAndTheTableWidth)
{
    const std::string two = Row(Cell("a") + Cell("b"));
    const struct {
        std::string table;
        const char* edges;
    } cases[] = {
        {Table({1000, 2000}, two), "[0+1000 1000+2000]"},
        {Table({}, Row(Cell("a", Width("tcW", 2000) + Span(2)) + Cell("b")) + two),
         "[0+2000 2000+283][0+1000 1000+1000]"},
        {Table({1000, 1000}, Row(Cell("a", Width("tcW", 1500)) + Cell("b"))), "[0+1500 1500+1000]"},
        {Table({1000, 1000}, Row(Cell("a", Width("tcW", 2500, "pct")) + Cell("b"))), "[0+4500 4500+1000]"},
        {Table({3000, 6000}, two, Width("tblW", 2500, "pct")), "[0+1500 1500+3000]"},
        {Table({1000, 1000}, two, Width("tblW", 8000)), "[0+1000 1000+1000]"},
        {Table({100, 200, 300}, Row(Cell("a"), Val("gridBefore", "2") + Width("wBefore", 400))), "[400+300]"},
        {Table({100, 200, 300}, Row(Cell("a"), Val("gridBefore", "5"))), "[0+600]"},
        {Table({1000}, Row(Cell("a", Span(2000000000)))), "[0+18829]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(ImportOnPage(c.table)), c.edges) << c.table;
}

// An indent of 500 gives 392 because the cell's left margin of 108 hangs out, and a position left
// of the text becomes 0. Centring gives (9000 - 1000) / 2 = 4000. A row's own alignment wins over
// the table's unless its value does not apply to rows, as with "both". From right to left the
// indent counts from the right: 9000 - 500 - 1000 = 7500.
TEST(TableLayout, RowsAreAlignedInTheTextWidth)
{
    const struct {
        int width;
        std::string tblPr;
        std::string trPr;
        const char* edges;
    } cases[] = {
        {1000, Width("tblInd", 500), "", "[392+1000]"},
        {1000, Width("tblInd", -500), "", "[0+1000]"},
        {1000, Val("jc", "center"), "", "[4000+1000]"},
        {9500, Val("jc", "center"), "", "[0+9500]"},
        {1000, Val("jc", "center"), Val("jc", "end"), "[8000+1000]"},
        {1000, Val("jc", "center"), Val("jc", "both"), "[4000+1000]"},
        {1000, "<w:bidiVisual/>" + Width("tblInd", 500), "", "[7500+1000]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(ImportOnPage(Table({c.width}, Row(Cell("a"), c.trPr), c.tblPr))), c.edges) << c.tblPr << c.trPr;
}

// The left border of 6 points is 120 twips wide. Half of it, 60, is more than the margin of 10,
// which gives 500 - 60 = 440; for version 14 just the margin counts, which gives 490. The version
// is recognised inside a longer text, but it needs the right name and four numbers.
TEST(TableLayout, ATableHangsByHalfItsBorderUnlessVersion14WroteIt)
{
    const std::string tblPr =
        Width("tblInd", 500) + Within("tblBorders", Line("left", 6)) + Within("tblCellMar", Width("left", 10));
    const std::pair<std::string, const char*> cases[] = {
        {"ZQ_DOX 20.0.150.500", "[440+1000]"},
        {" ZQ_DOX 14.0.100.500 beta", "[490+1000]"},
        {"ZQ_DOX 14.0.100", "[440+1000]"},
        {"Other 14.0.100.500", "[440+1000]"},
    };
    for (const auto& [application, edges] : cases) {
        Docx docx(Table({1000}, Row(Cell("a")), tblPr));
        docx.Add("docProps/app.xml",
                 "<Properties xmlns='http://schemas.openxmlformats.org/officeDocument/2006/extended-properties'>"
                 "<Application>" +
                     application + "</Application></Properties>",
                 "application/vnd.openxmlformats-officedocument.extended-properties+xml");
        docx.Relate("app", "extended-properties", "docProps/app.xml", false, "");
        EXPECT_EQ(Edges(Import(docx)), edges) << application;
    }
}

// The host's margins take 2 * 108, so 2216 leaves 2000. A table of 4000 is scaled to that by half,
// and one that is already too wide loses its indent. A host of 100 is narrower than its margins,
// and the nested table then keeps its own widths.
TEST(TableLayout, ANestedTableIsFittedIntoItsCell)
{
    const std::string two = Row(Cell("a") + Cell("b"));
    const struct {
        int hostWidth;
        std::string nested;
        const char* edges;
    } cases[] = {
        {2216, Table({400, 600}, two, Val("jc", "center")), "[0+2216][500+400 900+600]"},
        {2216, Table({1000, 3000}, two), "[0+2216][0+500 500+1500]"},
        {2216, Table({1500, 1500}, two, Width("tblInd", 2000)), "[0+2216][0+999 999+1001]"},
        {100, Table({1000, 1000}, two), "[0+100][0+1000 1000+1000]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(ImportOnPage(Table({c.hostWidth}, Row(CellOf(c.nested))))), c.edges) << c.nested;
}

// The blocks of nested tables come after the row that holds them and before the next row. In the
// second cell the empty paragraph stays, because x follows it. A cell whose nested table is empty
// still keeps one paragraph mark.
TEST(TableLayout, NestedBlocksFollowTheirRowAndOnlyAnEmptyLastParagraphGoes)
{
    const std::string nested = Table({500}, Row(Cell("n")));
    const std::string rows = Row(CellOf(nested) + CellOf(nested + Paragraph("x"))) + Row(CellOf(Table({}, "")));
    EXPECT_EQ(Texts(ImportOnPage(Table({2000, 2000}, rows))), "[n. n..x.][n.][n.][.]");
}

TEST(TableLayout, RowsAndTablesWithoutTextGiveNoBlock)
{
    EXPECT_EQ(Texts(ImportOnPage(Table({}, "") + Table({}, Row("") + Row(Cell("a")) + Row("<w:tc/>")))), "[a.]");
    // The merge drops the text of a, and the cell it joins has none, so nothing is left to show.
    EXPECT_EQ(Texts(ImportOnPage(Table({}, Row(CellOf("", kLeftmost) + Cell("a", kBeside))))), "");
}

TEST(TableLayout, NestingIsBounded)
{
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader refuses nesting past 256";
    // Each turn wraps the body in one more table, so that 256 levels are the most that import and
    // the next one is refused.
    std::string body = Paragraph("a");
    for (int depth = 0; depth < 256; ++depth)
        body = Table({}, Row(CellOf(body)));
    EXPECT_EQ(ImportBody(body).First().tables.size(), 256u);
    EXPECT_EQ(TryImport(Zip(Docx(Table({}, Row(CellOf(body)))).Entries())).result, ZQ_ERROR_INCONSISTENT_CONTENT);
}

// Seven paragraphs of 10,000 characters and a mark do not fit in one record. The first takes five
// of them, 5 * 10,001 = 50,005, and the second the other two, 20,002. The first piece gets an
// empty second cell at 50006, and b follows in the last piece, so the round trip must show it
// once.
TEST(TableLayout, ARowLongerThanARecordGoesOnInRowsOfTheNextOnes)
{
    std::string paragraphs;
    for (int paragraph = 0; paragraph < 7; ++paragraph)
        paragraphs += Paragraph(std::string(10'000, 'a'));
    const std::string body = Table({}, Row(CellOf(paragraphs) + Cell("b")));
    const Block block = ImportBody(body);
    EXPECT_EQ(std::ranges::count(block.Text(), u'a'), 70'000);
    const std::string exported = PlainText(RoundTrip(Docx(body)).Body());
    EXPECT_EQ(std::ranges::count(exported, 'a'), 70'000);
    EXPECT_EQ(std::ranges::count(exported, 'b'), 1);

    // Positions count from 1, and the end is the cell's paragraph mark itself.
    std::vector<std::vector<std::pair<int, int>>> cells;
    for (const CTextRecordView& record : block.records) {
        for (const TableView& table : record.tables) {
            cells.emplace_back();
            for (const HD_TABLE_CELL& cell : table.cells)
                cells.back().emplace_back(cell.start, cell.end);
        }
    }
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_THAT(cells, ElementsAre(Cells{{1, 50005}, {50006, 50006}}, Cells{{1, 20002}, {20003, 20004}}));
}

// Hidden paragraphs vanish together with their text, but a cell that holds nothing else keeps the
// mark of its last one.
TEST(TableLayout, AHiddenParagraphStaysOnlyAtTheEndOfItsCell)
{
    const std::string hidden = Paragraph("h", "<w:rPr><w:vanish/></w:rPr>", "<w:vanish/>");
    EXPECT_EQ(Texts(ImportOnPage(Table({}, Row(CellOf(hidden + Paragraph("a")) + CellOf(hidden + hidden))))), "[a. .]");
}
