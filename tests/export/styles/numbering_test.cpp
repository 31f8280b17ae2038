/*
 * Checks how labels stored with each paragraph of a block become DOCX lists, and that they survive
 * repeated trips. The export tests describe paragraphs as Items, which StoryOf turns into a story
 * and Lists exports, keeping the references, definitions and instances for comparison. The
 * round-trip tests start from numbering XML instead, send it through Trips and compare the labels,
 * looks or tab stops of each block with those expected from the first import.
 */
#include "support/convert.h"
#include "support/markup.h"

#include <functional>
#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using Label = HD_PARA_FORMAT_EXT;

// A paragraph to build: its label and the colour of its text and paragraph mark. The default item
// has no label.
struct Item {
    Label label;
    Color color = kHostAutoColor;
};

// Levels count from 1 here and from 0 in DOCX, so Number(1) is exported as ilvl 0. The number is 1
// in each item, as it matters only where a count begins.
Item Number(uint16_t level, Color color = kHostAutoColor)
{
    return {{.kind = NumberKind::decimal, .level = level, .follower = '\t', .number = 1, .suffixCharacter = u'.'},
            color};
}

// Has neither a follower nor a suffix, so it differs from Number in more than its kind.
Item Letter(uint16_t level)
{
    return {{.kind = NumberKind::lowerLetter, .level = level, .number = 1}};
}

// Code 0 stands for the standard bullet, which is exported as U+F0B7 in the Symbol font.
Item Bullet(uint16_t level, uint8_t code = 0)
{
    return {{.kind = NumberKind::bullet, .level = level, .bullet = code}};
}

// Sets the flag along with the number, as a label without the flag goes on counting from the one
// before.
Item Restarted(Item item, uint16_t number)
{
    item.label.flags |= Label::kRestarts;
    item.label.number = number;
    return item;
}

// One paragraph for each item.
TextRecordParts StoryOf(const std::vector<Item>& items)
{
    std::u16string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += u"x\n";
    TextRecordParts story = PlainStory(text);
    // The labels are in the extension of each paragraph format, and this flag says that the
    // formats have one.
    story.flags = HD_TEXT_COUNTS::kParaFormatExtensions;
    // The runs of PlainStory make way for one run per item, each with the item's colour.
    story.charRuns.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        story.paraFormats.push_back({{.leftIndent = 720, .firstLineIndent = -360}, items[i].label});
        // Formats are numbered from 1, and the first is the one that PlainStory brings, so item 0
        // refers to format 2.
        story.paragraphs[i].format = static_cast<uint16_t>(i + 2);
        // The length of 2 takes in the paragraph mark, whose colour decides how the label looks.
        story.charRuns.push_back({.font = 1, .start = story.paragraphs[i].start, .length = 2, .color = items[i].color});
    }
    return story;
}

// Exports a block and keeps what the tests compare of its numbering. Everything is collected in
// the constructor, so the members don't change with the story afterwards.
struct Lists {
    explicit Lists(const std::vector<Item>& items) : Lists(HostBlock(StoryOf(items))) {}

    explicit Lists(const HostBlock& block)
    {
        const Exported package = Export(block.Build());
        // Paragraph 1 in list 2 at the top level adds "2/0 ". A numPr that lacks either value
        // makes at() throw and so fails the test.
        for (const std::string& numPr : Elements(package.Body(), "w:numPr"))
            references += Values(numPr, "w:numId").at(0) + "/" + Values(numPr, "w:ilvl").at(0) + " ";
        // A package without lists may have no numbering part; both vectors then stay empty.
        if (package.Has("word/numbering.xml")) {
            definitions = Elements(package.Xml("word/numbering.xml"), "w:abstractNum");
            instances = Elements(package.Xml("word/numbering.xml"), "w:num");
        }
    }

    std::string references;  // "numId/ilvl " for each paragraph
    std::vector<std::string> definitions;
    std::vector<std::string> instances;
};

// Levels count from 0, while the placeholders in the text count from 1: %1 is the number of level
// 0. The text goes into the attribute as it is, so it must not contain an apostrophe or a bare
// markup character.
std::string DocxLevel(int number, const std::string& format, const std::string& text, int start = 1)
{
    return "<w:lvl w:ilvl='" + std::to_string(number) + "'><w:start w:val='" + std::to_string(start) +
           "'/><w:numFmt w:val='" + format + "'/><w:lvlText w:val='" + text + "'/></w:lvl>";
}

