/*
 * Checks which parts of a document body reach the imported text, and where paragraph marks and
 * directional codes stand in it. The tests build small pieces of WordprocessingML with Wrapped and
 * the fixture's helpers, import them and compare the plain text. Hidden, deleted and moved-away
 * content has to vanish without taking visible neighbours along or leaving half of a pair behind.
 */
#include "support/fields.h"

namespace {

std::string Wrapped(const std::string& name, const std::string& content, const std::string& attributes = "")
{
    return "<" + name + " " + attributes + ">" + content + "</" + name + ">";
}

// The content becomes a single paragraph, and the text comes back without its paragraph mark.
std::u16string TextOfParagraph(const std::string& content)
{
    return ImportBody(Wrapped("w:p", content)).FirstParagraph();
}

// The property hides the paragraph mark itself; there is no run, so nothing visible is left.
const std::string kHiddenParagraph = "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr></w:p>";

}  // namespace

TEST(Blocks, KeepsWhatAReaderSeesAndDropsTheRest)
{
    // Each kind of content has its own letter, so a wrong result names the culprit. L is both
    // inserted and deleted, and the deletion wins.
    const std::string content = TextRun("A") + Wrapped("w:del", TextRun("B")) + Wrapped("w:ins", TextRun("C")) +
                                Wrapped("w:smartTag", "<w:smartTagPr/>" + TextRun("D")) + TextRun("E", "<w:vanish/>") +
                                "<w:r><w:footnoteReference w:id='1'/></w:r>" +
                                Wrapped("w:r", Wrapped("w:ruby", Wrapped("w:rubyBase", TextRun("F")))) +
                                Wrapped("m:oMath", TextRun("G")) + Control(TextRun("H")) +
                                Wrapped("w:moveFrom", TextRun("I")) + Wrapped("w:moveTo", TextRun("J")) +
                                Wrapped("w:customXml", TextRun("K")) + Wrapped("w:ins", Wrapped("w:del", TextRun("L")));
    EXPECT_EQ(TextOfParagraph(content), u"ACDFHJK");
}

TEST(Blocks, ParagraphMarks)
{
    // A lone empty paragraph gives no text, but after other text each one adds a mark. A hidden
    // mark drops its paragraph only when there is no text in it, while hidden text under a visible
    // mark leaves an empty paragraph. A second body is ignored.
    const struct {
        std::string body;
        std::u16string text;
    } cases[] = {
        {"", u""},
        {"<w:p/>", u""},
        {Paragraph("a"), u"a\n"},
        {Paragraph("a") + "<w:p/>", u"a\n\n"},
        {Paragraph("a") + "<w:p/><w:p/>", u"a\n\n\n"},
        {Wrapped("w:customXml", Paragraph("a")) + Control(Paragraph("b") + "<w:p/>"), u"a\nb\n\n"},
        {Paragraph("a") + "</w:body><w:body>" + Paragraph("b"), u"a\n"},
        {Paragraph("a") + kHiddenParagraph + Paragraph("b"), u"a\nb\n"},
        {Paragraph("a", "<w:rPr><w:vanish/></w:rPr>") + Paragraph("b"), u"a\nb\n"},
        {Paragraph("hidden", "", "<w:vanish/>") + Paragraph("b"), u"\nb\n"},
        {Wrapped("w:tbl", Wrapped("w:tr", Wrapped("w:tc", kHiddenParagraph + kHiddenParagraph))) + "<w:p/>", u"\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportBody(c.body).Text(), c.text) << c.body;
}

TEST(Blocks, ADroppedParagraphTakesItsLabelAlong)
{
    const Block block =
        Import(Docx("<w:p><w:pPr><w:numPr><w:numId w:val='1'/></w:numPr><w:rPr><w:vanish/></w:rPr></w:pPr></w:p>" +
                    Paragraph("a"))
                   .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
                              "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum>"
                              "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"));
    EXPECT_EQ(block.Text(), u"a\n");
    // If the label passed to the next paragraph, the kind here would be decimal.
    EXPECT_TRUE(FormatOf(block.First(), 0).ext.kind == NumberKind::none);
    EXPECT_TRUE(FormatOf(block.First(), 1).ext.kind == NumberKind::none);
}

// U+202C closes what one of the other codes opened. An unknown direction such as 'up' writes
// neither code, and a SET field, which shows nothing, swallows both.
TEST(Blocks, DirectionalCodesComeInPairs)
{
    const std::string x = TextRun("x");
    const std::string hidden = TextRun("h", "<w:vanish/>");
    const struct {
        std::string content;
        std::u16string text;
    } cases[] = {
        {Wrapped("w:bdo", x), u"\u202dx\u202c"},
        {Wrapped("w:bdo", x, "w:val='rtl'"), u"\u202ex\u202c"},
        {Wrapped("w:dir", x, "w:val='ltr'"), u"\u202ax\u202c"},
        {hidden + Wrapped("w:dir", x + hidden, "w:val='rtl'"), u"\u202bx\u202c"},
        {Wrapped("w:dir", x, "w:val='up'"), u"x"},
        {Wrapped("w:fldSimple", Wrapped("w:bdo", x), "w:instr='SET a b'"), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOfParagraph(c.content), c.text) << c.content;
}
