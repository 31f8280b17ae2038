/*
 * Checks where content controls stand after an export. Documents and results are written as
 * outlines, short strings of signs: MarkupOf turns one into markup, and Outline reduces exported
 * markup to one again. Some tests send a document through import and export; others build the text
 * record by hand with AddRun, to get extents that no well-formed document would give. There the
 * control must shrink or change its level while text and tables stay as they are.
 */
#include "frame/checked.h"
#include "hostdoc/sdt_carrier.h"
#include "support/fields.h"

#include <random>
#include <regex>

namespace {

// The text, with "[]" for a control, "()" for a paragraph, "{}" for a table, "<>" for a row, "/\" for a cell, '#' for a
// bookmark and '$' for section properties.
std::string Outline(std::string_view xml)
{
    // The first sign stands for the opening tag and the second for the closing one. Where there is
    // one sign, the closing tag adds nothing.
    static const std::map<std::string_view, std::string_view> kSigns = {
        {"w:sdtContent", "[]"}, {"w:p", "()"},     {"w:tbl", "{}"},          {"w:tr", "<>"},
        {"w:tc", "/\\"},        {"w:sectPr", "$"}, {"w:bookmarkStart", "#"},
    };
    std::string outline;
    for (size_t start = xml.find('<'); start != xml.npos; start = xml.find('<', start + 1)) {
        const size_t end = xml.find('>', start);
        const bool closes = xml[start + 1] == '/';
        // The bool counts as 0 or 1 and so skips the slash of a closing tag.
        const std::string_view tag = xml.substr(start + 1 + closes, end - start - 1 - closes);
        const std::string_view name = tag.substr(0, tag.find_first_of(" /"));
        // A self-closing tag gives both signs at once: <w:p/> becomes "()", while </w:p> gives the
        // one at index 1, ")".
        if (const auto signs = kSigns.find(name); signs != kSigns.end())
            outline += tag.ends_with('/') ? signs->second : signs->second.substr(closes, 1);
        else if (name == "w:t" && !closes)
            outline += xml.substr(end + 1, xml.find('<', end) - end - 1);
    }
    return outline;
}

// The markup for such an outline.
std::string MarkupOf(std::string_view outline)
{
    // '$' has to follow '(' directly, since paragraph properties come first in a paragraph.
    static const std::map<char, std::string> kMarkup = {
        {'[', "<w:sdt><w:sdtPr/><w:sdtContent>"},
        {']', "</w:sdtContent></w:sdt>"},
        {'(', "<w:p>"},
        {')', "</w:p>"},
        {'{', "<w:tbl>"},
        {'}', "</w:tbl>"},
        {'<', "<w:tr>"},
        {'>', "</w:tr>"},
        {'/', "<w:tc>"},
        {'\\', "</w:tc>"},
        {'#', BookmarkStart(1, "mark")},
        {'$', "<w:pPr><w:sectPr/></w:pPr>"},
    };
    std::string markup;
    // Characters that are no signs become a run of their own, so "ab" makes two runs.
    for (const char sign : outline)
        markup += kMarkup.contains(sign) ? kMarkup.at(sign) : TextRun({sign});
    return markup;
}

// Without the empty paragraph and the section properties that close every body.
std::string BodyOutline(const std::string& body)
{
    std::string outline = Outline(RoundTrip(Docx(body + "<w:sectPr/>")).Body());
    // The order matters: the section properties stand last, and the empty paragraph shows at the
    // end once they are gone.
    for (const std::string_view end : {"$", "()"}) {
        if (outline.ends_with(end))
            outline.resize(outline.size() - end.size());
    }
    return outline;
}

// Gives the text up to `end` a run, with the mark of a control of that level unless the id is 0.
void AddRun(TextRecordParts& story, uint16_t end, uint16_t id, SdtLevel level,
            const std::u16string& markup = u"<sdtPr/>")
{
    // Positions count from 1 and both ends are included. After a run up to 2, an end of 4 gives
    // start 3 and length 2. Calls must therefore come with ends that do not fall; a repeated end
    // gives a run of length zero.
    const int start = story.charRuns.empty() ? 1 : story.charRuns.back().start + story.charRuns.back().length;
    story.charRuns.push_back(
        {.font = 1, .start = Narrow<uint16_t>(start), .length = Narrow<uint16_t>(end + 1 - start)});
    if (id == 0)
        return;
    story.charRuns.back().markId = id;
    story.charRuns.back().markKind = MarkKind::field;
    // The mark states the length of its payload, so the bytes are written first.
    const Bytes payload = HD_SDT_FIELD_DATA{level, u"<sdt>" + markup + u"</sdt>"}.Write();
    story.marks.Append(HD_MARK{.id = id, .kind = MarkKind::field, .payloadLength = Narrow<uint32_t>(payload.size())},
                       payload);
}

TextRecordParts StoryWithoutRuns(std::u16string_view text)
{
    TextRecordParts story = PlainStory(text);
    // AddRun continues after the last run, so the story's own runs have to go for it to start at
    // 1.
    story.charRuns.clear();
    return story;
}

std::string OutlineOf(const TextRecordParts& story)
{
    std::string outline = Outline(Export(HostBlock(story).Build()).Body());
    // Section properties are of no interest here, wherever they stand.
    std::erase(outline, '$');
    return outline;
}

// A table of "a" | "b" "c" over "d" | a nested table of "e", between the paragraphs "x" and "y".
TextRecordParts StoryWithTables()
{
    // With the line ends counted, x is at 1, a at 3, b at 5, c at 7, d at 9, e at 11 and y at 13.
    TextRecordParts story = StoryWithoutRuns(u"x\na\nb\nc\nd\ne\ny");
    story.cellFormats.resize(1);
    story.tables = {{2, 2}, {1, 1}};
    // The first four cells belong to the 2 by 2 table. The fifth has the same extent as the
    // fourth, 11 to 12, which puts the 1 by 1 table inside that cell.
    story.cells = {
        {3, 4, 0, 900, 1}, {5, 8, 900, 900, 1}, {9, 10, 0, 900, 1}, {11, 12, 900, 900, 1}, {11, 12, 0, 500, 1}};
    return story;
}

}  // namespace