// The definition and its instance have the same id, so a paragraph can refer to the list by the id
// given here.
std::string DocxList(int id, const std::string& levels)
{
    const std::string number = std::to_string(id);
    return "<w:abstractNum w:abstractNumId='" + number + "'>" + levels + "</w:abstractNum><w:num w:numId='" + number +
           "'><w:abstractNumId w:val='" + number + "'/></w:num>";
}

std::string NumPr(int level, int list)
{
    return "<w:numPr><w:ilvl w:val='" + std::to_string(level) + "'/><w:numId w:val='" + std::to_string(list) +
           "'/></w:numPr>";
}

// A label as the host shows it: "[text before]number[text after]", with '!' for a restart.
std::string Shown(const Label& label, const std::function<std::u16string_view(size_t)>& name)
{
    if (label.kind <= NumberKind::none)
        return "- ";
    // A character comes before a text, and a zero character adds nothing, since the string is
    // built with a length of 0 or 1. Units outside ASCII become question marks to keep the result
    // printable.
    const auto affix = [&name](char16_t character, uint16_t text) {
        std::string ascii;
        for (const char16_t unit : std::u16string(character != 0, character) + std::u16string(name(text)))
            ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
        return ascii;
    };
    // This is the number stored in the label and not the count reached: the second article of a
    // list still shows as 1 unless its label stores another.
    return "[" + affix(label.prefixCharacter, label.prefixText) + "]" + std::to_string(label.number) + "[" +
           affix(label.suffixCharacter, label.suffixText) + "]" + (label.flags & Label::kRestarts ? "! " : " ");
}

// The labels of the main text's paragraphs, then those of the styles.
std::string LabelsOf(const Block& block)
{
    std::string labels;
    const CTextRecordView& story = block.First();
    // The last entry of paragraphs is left out, as it stands for none of the paragraphs that the
    // tests put in.
    for (size_t paragraph = 0; paragraph + 1 < story.paragraphs.size(); ++paragraph)
        labels += Shown(FormatOf(story, paragraph).ext, [&story](size_t text) { return story.Name(text); });
    labels += "/ ";
    for (const BlockStyle& style : block.styles) {
        // Styles without a label are skipped, while paragraphs without one show as "- ", so that
        // the position of each paragraph can still be told.
        if (style.record.format.ext.kind > NumberKind::none) {
            labels += Shown(style.record.format.ext, [&block](size_t text) {
                // Texts of styles are numbered from 1 in the block's strings, with 0 for none.
                // Without the check, 0 - 1 would wrap and at() would throw.
                return text == 0 ? std::u16string_view() : std::u16string_view(block.strings.at(text - 1));
            });
        }
    }
    return labels;
}

}  // namespace

TEST(NumberingExport, ParagraphsShareAListAsLongAsItCanShowThem)
{
    // A restart, another kind on the same level, or a level first used after a deeper one (1, 3,
    // 2) needs a new definition. Another colour needs only a new instance, and the text returns to
    // an earlier instance when the colour does. Bullets outside levels 1 to 9 move to the nearest
    // one, 12 to ilvl 8 and 0 to ilvl 0, but a number on level 12 gets no list.
    const struct {
        std::vector<Item> items;
        const char* references;
        size_t definitions;
    } cases[] = {
        {{Number(1), Letter(2), Letter(2), Number(1), Letter(2)}, "1/0 1/1 1/1 1/0 1/1 ", 1},
        {{Number(1), Restarted(Number(1), 1), Number(1)}, "1/0 2/0 2/0 ", 2},
        {{Number(1), Letter(1)}, "1/0 2/0 ", 2},
        {{Number(1), Number(3), Number(2)}, "1/0 1/2 2/1 ", 2},
        {{Number(1), Number(1, 1), Number(1, 2), Number(1), Number(1, 1)}, "1/0 2/0 3/0 1/0 2/0 ", 1},
        {{Number(1), Number(2), Number(1, 1), Number(2, 1)}, "1/0 1/1 2/0 2/1 ", 1},
        {{Bullet(1), Bullet(1, 'o'), Bullet(12), Bullet(9, 'o'), Bullet(0)}, "1/0 2/0 1/8 2/8 1/0 ", 2},
        {{Number(1), Bullet(1), Number(1)}, "1/0 2/0 1/0 ", 2},
        {{Number(12)}, "0/0 ", 0},
    };
    for (const auto& c : cases) {
        const Lists lists(c.items);
        EXPECT_EQ(lists.references, c.references);
        EXPECT_THAT(lists.definitions, SizeIs(c.definitions)) << c.references;
    }
}

