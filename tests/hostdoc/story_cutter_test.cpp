/*
 * Checks how a story too long for one text record is divided into several. Each test fills a
 * TestStory with text, marks, tables, sections or pictures, lets Write run the builder, and
 * compares the parsed records with expected lengths and positions. Positions count from 1 and
 * start afresh in each record, so an expected value is the story position less what earlier
 * records took, plus any paragraph marks added at a cut. LengthsOf, SectionsOf and CellsOf reduce
 * records to values that compare easily; LengthsOf also checks that paragraphs and runs cover the
 * record to its end.
 */
#include "story_fixture.h"

#include <chrono>

using testing::ElementsAre;
using testing::Pair;

namespace {

using Records = std::vector<CTextRecordView>;

std::vector<size_t> LengthsOf(const Records& records)
{
    std::vector<size_t> lengths;
    for (const CTextRecordView& record : records) {
        lengths.push_back(record.text.size());
        // The last paragraph and the last run reach one position past the text, where the record's
        // final paragraph lies: 30000 characters give an end of 30001.
        EXPECT_EQ(+record.paragraphs.back().end, record.text.size() + 1);
        EXPECT_EQ(record.charRuns.back().start + record.charRuns.back().length, record.text.size() + 1);
    }
    return lengths;
}

std::string SectionsOf(const CTextRecordView& record)
{
    std::string sections;
    for (const HD_SECTION_START& entry : record.sectionStarts)
        sections += testing::PrintToString(std::tuple(+entry.section, +entry.start, +entry.end));
    return sections;
}

// The start and end of each cell, table by table.
std::string CellsOf(const CTextRecordView& record)
{
    std::string cells;
    for (const TableView& table : record.tables) {
        for (const HD_TABLE_CELL& cell : table.cells)
            cells += std::to_string(cell.start) + "-" + std::to_string(cell.end) + " ";
        cells += "|";
    }
    return cells;
}

TEST(StoryCutter, CutsTextAtParagraphEnds)
{
    // In the third row the cut falls at 25000, although 38000 would also fit. The last row has no
    // paragraph end to use, so the text is cut after 60000 characters and a mark is added to each
    // cut piece: 60001 + 60001 + 10000 is 130000 and two marks.
    const struct {
        std::vector<int32_t> paragraphEnds;
        std::vector<size_t> lengths;
    } cases[] = {
        {{25000, 29999}, {29999}},
        {{30000}, {30000}},
        {{12000, 25000, 38000, 49999}, {25000, 24999}},
        {{100, 60100}, {100, 60000}},
        {{130000}, {60001, 60001, 10000}},
    };
    for (const auto& c : cases) {
        TestStory story;
        for (const int32_t end : c.paragraphEnds)
            story.ParagraphTo(end);
        EXPECT_EQ(LengthsOf(story.Write()), c.lengths);
    }
}

// What the pieces have taken is given back while the others are written, so that the text is not held twice.
TEST(StoryCutter, GivesBackTheTextThatItsPiecesHaveTaken)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no pages back from heap memory";
#endif
    TestStory story;
    std::u16string expected;
    for (int i = 0; i < 40; ++i) {
        // 9999 letters and a mark make 10000 units, so the 40 paragraphs come to 400000.
        // Neighbours differ in their letter, which makes a lost or swapped piece show in the
        // comparison.
        const std::u16string words(9999, static_cast<char16_t>(u'a' + i % 26));
        story.Paragraph(words);
        expected += words;
    }
    // The counter runs on through the process, so the test looks at the difference and not at the
    // value itself.
    const uint64_t before = platform::ReleasedPageBytes();
    std::u16string written;
    for (const CTextRecordView& record : story.Write())
        std::ranges::copy_if(record.text, std::back_inserter(written),
                             [](char16_t unit) { return unit != kParagraphEnd; });
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    // All but the last piece and a step at either end.
    EXPECT_GT(platform::ReleasedPageBytes() - before, (expected.size() - 60000) * sizeof(char16_t) - 128 * 1024);
}

