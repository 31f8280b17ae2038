#include "story_fixture.h"

#include <random>

using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr CharFormat kRed{.color = MakeColor(255, 0, 0)};

TEST(DocBuilder, WritesEveryPartOfAStory)
{
    TestStory story;
    CDocBuilder& builder = story.builder;
    story.names.Add(u"unused");
    builder.recordFlags |= HD_TEXT_COUNTS::kParaFormatExtensions;
    builder.sectionStarts = {{1, 1, 0}};
    story.Run(u"a");
    story.Run(u"b");
    story.MarkedRun(u"\1", 40, u"target");
    builder.pictures.push_back({3, 7});
    story.Run(u"\n", {.style = 2, .language = 0x407, .noProofing = true}, -240);
    builder.AddParagraphRun(
        5, {.head = {.leftIndent = 9, .borderWidth = 20},
            .ext = {.kind = NumberKind::decimal, .suffixText = static_cast<uint16_t>(story.names.Add(u".)"))}});
    story.Block(1, 1, {4});
    EXPECT_EQ(story.Runs(), "1+2 3+1#40 4+1");

    const CTextRecordView record = story.Write().at(0);
    EXPECT_EQ(record.flags, 0xf9d);
    EXPECT_EQ(record.record.size(), 8 + 2 * 5 + 18 + 38 * 3 + 130 * 2 + 24 * 2 + 94 * 2 + 24 + 24 + 112 + 28 + 62);
    EXPECT_EQ(record.text, u"ab\1\n");
    EXPECT_EQ(+record.MakeFontEntry(record.charRuns[2].font).head.height, -240);
    EXPECT_TRUE(SameBytes(record.CharRunExtension(3), {.style = 2, .flags = 1, .language = 0x407}));
    EXPECT_EQ(record.Name(record.ParaFormat(1).ext.suffixText), u".)");
    EXPECT_EQ(record.Name(record.InlineObject(1).head.name), u"picture");
    EXPECT_THAT(MarksOf(record), ElementsAre(Pair(1, u"target")));
    EXPECT_TRUE(SameBytes(record.sectionStarts[0], {1, 1, 5}));

    // The final paragraph repeats the last one without its label and borders.
    EXPECT_TRUE(SameBytes(record.paragraphs[1], {2, 5, 5}));
    EXPECT_TRUE(SameBytes(record.ParaFormat(2), {.head = {.leftIndent = 9, .borders = 0}}));
    EXPECT_EQ(+record.ParaRunExtension(2).style, 5);
    EXPECT_TRUE(builder.text.empty());
}

TEST(DocBuilder, RefusesCellsThatDoNotMatchTheirBlocks)
{
    TestStory story;
    story.Paragraph(u"a");
    story.Block(1, 1, {2});
    story.builder.cells.push_back(story.builder.cells.front());
    EXPECT_EQ(ResultOf([&] { story.Write(); }), ZQ_ERROR_OTHER);
}

TEST(DocBuilder, AMarkWithoutRunsDoesNotDisplaceLaterOnes)
{
    TestStory story;
    story.builder.AddMark(1, MarkKind::field, u"empty");
    story.MarkedRun(u"a", 2, u"A");
    story.MarkedRun(u"b", 3, u"B");
    story.builder.AddMark(3, MarkKind::link, u"ignored");
    story.Paragraph(u"");
    EXPECT_THAT(MarksOf(story.Write().at(0)), ElementsAre(Pair(1, u"A"), Pair(2, u"B"), Pair(3, u"empty")));
}

TEST(DocBuilder, AdjacentEmptyRunsShrinkToTheirMarkedOnes)
{
    TestStory story;
    story.Run(u"", kRed);
    story.MarkedRun(u"", 5, u"first");
    story.Run(u"");
    story.MarkedRun(u"", 6, u"second");
    story.Run(u"", {.markId = 6, .markKind = MarkKind::link}, -300);
    story.Paragraph(u"ab");
    story.Run(u"", kRed);
    story.builder.DropEmptyCharRuns();
    EXPECT_EQ(story.Runs(), "1+0#5 1+0#6 1+3 4+0");
    EXPECT_THAT(MarksOf(story.Write().at(0)), ElementsAre(Pair(1, u"first"), Pair(2, u"second")));
}