TEST(NumberingExport, WritesALevelWithItsWholeFormat)
{
    TextRecordParts story = StoryOf({Restarted(Number(1), 4)});
    story.paraFormats.back().ext.prefixText = static_cast<uint16_t>(story.names.Add(u"No "));
    // The italic belongs to the text's font and must not turn up in the level, whose w:rPr below
    // has only a position.
    story.fonts[0].head.italic = 1;
    // The stop where the tab after the label ends, which an import gives every paragraph with a hanging indent.
    story.paraFormats.back().head.tabs[0] = {TabKind::left, 720};
    // The start of 4 comes from the restart, and the text joins the prefix "No ", the number and
    // the suffix stop. The tab at 720 is where the left indent lies, and singleLevel fits a list
    // with one level in use.
    EXPECT_EQ(Inside(Lists(HostBlock(story)).definitions.at(0), "w:abstractNum"),
              "<multiLevelType val='singleLevel'/><lvl ilvl='0'><start val='4'/><numFmt val='decimal'/>"
              "<suff val='tab'/><lvlText val='No %1.'/>"
              "<pPr><tabs><tab val='num' pos='720'/></tabs><ind left='720' hanging='360'/></pPr>"
              "<rPr><position val='0'/></rPr></lvl>");

    // Without it the level has none, lest a reader give one to the paragraph.
    story.paraFormats.back().head.tabs[0] = {TabKind::left, 1440};
    EXPECT_THAT(Values(Lists(HostBlock(story)).definitions.at(0), "w:tab", "w:val"), IsEmpty());
}

TEST(NumberingExport, ARestartedLevelKeepsTheNumbersAboveIt)
{
    std::vector<Item> items = {Number(1), Number(1), Number(1), Restarted(Number(2), 5)};
    for (Item& item : items)
        item.label.flags |= Label::kShowsHigherLevels;
    // The restart puts the fourth item into a second definition, hence index 1.
    const auto levels = Elements(Lists(items).definitions.at(1), "w:lvl");
    // Stops the test here if levels are lacking, as the lines below index up to the ninth.
    ASSERT_THAT(levels, SizeIs(9));
    const std::string upper = levels[0] + levels[1] + levels[2];
    // Three labels have been counted on the first level, so it starts at 3 in the new list; the
    // restarted label then reads "3.5." and not "1.5.".
    EXPECT_THAT(Values(upper, "w:start"), ElementsAre("3", "5", "1"));
    EXPECT_THAT(Values(upper, "w:lvlText"), ElementsAre("%1.", "%1.%2.", "%1.%2.%3."));
    // No label uses the ninth level, so the export makes up its indent: 3240 is 9 times 360.
    EXPECT_THAT(levels[8], HasSubstr("w:left='3240' w:hanging='360'"));
}

TEST(NumberingExport, OneStopPartsANumberFromThatOfAnUnusedLevel)
{
    Item item = Number(2);
    item.label.flags |= Label::kShowsHigherLevels;
    // The label has a stop of its own before the number. If the level above ended with one too,
    // the text would read "%1..%2.".
    item.label.prefixCharacter = u'.';
    const auto levels = Elements(Lists({item}).definitions.at(0), "w:lvl");
    EXPECT_THAT(Values(levels.at(1), "w:lvlText"), ElementsAre("%1.%2."));
    // The stop is the label's, and not that of the level above, which no label shows.
    EXPECT_THAT(Values(levels.at(0), "w:lvlText"), ElementsAre("%1"));
}