// The runs that the pieces have taken are given back too, but those of a row that the next piece goes on with stay:
// the cells written before have its empty paragraphs, in the format of their own last runs.
TEST(StoryCutter, GivesBackTheRunsThatItsPiecesHaveTaken)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no pages back from heap memory";
#endif
    TestStory story;
    // Runs of alternating fonts, so that none joins the next.
    const auto runsTo = [&story](int32_t end) {
        // Each thousand characters get about a hundred runs of ten, the last of them closed by
        // ParagraphTo. The 40 paragraphs before the table thus hold about the 4000 runs that the
        // last check counts on.
        for (int16_t height = -200; story.builder.TextLength() + 10 < end; height = height == -200 ? -220 : -200)
            story.Run(u"xxxxxxxxxx", {}, height);
        story.ParagraphTo(end);
    };
    for (int32_t end = 1000; end <= 40000; end += 1000)
        runsTo(end);
    // One row of a short cell in a font of its own, a cell that needs three pieces, and another short one.
    story.Run(std::u16string(99, u'y') + kParagraphEnd, {}, -300);
    // Run adds characters and their format but no paragraph, so the paragraph that ends the short
    // cell is added by hand.
    story.builder.AddParagraphRun(0, {});
    for (int32_t end = 41100; end <= 170000; end += 1000)
        runsTo(end);
    story.ParagraphTo(170100);
    story.Block(1, 40001, {40100, 170000, 170100});
    story.Paragraph(u"after");

    const uint64_t before = platform::ReleasedPageBytes();
    const Records records = story.Write();
    ASSERT_EQ(records.size(), 5u);
    for (size_t piece = 3; piece < records.size(); ++piece) {
        const CTextRecordView& record = records[piece];
        ASSERT_FALSE(record.tables.empty()) << piece;
        // The short first cell was written in an earlier piece, so here it holds just a paragraph
        // mark, at position 1.
        EXPECT_EQ(CellsOf(record).substr(0, 4), "1-1 ") << piece;
        ASSERT_LE(record.charRuns[0].font, record.fonts.size());
        // Font numbers start at 1, so font n is at index n - 1. The height -300 belongs to the
        // short cell's own run, which can be found here only if that run was kept while earlier
        // ones were given back.
        EXPECT_EQ(+record.fonts[record.charRuns[0].font - 1].height, -300) << piece;
    }
    // At least the runs before the table, less a step at either end.
    EXPECT_GT(platform::ReleasedPageBytes() - before, 4000 * sizeof(fltimp::FI_CHAR_RUN) - 128 * 1024);
}

TEST(StoryCutter, DividesALongParagraphAtALineBreakAndNeverInsideAPair)
{
    // A line break at 55000 becomes the paragraph end of the first piece, so the lengths still add
    // up to 70000. One at 40000 is too early to be used, and the cut falls after 60000 characters
    // with a mark added. The pair at 60000 and 60001 moves the cut back to 59999 characters and a
    // mark, leaving 10001.
    const struct {
        int32_t position;
        std::u16string_view text;
        std::vector<size_t> lengths;
    } cases[] = {
        {55000, u"\v", {55000, 15000}},
        {40000, u"\v", {60001, 10000}},
        {60000, u"\U0001f600", {60000, 10001}},
    };
    for (const auto& c : cases) {
        TestStory story;
        story.ParagraphTo(70000);
        // As many units are replaced as are put in, so the runs and paragraphs already recorded
        // still fit the text. Positions count from 1, hence the - 1.
        story.builder.text.replace(c.position - 1, c.text.size(), c.text);
        const Records records = story.Write();
        EXPECT_EQ(LengthsOf(records), c.lengths);
        EXPECT_EQ(records[0].text.back(), kParagraphEnd);
    }
}

