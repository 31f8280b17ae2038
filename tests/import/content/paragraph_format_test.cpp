/*
 * Checks the paragraph format that the import makes of paragraph properties: flags, line spacing,
 * distances, indents, borders and tab stops. EitherWay imports the same markup once on the
 * paragraph itself and once through a style, and expects both formats to match byte for byte
 * before a test looks at single fields. Styled also serves alone, where direct markup has to be
 * laid over that of a style. The tab tests depend on the text width that OnPage gives the page,
 * and compare the slots as the short text of StopsOf.
 */
#include "support/convert.h"

namespace {

using Format = HD_PARA_FORMAT;
using testing::StartsWith;

// The text is 9000 twips wide.
const std::string kPage = "<w:pgSz w:w='11000' w:h='16000'/><w:pgMar w:left='1000' w:right='1000'/>";

// The extra section content is put before the page size and margins, so a test can add a header
// reference and still have the known text width.
Docx OnPage(const std::string& body, const std::string& sectPr = "")
{
    return Docx(body + "<w:sectPr>" + sectPr + kPage + "</w:sectPr>");
}

Format Direct(const std::string& pPr)
{
    return FormatOf(Import(OnPage(Paragraph("x", pPr))).First()).head;
}

Format Styled(const std::string& stylePPr, const std::string& pPr = "")
{
    // The paragraph names the style first and lists its own properties after it, so a test can see
    // which of the two wins.
    const std::string style = "<w:style w:styleId='S'><w:pPr>" + stylePPr + "</w:pPr></w:style>";
    return FormatOf(Import(OnPage(Paragraph("x", "<w:pStyle w:val='S'/>" + pPr)).Styles(style)).First()).head;
}

// The same markup must give the same format whether it is read directly or recorded and replayed.
Format EitherWay(const std::string& pPr)
{
    const Format format = Direct(pPr);
    EXPECT_TRUE(SameBytes(format, Styled(pPr))) << pPr;
    return format;
}

std::string Tabs(std::initializer_list<std::pair<const char*, int>> stops)
{
    std::string markup;
    for (const auto& [kind, position] : stops)
        markup += "<w:tab w:val='" + std::string(kind) + "' w:pos='" + std::to_string(position) + "'/>";
    return "<w:tabs>" + markup + "</w:tabs>";
}

// "L720 R1440 ", with C for centre, D for decimal, M for the stop at the margin and "-" for an unused slot.
std::string StopsOf(const Format& format)
{
    std::string text;
    // The kind is used as an index into the letters, so their order must follow the values of the
    // kinds; a kind of 0 would show as "?".
    for (const HD_TAB_STOP stop : format.tabs) {
        if (stop.position == HD_TAB_STOP::kUnused)
            text += "- ";
        else
            text += "?LRCDM"[static_cast<size_t>(stop.kind)] + std::to_string(stop.position) + ' ';
    }
    return text;
}

}  // namespace

TEST(ParagraphFormat, AlignmentAndSwitches)
{
    const struct {
        const char* pPr;
        int flags;
    } cases[] = {
        {"<w:jc w:val='center'/>", Format::kAlignCenter},
        {"<w:jc w:val='end'/>", Format::kAlignRight},
        {"<w:jc w:val='lowKashida'/>", Format::kAlignJustified | Format::kKashida},
        {"<w:bidi/><w:jc w:val='end'/>", Format::kRightToLeft},
        {"<w:bidi/>", Format::kRightToLeft | Format::kAlignRight},
        {"<w:keepNext w:val='x'/><w:keepLines w:val='off'/>", Format::kKeepNext},
        {"<w:kinsoku/><w:keepLines/><w:pageBreakBefore/>", Format::kKeepLines | Format::kPageBreakBefore},
    };
    // Widow control is on unless switched off, so it is added to each expectation. Alignment
    // follows the direction: under w:bidi "end" is the left side and sets no flag, while w:bidi
    // alone aligns right. A value that is no boolean, such as the "x" of w:keepNext, counts as on.
    for (const auto& c : cases)
        EXPECT_EQ(+EitherWay(c.pPr).flags, c.flags | Format::kWidowControl) << c.pPr;
    EXPECT_EQ(+EitherWay("<w:widowControl w:val='0'/>").flags, 0);
}