TEST(NumberingExport, ALabelThatOnlyLooksDifferentOverridesItsLevel)
{
    // The second label differs from the first only in colour, so it gets an instance of its own on
    // the shared definition.
    const Lists lists({Restarted(Number(1), 7), Number(1, 0xff)});
    EXPECT_THAT(Elements(lists.instances.at(0), "w:lvlOverride"), IsEmpty());
    EXPECT_THAT(Values(lists.instances.at(1), "w:abstractNumId"), ElementsAre("0"));
    // The override repeats the level with its start of 7, so the two instances agree on where the
    // count begins.
    EXPECT_THAT(Values(lists.instances.at(1), "w:start"), ElementsAre("7"));
    // The colour is the paragraph mark's, which the label takes in every reader.
    EXPECT_THAT(Values(lists.instances.at(1), "w:color"), IsEmpty());
}

TEST(NumberingExport, ALabelLooksLikeTheParagraphMark)
{
    // The second item begins in red and ends plain, the third the other way round.
    TextRecordParts story = StoryOf({Number(1), Number(1), Number(1)});
    auto& runs = story.charRuns;
    // The starts are copied before resize drops the runs they come from.
    const auto second = runs[1].start;
    const auto third = runs[2].start;
    runs.resize(1);
    // Each item has two characters, "x" and its mark, so the mark lies at start + 1 and can have a
    // colour of its own.
    runs.push_back({.font = 1, .start = second, .length = 1, .color = 0xff});
    runs.push_back({.font = 1, .start = static_cast<uint16_t>(second + 1), .length = 1});
    runs.push_back({.font = 1, .start = third, .length = 1});
    runs.push_back({.font = 1, .start = static_cast<uint16_t>(third + 1), .length = 1, .color = 0xff});

    // The braces matter: with parentheses this line would declare a function with a parameter
    // named story.
    const Lists lists{HostBlock(story)};
    // The second item shares the first list because its mark is plain, whatever the colour of its
    // text. The third has a red mark and gets another instance.
    EXPECT_EQ(lists.references, "1/0 1/0 2/0 ");
    EXPECT_THAT(Values(lists.definitions.at(0) + lists.instances.at(1), "w:color"), IsEmpty());
}

TEST(NumberingExport, AStyleHasAListOfItsOwnWhichAPlainParagraphLeaves)
{
    const TextRecordParts story = StoryOf({Bullet(1), Item{}});
    HostBlock block(story);
    // Index 1 is the format of the bullet item, as index 0 holds the one from PlainStory. The
    // style thus has the same label as the first paragraph.
    block.styles.push_back({{.font = story.fonts[0], .format = story.paraFormats.at(1)}, u"Dots"});
    const Lists lists(block);
    // The style takes list 1, so the paragraph with the same bullet gets list 2. The plain one
    // refers to numId 0, which takes a paragraph out of its style's list.
    EXPECT_EQ(lists.references, "2/0 0/0 ");
    EXPECT_THAT(Values(lists.definitions.at(0), "w:pStyle"), ElementsAre("Dots"));
    EXPECT_THAT(Values(lists.definitions.at(1), "w:lvlText"), ElementsAre("\uf0b7"));
    EXPECT_THAT(Values(lists.definitions.at(1), "w:rFonts", "w:ascii"), ElementsAre("Symbol"));
}

TEST(NumberingRoundTrip, AnOwnNumberUnderAnotherSectionStartsAgainTripAfterTrip)
{
    // "I.", "I.1", "(a)", "(b)", "II.", "II.1", "(a)": the last starts again, as its level restarts after the one
    // above.
    const auto level = [](int number, const std::string& format, const std::string& text) {
        return "<w:lvl w:ilvl='" + std::to_string(number) + "'><w:start w:val='1'/><w:numFmt w:val='" + format +
               "'/><w:lvlText w:val='" + text + "'/></w:lvl>";
    };
    const std::string numbering = "<w:abstractNum w:abstractNumId='0'>" + level(0, "upperRoman", "%1.") +
                                  level(1, "decimal", "%1.%2") + level(2, "lowerLetter", "(%3)") +
                                  "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>";
    std::string body;
    // One paragraph for each ilvl, in the order of the labels listed above.
    for (const int item : {0, 1, 2, 2, 0, 1, 2}) {
        body += Paragraph("x", "<w:numPr><w:ilvl w:val='" + std::to_string(item) + "'/><w:numId w:val='1'/></w:numPr>");
    }
    // The numbers that the host shows: it counts each level and kind of number on from the label before, unless a
    // label starts again, and a label ends the counts of the deeper levels.
    const auto shown = [](const Block& block) {
        std::string numbers;
        std::map<std::pair<uint16_t, NumberKind>, int> counts;
        // The limit is the number of items in the body.
        for (size_t paragraph = 0; paragraph < 7; ++paragraph) {
            const Label label = FormatOf(block.First(), paragraph).ext;
            // The kind is part of the key, so letters and decimals on one level are counted apart.
            // The first label of a count shows the number it stores.
            const auto found = counts.find({label.level, label.kind});
            const bool goesOn = found != counts.end() && !(label.flags & Label::kRestarts);
            const int number = goesOn ? found->second + 1 : label.number;
            // The fifth label, "II.", removes the counts of levels 2 and 3. Otherwise the last
            // "(a)" would go on from the 2 of "(b)" and show 3.
            std::erase_if(counts, [&label](const auto& count) { return count.first.first > label.level; });
            counts[{label.level, label.kind}] = number;
            numbers += std::to_string(number) + " ";
        }
        return numbers;
    };
    for (const Block& block : Trips(Docx(body).Numbering(numbering), 2))
        EXPECT_EQ(shown(block), "1 1 1 2 2 1 1 ");
}