TEST(StoryCutter, AvoidsCuttingAMarkButElseGivesItToBothRecords)
{
    for (const int32_t linkEnd : {26000, 90000}) {
        TestStory story;
        story.builder.AddMark(1, MarkKind::field, u"no runs");
        story.MarkedRun(u"a", 2, u"first");
        // The link takes paragraphs of 13000 characters: two of them, up to 26000, in the first
        // round and seven, up to 91000, in the second.
        for (int32_t end = 13000; end <= linkEnd + 12000; end += 13000) {
            story.MarkedRun(std::u16string(end - story.builder.TextLength() - 1, u'x') + kParagraphEnd, 3, u"long");
            story.builder.AddParagraphRun(0, {});
        }
        story.ParagraphTo(story.builder.TextLength() + 10000);
        story.MarkedRun(u"b", 4, u"last");
        story.Paragraph(u"");

        const Records records = story.Write();
        // The short link is kept whole by a cut at 36000, the paragraph end after it. The long one
        // ends too late for that and is divided at 4 * 13000 = 52000.
        EXPECT_EQ(LengthsOf(records).at(0), linkEnd == 26000 ? 36000u : 52000u);
        // Ids are given anew in the order in which runs use the marks, and go on from record to
        // record: the builder's 2, 3 and 4 become 1, 2 and 3. The field without runs was added
        // first but comes last, in the final record.
        EXPECT_THAT(MarksOf(records[0]), ElementsAre(Pair(1, u"first"), Pair(2, u"long")));
        EXPECT_THAT(MarksOf(records.back()), ElementsAre(Pair(3, u"last"), Pair(4, u"no runs")));
        if (linkEnd == 90000) {
            // The middle record lies between the two cuts and repeats the divided link under the
            // same id, 2.
            EXPECT_THAT(MarksOf(records.at(1)), ElementsAre(Pair(2, u"long")));
        }
    }
}

TEST(StoryCutter, MoreMarksThanSixteenBitsCountKeepTheirPayloads)
{
    constexpr uint32_t kLinks = 70000;
    TestStory story;
    for (uint32_t id = 1; id <= kLinks; ++id) {
        // Each link's payload is its own letter, so a run can be checked against the text it
        // covers.
        const std::u16string letter(1, static_cast<char16_t>(u'a' + id % 26));
        story.MarkedRun(letter, id, letter);
        story.Paragraph(u"");
    }

    uint32_t links = 0;
    for (const CTextRecordView& record : story.Write()) {
        const IdsAndTexts marks = MarksOf(record);
        const std::map<int, std::u16string> payloads(marks.begin(), marks.end());
        // A map keeps one entry for an id, so equal sizes prove that no id occurs twice within a
        // record. Different records may reuse one.
        ASSERT_EQ(payloads.size(), marks.size());
        for (const HD_CHAR_RUN& run : record.charRuns) {
            if (run.markId == 0)
                continue;
            ASSERT_EQ(payloads.at(+run.markId), record.text.substr(run.start - 1, 1));
            ++links;
        }
    }
    // Without this count, links that lost their mark would be skipped above and go unnoticed.
    EXPECT_EQ(links, kLinks);
}

TEST(StoryCutter, EveryRecordTellsItsSections)
{
    // In the first row the second section has no text, its end lying before its start, and still
    // gets the final paragraph at 11. In the second, the cut falls on the section boundary, and
    // the first record's final paragraph, 25001, already counts to section 2. In the third, 60000
    // characters, the added mark and the final paragraph make section 1 end at 60002, and its last
    // 10000 characters open the next record.
    const struct {
        std::vector<int32_t> paragraphEnds;
        std::vector<SectionStart> sections;
        std::vector<std::string> expected;
    } cases[] = {
        {{10}, {{1, 1, 10}, {2, 11, 10}}, {"(1, 1, 10)(2, 11, 11)"}},
        {{25000, 40000}, {{1, 1, 25000}, {2, 25001, 40000}}, {"(1, 1, 25000)(2, 25001, 25001)", "(2, 1, 15001)"}},
        {{70000, 70010}, {{1, 1, 70000}, {2, 70001, 70010}}, {"(1, 1, 60002)", "(1, 1, 10000)(2, 10001, 10011)"}},
    };
    for (const auto& c : cases) {
        TestStory story;
        for (const int32_t end : c.paragraphEnds)
            story.ParagraphTo(end);
        story.builder.sectionStarts = c.sections;
        std::vector<std::string> sections;
        for (const CTextRecordView& record : story.Write())
            sections.push_back(SectionsOf(record));
        EXPECT_EQ(sections, c.expected);
    }
}

