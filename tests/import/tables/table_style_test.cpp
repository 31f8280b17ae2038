/*
 * Checks how table styles, table properties and cell properties combine into the format of a cell
 * and its text. TableStyle and StylePart write a style with the id T, and Uniform builds a table
 * that refers to it, so the two ids must agree. A test imports both together and reads colours,
 * borders or fonts from the first record. The CellFormat tests do without a style and look at the
 * stored format fields and the text colour directly.
 */
#include "table_markup.h"

using namespace table_markup;

namespace {

std::string TableStyle(const std::string& content)
{
    return "<w:style w:type='table' w:styleId='T'>" + content + "</w:style>";
}

std::string StylePart(const std::string& type, const std::string& content)
{
    return "<w:tblStylePr w:type='" + type + "'>" + content + "</w:tblStylePr>";
}

// Cells get the letters a, b, c and so on, row by row, so RunOf can find one by its letter. That
// holds for up to 26 cells.
std::string Uniform(int rows, int columns, const std::string& tblPr)
{
    std::string markup;
    char letter = 'a';
    for (int row = 0; row < rows; ++row) {
        std::string cells;
        for (int column = 0; column < columns; ++column)
            cells += Cell({letter++});
        markup += Row(cells);
    }
    return Table(std::vector(columns, 1000), markup, Val("tblStyle", "T") + tblPr);
}

}  // namespace

// The cells spell out which part won. Corners win over rows and columns, and these win over bands.
// Without tblLook the first row and first column count, but the last ones do not. The value 01E0
// turns on all four, 0020 just the first row, and 0280 the first column without row bands. Bands
// start after a first row or column that is turned on, so six rows with bands of two give T, 1, 1,
// 2, 2, 1. A band size of 7 acts as 3.
TEST(TableStyle, ACellsPositionChoosesTheParts)
{
    // Each part fills its cells with a colour whose red is its letter.
    const std::pair<const char*, const char*> parts[] = {
        {"band1Horz", "31"}, {"band2Horz", "32"}, {"band1Vert", "33"}, {"band2Vert", "34"},
        {"firstRow", "54"},  {"lastRow", "42"},   {"firstCol", "4C"},  {"lastCol", "52"},
        {"nwCell", "61"},    {"neCell", "62"},    {"swCell", "63"},    {"seCell", "64"},
    };
    // The fill of the whole table, shown as '-', is seen where no part applies.
    std::string content = Within("tcPr", Fill("2DFFFF"));
    for (const auto& [type, red] : parts)
        content += StylePart(type, Within("tcPr", Fill(red + std::string("FFFF"))));

    const struct {
        std::string table;
        const char* parts;
    } cases[] = {
        {Uniform(3, 2, ""), "[a T][L -][L -]"},
        {Uniform(3, 3, Val("tblLook", "01E0")), "[a T b][L - R][c B d]"},
        {Uniform(6, 1, Val("tblLook", "0020") + Val("tblStyleRowBandSize", "2")), "[T][1][1][2][2][1]"},
        {Uniform(4, 1, Val("tblLook", "0000") + Val("tblStyleRowBandSize", "7")), "[1][1][1][2]"},
        {Uniform(2, 4, Val("tblLook", "0280") + Val("tblStyleColBandSize", "1")), "[L 3 4 3][L 3 4 3]"},
    };
    for (const auto& c : cases) {
        const Block block = ImportOnPage(c.table, TableStyle(content));
        // Turns the red of the background back into the letter of the part that supplied it.
        const auto letter = [&](const HD_TABLE_CELL& cell) {
            return std::string(1, static_cast<char>(RedOf(block.First().CellFormat(cell.format).head.background)));
        };
        EXPECT_EQ(Blocks(block, letter), c.parts);
    }
}

