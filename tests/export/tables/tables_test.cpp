/*
 * Builds stories of one-letter paragraphs with tables laid over them, exports them and checks the
 * table markup; the last tests start from Word markup instead. Story collects the text, cells,
 * formats and sections of a record, Body() exports it, and Outline reduces the result to brackets
 * and letters so that nesting and order can be compared as one string. Tests change story.parts
 * between Table() and Body() for what the helpers do not offer, such as borders, margins or uneven
 * cells. TableTree is also tested directly, by looking up positions in the text.
 */
#include "export/tables/table_model.h"
#include "support/convert.h"
#include "support/markup.h"

#include <regex>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// The flags can be combined: a cell in the middle of a merged block may continue both the one
// above and the one to its left.
constexpr uint16_t kLeft = HD_TABLE_CELL::kMergedLeft;
constexpr uint16_t kAbove = HD_TABLE_CELL::kMergedAbove;
constexpr uint16_t kRight = HD_TABLE_CELL::kMergedRight;

// Paragraphs of one letter each, and tables over them.
class Story {
public:
    // Holds the paragraphs from `first` to before `last`, counted from 0.
    struct Cell {
        // The range is half open, so {2, 4} holds c and d, and equal numbers make an empty cell.
        int first;
        int last;
        uint16_t merge = 0;
        // Counts from 1, so format 2 is cellFormats[1] in the tests that change it.
        uint16_t format = 1;
    };

    explicit Story(size_t paragraphs)
    {
        // Every paragraph takes two positions, its letter and its end. Counted from 1, paragraph i
        // covers 2i + 1 and 2i + 2.
        std::u16string text;
        for (size_t i = 0; i < paragraphs; ++i)
            text += {static_cast<char16_t>(u'a' + i), u'\n'};
        // The last paragraph gets no line break in the text, as one more would start another
        // paragraph.
        text.pop_back();
        parts = PlainStory(text);
        // Makes formats 1 and 2 valid; 0 and 3 are out of range, which the test for unsound tables
        // uses.
        parts.cellFormats.resize(2);
    }

    // Of cells that are 1000 wide.
    Story& Table(uint16_t columns, const std::vector<Cell>& cells)
    {
        // The rows follow from the number of cells, which should be a multiple of the columns. No
        // cells give a table of 0 rows.
        parts.tables.push_back({Narrow<uint16_t>(cells.size() / columns), columns});
        for (int index = 0; const Cell& cell : cells) {
            // Both ends are inclusive: {1, 2} becomes 3 to 4. An empty cell ends one before it
            // starts, {1, 1} being 3 to 2. The left edge starts again from 0 with each row.
            parts.cells.push_back({Narrow<uint16_t>(2 * cell.first + 1), Narrow<uint16_t>(2 * cell.last),
                                   1000 * (index++ % columns), 1000, cell.format, cell.merge});
        }
        return *this;
    }

    Story& SectionEndsBefore(uint16_t paragraph)
    {
        // The end is the paragraph mark before the given paragraph: for 2 the first section covers
        // 1 to 4 and the second starts at 5.
        const auto end = static_cast<uint16_t>(2 * paragraph);
        parts.sectionStarts = {{1, 1, end}, {2, Narrow<uint16_t>(end + 1), parts.paragraphs.back().end}};
        return *this;
    }

    Bytes Build() const
    {
        HostBlock block(parts);
        for (size_t i = 0; i < parts.sectionStarts.size(); ++i) {
            // A section record is followed by its columns record, and the size has to cover both.
            AppendRecord(block.sections.emplace_back(), HD_SECTION{.size = sizeof(HD_SECTION) + sizeof(HD_COLUMNS)});
            AppendRecord(block.sections.back(), HD_COLUMNS{});
        }
        return block.Build();
    }

    std::string Body() const { return Export(Build()).Body(); }

    TextRecordParts parts;
};

// {table}, [row], (cell); a '.' ends a paragraph.
std::string Outline(const std::string& body)
{
    // Whole tag names are compared, so w:tblPr or w:tcPr leave no sign. An empty paragraph is a
    // single tag named "w:p/" and gets its '.' there.
    const std::map<std::string, char> signs = {{"w:tbl", '{'}, {"/w:tbl", '}'}, {"w:tr", '['}, {"/w:tr", ']'},
                                               {"w:tc", '('},  {"/w:tc", ')'},  {"/w:p", '.'}, {"w:p/", '.'}};
    // The first group is the tag's name up to a space or '>', the second the text up to the next
    // tag.
    static const std::regex kTag("<([^ >]*)[^>]*>([^<]*)");
    std::string outline;
    for (std::sregex_iterator tag(body.begin(), body.end(), kTag), end; tag != end; ++tag) {
        if (signs.contains(tag->str(1)))
            outline += signs.at(tag->str(1));
        outline += tag->str(2);
    }
    return outline;
}

}  // namespace