TEST(DocBuilder, RemovingMarksJoinsOrDropsTheirRuns)
{
    TestStory story;
    story.Run(u"a");
    story.MarkedRun(u"", 1, u"N\u00e4me", MarkKind::bookmark);
    story.Run(u"b");
    story.MarkedRun(u"c", 2, u"link");
    story.Run(u"d", kRed);
    story.MarkedRun(u"", 3, u"field", MarkKind::field);
    story.Run(u"e", kRed);
    story.Run(u"", {}, -300);
    story.builder.MarkLastRun(4, MarkKind::bookmark);
    story.builder.AddMark(4, MarkKind::bookmark, u"last");

    EXPECT_EQ(story.builder.RemoveMarkByName(u"N\u00c4me"), 0u);
    EXPECT_EQ(story.builder.RemoveMarkByName(u"n\u00e4ME"), 1u);
    EXPECT_EQ(story.builder.RemoveMarkByName(u"n\u00e4ME"), 0u);
    for (const uint32_t id : {2, 3, 4})
        story.builder.RemoveMark(id);
    EXPECT_EQ(story.Runs(), "1+3 4+1 5+0 5+1");

    story.Paragraph(u"");
    const CTextRecordView record = story.Write().at(0);
    EXPECT_TRUE(record.marks.empty());
    EXPECT_EQ(record.fonts.size(), 1u);
}

TEST(DocBuilder, FarMarksRemovedInAnyOrderJoinTheirRunsAsNearOnes)
{
    TestStory story;
    for (const uint32_t id : {1, 2, 3, 4, 5}) {
        story.Run(u"a");
        story.MarkedRun(u"", id, u"name", MarkKind::bookmark);
    }
    story.Run(u"a");
    story.Run(u"b", kRed);
    story.Run(u"c");
    story.Run(u"d", kRed);
    for (const uint32_t id : {3, 1, 2, 5, 4})
        story.builder.RemoveMark(id);
    story.Run(u"e");
    story.MarkedRun(u"", 6, u"near", MarkKind::bookmark);
    story.builder.RemoveMark(6);
    EXPECT_EQ(story.Runs(), "1+6 7+1 8+1 9+1 10+1");
}

TEST(DocBuilder, AMarkTakesTheFormatOfItsLastRun)
{
    TestStory story;
    story.MarkedRun(u"1", 8, u"open");
    story.Run(u"", {.markId = 8, .markKind = MarkKind::link}, -300);
    story.builder.MergeLastMarkedRuns();
    EXPECT_EQ(story.Runs(), "1+1#8");
    story.Paragraph(u"");
    EXPECT_EQ(+story.Write().at(0).fonts[0].height, -300);
}

TEST(DocBuilder, WhiteningSplitsAndJoinsAutomaticRuns)
{
    TestStory story;
    story.Run(u"123456789012");
    story.Run(u"34", kRed);
    story.Run(u"56", {.background = kBlack});
    story.builder.WhitenAutoText(std::array{TextRange{5, 8}});
    story.builder.WhitenAutoText(std::array{TextRange{3, 2}});
    EXPECT_EQ(story.Runs(), "1+4 5+4w 9+4 13+2 15+2");
    story.builder.WhitenAutoText(std::array{TextRange{9, 16}});
    story.builder.WhitenAutoText(std::array{TextRange{2, 4}});
    EXPECT_EQ(story.Runs(), "1+1 2+11w 13+2 15+2");
}

