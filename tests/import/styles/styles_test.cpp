/*
 * Checks how the styles of a document become the numbered style records of a block and how they
 * reach the runs that use them. Style, BasedOn and RPr write the markup; HostStyles returns the
 * records and RunInStyle the first run of a paragraph in a given style. Links between records
 * count from 1, so the record at index 0 is style 1, and a base of 0 means none. If styles are
 * given without a default paragraph style, one is added at the end, which the expected sizes and
 * lists include.
 */
#include "support/convert.h"
#include "support/system.h"

namespace {

// The id serves as the name too, and without a w:type the style is a paragraph style.
std::string Style(const std::string& id, const std::string& content = "", const std::string& attributes = "")
{
    return "<w:style w:styleId='" + id + "' " + attributes + "><w:name w:val='" + id + "'/>" + content + "</w:style>";
}

std::string BasedOn(const std::string& id)
{
    return "<w:basedOn w:val='" + id + "'/>";
}

std::string RPr(const std::string& content)
{
    return "<w:rPr>" + content + "</w:rPr>";
}

const std::string kCharacter = "w:type='character'";

std::vector<BlockStyle> HostStyles(const std::string& styles)
{
    return Import(Docx().Styles(styles)).styles;
}

RunInfo RunInStyle(const std::string& id, const std::string& styles)
{
    return RunsOf(Import(Docx(Paragraph("x", "<w:pStyle w:val='" + id + "'/>")).Styles(styles)).First()).at(0);
}

}  // namespace

TEST(Styles, InheritFromLaterStylesAndGainADefault)
{
    const auto styles = HostStyles(Style("A", BasedOn("B")) + Style("B", RPr("<w:sz w:val='28'/>")) +
                                   "<w:style w:type='character' w:styleId='C'><w:name w:val='Normal'/></w:style>");
    ASSERT_EQ(styles.size(), 4u);
    // Size 28 is in half-points and gives 280 twentieths of a point, negative as in LOGFONT, where
    // that means character height.
    EXPECT_EQ(+styles[0].record.font.head.height, -280);
    EXPECT_EQ(+styles[0].record.base, 2);
    // The character style has taken the name "Normal", so the added default gets another and is
    // not built in.
    EXPECT_EQ(styles[3].name, u"Normal1");
    EXPECT_EQ(+styles[3].record.isBuiltIn, 0);
}

TEST(Styles, BuiltInStylesAreKnownByNameWhateverTheirIds)
{
    const auto named = [](const std::string& id, const std::string& name, const std::string& attributes = "") {
        return "<w:style w:styleId='" + id + "' " + attributes + "><w:name w:val='" + name + "'/></w:style>";
    };
    const auto styles =
        HostStyles(named("Standard", "Normal") + named("berschrift1", "heading 1") + named("Web", "Normal (Web)") +
                   named("Mine", "heading 2", "w:customStyle='1'") + named("Other", "heading one") +
                   // A built-in style is one of its own kind only.
                   named("Heading2", "heading 2", "w:type='character'") + named("Strong", "Strong") +
                   named("Fett", "Strong", "w:type='character'"));
    ASSERT_EQ(styles.size(), 8u);  // the first is the default paragraph style, so none is added
    // Pairs of isBuiltIn and builtInNumber in the order of the styles. The w:name decides: ids
    // play no part, w:customStyle rules a match out, and "Strong" is 87 only as a character style.
    const std::pair<int, int> expected[] = {{1, 0}, {1, 1}, {1, 94}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 87}};
    for (size_t i = 0; i < styles.size(); ++i)
        EXPECT_EQ((std::pair<int, int>{styles[i].record.isBuiltIn, styles[i].record.builtInNumber}), expected[i]) << i;
}