TEST(NumberingRoundTrip, ALabelLooksLikeItsMarkWithItsLevelOverItTripAfterTrip)
{
    const std::string grey = "<w:color w:val='7F7F7F'/>";
    // The number's level sets face, weight, italic off, colour and size, while the bullet's sets
    // only a face and a colour. This shows which properties of the level reach the mark and which
    // the mark keeps.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='6'/><w:numFmt w:val='decimal'/>"
        "<w:lvlText w:val='%1)'/><w:rPr><w:rFonts w:ascii='Times New Roman' w:hAnsi='Times New Roman'/><w:b/>"
        "<w:i w:val='0'/>" +
        grey +
        "<w:sz w:val='24'/></w:rPr></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/><w:lvlText w:val='&#xF0B7;'/>"
        "<w:rPr><w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/>" +
        grey +
        "</w:rPr></w:lvl></w:abstractNum>"
        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num><w:num w:numId='2'><w:abstractNumId "
        "w:val='1'/></w:num>";
    const std::string italic = "<w:rFonts w:ascii='Trebuchet MS' w:hAnsi='Trebuchet MS'/><w:i/><w:sz w:val='22'/>";
    // Text and mark have the same italic look, and the second argument adds to the mark alone.
    const auto item = [&italic](int list, const std::string& mark) {
        return Paragraph("x",
                         "<w:numPr><w:ilvl w:val='0'/><w:numId w:val='" + std::to_string(list) +
                             "'/></w:numPr><w:rPr>" + italic + mark + "</w:rPr>",
                         italic);
    };
    const Docx docx = Docx(item(1, "") + item(1, "<w:u w:val='single'/>") + item(2, "<w:b/>")).Numbering(numbering);

    // The parts of a run's look that levels and marks compete for; the defaulted comparison lets
    // the matcher compare whole vectors.
    struct Look {
        std::u16string face;
        int16_t height;
        uint16_t weight;
        uint8_t italic;
        uint8_t underline;
        Color color;
        bool operator==(const Look&) const = default;
    };
    const auto marks = [](const Block& block) {
        std::vector<Look> looks;
        for (const RunInfo& run : RunsOf(block.First())) {
            // A run that ends with a line feed holds a paragraph mark. Only the first three count,
            // one for each item.
            if (run.text.ends_with(u'\n') && looks.size() < 3)
                looks.push_back(
                    {run.face, run.font.height, run.font.weight, run.font.italic, run.font.underline, run.run.color});
        }
        return looks;
    };
    // The three bytes are equal, so the order of red and blue makes no difference.
    const Color kGrey = 0x7f7f7f;
    // A size of 24 half points is 12 points, or 240 twentieths, stored as a negative height. The
    // level wins over the mark, even in switching italic off, and the underline stays because the
    // level says nothing of it. For the bullet, the level gives the colour but not its Symbol
    // face.
    const std::vector<Look> expected = {{u"Times New Roman", -240, 700, 0, 0, kGrey},
                                        {u"Times New Roman", -240, 700, 0, HD_FONT::kUnderlineSingle, kGrey},
                                        {u"Trebuchet MS", -220, 700, 1, 0, kGrey}};
    for (const Block& block : Trips(docx, 2))
        EXPECT_THAT(marks(block), testing::ElementsAreArray(expected));

    // The levels leave the look to the marks, so a reader that takes only the first label's look from the list gives
    // each label its own.
    const std::string exported = RoundTrip(docx).Xml("word/numbering.xml");
    for (const char* property : {"w:b", "w:color", "w:sz"})
        EXPECT_THAT(Values(exported, property), IsEmpty()) << property;
    // The bullet's character needs its font, so this face is the only one that the levels name.
    EXPECT_THAT(Values(exported, "w:rFonts", "w:ascii"), ElementsAre("Symbol"));
}