TEST(DocBuilder, DeletingParagraphsTakesAllThatLiesInThemButPoints)
{
    TestStory story;
    CDocBuilder& builder = story.builder;
    story.Paragraph(u"ab");
    story.MarkedRun(u"", 1, u"moved", MarkKind::bookmark);
    story.Run(u"c", {}, -300);
    story.MarkedRun(u"", 4, u"", MarkKind::pageNumber);
    story.MarkedRun(u"", 5, u"FORMCHECKBOX", MarkKind::field);
    story.MarkedRun(u"d", 3, u"gone");
    story.Paragraph(u"", 100);
    story.Paragraph(u"e");
    story.MarkedRun(u"f", 2, u"kept");
    story.Paragraph(u"");
    builder.pictures = {{1, 0}, {5, 1}, {7, 2}};
    builder.anchors = {{.position = 4}, {.position = 9}};
    builder.sectionStarts = {{1, 1, 3}, {2, 4, 6}, {3, 7, 0}};
    builder.lastFlushEnd = builder.TextLength();

    EXPECT_EQ(ResultOf([&] { builder.DeleteTextRange(5, 6, CDocBuilder::KeptPoints::all); }), ZQ_ERROR_OTHER);
    builder.DeleteTextRange(4, 6, CDocBuilder::KeptPoints::bookmarks);
    EXPECT_THAT(story.deletions, ElementsAre(Pair(4, 6)));
    EXPECT_EQ(story.Runs(), "1+3 4+0#1 4+2 6+1#2 7+1");
    EXPECT_EQ(builder.lastFlushEnd, 7);
    EXPECT_EQ(builder.pictures.at(1).position, 4);

    const CTextRecordView record = story.Write().at(0);
    EXPECT_EQ(record.text, u"ab\ne\nf\n");
    EXPECT_EQ(record.fonts.size(), 1u);
    EXPECT_EQ(record.paraFormats.size(), 2u);
    EXPECT_EQ(record.objects.size(), 2u);
    EXPECT_THAT(MarksOf(record), ElementsAre(Pair(1, u"moved"), Pair(2, u"kept")));
    EXPECT_THAT(story.stories[0].anchors, ElementsAre(testing::Field(&fltimp::FI_ANCHOR::position, 6)));
    ASSERT_EQ(record.sectionStarts.size(), 2u);
    EXPECT_TRUE(SameBytes(record.sectionStarts[1], {3, 4, 8}));
}

// Fills the story and gives some of its paragraphs.
std::vector<TextRange> FillAtRandom(TestStory& story, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<TextRange> ranges;
    for (uint32_t paragraph = 1; paragraph <= 12; ++paragraph) {
        const int32_t start = story.builder.TextLength() + 1;
        if (random() % 4 == 0)
            story.MarkedRun(random() % 2 ? u"" : u"m", paragraph, u"mark");
        story.Run(random() % 2 ? u"a\n" : u"\n", {.color = random() % 4 ? kHostAutoColor : kWhite},
                  random() % 4 ? -200 : -300);
        story.builder.AddParagraphRun(0, {.head = {.leftIndent = static_cast<int16_t>(random() % 3)}});
        if (paragraph > 1 && random() % 2)
            ranges.push_back({start, story.builder.TextLength()});
    }
    return ranges;
}

TEST(DocBuilder, EditingManyRangesAtOnceEqualsEditingEach)
{
    for (unsigned seed = 0; seed < 400; ++seed) {
        TestStory single;
        TestStory batched;
        FillAtRandom(single, seed);
        const std::vector<TextRange> ranges = FillAtRandom(batched, seed);
        if (seed % 2) {
            batched.builder.WhitenAutoText(ranges);
            for (const TextRange& range : ranges)
                single.builder.WhitenAutoText({&range, 1});
        } else {
            const auto kept = seed % 4 == 0 ? CDocBuilder::KeptPoints::bookmarks : CDocBuilder::KeptPoints::all;
            batched.builder.DeleteTextRanges(ranges, kept);
            int32_t deleted = 0;
            for (const TextRange& range : ranges) {
                single.builder.DeleteTextRange(range.first - deleted, range.last - deleted, kept);
                deleted += range.last - range.first + 1;
            }
        }
        ASSERT_EQ(batched.Runs(), single.Runs()) << seed;
        ASSERT_TRUE(std::ranges::equal(batched.Write().at(0).record, single.Write().at(0).record)) << seed;
    }
}

