/*
 * Checks what characters the content of a run turns into, and how runs are split and formatted
 * around them. ImportRun places markup inside one run, while the local RunWith varies only the
 * properties of a fixed text.
 */
#include "support/convert.h"

namespace {

RunInfo RunWith(const std::string& rPr)
{
    return RunsOf(ImportBody(Paragraph("x", "", rPr)).First()).at(0);
}

}  // namespace

TEST(RunText, ContentBecomesCharacters)
{
    const struct {
        const char* markup;
        std::u16string text;
    } cases[] = {
        {"<w:t> a&#9;b&#10;c </w:t>", u" a\tbc "},
        {"<w:br/><w:cr/><w:br w:clear='all' w:type='textWrapping'/>", u"\v\v\v"},
        {"<w:br w:type='page'/><w:br w:type='column'/><w:br w:type='other'/>", u"\f\x0e"},
        {"<w:tab/><w:noBreakHyphen/><w:softHyphen/>", u"\t-\x1f"},
        {"<w:t>a</w:t><w:ptab w:relativeTo='margin' w:alignment='right' w:leader='none'/><w:t>b</w:t>", u"a\tb"},
        {"<w:ruby><w:rubyPr><w:hps w:val='10'/></w:rubyPr><w:rt><w:r><w:t>b</w:t></w:r></w:rt><w:rubyBase>"
         "<w:r><w:t>a</w:t></w:r><w:proofErr w:type='gramEnd'/><w:r><w:t>c</w:t></w:r></w:rubyBase></w:ruby>",
         u"ac"},
        {"<w:rPr><w:caps/></w:rPr><w:t>aé\U00010428</w:t>", u"AÉ\U00010428"},
        {"<w:rPr><w:vanish/></w:rPr><w:t>a</w:t><w:tab/><w:br/>", u""},
        {"<w:rPr><w:caps/></w:rPr><w:sym w:font='Arial' w:char='0061'/>", u"a"},
        {"<w:sym w:font='Arial' w:char='61'/><w:sym w:char='0061'/>", u""},
    };
    // A tab inside w:t is kept, but a line feed is dropped. Of a ruby just the base text remains.
    // Capitals change "é" but not U+10428, which takes two UTF-16 units, nor the character of a
    // w:sym. A symbol needs both a font and a four-digit code, or it yields nothing.
    for (const auto& c : cases)
        EXPECT_EQ(ImportRun(c.markup).FirstParagraph(), c.text) << c.markup;
}

TEST(RunText, TextAfterARubyHasTheLookOfItsOwnRun)
{
    const std::string ruby = "<w:ruby><w:rt>" + TextRun("r", "<w:u w:val='single'/>") + "</w:rt><w:rubyBase>" +
                             TextRun("b", "<w:i/>") + "</w:rubyBase></w:ruby>";
    const auto runs =
        RunsOf(ImportRun("<w:rPr><w:b/></w:rPr>" + ruby + "<w:t>a</w:t>" + ruby + "<w:t>c</w:t>").First());
    // Four pieces of text and the paragraph mark.
    ASSERT_EQ(runs.size(), 5u);
    const std::u16string texts[] = {u"b", u"a", u"b", u"c"};
    // Even runs are ruby bases, italic and not bold; odd ones belong to the outer run. So the
    // base's look must neither take over the outer bold nor last beyond the ruby.
    for (size_t run = 0; run < 4; ++run) {
        EXPECT_EQ(runs[run].text, texts[run]);
        EXPECT_EQ(+runs[run].font.weight, run % 2 ? 700 : 400) << run;
        EXPECT_EQ(+runs[run].font.italic, run % 2 ? 0 : 1) << run;
    }
}

TEST(RunText, EqualNeighboursShareARunAndTheMarkHasItsOwnFormat)
{
    const Block block = ImportBody("<w:p><w:pPr><w:rPr><w:i/></w:rPr></w:pPr>" + TextRun("a") + TextRun("b") +
                                   TextRun("c", "<w:b/>") + "</w:p>");
    const auto runs = RunsOf(block.First());
    // "a" and "b" join into one run, "c" is bold and stands alone, and the mark has the italics of
    // its own properties.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, u"ab");
    EXPECT_EQ(runs[2].text, u"\n");
    EXPECT_EQ(+runs[2].font.italic, 1);
    EXPECT_EQ(+runs[2].font.weight, 400);
}

TEST(RunText, BaselineOffsetAndHeightStayInRange)
{
    const struct {
        const char* rPr;
        int offset;
        int height;
    } cases[] = {
        {"<w:position w:val='6'/><w:vertAlign w:val='superscript'/>", 110, -130},
        {"<w:rtl/><w:szCs w:val='30'/><w:vertAlign w:val='subscript'/>", -75, -200},
        {"<w:position w:val='200'/>", 960, -200},
        {"<w:position w:val='-2147483648'/><w:sz w:val='2147483647'/>", -960, -32767},
    };
    // Positions are in half points: 6 gives 60 twips, and the superscript adds a quarter of the
    // 200 high text, 50, to make 110. A subscript of 300 high text goes down by 75. A position of
    // 200 would be 2000 twips and is held at 960, in either direction.
    for (const auto& c : cases) {
        const RunInfo run = RunWith(c.rPr);
        EXPECT_EQ(+run.run.offset, c.offset) << c.rPr;
        EXPECT_EQ(+run.font.height, c.height) << c.rPr;
    }
}

TEST(RunText, OnlyPlainUnderlinesAreKept)
{
    const std::pair<std::string, int> cases[] = {{"single", 1}, {"thick", 1}, {"double", 2}, {"words", 5}, {"wave", 0}};
    // "thick" falls back to a single line, while "wave" is not turned into another kind but
    // dropped.
    for (const auto& [kind, underline] : cases)
        EXPECT_EQ(+RunWith("<w:u w:val='" + kind + "'/>").font.underline, underline) << kind;
}

TEST(RunText, AutomaticTextIsWhiteOnDarkShading)
{
    const std::pair<const char*, Color> cases[] = {
        {"<w:shd w:val='clear' w:fill='000080'/>", kWhite},
        {"<w:shd w:val='clear' w:fill='808080'/>", kHostAutoColor},
        {"<w:shd w:val='clear' w:fill='000080'/><w:color w:val='000000'/>", kBlack},
        {"<w:highlight w:val='black'/>", kHostAutoColor},
    };
    // Only text without a colour of its own turns white, and only over shading that is dark
    // enough: 000080 is, 808080 is not. A black highlight doesn't count as shading.
    for (const auto& [rPr, color] : cases)
        EXPECT_EQ(+RunWith(rPr).run.color, color) << rPr;
}