TEST(NumberingRoundTrip, ANumberedStyleHasTheTabStopsOfItsFirstImportTripAfterTrip)
{
    // A heading numbered through its style: the tab after the label ends at the hanging indent with or without a stop
    // there, and the style has one only where the source gives it one.
    const struct {
        const char* levelTabs;
        const char* styleTabs;
        // The positions expected in the style, not in the heading paragraph, after the first
        // import and after each trip.
        std::vector<uint16_t> stops;
    } cases[] = {
        {"", "", {}},
        {"<w:tabs><w:tab w:val='num' w:pos='432'/></w:tabs>", "", {432}},
        {"", "<w:tabs><w:tab w:val='left' w:pos='432'/></w:tabs>", {432}},
        {"", "<w:tabs><w:tab w:val='left' w:pos='2000'/></w:tabs>", {2000}},
    };
    for (const auto& c : cases) {
        // The level's left and hanging indents are both 432, so the text after the label begins at
        // 432 in each case.
        const std::string numbering =
            "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
            "<w:pStyle w:val='H1'/><w:lvlText w:val='%1'/><w:pPr>" +
            std::string(c.levelTabs) +
            "<w:ind w:left='432' w:hanging='432'/></w:pPr></w:lvl></w:abstractNum>"
            "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>";
        const std::string styles =
            "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
            "<w:style w:type='paragraph' w:styleId='H1'><w:name w:val='heading 1'/><w:basedOn w:val='Normal'/>"
            "<w:pPr><w:numPr><w:numId w:val='1'/></w:numPr>" +
            std::string(c.styleTabs) + "</w:pPr></w:style>";
        const Docx docx = Docx(Paragraph("Title", "<w:pStyle w:val='H1'/>")).Styles(styles).Numbering(numbering);
        const auto stops = [](const HD_PARA_FORMAT& format) {
            std::vector<uint16_t> positions;
            for (const HD_TAB_STOP& stop : format.tabs) {
                // The array of stops has a fixed size, and unused places are marked by their
                // position.
                if (stop.position != HD_TAB_STOP::kUnused)
                    positions.push_back(stop.position);
            }
            return positions;
        };
        for (const Block& block : Trips(docx, 3)) {
            const auto heading = std::ranges::find(block.styles, u"heading 1", &BlockStyle::name);
            // Ends the test before heading is dereferenced if the style got lost on a trip.
            ASSERT_NE(heading, block.styles.end());
            EXPECT_EQ(stops(heading->record.format.head), c.stops) << c.levelTabs << c.styleTabs;
            // The heading itself has the stop that the label's tab leads to, as every hanging indent has.
            const std::vector<uint16_t> own = stops(FormatOf(block.First()).head);
            // Looks for 432 among the stops, as the paragraph may also have the one at 2000 from
            // its style.
            EXPECT_THAT(own, testing::Contains(432)) << c.levelTabs << c.styleTabs;
        }
    }
}

