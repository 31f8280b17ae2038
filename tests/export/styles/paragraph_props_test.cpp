/*
 * Checks how paragraph properties are written as markup and that tab stops survive being imported
 * and exported again. The export tests build a story of one paragraph, with or without a style,
 * and compare the text inside its w:pPr with a fixed string, so the order of elements counts too.
 * The round trip tests start from a package and look at the tab slots after each import, where a
 * stop that moves shows up. Positions are in twips.
 */
#include "hostdoc/default_tabs.h"
#include "support/convert.h"
#include "support/markup.h"

namespace {

using Format = HD_PARA_FORMAT;

// Unused slots for tab stops are filled in.
Format Completed(Format format)
{
    // A slot counts as unused when its kind is the zero value, so a case needs to name only the
    // stops it is about.
    for (HD_TAB_STOP& stop : format.tabs) {
        if (stop.kind == TabKind{})
            stop = kFillerTabStop;
    }
    return format;
}

// The properties of a paragraph, without its style and those of its mark.
std::string PropertiesOf(const Format& format, std::optional<Format> style)
{
    TextRecordParts story = PlainStory(u"x");
    story.paraFormats[0].head = Completed(format);
    HostBlock block(story);
    if (style)
        block.styles.push_back({{.font = story.fonts[0], .format = {Completed(*style)}}, u"Normal"});
    const std::string pPr = Inside(Export(block.Build()).Body(), "w:pPr");
    // With a style, the first element, which names it, is cut off, but nothing at the end, so
    // properties of the mark would show as a mismatch. A search that finds nothing leaves the
    // whole string: npos + 1 wraps to 0, and npos as a length takes everything.
    return style ? pPr.substr(pPr.find('>') + 1) : pPr.substr(0, pPr.find("<rPr>"));
}

// A style left as {} is still a style, an empty one, so these cases test differences; no style at
// all takes std::nullopt in PropertiesOf.
struct Case {
    Format format;
    Format style;
    const char* expected;
};

void Check(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(PropertiesOf(c.format, c.style), c.expected);
}

}  // namespace

TEST(ParagraphExport, WithoutAStyleEverythingIsWritten)
{
    // Spacing, indents and alignment are written though the format sets none of them, while unset
    // keep switches and borders stay out. The right margin stop is given no position and comes out
    // at 12240.
    EXPECT_EQ(PropertiesOf({.tabs = {{TabKind::rightMargin}}}, std::nullopt),
              "<widowControl val='off'/><tabs><tab val='right' pos='12240'/></tabs>"
              "<spacing before='0' after='0' line='240' lineRule='auto'/>"
              "<ind left='0' right='0' firstLine='0'/><jc val='left'/>");
}

TEST(ParagraphExport, OnlyDifferencesFromTheStyleAreWritten)
{
    constexpr uint16_t kSwitches = Format::kKeepNext | Format::kKeepLines | Format::kPageBreakBefore;
    constexpr uint16_t kFixed = Format::kSpacingInTwips | 360;
    // 107 percent of a single line's 240 is 256.8, written as 257. The exact case has equal
    // lineSpacing on both sides, so the flag alone must bring the element out. A first line indent
    // of -360 becomes a hanging one of 360, and right='0' is needed to undo the style's 9.
    // Right-to-left text gets jc 'right' without any difference in the alignment flags.
    Check({
        {{.flags = kSwitches, .leftIndent = 5}, {.flags = kSwitches, .leftIndent = 5}, ""},
        {{.flags = kSwitches | 0x40}, {}, "<keepNext/><keepLines/><pageBreakBefore/><widowControl val='on'/>"},
        {{.flags = 0x80}, {.flags = Format::kKeepNext | Format::kWidowControl}, "<keepNext val='off'/>"},
        {{.spaceAfter = 40000, .lineSpacing = 107}, {}, "<spacing after='40000' line='257' lineRule='auto'/>"},
        {{.lineSpacing = kFixed}, {}, "<spacing line='360' lineRule='atLeast'/>"},
        {{.flags = Format::kExactLineSpacing, .lineSpacing = kFixed},
         {.lineSpacing = kFixed},
         "<spacing line='360' lineRule='exact'/>"},
        {{.firstLineIndent = -360}, {.rightIndent = 9}, "<ind right='0' hanging='360'/>"},
        {{.flags = Format::kRightToLeft}, {}, "<bidi/><jc val='right'/>"},
        {{.flags = Format::kAlignJustified | Format::kKashida}, {}, "<jc val='mediumKashida'/>"},
    });
}