TEST(StoryCutter, NothingOfTheFinalParagraphIsLost)
{
    for (const bool endsInBookmark : {false, true}) {
        TestStory story;
        story.ParagraphTo(30000);
        // The bookmark has no text, so its place is the final paragraph. That paragraph then needs
        // a record of its own, while without the bookmark the 30000 characters fit in one.
        if (endsInBookmark)
            story.MarkedRun(u"", 1, u"end", MarkKind::bookmark);
        story.builder.anchors = {{.position = 30001}};
        story.builder.sectionStarts = {{1, 1, 30000}};

        const Records records = story.Write();
        EXPECT_EQ(records.size(), endsInBookmark ? 2u : 1u);
        // The anchor stood on the final paragraph and must still do so, counted in the record that
        // is written last.
        EXPECT_EQ(story.stories.back().anchors.at(0).position, records.back().text.size() + 1);
        EXPECT_EQ(records.back().sectionStarts.size(), 1u);
    }
}

TEST(StoryCutter, EachPieceHasOnlyItsOwnFormatsAndPictures)
{
    TestStory story;
    story.Run(u"a", {}, -300);
    story.ParagraphTo(25000, 1);
    story.ParagraphTo(30000, 2);
    story.Run(u"b", {}, -400);
    story.ParagraphTo(40000, 1);
    // The cut falls at 25000, so the picture at that position goes to the first record and the one
    // at 25001 to the second.
    story.builder.pictures = {{25000, 1}, {25001, 2}};

    const CTextRecordView record = story.Write().at(1);
    // The height -300 was used just in the first piece and must not appear. Formats are numbered
    // by their use in this piece, which is why indent 2, pooled second, comes first here.
    ASSERT_EQ(record.fonts.size(), 2u);
    EXPECT_EQ(+record.fonts[0].height, -200);
    EXPECT_EQ(+record.fonts[1].height, -400);
    EXPECT_EQ(+record.paraFormats[0].leftIndent, 2);
    ASSERT_EQ(record.objects.size(), 1u);
    // The fixture writes a picture's index as its width, so 2 tells that this is the second
    // picture.
    EXPECT_EQ(+record.objects[0].head.width, 2);
}

TEST(StoryCutter, NestedTablesStayWithTheirOuterRow)
{
    TestStory story;
    for (const int32_t end : {1000, 2000, 3000, 8000, 40000})
        story.ParagraphTo(end);
    // The outer row covers 1 to 8000 and the nested table lies in its first cell. The text is cut
    // at 8000, the end of the outer row, and not at a paragraph or nested row within it.
    const size_t outer = story.BeginBlock(1, 1, {3000, 8000});
    story.Block(2, 1, {1000, 2000}, true);
    story.builder.EndTableBlock(outer);

    const Records records = story.Write();
    EXPECT_THAT(LengthsOf(records), ElementsAre(8000, 32000));
    EXPECT_EQ(CellsOf(records[0]), "1-3000 3001-8000 |1-1000 1001-2000 |");
    EXPECT_EQ(CellsOf(records[1]), "");
}

TEST(StoryCutter, DividesABlockBetweenRowsUnlessTheyAreGrouped)
{
    for (const bool grouped : {false, true}) {
        TestStory story;
        for (const int32_t end : {25000, 26000, 40000, 41000, 60000})
            story.ParagraphTo(end);
        // The outer rows end at 40000 and 60000, and each has a nested table in its first 1000
        // characters. Ungrouped, the rows go to separate records, so story positions drop by 25000
        // in the second record and by 40000 in the third.
        const size_t outer = story.BeginBlock(2, 25001, {40000, 60000}, grouped);
        story.Block(1, 25001, {26000});
        story.Block(1, 40001, {41000});
        story.builder.EndTableBlock(outer);

        const Records records = story.Write();
        if (grouped) {
            EXPECT_THAT(LengthsOf(records), ElementsAre(25000, 35000));
            continue;
        }
        ASSERT_THAT(LengthsOf(records), ElementsAre(25000, 15000, 20000));
        EXPECT_EQ(CellsOf(records[1]), "1-15000 |1-1000 |");
        EXPECT_EQ(CellsOf(records[2]), "1-20000 |1-1000 |");
        // The fixture sets a cell's row height to its end divided by 1000, so 41 shows that this
        // cell still finds the format it had in the story, where it ended at 41000.
        EXPECT_EQ(+records[2].CellFormat(records[2].tables[1].cells[0].format).head.rowHeight, 41);
    }
}