TEST(NumberingRoundTrip, AnOwnTextBeforeTheNumberStaysTripAfterTrip)
{
    // Puts labels on two styles as well: H3 on the third level of list 1 and H2 on the second
    // level of list 2. The second case has no list 2, so only H3 shows a label there.
    const std::string headings = "<w:style w:type='paragraph' w:styleId='H3'><w:pPr>" + NumPr(2, 1) +
                                 "</w:pPr></w:style><w:style w:type='paragraph' w:styleId='H2'><w:pPr>" + NumPr(1, 2) +
                                 "</w:pPr></w:style>";
    const struct {
        std::string numbering;
        std::vector<std::pair<int, int>> items;  // level and list
        // In the notation of LabelsOf. "%1.%2.%3" reads "[.]1[]": the stop before the label's own
        // number is its prefix. The third item of the first case asks for a level that list 2
        // doesn't define, hence the "- ".
        const char* labels;
    } cases[] = {
        // Labels of levels whose lists have no label above them: the levels that the export adds above them end
        // with a stop of their own.
        {DocxList(1, DocxLevel(0, "decimal", "%1|") + DocxLevel(1, "ordinal", "%2|") +
                         DocxLevel(2, "decimal", "%1.%2.%3")) +
             DocxList(2, DocxLevel(0, "decimal", "%1") + DocxLevel(1, "decimal", "%1.%2")),
         {{0, 1}, {2, 1}, {2, 2}},
         "[]1[|] [.]1[] - / [.]1[] [.]1[] "},
        // "Another section" follows an article of a list of its own after the export, as it starts again.
        {DocxList(1, DocxLevel(0, "upperRoman", "Article %1.") + DocxLevel(1, "decimal", "Section %1.%2") +
                         DocxLevel(2, "lowerLetter", "(%3)")),
         {{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}},
         "[Article ]1[.] [.]1[] [(]1[)] [Article ]1[.] [.]1[]! / [(]1[)] "},
    };
    for (const auto& c : cases) {
        std::string body;
        for (const auto& [level, list] : c.items)
            body += Paragraph("x", NumPr(level, list));
        const std::vector<Block> blocks = Trips(Docx(body).Numbering(c.numbering).Styles(headings), 3);
        EXPECT_EQ(LabelsOf(blocks[0]), c.labels);
        // Later trips are compared with the first import, so a change that creeps in on one trip
        // is found even if the following trips keep it.
        for (size_t trip = 1; trip < blocks.size(); ++trip)
            EXPECT_EQ(LabelsOf(blocks[trip]), LabelsOf(blocks[0])) << c.labels << " trip " << trip;
    }
}

TEST(NumberingRoundTrip, ALabelKeepsTheNumberThatItsCountBeginsWithTripAfterTrip)
{
    // The second list's label begins its count at 3 after a label of a third list ended the counts below it; it
    // looks like the level that the first list has there, or its indent sets it apart.
    const std::string outline =
        DocxLevel(0, "decimal", "%1.") + DocxLevel(1, "decimal", "%1.%2") + DocxLevel(2, "decimal", "%1.%2.%3");
    // In list 2, the first level starts at 3 for the style's label and the third level at 3 for
    // the last paragraph.
    const std::string numbering = DocxList(1, outline) +
                                  DocxList(2, DocxLevel(0, "decimal", "%1", 3) + DocxLevel(1, "decimal", "%1.%2") +
                                                  DocxLevel(2, "decimal", "%1.%2.%3", 3)) +
                                  DocxList(3, DocxLevel(0, "decimal", "%1)"));
    // A style's label keeps the number that its level starts at.
    const std::string styles =
        "<w:style w:type='paragraph' w:styleId='H2'><w:pPr>" + NumPr(0, 2) + "</w:pPr></w:style>";
    // The second indent differs from that of the first list's level, so the export can't place the
    // last label there by its look alone.
    for (const std::string indent : {"", "<w:ind w:left='1440' w:hanging='1440'/>"}) {
        const std::string body = Paragraph("x", NumPr(0, 1)) + Paragraph("x", NumPr(2, 1)) +
                                 Paragraph("x", NumPr(0, 1)) + Paragraph("x", NumPr(0, 3)) +
                                 Paragraph("x", NumPr(2, 2) + indent);
        const std::vector<Block> blocks = Trips(Docx(body).Numbering(numbering).Styles(styles), 3);
        // The label of list 3 starts again and has the "!". The last one stores 3 without it: the
        // labels before it have ended the count on its level, so there is none to go on from.
        EXPECT_EQ(LabelsOf(blocks[0]), "[]1[.] [.]1[] []1[.] []1[)]! [.]3[] / []3[] ");
        for (size_t trip = 1; trip < blocks.size(); ++trip)
            EXPECT_EQ(LabelsOf(blocks[trip]), LabelsOf(blocks[0])) << indent << " trip " << trip;
    }
}