TEST(Styles, OnlyParagraphAndCharacterStylesReachTheHost)
{
    const auto styles =
        HostStyles(Style("Grid", "", "w:type='table'") + Style("DefaultParagraphFont", "", kCharacter) +
                   Style("Heading1", "<w:next w:val='Grid'/>") + Style("Normal", "<w:next w:val='Normal'/>") +
                   Style("Title", "", "w:customStyle='1'"));
    // The table style and DefaultParagraphFont take no number, so Normal is 2. Heading1, whose
    // next style was dropped, goes on to Normal, and a next style that is the style itself becomes
    // 0.
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(+styles[0].record.builtInNumber, 1);
    EXPECT_EQ(+styles[0].record.next, 2);
    EXPECT_EQ(+styles[1].record.isBuiltIn, 1);
    EXPECT_EQ(+styles[1].record.next, 0);
    EXPECT_EQ(+styles[2].record.isBuiltIn, 0);
}

TEST(Styles, ACharacterStyleHoldsOnlyWhatItSets)
{
    const auto styles = HostStyles(Style("Bold", RPr("<w:b/><w:u/><w:shd/><w:sz w:val='0'/>"), kCharacter) +
                                   Style("Face", BasedOn("Bold") + RPr("<w:rFonts w:ascii='Arial'/>"), kCharacter) +
                                   Style("Bare", "", kCharacter));
    const HD_STYLE bold = styles.at(0).record;
    // Underline and shading without a value and a size of 0 set nothing, so weight alone is in the
    // mask. The derived style carries its base's weight along with its own font.
    EXPECT_EQ(+bold.characterMask, HD_STYLE::kSetsWeight);
    EXPECT_EQ(+bold.font.head.weight, HD_FONT::kBoldWeight);
    EXPECT_EQ(+bold.font.head.height, 0);
    EXPECT_STREQ(bold.font.head.face, "");
    EXPECT_EQ(+bold.color, 0u);
    EXPECT_EQ(+styles.at(1).record.characterMask, HD_STYLE::kSetsWeight | HD_STYLE::kSetsFont);
    EXPECT_STREQ(styles.at(1).record.font.head.face, "Arial");
    EXPECT_EQ(+styles.at(2).record.font.head.height, -200);
}