TEST(ControlPlacement, ControlsComeBackWhereTheyStood)
{
    // These must come back sign for sign: controls within paragraphs, around paragraphs, cells,
    // rows and tables, and around a table inside a cell.
    for (const char* outline : {
             "(a[b][c]d)",
             "([a])([b])",
             "(#[a])",
             "[(a)(b)][(c)](d)",
             "[(a)()](b)",
             "[(a)($b)(c)](d)",
             "[($a)](b)",
             "{</[(a)]\\/(b)\\>}(c)",
             "{</(a)[(b)]\\/([c])\\>}(d)",
             "{<[/(a)\\][/(b)(c)\\]>}(d)",
             "{[</(a)\\/(b)\\>]}(c)",
             "[{</(a)\\/(b)\\>}](c)",
             "[(a){</(b)\\/(c)\\>}(d)](e)",
             "{</[{</(a)\\/(b)\\>}](c)\\/(d)\\>}(e)",
         })
        EXPECT_EQ(BodyOutline(MarkupOf(outline)), outline);
}

TEST(ControlPlacement, EmptyAndNestedControlsAreDropped)
{
    // Controls without text vanish. The one around "c" goes too, since it lies within another, but
    // its text stays in the outer control.
    EXPECT_EQ(BodyOutline(MarkupOf("([]a[b[c]])[]([d])")), "(a[bc])([d])");
}

TEST(ControlPlacement, LevelsAndExtentsAreFittedToTheText)
{
    // The line ends are at 3 and 6. A block from 2 to 6 shrinks to the one paragraph it covers
    // whole, "cd"; from 2 to 4 it covers none and becomes a run control on "b". A run control
    // stays in its first paragraph, and a row control without a table serves as a block.
    const struct {
        SdtLevel level;
        uint16_t start;
        uint16_t end;
        std::string outline;
    } cases[] = {
        {SdtLevel::block, 1, 1, "([a]b)(cd)(ef)"}, {SdtLevel::block, 1, 4, "[(ab)](cd)(ef)"},
        {SdtLevel::block, 2, 4, "(a[b])(cd)(ef)"}, {SdtLevel::block, 2, 6, "(ab)[(cd)](ef)"},
        {SdtLevel::block, 4, 8, "(ab)[(cd)(ef)]"}, {SdtLevel::run, 2, 8, "(a[b])(cd)(ef)"},
        {SdtLevel::row, 4, 6, "(ab)[(cd)](ef)"},
    };
    for (const auto& c : cases) {
        TextRecordParts story = StoryWithoutRuns(u"ab\ncd\nef");
        // Unmarked runs fill the text before and after the control, so that the runs cover it
        // without a gap.
        if (c.start > 1)
            AddRun(story, c.start - 1, 0, c.level);
        AddRun(story, c.end, 1, c.level);
        if (c.end < 8)
            AddRun(story, 8, 0, c.level);
        EXPECT_EQ(OutlineOf(story), c.outline);
    }
}

