/*
 * Checks how list definitions and their overrides become the labels that an imported paragraph
 * carries in its format. The small builders at the top write the numbering markup, ImportItems
 * puts one paragraph per Item through the import, and Numbers and Affixes turn the labels into
 * strings that a table can compare. A label holds the first number of its unbroken sequence and
 * not the item's own, so a second item repeats the number of the first.
 */
#include "support/convert.h"

namespace {

using Label = HD_PARA_FORMAT_EXT;

std::string Level(int level, const std::string& format, const std::string& text, const std::string& more = "")
{
    return "<w:lvl w:ilvl='" + std::to_string(level) + "'><w:numFmt w:val='" + format + "'/><w:lvlText w:val='" + text +
           "'/>" + more + "</w:lvl>";
}

// Two nums may name the same definition, and they then share its count, which the tests use with
// id 2 and definition 1.
std::string Num(int id, int definition, const std::string& overrides = "")
{
    return "<w:num w:numId='" + std::to_string(id) + "'><w:abstractNumId w:val='" + std::to_string(definition) + "'/>" +
           overrides + "</w:num>";
}

// A definition and a num, both with that id.
std::string List(const std::string& content, int id = 1)
{
    return "<w:abstractNum w:abstractNumId='" + std::to_string(id) + "'>" + content + "</w:abstractNum>" + Num(id, id);
}

// The content is either a whole level, which replaces the definition's, or a w:startOverride.
std::string Override(int level, const std::string& content)
{
    return "<w:lvlOverride w:ilvl='" + std::to_string(level) + "'>" + content + "</w:lvlOverride>";
}

struct Item {
    int level;
    int num = 1;
};

Block ImportItems(const std::string& numbering, const std::vector<Item>& items = {{0}})
{
    std::string body;
    for (const Item& item : items) {
        body += Paragraph("x", "<w:numPr><w:ilvl w:val='" + std::to_string(item.level) + "'/><w:numId w:val='" +
                                   std::to_string(item.num) + "'/></w:numPr>");
    }
    return Import(Docx(body).Numbering(numbering));
}

// Each label's number and a space; '!' marks a restart, and '-' a paragraph without a label.
std::string Numbers(const std::string& numbering, const std::vector<Item>& items)
{
    const Block block = ImportItems(numbering, items);
    std::string numbers;
    for (size_t i = 0; i < items.size(); ++i) {
        const Label label = FormatOf(block.First(), i).ext;
        // Kinds up to none mean that there is no label, so this leans on the order of the
        // enumerators.
        numbers += label.kind <= NumberKind::none ? "-" : std::to_string(label.number);
        numbers += label.flags & Label::kRestarts ? "! " : " ";
    }
    return numbers;
}

// What the last item shows around its own number, which stands as '#'.
std::u16string Affixes(const std::string& numbering, const std::vector<Item>& items)
{
    const Block block = ImportItems(numbering, items);
    const Label label = FormatOf(block.First(), items.size() - 1).ext;
    // An affix is a single character, a string of the block or both, the character first; 0 means
    // absent for each. The round brackets matter: they ask for zero or one copies of the
    // character, where braces would make a list of two characters.
    const auto affix = [&](char16_t character, uint16_t text) {
        return std::u16string(character != 0, character) + (text != 0 ? std::u16string(block.First().Name(text)) : u"");
    };
    return affix(label.prefixCharacter, label.prefixText) + u'#' + affix(label.suffixCharacter, label.suffixText);
}

const std::string kTop = Level(0, "decimal", "%1.");
const std::string kSecond = Level(1, "lowerLetter", "(%2)");
const std::string kThird = Level(2, "lowerRoman", "%3");
const std::string kStartAt7 = "<w:startOverride w:val='7'/>";

}  // namespace