TEST(ParagraphExport, BordersAreWrittenWholeWhenAnythingDiffers)
{
    constexpr uint16_t kDoubleLeft = Format::kBorderLeft | Format::kBorderDouble | Format::kNoBorderBetween;
    // One difference writes all four sides, but in the first case no side is set, so line and
    // width count for nothing. A width of 20 twips is one point, or 8 eighths in sz; a distance of
    // 900 twips is 45 points and is held to 31. A bordered paragraph also gets a line between
    // unless kNoBorderBetween is set, and one without borders has to switch off the style's with
    // 'nil'.
    Check({
        {{.borders = Format::kBorderDouble, .borderWidth = 9}, {}, ""},
        {{.borders = Format::kBorderTop, .borderWidth = 20, .borderDistance = 900},
         {.borders = Format::kBorderTop, .borderWidth = 10, .borderDistance = 900},
         "<pBdr><top val='single' sz='8' space='31'/><left val='none'/><bottom val='none'/><right val='none'/>"
         "<between val='single' sz='8' space='31'/></pBdr>"},
        {{.borders = kDoubleLeft},
         {.borders = Format::kBorderTop},
         "<pBdr><top val='none'/><left val='double' space='0'/><bottom val='none'/><right val='none'/></pBdr>"},
        {{},
         {.borders = Format::kBorderTop},
         "<pBdr><top val='none'/><left val='none'/><bottom val='none'/><right val='none'/><between val='nil'/></pBdr>"},
    });
}

TEST(ParagraphExport, TabStopsAreAddedToThoseOfTheStyleOrClearThem)
{
    using enum TabKind;
    // A stop of the style is cleared only where the paragraph has none: 200 is cleared, while
    // center at 100 simply replaces left. A right margin stop is written even when the style has
    // the same one, and its position follows the indent, 12240 - 720 = 11520. The stop at 9000
    // behind it is not written. Right-to-left paragraphs swap left and right.
    Check({
        {{.tabs = {{left, 100}, {decimal, 300}}},
         {.tabs = {{left, 100}, {center, 200}}},
         "<tabs><tab val='decimal' pos='300'/><tab val='clear' pos='200'/></tabs>"},
        {{.tabs = {{center, 100}}}, {.tabs = {{left, 100}}}, "<tabs><tab val='center' pos='100'/></tabs>"},
        {{.tabs = {{rightMargin}, {left, 9000}}},
         {.tabs = {{right, 12240}}},
         "<tabs><tab val='right' pos='12240'/></tabs>"},
        {{.tabs = {{rightMargin}}}, {.tabs = {{rightMargin}}}, "<tabs><tab val='right' pos='12240'/></tabs>"},
        {{.rightIndent = 720, .tabs = {{rightMargin}}},
         {.rightIndent = 720},
         "<tabs><tab val='right' pos='11520'/></tabs>"},
        {{.flags = Format::kRightToLeft, .tabs = {{right, 100}}},
         {.flags = Format::kRightToLeft},
         "<tabs><tab val='left' pos='100'/></tabs>"},
    });
}

TEST(ParagraphExport, DefaultStopsAfterTheOwnOnesAreLeftToTheReader)
{
    using enum TabKind;
    // The paragraph's own stops, then default ones every 720 from `firstDefault` on.
    const auto stops = [](std::vector<HD_TAB_STOP> own, int32_t firstDefault) {
        Format format;
        std::ranges::copy(own, format.tabs);
        for (size_t slot = own.size(); slot < Format::kTabStops; ++slot)
            format.tabs[slot] = {left, static_cast<uint16_t>(firstDefault + 720 * (slot - own.size()))};
        return format;
    };
    Format indented = stops({{left, 720}}, 1440);
    indented.leftIndent = 720;
    // A series of default stops must not come out as tabs of the paragraph. From 691 to 720 there
    // are 29 twips, so 720 is still the next default; from 692 there are 28, which is too close,
    // and the series starts at 1440. After 9000 the next multiple of 720 is 9360.
    Check({
        {stops({}, 720), {}, ""},
        {stops({{left, 500}}, 720), {}, "<tabs><tab val='left' pos='500'/></tabs>"},
        // A default stop keeps 28 twips from the stop before it.
        {stops({{left, 691}}, 720), {}, "<tabs><tab val='left' pos='691'/></tabs>"},
        {stops({{left, 692}}, 1440), {}, "<tabs><tab val='left' pos='692'/></tabs>"},
        {stops({{center, 700}, {right, 9000}}, 9360),
         {},
         "<tabs><tab val='center' pos='700'/><tab val='right' pos='9000'/></tabs>"},
        // The style's stop would come back where the paragraph had a default one.
        {stops({}, 720), {.tabs = {{right, 1440}}}, "<tabs><tab val='clear' pos='1440'/></tabs>"},
        // The reader sets a stop at the left indent itself, but the stop is kept.
        {indented, {}, "<tabs><tab val='left' pos='720'/></tabs><ind left='720'/>"},
    });
}

