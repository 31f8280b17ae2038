/*
 * Checks how shading markup becomes a single background colour, for text and for the page. Each
 * shading is imported twice, once set directly on a run and once through a character style, and
 * both ways must agree.
 */
#include "support/convert.h"

TEST(Shading, ResolvesToOneColour)
{
    // A percentage mixes the two colours: pct25 of black over blue 0xC8 (200) leaves 200 * 0.75 =
    // 150, which is 0x96. A stripe gives its fill, an unknown pattern gives no background, and a
    // theme colour goes before the literal fill.
    const struct {
        std::string attributes;
        Color background;
    } cases[] = {
        {"w:val='clear' w:fill='00FF80'", ColorFromRgb(0x00ff80)},
        {"w:val='clear' w:fill='auto'", kNoBackground},
        {"w:val='solid' w:color='auto' w:fill='FF0000'", kBlack},
        {"w:val='pct25' w:color='000000' w:fill='0000C8'", ColorFromRgb(0x000096)},
        {"w:val='horzStripe' w:color='000000' w:fill='FF0000'", ColorFromRgb(0xff0000)},
        {"w:val='plaid' w:fill='FF0000'", kNoBackground},
        {"w:val='clear' w:fill='FF0000' w:themeFill='accent1'", ColorFromRgb(0x4f81bd)},
    };
    for (const auto& c : cases) {
        const std::string shd = "<w:shd " + c.attributes + "/>";
        const Block block =
            Import(Docx(Paragraph("x", "", shd) + Paragraph("y", "", "<w:rStyle w:val='S'/>"))
                       .Theme("<a:clrScheme><a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme>")
                       .Styles("<w:style w:type='character' w:styleId='S'><w:rPr>" + shd + "</w:rPr></w:style>"));
        for (const RunInfo& run : RunsOf(block.First())) {
            // Runs without either letter, such as one for a paragraph mark alone, are not
            // compared.
            if (run.text.find_first_of(u"xy") != run.text.npos) {
                EXPECT_EQ(+run.run.background, c.background) << c.attributes;
            }
        }
    }
}

// With a child element the background is more than one colour, so its colour attribute is not used
// either.
TEST(Shading, OnlyAPlainBackgroundColoursThePage)
{
    const struct {
        const char* markup;
        Color page;
    } cases[] = {
        {"<w:background w:color='FFEE00'/>", ColorFromRgb(0xffee00)},
        {"<w:background w:color='auto'/>", kNoPageColor},
        {"<w:background w:color='FFEE00'><v:background/></w:background>", kNoPageColor},
    };
    for (const auto& c : cases) {
        const std::string document = "<w:document " + kDeclarations + ">" + c.markup + "<w:body/></w:document>";
        EXPECT_EQ(+Import(Docx().Add("word/document.xml", document)).info.pageColor, c.page) << c.markup;
    }
}
