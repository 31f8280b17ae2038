/*
 * Checks how run properties become weight, size, colours, language and font face, by importing one
 * run and looking at its RunInfo, with attention to defaults, unusable values and the order of the
 * markup.
 */
#include "support/convert.h"

namespace {

RunInfo RunWith(const std::string& rPr, const std::string& styles = "")
{
    return RunsOf(Import(Docx(Paragraph("x", "", rPr)).Styles(styles)).First()).at(0);
}

}  // namespace

TEST(RunProps, OnOffValuesDefaultToOn)
{
    const struct {
        const char* rPr;
        uint16_t weight;
    } cases[] = {
        {"", 400},
        {"<w:b/>", 700},
        {"<w:b w:val='0'/>", 400},
        {"<w:b w:val='maybe'/>", 700},
        {"<w:b/><w:cs/>", 400},
        {"<w:bCs/><w:rtl/>", 700},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunWith(c.rPr).font.weight, c.weight) << c.rPr;
}

TEST(RunProps, AnUnusableSizeKeepsTheOneBefore)
{
    const struct {
        const char* size;
        int16_t height;
    } cases[] = {{"28", -280}, {"9pt", -180}, {"0", -360}, {"large", -360}};
    // Sizes are in half points and heights in negative twips: 28 gives 14 points, so -280. For 0
    // and "large" the 36 before them stays, giving -360.
    for (const auto& c : cases)
        EXPECT_EQ(RunWith("<w:sz w:val='36'/><w:sz w:val='" + std::string(c.size) + "'/>").font.height, c.height)
            << c.size;
}

TEST(RunProps, ReadsColoursAndLanguage)
{
    const RunInfo run = RunWith("<w:color w:val='FF8000' w:themeColor='accent1'/><w:highlight w:val='darkBlue'/>"
                                "<w:lang w:val='de-DE'/>");
    // The plain value is used although a theme colour is given too.
    EXPECT_EQ(run.run.color, ColorFromRgb(0xff8000));
    EXPECT_EQ(run.run.background, ColorFromRgb(0x000080));
    EXPECT_EQ(run.extension.language, 1031);
}

TEST(RunProps, ANamedFontReplacesTheThemeFontBeforeIt)
{
    // The attribute that comes last wins, whichever kind it is.
    EXPECT_EQ(RunWith("<w:rFonts w:asciiTheme='minorHAnsi' w:ascii='Arial'/>").face, u"Arial");
    EXPECT_EQ(RunWith("<w:rFonts w:ascii='Arial' w:asciiTheme='minorHAnsi'/>").face, u"Times New Roman");
}

TEST(RunProps, ACharacterStyleTogglesWhatCameBeforeIt)
{
    const std::string style = "<w:style w:type='character' w:styleId='S'><w:rPr><w:b/></w:rPr></w:style>";
    EXPECT_EQ(RunWith("<w:rStyle w:val='S'/>", style).font.weight, 700);
    // Bold before the style and bold in the style cancel each other out. Bold after the style is
    // set outright.
    EXPECT_EQ(RunWith("<w:b/><w:rStyle w:val='S'/>", style).font.weight, 400);
    EXPECT_EQ(RunWith("<w:rStyle w:val='S'/><w:b/>", style).font.weight, 700);
}