TEST(Styles, UnusableBaseLinksAreDropped)
{
    // Each list ends with the 0 of the added default. A link to the style itself, to a missing
    // style or to the other kind is dropped; in a ring of three the link that closes it goes, so A
    // and B keep theirs.
    const struct {
        std::string styles;
        std::vector<int> bases;
    } cases[] = {
        {Style("A", BasedOn("A")) + Style("B", BasedOn("Missing")), {0, 0, 0}},
        {Style("A", BasedOn("B")) + Style("B", BasedOn("A"), kCharacter), {0, 0, 0}},
        {Style("A", BasedOn("B")) + Style("B", BasedOn("C")) + Style("C", BasedOn("A")), {2, 3, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> bases;
        for (const BlockStyle& style : HostStyles(c.styles))
            bases.push_back(+style.record.base);
        EXPECT_EQ(bases, c.bases) << c.styles;
    }
}

TEST(Styles, LongChainsAndNamesAreCut)
{
    std::string markup;
    for (int i = 0; i < 300; ++i)
        markup += Style(std::to_string(i), BasedOn(std::to_string(i + 1)));
    const auto styles = HostStyles(markup + Style(std::string(40000, 'n')));
    // Style i is based on i + 1, so index 43 stands 256 links from the end of the chain and keeps
    // its base, number 45. Index 42 would be one link further, and its base is cut.
    EXPECT_EQ(+styles.at(299 - 256).record.base, 300 - 255);
    EXPECT_EQ(+styles.at(299 - 257).record.base, 0);
    EXPECT_EQ(styles.at(300).name.size(), 32766u);
}

TEST(Styles, ADerivedStyleTogglesBoldAndReplacesAThemeFont)
{
    const std::string base = Style("Base", RPr("<w:rFonts w:asciiTheme='minorHAnsi'/><w:b/><w:i/>"));
    // Bold set in both styles cancels out, as it is a toggle property, while italic is inherited.
    // The plain font name has to beat the theme font of the base.
    const RunInfo run = RunInStyle("S", base + Style("S", BasedOn("Base") + RPr("<w:rFonts w:ascii='Arial'/><w:b/>")));
    EXPECT_EQ(+run.font.weight, HD_FONT::kNormalWeight);
    EXPECT_NE(run.font.italic, 0);
    EXPECT_EQ(run.face, u"Arial");
    EXPECT_EQ(+run.extension.style, 2);
}

TEST(Styles, RunDefaultsKeepTheFontsTheyDoNotName)
{
    const Block block = Import(
        Docx(Paragraph("x"))
            .FontTable("<w:font w:name='Symbol'/><w:font w:name='Times New Roman'/>")
            .Styles("<w:docDefaults><w:rPrDefault>" + RPr("<w:sz w:val='22'/>") + "</w:rPrDefault></w:docDefaults>"));
    const RunInfo run = RunsOf(block.First()).at(0);
    // The defaults name no font, and Symbol, first in the font table, must not step in.
    EXPECT_EQ(run.face, u"Times New Roman");
    EXPECT_EQ(+run.font.height, -220);
    EXPECT_TRUE(block.styles.empty());
}

TEST(Styles, ANumberedStyleCarriesItsLabelWithoutUsingANumber)
{
    const Block block =
        Import(Docx(Paragraph("x", "<w:pStyle w:val='S'/>"))
                   .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='3'/>"
                              "<w:lvlText w:val='Chapter %1:'/></w:lvl></w:abstractNum>"
                              "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>")
                   .Styles(Style("S", "<w:pPr><w:numPr><w:numId w:val='1'/></w:numPr></w:pPr>") + Style("Normal")));
    // prefixText counts from 1 into the strings, which leaves 0 for no text.
    EXPECT_EQ(block.strings.at(block.styles.at(0).record.format.ext.prefixText - 1), u"Chapter ");
    EXPECT_TRUE(block.styles.at(1).record.format.ext.kind == NumberKind::none);
    EXPECT_EQ(+FormatOf(block.First()).ext.number, 3);
}

TEST(Styles, InATableTheDefaultStyleLiesOverTheTableStyle)
{
    const std::string styles =
        Style("Normal", RPr("<w:i/><w:sz w:val='24'/>")) +
        Style("T",
              RPr("<w:sz w:val='16'/>") + "<w:tblStylePr w:type='firstRow'>" + RPr("<w:b/>") + "</w:tblStylePr>" +
                  "<w:tblStylePr w:type='wholeTable'><w:pPr><w:ind w:right='70'/></w:pPr></w:tblStylePr>",
              "w:type='table'");
    const Block block = Import(Docx("<w:tbl><w:tblPr><w:tblStyle w:val='T'/><w:tblLook w:val='0020'/></w:tblPr>"
                                    "<w:tr><w:tc>" +
                                    Paragraph("x") + "</w:tc></w:tr></w:tbl>")
                                   .Styles(styles));
    const RunInfo run = RunsOf(block.First()).at(0);
    // The size is the table style's 16 half-points and not Normal's 24, while italic does come
    // from Normal. Look 0020 turns on the first row's formatting, which adds bold.
    EXPECT_EQ(+run.font.height, -160);
    EXPECT_EQ(+run.font.weight, HD_FONT::kBoldWeight);
    EXPECT_NE(run.font.italic, 0);
    EXPECT_EQ(+FormatOf(block.First()).head.rightIndent, 70);
}

TEST(Styles, AsManyAsTheBlockCanNumber)
{
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader takes time that grows with the square of a line's length";
    const auto stylesOf = [](int count) {
        std::string styles;
        for (int style = 0; style < count; ++style)
            styles += Style("s" + std::to_string(style));
        return styles;
    };
    // The default paragraph style comes on top of them.
    EXPECT_EQ(HostStyles(stylesOf(65534)).size(), 65535u);
    // With the added default this makes 65536, one more than a 16-bit number can hold.
    EXPECT_EQ(TryImport(Zip(Docx().Styles(stylesOf(65535)).Entries())).result, ZQ_ERROR_OUT_OF_MEMORY);
}