// Bold reaches just the first row, while the italics and the centring apply to the whole table.
// The paragraph after the table must get neither.
TEST(TableStyle, AlignsTheTableAndFormatsItsText)
{
    const std::string style = TableStyle("<w:rPr><w:i/></w:rPr>" + Within("tblPr", Val("jc", "center")) +
                                         StylePart("firstRow", "<w:rPr><w:b/></w:rPr>"));
    const Block block = ImportOnPage(Uniform(2, 1, "") + Paragraph("z"), style);
    EXPECT_EQ(Edges(block), "[4000+1000][4000+1000]");
    EXPECT_EQ(RunOf(block, 'a').font.weight, 700);
    EXPECT_EQ(RunOf(block, 'b').font.weight, 400);
    EXPECT_TRUE(RunOf(block, 'b').font.italic);
    EXPECT_FALSE(RunOf(block, 'z').font.italic);
}

TEST(TableStyle, BordersComeFromCellPartTableAndStyleInThatOrder)
{
    const std::string firstRow = Within("tcBorders", Line("left", 7) + Line("bottom", 8) + Line("insideV", 9));
    const std::string style = TableStyle(Within("tblPr", kAllLines) + StylePart("firstRow", Within("tcPr", firstRow)));
    EXPECT_EQ(Borders(ImportOnPage(Uniform(2, 2, Within("tblBorders", Line("right", 1))), style)),
              "[7298 9218][1564 6514]");

    // The value "none" yields to the table's line, so the left stays 1, while "nil" removes the
    // line and gives 0.
    const std::string own = Within("tcBorders", Val("left", "none") + Val("top", "nil") + Line("right", 7));
    const std::string exception = Within("tblPrEx", Within("tblBorders", Line("left", 9)));
    // The second row is written by hand because Row puts its properties first, and the exception
    // must stand before those. It changes the left line of that row alone.
    const std::string rows = Row(Cell("a", own)) + Within("tr", exception + Cell("b")) + Row(Cell("c"));
    EXPECT_EQ(Borders(ImportOnPage(Table({1000}, rows, kAllLines))), "[1075][9535][1534]");
}

TEST(CellFormat, HoldsMarginsAlignmentAndTheRowsProperties)
{
    const std::string tcPr = Within("tcMar", Width("top", 40) + Width("end", 70000)) + Val("vAlign", "bottom");
    const std::string trPr = "<w:cantSplit/><w:tblHeader/><w:trHeight w:val='400' w:hRule='exact'/>";
    const Block block = ImportOnPage(Table({1000}, Row(Cell("a", tcPr), trPr) + Row(Cell("b")), kAllLines));

    const HD_CELL_FORMAT first = block.First().CellFormat(1).head;
    // The left margin is the default 108 less the border of one point, 20 twips. The unary plus
    // passes a plain value to the macro instead of a reference to the field.
    EXPECT_EQ(+first.margins.left, 108 - 20);
    EXPECT_EQ(+first.margins.top, 40);
    // The 70000 asked for is cut to the largest value of a signed 16-bit number.
    EXPECT_EQ(+first.margins.right, 32767);
    EXPECT_EQ(+first.verticalAlignment, HD_CELL_FORMAT::kAlignBottom);
    EXPECT_EQ(+first.rowFlags, HD_CELL_FORMAT::kCannotSplit | HD_CELL_FORMAT::kHeaderRow);
    EXPECT_EQ(+first.rowHeight, 400);

    const HD_CELL_FORMAT second = block.First().CellFormat(2).head;
    EXPECT_EQ(second.margins.top + second.verticalAlignment + second.rowFlags + second.rowHeight, 0);
}

// A nested cell without a fill of its own lies on the host's colour, so b turns white as well. The
// yellow fill of c ends that, and the medium grey of e does not count as dark.
TEST(CellFormat, AutomaticTextIsWhiteWhereItLiesOnADarkCell)
{
    const std::string nested = Table({}, Row(Cell("b") + Cell("c", Fill("FFFF00"))));
    const Block block = ImportOnPage(Table(
        {3000}, Row(CellOf(Paragraph("a") + nested + Paragraph("d"), Fill("000080")) + Cell("e", Fill("808080")))));
    for (const char16_t white : {u'a', u'b', u'd'})
        EXPECT_EQ(+RunOf(block, white).run.color, kWhite);
    for (const char16_t automatic : {u'c', u'e'})
        EXPECT_EQ(+RunOf(block, automatic).run.color, kHostAutoColor);
}