TEST(StoryCutter, ARowTooLongForOneRecordGoesOnInRowsThatFit)
{
    // A row of 65534 characters still goes into one record. The row with an end at 50000 is cut
    // there without an added mark, and the one with no inner paragraph end is cut after 60000
    // characters. In the fifth row the cut at 45000 leaves 25000 characters of the middle cell, at
    // 2 to 25001 behind the first cell's empty paragraph.
    const struct {
        std::vector<int32_t> paragraphEnds;  // then "after"
        std::vector<int32_t> cellEnds;       // of one row from 1
        std::vector<std::string> cells;      // of each record
    } cases[] = {
        {{0xfffe}, {0xfffe}, {"1-65534 |", ""}},
        {{20000, 50000, 70000}, {70000}, {"1-50000 |", "1-20000 |"}},
        {{70000}, {70000}, {"1-60001 |", "1-10000 |"}},
        {{130000}, {130000}, {"1-60001 |", "1-60001 |", "1-10000 |"}},
        // The cells written before and after a piece hold an empty paragraph, and one without text stays so.
        {{30000, 45000, 70000, 70010},
         {30000, 70000, 70010},
         {"1-30000 30001-45000 45001-45001 |", "1-1 2-25001 25002-25011 |"}},
        {{30000, 45000, 70000}, {30000, 30000, 70000}, {"1-30000 30001-30000 30001-45000 |", "1-1 2-1 2-25001 |"}},
    };
    for (const auto& c : cases) {
        TestStory story;
        for (const int32_t end : c.paragraphEnds)
            story.ParagraphTo(end);
        story.Paragraph(u"after");
        // Marks are added at some cuts, so the letters are counted instead of the whole text to
        // show that none is lost or doubled.
        const auto letters = std::ranges::count(story.builder.text, u'x');
        const int32_t rowEnd = c.cellEnds.back();
        // "after" and its mark take six positions, which form the second section.
        story.builder.sectionStarts = {{1, 1, rowEnd}, {2, rowEnd + 1, rowEnd + 6}};
        const uint32_t bordered = story.builder.PoolCellFormat({.head = {.borderWidths = HD_SIDES<int16_t>::All(15)}});
        story.builder.AddTableBlock({1, static_cast<int32_t>(c.cellEnds.size())});
        int32_t start = 1;
        for (const int32_t end : c.cellEnds) {
            story.builder.cells.push_back({.firstPos = start, .lastPos = end, .cellFormat = bordered});
            start = end + 1;
        }

        const Records records = story.Write();
        std::vector<std::string> cells;
        size_t written = 0;
        for (const CTextRecordView& record : records) {
            cells.push_back(CellsOf(record));
            written += std::ranges::count(record.text, u'x');
        }
        EXPECT_EQ(cells, c.cells) << c.paragraphEnds.back();
        EXPECT_EQ(written, letters) << c.paragraphEnds.back();
        // The row's pieces and what they add stay in its section.
        for (const CTextRecordView& record : records) {
            int32_t end = 0;
            for (const HD_SECTION_START& entry : record.sectionStarts) {
                // Each entry must begin right after the one before it, and together they must
                // reach the record's final paragraph.
                EXPECT_EQ(entry.start, end + 1);
                end = entry.end;
            }
            EXPECT_EQ(end, record.text.size() + 1);
        }
        const int32_t lastLength = static_cast<int32_t>(records.back().text.size());
        // The last tuple is the second section. "after" and its mark are the last six characters,
        // from lastLength - 5, and the end includes the final paragraph.
        EXPECT_EQ(SectionsOf(records.back()).substr(SectionsOf(records.back()).rfind('(')),
                  testing::PrintToString(std::tuple(2, lastLength - 5, lastLength + 1)));

        // No line between the pieces of a row.
        const size_t pieces = records.size() - (records.back().tables.empty() ? 1 : 0);
        for (size_t piece = 0; piece < pieces; ++piece) {
            const CTextRecordView& record = records[piece];
            const HD_SIDES<int16_t> borders = record.CellFormat(record.tables.at(0).cells[0].format).head.borderWidths;
            EXPECT_EQ(borders.left, 15);
            EXPECT_EQ(borders.top, piece == 0 ? 15 : 0) << c.paragraphEnds.back() << " " << piece;
            EXPECT_EQ(borders.bottom, piece + 1 == pieces ? 15 : 0) << c.paragraphEnds.back() << " " << piece;
        }
    }
}