// Starts of 4000 in Roman and of 2147483647 come out as 1. Levels 9 and -1, and nums that lead to
// no usable level, give no label rather than a failure.
TEST(ListLabels, CarryTheFirstNumberOfTheirSequence)
{
    const std::string list = List(kTop + kSecond + kThird);
    // In the first case the second and third items both give 1, as they are one sequence, and so
    // does the next top item; the last item starts anew under it and shows '!'. With w:lvlRestart
    // 0 the last item counts on to 2 instead.
    const struct {
        const char* name;
        std::string numbering;
        std::vector<Item> items;
        // An item below an unseen level counts that level as begun: {1}, {0} gives 2 for the top
        // item. Two lists that alternate break each other's sequence, so the third item shows "2!
        // ". A num with another format goes on counting in the same definition: 1, 2, then 3 shown
        // as 2, then 4.
        const char* numbers;
    } cases[] = {
        {"restart under a new parent", list, {{0}, {1}, {1}, {0}, {1}}, "1 1 1 1 1! "},
        {"never restart",
         List(kTop + Level(1, "decimal", "%2", "<w:lvlRestart w:val='0'/>")),
         {{0}, {1}, {0}, {1}},
         "1 1 1 2 "},
        {"begin below the top", list, {{1}, {0}}, "1 2 "},
        {"pass over a level", list, {{0}, {2}, {1}}, "1 1 2 "},
        {"interleaved lists", list + List(kTop, 2), {{0}, {0, 2}, {0}}, "1 1! 2! "},
        {"a list that went on in another kind",
         list + Num(2, 1, Override(0, Level(0, "upperLetter", "%1"))),
         {{0}, {0, 2}, {0, 2}, {0}},
         "1 2 2 4! "},
        {"a start override applies once", list + Num(2, 1, Override(0, kStartAt7)), {{0}, {0, 2}, {0, 2}}, "1 7! 7 "},
        {"and wins over a restart", list + Num(2, 1, Override(1, kStartAt7)), {{0}, {1}, {0}, {1, 2}}, "1 1 1 7! "},
        {"levels borrowed by template", list + List("", 2), {{1, 2}}, "1 "},
        {"another template", list + List("<w:tmpl w:val='0000000A'/>", 2), {{1, 2}}, "- "},
        {"no definition", Num(1, 5, Override(1, kSecond)), {{0}, {1}, {1}}, "- 1 1 "},
        {"out of range", list + Num(2, -1, Override(-1, kTop)), {{9}, {-1}, {0, -1}, {0, 2}}, "- - - - "},
        {"largest Roman number", List(Level(0, "upperRoman", "%1", "<w:start w:val='4000'/>")), {{0}}, "1 "},
        {"largest start", List(Level(0, "decimal", "%1", "<w:start w:val='2147483647'/>")), {{0}, {0}}, "1 1 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers(c.numbering, c.items), c.numbers) << c.name;
}

TEST(ListLabels, DescribeTheLevelAndStayOutOfTheText)
{
    const std::string second =
        Level(1, "lowerLetter", "%1.%2", "<w:suff w:val='space'/><w:pPr><w:ind w:left='900' w:hanging='300'/></w:pPr>");
    const Block block = ImportItems(List(kTop + second + Level(2, "lowerRoman", "%3", "<w:isLgl/>")), {{0}, {1}, {2}});
    EXPECT_EQ(block.Text().substr(0, 5), u"x\nx\nx");
    EXPECT_EQ(+FormatOf(block.First(), 0).ext.flags, Label::kContinues | Label::kShowsHigherLevels);
    const HD_PARA_FORMAT_ENTRY format = FormatOf(block.First(), 1);
    EXPECT_TRUE(format.ext.kind == NumberKind::lowerLetter);
    // Levels count from 1 in the label, so w:ilvl 1 is 2 here.
    EXPECT_EQ(+format.ext.level, 2);
    EXPECT_EQ(+format.ext.follower, ' ');
    EXPECT_EQ(+format.head.leftIndent, 900);
    // w:isLgl shows the number as decimal in place of the level's own lowerRoman.
    EXPECT_TRUE(FormatOf(block.First(), 2).ext.kind == NumberKind::decimal);
    EXPECT_EQ(+FormatOf(block.First(), 2).ext.flags, Label::kContinues | Label::kOwnNumberOnly);
}

TEST(ListLabels, ShowOnlyWhatTheParentDoesNotBring)
{
    // The parent's "1." already stands in the full label, so "%1.%2." leaves just "#.". After a
    // parent of "%1" or "Article %1." the period is the level's to give. In "%3%2%4 - " the
    // placeholders of deeper levels leave nothing.
    const struct {
        const char* top;
        const char* second;
        std::u16string affixes;
    } cases[] = {
        {"%1.", "(%2)", u"(#)"},  {"%1.", "Part %2 of %1", u"Part # "},    {"%1.", "%3%2%4 - ", u"# - "},
        {"%1.", "%1.%2.", u"#."}, {"Article %1.", "Article %1.%2", u".#"}, {"%1", "%1.%2", u".#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Affixes(List(Level(0, "decimal", c.top) + Level(1, "decimal", c.second)), {{0}, {1}}), c.affixes)
            << c.second;

    const std::string outline = kTop + Level(1, "decimal", "%1.%2") + Level(2, "decimal", "%1.%2.%3");
    EXPECT_EQ(Affixes(List(outline), {{0}, {1}, {2}}), u".#");

    // The parent's text ends in "..-" and the level's goes on with it after its first placeholder,
    // which leaves ".:". A match from the front of "...-" would share two periods and leave "-.:".
    const std::string otherParent =
        List(kTop + Level(1, "decimal", "%1..-.:%2")) + List(Level(0, "decimal", "%1...-"), 2);
    EXPECT_EQ(Affixes(otherParent, {{0, 2}, {1}}), u".:#");

    // The placeholders are numbers, which the parent's text does not share with the level's.
    const std::string bars =
        Level(0, "decimal", "%1|") + Level(1, "decimal", "%1|%2.") + Level(2, "decimal", "%1|%2.%3");
    EXPECT_EQ(Affixes(List(bars), {{0}, {1}, {2}}), u".#");
    // A parent of another list counts as one of the level's own.
    const std::string article = Level(0, "upperRoman", "Article %1.");
    const std::string otherArticle = List(article + Level(1, "decimal", "Article %1.%2")) + List(article, 2);
    EXPECT_EQ(Affixes(otherArticle, {{0, 2}, {1}}), u".#");
}

TEST(ListLabels, BulletsBecomeCodesOfTheSymbolFont)
{
    // w:sz counts half-points and bulletSize twentieths of a point, so 30 becomes 300.
    const auto in = [](const std::string& face) {
        return "<w:rPr><w:rFonts w:ascii='" + face + "' w:hAnsi='" + face + "'/><w:sz w:val='30'/></w:rPr>";
    };
    // In Symbol a private-use code loses its F000, and a bullet sign becomes 0xb7, Symbol's own
    // bullet. The signs in Wingdings and Arial are replaced by 0xb7, and the size is then -1
    // although 30 is given. A decimal level with a lone sign and no placeholder is a bullet too:
    // the en dash gives 0x2d.
    const struct {
        std::string level;
        int code;
        int size;
    } cases[] = {
        {Level(0, "bullet", "\uf0a8", in("Symbol")), 0xa8, 300},
        {Level(0, "bullet", "\u2022", in("Symbol")), 0xb7, 300},
        {Level(0, "bullet", "\uf0a7", in("Wingdings")), 0xb7, -1},
        {Level(0, "bullet", "\u25a0", in("Arial")), 0xb7, -1},
        {Level(0, "bullet", "o"), 0x6f, -1},
        {Level(0, "decimal", "\u2013"), 0x2d, -1},
    };
    for (const auto& c : cases) {
        const Block block = ImportItems(List(c.level));
        const Label label = FormatOf(block.First()).ext;
        EXPECT_TRUE(label.kind == NumberKind::bullet) << c.level;
        EXPECT_EQ(+label.bullet, c.code) << c.level;
        EXPECT_EQ(+label.bulletSize, c.size) << c.level;
        EXPECT_EQ(RunsOf(block.First()).at(0).face, u"Times New Roman");
    }
}

TEST(ListLabels, ALevelWithoutANumberBecomesText)
{
    // The line feed is dropped from the label, and a tab follows it, as no w:suff says otherwise.
    const Block block = ImportItems(List(Level(0, "none", "No&#10;te:", "<w:rPr><w:b/></w:rPr>")));
    EXPECT_EQ(block.FirstParagraph(), u"Note:\tx");
    const auto runs = RunsOf(block.First());
    EXPECT_EQ(runs.at(0).text, u"Note:");
    EXPECT_EQ(+runs.at(0).font.weight, HD_FONT::kBoldWeight);
    EXPECT_EQ(+runs.at(1).font.weight, HD_FONT::kNormalWeight);
    // The text ends at the placeholder, so "a%1b" leaves "a", and this w:suff keeps the tab out.
    EXPECT_EQ(ImportItems(List(Level(0, "none", "a%1b", "<w:suff w:val='nothing'/>"))).FirstParagraph(), u"ax");

    // A number typed in by hand stays text, where a single sign would be the bullet.
    const Block typed = ImportItems(List(Level(0, "decimal", "179.")));
    EXPECT_EQ(typed.FirstParagraph(), u"179.\tx");
    EXPECT_TRUE(FormatOf(typed.First()).ext.kind <= NumberKind::none);
}

TEST(ListLabels, NeitherStylesNorHeadersShareTheCountOfTheMainText)
{
    const std::string numbered = "<w:numPr><w:numId w:val='1'/></w:numPr>";
    const std::string item = Paragraph("x", numbered);
    // The style and the header use the same num as the main text. Neither may move the main count,
    // nor the main text the header's, so the first item and the header's item both give the start,
    // 3.
    const Block block =
        Import(Docx(item + item + "<w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                   .Header("h", item)
                   .Styles("<w:style w:type='paragraph' w:styleId='L'><w:pPr>" + numbered + "</w:pPr></w:style>")
                   .Numbering(List(Level(0, "decimal", "%1", "<w:start w:val='3'/>"))));
    EXPECT_EQ(+FormatOf(block.First()).ext.number, 3);
    EXPECT_EQ(+FormatOf(block.sections.at(0).stories[kDefaultHeader].value()).ext.number, 3);
}

TEST(ListLabels, ASectionBreakParagraphWithTextKeepsItsNumber)
{
    const std::string numbered = "<w:numPr><w:numId w:val='1'/></w:numPr>";
    const std::string ruby =
        "<w:r><w:ruby><w:rt><w:r><w:t>r</w:t></w:r></w:rt><w:rubyBase>" + TextRun("b") + "</w:rubyBase></w:ruby></w:r>";
    // Each of these counts as text, even where it is wrapped in a link, a content control or a
    // tracked insertion, or has no letters, like the tab and the symbol.
    const std::string contents[] = {
        TextRun("b"),
        ruby,
        "<w:r><w:ptab w:alignment='left'/></w:r>",
        "<w:r><w:sym w:font='Wingdings' w:char='F04A'/></w:r>",
        "<w:hyperlink w:anchor='a'>" + TextRun("b") + "</w:hyperlink>",
        "<w:sdt><w:sdtPr/><w:sdtContent><w:smartTag w:element='e'>" + TextRun("b") +
            "</w:smartTag></w:sdtContent></w:sdt>",
        "<w:ins w:id='1' w:author='a'><w:fldSimple w:instr='DATE'>" + TextRun("b") + "</w:fldSimple></w:ins>",
    };
    for (const std::string& content : contents) {
        const Block block = Import(Docx(Paragraph("a", numbered) + "<w:p><w:pPr>" + numbered + "<w:sectPr/></w:pPr>" +
                                        content + "</w:p>" + Paragraph("c", numbered) + "<w:sectPr/>")
                                       .Numbering(List(kTop)));
        for (size_t paragraph = 0; paragraph < 3; ++paragraph)
            EXPECT_EQ(FormatOf(block.First(), paragraph).ext.kind, NumberKind::decimal) << paragraph << content;
    }
}