// A paragraph that reaches past the record is cut, its last kept character giving way to its mark.
TEST(DocBuilder, TruncatingKeepsTheTextThatFitsARecord)
{
    const struct {
        std::vector<int32_t> paragraphEnds;
        size_t paragraphs;
    } cases[] = {
        {{30000, 65000, 70000}, 3}, {{100, 0xfffe}, 2}, {{100, 0xfffe, 0xffff}, 2}, {{100, 0xffff}, 2}, {{70000}, 1},
    };
    for (const auto& c : cases) {
        TestStory story;
        story.MarkedRun(u"a", 3, u"link");
        for (const int32_t end : c.paragraphEnds)
            story.ParagraphTo(end);
        const CTextRecordView record = story.WriteTruncated(0xffff);
        EXPECT_EQ(record.text.size(), 0xfffeu);
        EXPECT_EQ(record.text.back(), kParagraphEnd);
        EXPECT_EQ(record.paragraphs.size(), c.paragraphs + 1);
        EXPECT_EQ(+record.paragraphs.back().start, 0xffff);
        EXPECT_EQ(record.charRuns.back().start + record.charRuns.back().length, 0xffff);
        EXPECT_EQ(record.marks.size(), 1u);
    }

    // Nor is a pair of surrogates parted.
    TestStory story;
    story.ParagraphTo(0xfffa);
    story.Paragraph(u"ab\xd83d\xde00"
                    u"c");
    const CTextRecordView record = story.WriteTruncated(0xffff);
    EXPECT_EQ(record.text.substr(0xfff9), u"\nab\n");
}

// Of a table that reaches past the record the rows that fit stay; a first row that does not fit keeps the text of its
// last cell that does.
TEST(DocBuilder, TruncatingKeepsTheRowsThatFitARecord)
{
    const struct {
        std::vector<int32_t> cellEnds;
        int32_t rows;
        size_t text;
        std::vector<int32_t> keptEnds;
    } cases[] = {
        {{30000, 60000, 70000}, 3, 60000, {30000, 60000}},
        {{30000, 40000, 60000, 70000}, 2, 40000, {30000, 40000}},
        {{100, 70000}, 1, 0xfffe, {100, 0xfffe}},
        {{70000, 70001}, 1, 0, {}},
    };
    for (const auto& c : cases) {
        TestStory story;
        for (const int32_t end : c.cellEnds)
            story.ParagraphTo(end);
        story.Block(c.rows, 1, c.cellEnds);
        const CTextRecordView record = story.WriteTruncated(0xffff);
        EXPECT_EQ(record.text.size(), c.text) << c.cellEnds.back();
        std::vector<int32_t> keptEnds;
        for (const TableView& table : record.tables) {
            for (const HD_TABLE_CELL& cell : table.cells)
                keptEnds.push_back(cell.end);
        }
        EXPECT_EQ(keptEnds, c.keptEnds) << c.cellEnds.back();
    }
}

TEST(DocBuilder, TruncatingDropsARowWhoseNestedTableAloneWouldFit)
{
    TestStory story;
    for (const int32_t end : {1000, 2000, 3000, 9000})
        story.ParagraphTo(end);
    story.Block(1, 1, {1000});
    const size_t outer = story.BeginBlock(1, 1001, {3000, 9000});
    story.Block(1, 1001, {2000});
    story.builder.EndTableBlock(outer);

    const CTextRecordView record = story.WriteTruncated(5000);
    EXPECT_EQ(record.text.size(), 1000u);
    EXPECT_EQ(record.tables.size(), 1u);
    EXPECT_EQ(record.cellFormats.size(), 1u);
}

}  // namespace