TEST(StoryCutter, ARowIsNeverCutInsideARowOfItsNestedTablesNorInARowGroup)
{
    // In the first row 50000 would be a paragraph end, but it lies between two cells of one nested
    // row, so the cut waits for 55000. In the second, the nested row ends at 65000, too far for
    // one piece, and the cut goes before it, to 10000. In the third, the same text is two nested
    // tables, and the cut fits between them at 40000.
    const struct {
        std::vector<int32_t> paragraphEnds;  // then "after"
        std::vector<std::vector<int32_t>> nestedRows;
        std::vector<std::string> cells;
    } cases[] = {
        {{20000, 50000, 55000, 70000}, {{50000, 55000}}, {"1-55000 |20001-50000 50001-55000 |", "1-15000 |"}},
        {{10000, 40000, 65000, 70000}, {{40000, 65000}}, {"1-10000 |", "1-60000 |1-30000 30001-55000 |", ""}},
        {{10000, 40000, 65000, 70000}, {{40000}, {65000}}, {"1-40000 |10001-40000 |", "1-30000 |1-25000 |", ""}},
    };
    for (const auto& c : cases) {
        TestStory story;
        for (const int32_t end : c.paragraphEnds)
            story.ParagraphTo(end);
        story.Paragraph(u"after");
        const size_t outer = story.BeginBlock(1, 1, {c.paragraphEnds[3]});
        // The first paragraph stays outside the nested tables, and every entry of nestedRows
        // becomes a table of one row.
        int32_t start = c.paragraphEnds[0] + 1;
        for (const std::vector<int32_t>& row : c.nestedRows) {
            story.Block(1, start, row);
            start = row.back() + 1;
        }
        story.builder.EndTableBlock(outer);
        std::vector<std::string> cells;
        for (const CTextRecordView& record : story.Write())
            cells.push_back(CellsOf(record));
        EXPECT_THAT(cells, testing::ElementsAreArray(c.cells));
    }

    // One character more than the 65534 that a single record takes is already too long. Without
    // the group such a row would be divided, as the 70000 characters in the test above are; with
    // it there is no permitted cut and the write fails.
    for (const int32_t rowEnd : {0xffff, 70000}) {
        TestStory group;
        group.ParagraphTo(rowEnd);
        group.Paragraph(u"after");
        group.Block(1, 1, {rowEnd}, true);
        EXPECT_EQ(ResultOf([&] { group.Write(); }), +ZQ_ERROR_OUT_OF_MEMORY);
    }
}

// Each piece looks for its cut among the tables nested in the row, which once took time in the cube of their number.
TEST(StoryCutter, ManyTablesInOneCellTakeTimeInProportion)
{
    constexpr int32_t kTables = 40000;
    constexpr int32_t kLength = 10;
    TestStory story;
    // One paragraph more than there are tables, as the first one comes before them in the cell.
    // Table n then covers n * 10 + 1 to (n + 1) * 10.
    for (int32_t paragraph = 1; paragraph <= kTables + 1; ++paragraph)
        story.ParagraphTo(paragraph * kLength);
    story.Paragraph(u"after");
    const int32_t rowEnd = (kTables + 1) * kLength;
    const size_t outer = story.BeginBlock(1, 1, {rowEnd});
    for (int32_t table = 1; table <= kTables; ++table)
        story.Block(1, table * kLength + 1, {(table + 1) * kLength});
    story.builder.EndTableBlock(outer);
    const auto letters = static_cast<size_t>(std::ranges::count(story.builder.text, u'x'));

    // The clock starts after the story is built, so the limit applies to the writing and parsing
    // of the records. Work in the cube of 40000 would be 6.4e13 steps, far beyond two seconds.
    const auto start = std::chrono::steady_clock::now();
    const Records records = story.Write();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(records.size(), 8U);
    size_t written = 0;
    for (const CTextRecordView& record : records)
        written += std::ranges::count(record.text, u'x');
    EXPECT_EQ(written, letters);
}

}  // namespace