TEST(ParagraphRoundTrip, StopsComeBackWhereTheyWere)
{
    const std::string sectPr =
        "<w:sectPr><w:footerReference w:type='default' r:id='f'/><w:pgSz w:w='12240' w:h='15840'/>"
        "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440'/></w:sectPr>";
    // The text is 12240 - 2 * 1440 = 9360 wide, so with an indent of 720 the stop at 8640 lies
    // exactly at the paragraph's right end. The footer has no stops of its own and covers the
    // default ones.
    const Docx docx =
        Docx(Paragraph("a\tb", "<w:tabs><w:tab w:val='right' w:pos='8640'/></w:tabs><w:ind w:right='720'/>") +
             Paragraph("a\tb", "<w:tabs><w:tab w:val='center' w:pos='4000'/></w:tabs>") + sectPr)
            .Footer("f", Paragraph("a\tb\tc"));
    const Exported exported = RoundTrip(docx);
    EXPECT_THAT(exported.Body(), testing::HasSubstr("<w:tab w:val='right' w:pos='8640'/>"));

    const Block first = Import(docx, kKeepEverything);
    const Block again(TryImport(exported.archive).output);
    const auto footer = [](const Block& block) { return FormatOf(*block.sections.at(0).stories[kDefaultFooter]).head; };
    for (const auto& [a, b] : {std::pair(FormatOf(first.First(), 0).head, FormatOf(again.First(), 0).head),
                               std::pair(FormatOf(first.First(), 1).head, FormatOf(again.First(), 1).head),
                               std::pair(footer(first), footer(again))}) {
        for (size_t slot = 0; slot < Format::kTabStops; ++slot) {
            EXPECT_EQ(static_cast<int>(a.tabs[slot].kind), static_cast<int>(b.tabs[slot].kind)) << slot;
            EXPECT_EQ(+a.tabs[slot].position, +b.tabs[slot].position) << slot;
        }
    }
}

namespace {

// A page 9360 twips wide inside its margins, with a header.
const std::string kPageWithHeader =
    "<w:sectPr><w:headerReference w:type='default' r:id='h'/><w:pgSz w:w='12240' w:h='15840'/>"
    "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440'/></w:sectPr>";

std::string LeftStops(std::initializer_list<int> positions)
{
    std::string tabs = "<w:tabs>";
    for (const int position : positions)
        tabs += "<w:tab w:val='left' w:pos='" + std::to_string(position) + "'/>";
    return tabs + "</w:tabs>";
}

// The stops of every paragraph of the body and of the header, trip after trip.
std::vector<std::vector<uint16_t>> StopsOf(const Block& block)
{
    std::vector<std::vector<uint16_t>> stops;
    for (const CTextRecordView* record : {&block.First(), &*block.sections.at(0).stories[kDefaultHeader]}) {
        for (size_t paragraph = 0; paragraph < record->paragraphs.size(); ++paragraph) {
            stops.emplace_back();
            for (const HD_TAB_STOP& stop : FormatOf(*record, paragraph).head.tabs)
                stops.back().push_back(stop.position);
        }
    }
    return stops;
}

}  // namespace