TEST(ParagraphFormat, LineSpacing)
{
    const struct {
        std::string attributes;
        int spacing;
        bool exact;
    } cases[] = {
        {"w:line='360'", 150, false},
        {"w:line='wide'", 100, false},
        {"w:line='18pt' w:lineRule='exact'", Format::kSpacingInTwips + 360, true},
        {"w:line='360' w:lineRule='atLeast'", Format::kSpacingInTwips + 360, false},
        {"w:line='0' w:lineRule='atLeast'", 100, false},
        {"w:line='-300'", Format::kSpacingInTwips + 300, true},
        {"w:line='2000000000'", 0x7fff, false},
        {"w:line='-2147483648'", 0xffff, true},
    };
    // Without a rule the number counts 240ths of a line and becomes a percentage: 360 / 240 gives
    // 150. With a rule it is a distance in twips, so 18pt gives 360. A negative number without a
    // rule is an exact distance, and an unreadable one or a minimum of 0 leaves single spacing,
    // 100. The last two cases hold the limits, including the smallest int, which has no positive
    // counterpart in that type.
    for (const auto& c : cases) {
        const Format format = EitherWay("<w:spacing " + c.attributes + "/>");
        EXPECT_EQ(+format.lineSpacing, c.spacing) << c.attributes;
        EXPECT_EQ((format.flags & Format::kExactLineSpacing) != 0, c.exact) << c.attributes;
    }
}

TEST(ParagraphFormat, AutomaticSpacingReplacesTheDistanceUnlessSwitchedOff)
{
    // Automatic spacing turns the 100 before the paragraph into 0, and 70000 is held at the
    // largest 16-bit value. With the compatibility switch set, the 100 counts again.
    const std::string pPr = "<w:spacing w:before='100' w:beforeAutospacing='1' w:after='70000'/>";
    EXPECT_EQ(+EitherWay(pPr).spaceBefore, 0);
    EXPECT_EQ(+EitherWay(pPr).spaceAfter, 0xffff);
    const Block block =
        Import(Docx(Paragraph("x", pPr)).Settings("<w:compat><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>"));
    EXPECT_EQ(+FormatOf(block.First()).head.spaceBefore, 100);
}

TEST(ParagraphFormat, Indents)
{
    const struct {
        std::string style, direct;
        int left, first;
    } cases[] = {
        {"", "w:start='200' w:hanging='360'", 200, -200},
        {"", "w:left='-50' w:firstLine='99999'", 0, 32767},
        {"", "w:left='720' w:hanging='360' w:firstLine='100'", 720, -360},
        {"w:firstLine='420'", "w:left='720' w:hanging='360'", 720, -360},
        {"w:left='720' w:hanging='360'", "w:firstLine='0'", 720, 0},
        {"w:left='720' w:hanging='-360'", "w:left='far'", 720, -360},
    };
    // The first line can't hang further out than the left indent reaches: 200 with a hanging 360
    // gives -200. A hanging indent wins over w:firstLine in the same element, but a direct
    // w:firstLine of 0 cancels the hanging indent of a style. The unreadable "far" leaves the
    // style's 720 in place.
    for (const auto& c : cases) {
        const Format format = Styled("<w:ind " + c.style + "/>", "<w:ind " + c.direct + "/>");
        EXPECT_EQ(+format.leftIndent, c.left) << c.direct;
        EXPECT_EQ(+format.firstLineIndent, c.first) << c.direct;
    }
}

TEST(ParagraphFormat, TheFirstDrawnSideDecidesTheBorder)
{
    // The top side is not drawn, so the left one sets the style, width and distance for all: 6
    // eighths of a point are 15 twips, and 2 points are 40. The bottom side adds just its own
    // flag, and its size of 24 is dropped.
    const Format format = EitherWay("<w:pBdr><w:top w:val='nil'/><w:start w:val='double' w:sz='6' w:space='2'/>"
                                    "<w:bottom w:val='thick' w:sz='24'/></w:pBdr><w:ind w:right='50'/>");
    EXPECT_EQ(+format.borders,
              Format::kBorderLeft | Format::kBorderBottom | Format::kBorderDouble | Format::kNoBorderBetween);
    EXPECT_EQ(+format.borderWidth, 15);
    EXPECT_EQ(+format.borderDistance, 40);
    EXPECT_EQ(+format.rightIndent, 50);

    // A direct w:pBdr replaces that of the style as a whole, so the style's top side is gone. A
    // w:between element, even one that is not drawn, keeps kNoBorderBetween from being set.
    const Format replaced = Styled("<w:pBdr><w:top w:val='single'/></w:pBdr>",
                                   "<w:pBdr><w:bottom w:val='thick' w:sz='3'/><w:between w:val='nil'/></w:pBdr>");
    EXPECT_EQ(+replaced.borders, Format::kBorderBottom | Format::kBorderSingle);
    EXPECT_EQ(+replaced.borderWidth, 15);
}