TEST(ControlPlacement, LevelsAndExtentsAreFittedToTables)
{
    // A block from 1 to 6 would cut the table and stops before it. A cell control from 5 to 10
    // reaches into the next row and keeps to the first cell, and a row control from 3 to 12 holds
    // one row of the two. One that covers no whole row, from 5 to 10, wraps paragraphs instead.
    const struct {
        SdtLevel level;
        uint16_t start;
        uint16_t end;
        // The outline around the control, enough to tell where it begins or ends.
        std::string part;
    } cases[] = {
        {SdtLevel::block, 1, 6, "[(x)]{"},         {SdtLevel::block, 3, 8, "{</[(a)]\\"},
        {SdtLevel::block, 3, 12, "(x)[{<"},        {SdtLevel::block, 11, 12, "/[{</(e)\\>}]()\\"},
        {SdtLevel::cell, 5, 10, "[/(b)(c)\\]>"},   {SdtLevel::cell, 7, 8, "/(b)[(c)]\\"},
        {SdtLevel::row, 3, 12, "(b)(c)\\>]</(d)"}, {SdtLevel::row, 5, 10, "/[(b)(c)]\\>"},
    };
    for (const auto& c : cases) {
        TextRecordParts story = StoryWithTables();
        if (c.start > 1)
            AddRun(story, c.start - 1, 0, c.level);
        AddRun(story, c.end, 1, c.level);
        AddRun(story, 13, 0, c.level);
        EXPECT_THAT(OutlineOf(story), testing::HasSubstr(c.part));
    }
}

TEST(ControlPlacement, NoExtentDisturbsTheTextOrTheTables)
{
    // The default seed gives the same stories on each run of a build, so the round in a failure
    // message can be found again.
    std::minstd_rand random;
    for (int round = 0; round < 300; ++round) {
        TextRecordParts story = StoryWithTables();
        for (uint16_t end = 0, id = 1; end < 13; ++id) {
            // Steps are 0 to 6 characters long. A step of 0 adds an empty run, which the export
            // has to bear as well.
            end = std::min<uint16_t>(static_cast<uint16_t>(end + random() % 7), 13);
            AddRun(story, end, random() % 4 == 0 ? 0 : id, static_cast<SdtLevel>(random() % 4));
        }
        std::string outline = OutlineOf(story);
        // No control may open directly inside another.
        EXPECT_EQ(outline.find("[["), outline.npos);
        // Without the signs of the controls, the bare text and tables must remain in full.
        std::erase_if(outline, [](char sign) { return sign == '[' || sign == ']'; });
        ASSERT_EQ(outline, "(x){</(a)\\/(b)(c)\\></(d)\\/{</(e)\\>}()\\>}(y)") << round;
    }
}

TEST(ControlPlacement, AControlThatCannotBeWrittenHoldsUpNoOther)
{
    TextRecordParts story = StoryWithoutRuns(u"abc");
    // The first markup is not well-formed and the second has no properties. Both controls are
    // lost, but their text stays and the third is still written.
    AddRun(story, 1, 1, SdtLevel::run, u"<broken>");
    AddRun(story, 2, 2, SdtLevel::run, u"");
    AddRun(story, 3, 3, SdtLevel::run);
    EXPECT_EQ(OutlineOf(story), "(ab[c])");
}

TEST(ControlPlacement, EachStoryHasItsOwnControls)
{
    const std::string references =
        "<w:headerReference w:type='default' r:id='h'/><w:footerReference w:type='default' r:id='f'/>";
    const Exported exported =
        RoundTrip(Docx(MarkupOf("[(a)]([b])") + "<w:sectPr>" + references + "</w:sectPr>")
                      .Header("h", MarkupOf("(g)[(h)]"))
                      .Footer("f", Control("<w:p>" + ComplexField("PAGE", TextRun("1")) + "</w:p>")));
    // Outline is called directly here, so the closing section properties remain as '$'.
    EXPECT_EQ(Outline(exported.Body()), "[(a)]([b])$");
    EXPECT_EQ(Outline(exported.Xml("word/header0001.xml")), "(g)[(h)]");
    EXPECT_THAT(exported.Xml("word/footer0001.xml"), testing::HasSubstr("PAGE"));
}

TEST(ControlPlacement, ABlockControlRunsOnIntoTheNextRecord)
{
    // 70000 characters exceed what the 16-bit positions of one record can count. They come once as
    // a single paragraph and once as 70 paragraphs of 1000.
    for (const size_t paragraphs : {1, 70}) {
        std::string content;
        for (size_t i = 0; i < paragraphs; ++i)
            content += Paragraph(std::string(70000 / paragraphs, 'x'));
        std::string outline = BodyOutline(Control(content) + MarkupOf("[(a)]"));
        // erase returns how many it removed, which proves that no character was lost or doubled.
        EXPECT_EQ(std::erase(outline, 'x'), 70000u);
        // GoogleTest's own expressions have no groups on every system.
        EXPECT_TRUE(std::regex_match(outline, std::regex(R"(\[(\(\))+\]\[\(a\)\])"))) << outline;
    }
}