TEST(TableExport, EveryCellGetsItsOwnTextAndEndsWithAParagraph)
{
    // Besides plain tables, the cases hold tables listed out of text order, merge flags with
    // nothing to merge with, nested tables and section breaks. A cell that is empty or ends with a
    // table gets an additional empty paragraph. A section end between rows splits the table, with
    // a paragraph between the halves to carry the break; one inside a cell, or between rows joined
    // by a merge, moves behind the table.
    const struct {
        Story story;
        const char* outline;
    } cases[] = {
        {Story(7).Table(2, {{1, 2}, {2, 4}, {4, 5}, {5, 6}}), "a.{[(b.)(c.d.)][(e.)(f.)]}g."},
        {Story(3).Table(1, {{1, 2}}).Table(1, {{0, 1}}), "{[(a.)]}{[(b.)]}c."},
        {Story(3).Table(3, {{0, 0, kAbove}, {0, 0}, {0, 1}, {1, 1, kLeft}, {1, 2}, {2, 2}}),
         "{[(.)(.)(a.)][(.)(b.)(.)]}c."},
        {Story(3).Table(2, {{0, 1}, {1, 2, kLeft}}), "{[(a.)(b.)]}c."},
        {Story(5).Table(2, {{0, 2}, {2, 4}}).Table(1, {{0, 1}}).Table(1, {{3, 4}}), "{[({[(a.)]}b.)(c.{[(d.)]}.)]}e."},
        {Story(2).Table(1, {{0, 1}}).Table(1, {{0, 1}}).Table(1, {{0, 1}}), "{[({[({[(a.)]}.)]}.)]}b."},
        {Story(2).Table(2, {{0, 0}, {1, 1}}), "{[(.)(.)]}a.b."},
        {Story(5).Table(1, {{0, 1}, {1, 2}, {2, 4}}).Table(1, {{2, 3}}).SectionEndsBefore(2),
         "{[(a.)][(b.)]}.{[({[(c.)]}d.)]}e."},
        {Story(3).Table(1, {{0, 2}}).SectionEndsBefore(1), "{[(a.b.)]}.c."},
        {Story(4).Table(1, {{0, 2}, {2, 3}}).SectionEndsBefore(1), "{[(a.b.)][(c.)]}.d."},
        {Story(4).Table(2, {{0, 1}, {1, 2}, {2, 2, kAbove}, {2, 3}}).SectionEndsBefore(2), "{[(a.)(b.)][(.)(c.)]}.d."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outline(c.story.Body()), c.outline);
}

TEST(TableExport, TablesThatAreNotSoundFail)
{
    Story deep(2);
    // Tables over the same paragraph nest in the order they are listed. 256 levels still pass, and
    // the one added in the list below makes 257, which fails.
    for (int depth = 0; depth < 256; ++depth)
        deep.Table(1, {{0, 1}});
    EXPECT_EQ(TryExport(deep.Build()).result, 0);
    Story shifted = Story(4).Table(2, {{0, 1}, {1, 2}, {2, 3}, {3, 3, kAbove}});
    // The last cell continues the one above it, but is 999 wide under one of 1000.
    shifted.parts.cells.back().width = 999;

    // After those two come a table without rows, one that covers no text, the formats 0 and 3, a
    // cell beyond the end of the text, and two tables that overlap without one holding the other,
    // in either order.
    const Story stories[] = {
        deep.Table(1, {{0, 1}}),
        shifted,
        Story(2).Table(1, {}),
        Story(2).Table(1, {{1, 1}}),
        Story(2).Table(1, {{0, 1, 0, 0}}),
        Story(2).Table(1, {{0, 1, 0, 3}}),
        Story(2).Table(1, {{0, 3}}),
        Story(4).Table(1, {{0, 2}}).Table(1, {{1, 3}}),
        Story(4).Table(1, {{1, 3}}).Table(1, {{0, 2}}),
    };
    // The number printed on failure is the story's index in the list.
    for (const Story& story : stories)
        EXPECT_EQ(TryExport(story.Build()).result, ZQ_ERROR_OTHER) << &story - stories;
}

TEST(TableExport, MergedCellsLookLikeTheTopOneButKeepTheirRow)
{
    Story story(5);
    // The first two columns form one block over three rows. Only its top left cell has format 2;
    // all others have format 1.
    story.Table(3, {{0, 1, kRight, 2},
                    {1, 1, kLeft},
                    {1, 2},  //
                    {2, 2, kRight | kAbove},
                    {2, 2, kLeft | kAbove},
                    {2, 3},  //
                    {3, 3, kRight | kAbove},
                    {3, 3, kLeft},
                    {3, 4}});
    // The colour has red in its lowest byte, so 0xff is written as FF0000.
    story.parts.cellFormats[1].head = {.background = 0xff, .rowFlags = HD_CELL_FORMAT::kHeaderRow, .rowHeight = 900};

    const std::string body = story.Body();
    // Cells merged to the left vanish into a w:gridSpan, while those merged upwards stay as cells
    // with an empty paragraph, so each row still has two.
    EXPECT_EQ(Outline(body), "{[(a.)(b.)][(.)(c.)][(.)(d.)]}e.");
    EXPECT_THAT(Values(body, "w:gridSpan"), ElementsAre("2", "2", "2"));
    EXPECT_THAT(Values(body, "w:vMerge"), ElementsAre("restart", "continue", "continue"));
    // One row only: header flag and height come from format 2, which no cell of the later rows
    // has.
    EXPECT_THAT(Elements(body, "w:trPr"),
                ElementsAre("<w:trPr><w:tblHeader/><w:trHeight w:val='900' w:hRule='atLeast'/></w:trPr>"));
    // With two cells to a row, index 4 is the first cell of the third row. It shows the fill of
    // the block's top cell, not that of its own format 1.
    EXPECT_THAT(Elements(body, "w:tcPr").at(4), HasSubstr("w:fill='FF0000'"));
}

TEST(TableExport, CellsWriteOnlyWhatTheTableDoesNotGive)
{
    Story story = Story(5).Table(2, {{0, 1}, {1, 2}, {2, 3, 0, 2}, {3, 4}});
    // The sides are left, top, right, bottom, first for the borders and then for the margins.
    story.parts.cellFormats[0].head = {HD_SIDES<int16_t>::All(20), {100, 1, 100, 2}};
    story.parts.cellFormats[1].head = {{40, 20, 20, 0}, {80, 1, 100, 3}, kNoBackground, HD_CELL_FORMAT::kAlignCenter};

    const std::string body = story.Body();
    // A border of 20 twips is 1 point, or 8 in the eighths of a point of w:sz. The indent of 120
    // is the left border of 20 plus the left margin of 100.
    EXPECT_THAT(Inside(body, "w:tblPr"),
                StartsWith("<tblW w='0' type='auto'/><jc val='left'/><tblInd w='120' type='dxa'/>"
                           "<tblBorders><top val='single' sz='8' space='0' color='auto'/>"));
    const auto cells = Elements(body, "w:tcPr");
    // A cell of the common format writes no borders or margins, only width, shading and alignment.
    EXPECT_EQ(Inside(cells.at(0), "w:tcPr"),
              "<tcW w='1000' type='dxa'/><shd val='clear' fill='auto'/><vAlign val='top'/>");
    // Only the left and bottom borders differ from the table's. The left margin of 80 is not
    // written: with the border of 40 it comes to 120, the same as the table's 20 + 100. The bottom
    // margin of 3 differs from 2 and is.
    EXPECT_EQ(Inside(cells.at(2), "w:tcPr"),
              "<tcW w='1000' type='dxa'/><tcBorders><left val='single' sz='16' space='0' color='auto'/>"
              "<bottom val='nil'/></tcBorders><shd val='clear' fill='auto'/><tcMar><bottom w='3' type='dxa'/></tcMar>"
              "<vAlign val='center'/>");
}

TEST(TableExport, BordersAreKeptWhereTablesTouchAndWhereAMergeEndsTheRow)
{
    // Nothing separates the two tables, so their cells state the edge at which they meet
    // themselves.
    EXPECT_THAT(Elements(Story(3).Table(1, {{0, 1}}).Table(1, {{1, 2}}).Body(), "w:tcBorders"),
                ElementsAre(HasSubstr("w:bottom"), HasSubstr("w:top")));

    Story story = Story(4).Table(2, {{0, 1, kRight}, {1, 1, kLeft}, {1, 2}, {2, 3, 0, 2}});
    // Only the last cell of the second row has a right line. The merged cell that ends the first
    // row has none and must say so.
    story.parts.cellFormats[1].head.borderWidths.right = 20;
    EXPECT_THAT(Elements(story.Body(), "w:tcBorders"), ElementsAre(HasSubstr("<w:right w:val='nil'/>")));
}

// Rows that come as tables of their own are shown as one table, with the lines that one of them declares.
TEST(TableExport, CellsKeepTheLinesThatATouchingTableDeclaresOtherwise)
{
    Story vertical = Story(5).Table(2, {{0, 1}, {1, 2}}).Table(2, {{2, 3, 0, 2}, {3, 4, 0, 2}});
    // The first table has lines on all sides, the second only above and below, so left and right
    // are where they disagree.
    vertical.parts.cellFormats[0].head.borderWidths = HD_SIDES<int16_t>::All(20);
    vertical.parts.cellFormats[1].head.borderWidths = {0, 20, 0, 20};
    const auto withLines = AllOf(HasSubstr("<w:left w:val='single'"), HasSubstr("<w:right w:val='single'"));
    const auto withoutLines = AllOf(HasSubstr("<w:left w:val='nil'/>"), HasSubstr("<w:right w:val='nil'/>"));
    EXPECT_THAT(Elements(vertical.Body(), "w:tcBorders"),
                ElementsAre(withLines, withLines, HasSubstr("<w:left w:val='nil'/>"), withoutLines));

    // The inner line of two merged rows, beside a table of one row that has none.
    Story merged = Story(4).Table(1, {{0, 1}, {1, 2}}).Table(1, {{2, 3}});
    // All three cells use this format, so what differs in the result comes from their place: the
    // first has no line of its own at the top and the last none at the bottom, as these are the
    // outer edges.
    merged.parts.cellFormats[0].head.borderWidths = HD_SIDES<int16_t>::All(20);
    EXPECT_THAT(Elements(merged.Body(), "w:tcBorders"),
                ElementsAre(AllOf(HasSubstr("w:bottom"), Not(HasSubstr("w:top"))),
                            AllOf(HasSubstr("w:top"), HasSubstr("w:bottom")),
                            AllOf(HasSubstr("w:top"), Not(HasSubstr("w:bottom")))));
}

TEST(TableExport, TheGridHoldsEveryEdgeAndShortRowsSkipColumns)
{
    Story story = Story(5).Table(2, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // The second row now starts 300 to the right of the first and its last cell has no width, so
    // the row ends at 1000 instead of 2000.
    story.parts.cells[2].left = 300;
    story.parts.cells[3].width = 0;

    const std::string body = story.Body();
    // The edges 0, 300, 1000 and 2000 make three columns. The first cell runs from 0 to 1000 and
    // therefore spans two of them.
    EXPECT_THAT(Values(body, "w:gridCol", "w:w"), ElementsAre("300", "700", "1000"));
    EXPECT_THAT(Values(body, "w:gridSpan"), ElementsAre("2"));
    // The short row skips the 300 before it and the 1000 after it, one column each.
    EXPECT_EQ(Inside(body, "w:trPr"),
              "<gridBefore val='1'/><wBefore w='300' type='dxa'/><gridAfter val='1'/><wAfter w='1000' type='dxa'/>");
}

TEST(TableExport, ATabAtTheRightMarginLiesInTheInnermostCell)
{
    Story story = Story(3).Table(1, {{0, 2}}).Table(1, {{0, 1, 0, 2}});
    story.parts.paraFormats[0].head.tabs[0] = {TabKind::rightMargin};
    story.parts.cellFormats[1].head.margins = {100, 0, 50, 0};
    // In the inner cell the tab lies at 1000 - 100 - 50 = 850, in the outer cell, which has no
    // margins, at 1000, and in the paragraph outside the tables at 12240.
    EXPECT_THAT(Values(story.Body(), "w:tab", "w:pos"), ElementsAre("850", "1000", "12240"));
}

TEST(TableTree, FindsTheTableAndTheCellOfAPosition)
{
    using enum fltexp::FE_TABLE::Relation;
    // The first table covers the positions 3 to 8 and the second 11 to 12. Two of the first
    // table's cells are empty and start at 7, where its last cell starts too.
    const Bytes record =
        SerializeTextRecord(Story(8).Table(2, {{1, 3}, {3, 3}, {3, 3}, {3, 4}}).Table(1, {{5, 6}}).parts);
    fltexp::TableTree tree;
    tree.Build(CTextRecordView::Parse(record));

    std::vector<fltexp::FE_TABLE::Relation> relations;
    // Takes the positions just before, at and just after the edges of the tables, where an error
    // of one would show.
    for (const uint32_t position : {2, 3, 8, 9, 11, 13})
        relations.push_back(tree.Root().FindChildAt(position).relation);
    EXPECT_THAT(relations, ElementsAre(beforeFirst, inside, inside, between, inside, afterLast));

    // Position 9 lies between the tables, and the child given with it is the one before, as the
    // cells found below show.
    const fltexp::FE_TABLE& table = *tree.Root().FindChildAt(9).child;
    EXPECT_EQ(table.FindChildAt(3).relation, noChildren);
    EXPECT_THAT(table.FindCellAt(5), testing::Optional(testing::FieldsAre(0, 0)));
    // The empty cells at 7 are passed over in favour of the one that holds the position, row 1 and
    // column 1.
    EXPECT_THAT(table.FindCellAt(7), testing::Optional(testing::FieldsAre(1, 1)));
    EXPECT_FALSE(table.FindCellAt(2) || table.FindCellAt(9));
}

TEST(TableExport, MergesAndNestingSurviveARoundTrip)
{
    // Each w:tc must end with a paragraph, so the content passed in brings its own.
    const auto cell = [](const std::string& tcPr, const std::string& content) {
        return "<w:tc><w:tcPr>" + tcPr + "</w:tcPr>" + content + "</w:tc>";
    };
    const std::string grid =
        "<w:tblGrid><w:gridCol w:w='900'/><w:gridCol w:w='900'/><w:gridCol w:w='900'/></w:tblGrid>";
    const std::string nested = "<w:tbl>" + grid + "<w:tr>" + cell("", Paragraph("n")) + "</w:tr></w:tbl><w:p/>";
    const std::string body = RoundTrip(Docx("<w:tbl>" + grid + "<w:tr><w:trPr><w:trHeight w:val='2000'/></w:trPr>" +
                                            cell("<w:vMerge w:val='restart'/>", Paragraph("a")) +
                                            cell("<w:gridSpan w:val='2'/>", Paragraph("b")) + "</w:tr><w:tr>" +
                                            cell("<w:vMerge/>", "<w:p/>") + cell("", Paragraph("c")) +
                                            cell("", nested) + "</w:tr></w:tbl>" + Paragraph("z")))
                                 .Body();
    EXPECT_THAT(Outline(body), StartsWith("{[(a.)(b.)][(.)(c.)({[(n.)]}.)]}z."));
    // The empty cell that pads the first row has an edge of its own in the grid.
    EXPECT_THAT(Values(body, "w:gridSpan"), ElementsAre("3", "2"));
    // The continued cell comes back as a merge, not as an empty cell of its own.
    EXPECT_THAT(Values(body, "w:vMerge"), ElementsAre("restart", "continue"));
    // The height stays with the first row and does not spread to the second.
    EXPECT_THAT(Values(body, "w:trHeight"), ElementsAre("2000"));
}

TEST(TableExport, TheParagraphThatEndsACellBehindATableTakesASingleLine)
{
    // The border belongs to the nested table's paragraph, so it would show up behind the table if
    // that paragraph's properties were reused there.
    const std::string nested = "<w:tbl><w:tblGrid><w:gridCol w:w='900'/></w:tblGrid><w:tr><w:tc>" +
                               Paragraph("n", "<w:pBdr><w:bottom w:val='single' w:sz='4'/></w:pBdr>") +
                               "</w:tc></w:tr></w:tbl>";
    const std::string body =
        RoundTrip(Docx("<w:tbl><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid><w:tr><w:tc>" + Paragraph("a") + nested +
                       "<w:p><w:pPr><w:spacing w:after='0' w:line='240' w:lineRule='auto'/></w:pPr></w:p></w:tc></w:tr>"
                       "</w:tbl>" +
                       Paragraph("z"))
                      .Styles("<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after='200' w:line='276' "
                              "w:lineRule='auto'/></w:pPr></w:pPrDefault></w:docDefaults>"))
            .Body();
    // The nested table closes first, so the first end tag is its own, and the next w:tc end is
    // that of the outer cell. What lies between is just the closing paragraph.
    const size_t tableEnd = body.find("</w:tbl>");
    ASSERT_NE(tableEnd, std::string::npos);
    const std::string cellEnd = body.substr(tableEnd, body.find("</w:tc>", tableEnd) - tableEnd);
    // The line of 240 is single spacing. The document's defaults of 200 after and 276 a line must
    // not come through.
    EXPECT_THAT(Elements(cellEnd, "w:spacing"),
                ElementsAre("<w:spacing w:before='0' w:after='0' w:line='240' w:lineRule='auto'/>"));
    EXPECT_THAT(cellEnd, Not(HasSubstr("w:pBdr")));
}