TEST(ParagraphRoundTrip, TheDefaultIntervalIsNotTakenFromStopsOfTheParagraphsOwn)
{
    // These stops lie 500 apart and look like a default series. If the export took 500 for the
    // interval, the header's default stops would move away from multiples of 720 on the next
    // import.
    const std::string everySlot =
        LeftStops({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000});
    const std::string rightMargin = "<w:tabs><w:tab w:val='right' w:pos='9360'/></w:tabs>";
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"own stops in every slot", Paragraph("a\tb", everySlot) + Paragraph("c\td", LeftStops({3000}))},
        {"a body without default stops", Paragraph("a\tb", rightMargin)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Docx docx = Docx(c.body + kPageWithHeader)
                              .Header("h", Paragraph("h\tx") + Paragraph("i\tx", LeftStops({100})))
                              .Settings("<w:defaultTabStop w:val='720'/>");
        const Block first = Import(docx);
        Bytes package = RoundTrip(docx, 0).archive;
        EXPECT_FALSE(Exported(package).Has("word/settings.xml"));  // where the interval is 720
        for (int trip = 2; trip <= 3; ++trip) {
            SCOPED_TRACE(trip);
            const Conversion again = TryImport(package);
            ASSERT_EQ(again.result, ZQ_OK);
            EXPECT_EQ(StopsOf(Block(again.output)), StopsOf(first));
            package = Export(again.output).archive;
        }
    }
}

TEST(ParagraphRoundTrip, AHeaderStopPastTheRightEdgeIsPulledBackOnce)
{
    const Docx docx =
        Docx(Paragraph("a") + kPageWithHeader).Header("h", Paragraph("a\tb\tc\td", LeftStops({9000, 9500, 10000})));
    Block block = Import(docx);
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        // 9500 lies past the text width of 9360 and is pulled back to 9359, and 10000 no longer
        // has a slot. The default stop after that is 10080, or 14 * 720, as 9360 is only 1 twip
        // behind 9359. Fixed numbers on every trip make a second pull, say to 9358, fail.
        const HD_PARA_FORMAT header = FormatOf(*block.sections.at(0).stories[kDefaultHeader]).head;
        EXPECT_EQ(header.tabs[0].position, 9000);
        EXPECT_EQ(header.tabs[1].position, 9359);
        EXPECT_EQ(header.tabs[2].position, 10080);  // the next default stop
        block = Block(TryImport(Export(block.bytes.View()).archive).output);
    }
}

TEST(ParagraphRoundTrip, RightToLeftStopsKeepTheirKindBehindTheStopAtTheIndent)
{
    // Behind the leading stop that the indent brings, a left one, in the body and in a header.
    const auto paragraph = [](const std::string& tabs) {
        return Paragraph("a\tb", "<w:bidi/><w:ind w:left='284' w:hanging='284'/><w:tabs>" + tabs + "</w:tabs>");
    };
    const std::string right = "<w:tab w:val='right' w:pos='";
    const Docx docx =
        Docx(paragraph(right + "6226'/>") + kPageWithHeader)
            .Header("h", paragraph(right + "2267'/><w:tab w:val='center' w:pos='2408'/>" + right + "5951'/>"))
            .Settings("<w:defaultTabStop w:val='720'/>");
    const auto stopsOf = [](const Block& block) {
        std::vector<std::vector<std::pair<int, int>>> stops;
        for (const CTextRecordView* record : {&block.First(), &*block.sections.at(0).stories[kDefaultHeader]}) {
            stops.emplace_back();
            for (const HD_TAB_STOP& stop : FormatOf(*record).head.tabs)
                stops.back().emplace_back(static_cast<int>(stop.kind), stop.position);
        }
        return stops;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    const auto first = stopsOf(trips[0]);
    using testing::ElementsAre;
    using testing::Pair;
    // In these right-to-left paragraphs 'right' is read as kind 1, and the stops from the indent
    // and the default series have kind 2, so a kind mirrored in one direction only would show.
    // 6480 is 9 * 720, the first multiple after both 6226 and 5951.
    EXPECT_THAT(std::span(first[0]).first(3), ElementsAre(Pair(2, 284), Pair(1, 6226), Pair(2, 6480)));
    EXPECT_THAT(std::span(first[1]).first(5),
                ElementsAre(Pair(2, 284), Pair(1, 2267), Pair(3, 2408), Pair(1, 5951), Pair(2, 6480)));
    EXPECT_EQ(stopsOf(trips[1]), first);
    EXPECT_EQ(stopsOf(trips[2]), first);
}