TEST(ParagraphFormat, TabStops)
{
    // Stops come out sorted, with one added at the left indent and default stops at multiples of
    // 720 after the last. A later stop replaces one at the same position, "clear" removes it, and
    // bar stops and position 0 are dropped. After a stop at 700 the default at 720 is left out.
    // With a right indent of 100 the text ends at 8900, so a right stop at 8896 counts as the
    // margin, while 8995 is too far from 9000 for that.
    const struct {
        std::string pPr;
        const char* stops;
    } cases[] = {
        {"", "L720 L1440 "},
        {"<w:bidi/>", "R720 R1440 "},
        {Tabs({{"left", 1440}, {"center", 360}}) + "<w:ind w:left='720'/>", "C360 L720 L1440 L2160 "},
        {Tabs({{"left", 100}, {"decimal", 100}, {"left", 200}, {"clear", 200}, {"bar", 300}, {"left", 0}}),
         "D100 L720 "},
        {Tabs({{"left", 700}}), "L700 L1440 "},
        {Tabs({{"right", 8896}, {"left", 9500}}) + "<w:ind w:left='50' w:right='100'/>", "L50 M0 - "},
        {Tabs({{"right", 8995}}), "R8995 L9360 "},
        {"<w:bidi/>" + Tabs({{"right", 100}, {"left", 200}, {"right", 300}}), "L100 R200 R300 R720 "},
        {Tabs({{"left", 70000}, {"center", 80000}}), "C32766 - "},
    };
    for (const auto& c : cases)
        EXPECT_THAT(StopsOf(EitherWay(c.pPr)), StartsWith(c.stops)) << c.pPr;
}

TEST(ParagraphFormat, TheStopAtTheIndentPushesOutTheLastOfAFullSet)
{
    // Thirteen left stops and the right one at the margin fill the set. The indent at 500 then
    // takes the place of the margin stop, whereas an indent at 9500 lies beyond the text and adds
    // no stop.
    std::string pPr;
    for (int position = 1; position <= 13; ++position)
        pPr += Tabs({{"left", position}});
    pPr += Tabs({{"right", 9000}});
    EXPECT_THAT(StopsOf(Direct(pPr + "<w:ind w:left='500'/>")), testing::EndsWith("L13 L500 "));
    EXPECT_THAT(StopsOf(Direct(pPr + "<w:ind w:left='9500'/>")), testing::EndsWith("L13 M0 "));
}

TEST(ParagraphFormat, TabStopsDependOnWhereTheParagraphStands)
{
    const auto stopsIn = [](const Docx& docx) { return StopsOf(FormatOf(Import(docx).First()).head); };
    const auto cell = [](const std::string& pPr) {
        return OnPage("<w:tbl><w:tr><w:tc>" + Paragraph("x", pPr) + "</w:tc></w:tr></w:tbl>");
    };
    // In a cell a right stop at 9000 stays as it is, though in the body it would be the stop at
    // the margin. After a decimal stop in a cell neither default stops nor one at the indent
    // follow.
    EXPECT_THAT(stopsIn(cell(Tabs({{"right", 9000}}))), StartsWith("R9000 "));
    EXPECT_THAT(stopsIn(cell(Tabs({{"decimal", 900}}) + "<w:ind w:left='50'/>")), StartsWith("D900 - "));
    // The first line starts at 3000 - 1000 = 2000, and the first multiple of 720 after that is
    // 2160.
    EXPECT_THAT(stopsIn(OnPage(Paragraph("x", "<w:ind w:left='3000' w:hanging='1000'/>"))
                            .Settings("<w:compat><w:noTabHangInd/></w:compat>")),
                StartsWith("L2160 L2880 "));

    // The centre stop at 9360 is moved to 8999, one twip inside the text width.
    const Block block = Import(OnPage("<w:p/>", "<w:headerReference w:type='default' r:id='h'/>")
                                   .Header("h", Paragraph("x", Tabs({{"center", 9360}, {"left", 9500}}))));
    // The stop behind the one pulled back is out of reach; default stops follow.
    EXPECT_THAT(StopsOf(FormatOf(*block.sections.at(0).stories[kDefaultHeader]).head), StartsWith("C8999 L9360 "));
}

TEST(ParagraphFormat, RunsTakeTheShadingButNotThePropertiesOfTheMark)
{
    const auto runs =
        RunsOf(ImportBody(Paragraph("x", "<w:shd w:val='clear' w:fill='00FF00'/><w:rPr><w:b/></w:rPr>")).First());
    // The second run is the paragraph mark, and it alone is bold.
    EXPECT_EQ(+runs.at(0).run.background, ColorFromRgb(0x00ff00));
    EXPECT_EQ(+runs.at(0).font.weight, HD_FONT::kNormalWeight);
    EXPECT_EQ(+runs.at(1).font.weight, HD_FONT::kBoldWeight);
}
