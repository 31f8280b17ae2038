#include "hostdoc/default_tabs.h"
#include "support/convert.h"
#include "support/markup.h"

namespace {

using Format = HD_PARA_FORMAT;

// Unused slots for tab stops are filled in.
Format Completed(Format format)
{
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
    return style ? pPr.substr(pPr.find('>') + 1) : pPr.substr(0, pPr.find("<rPr>"));
}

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
    EXPECT_EQ(PropertiesOf({.tabs = {{TabKind::rightMargin}}}, std::nullopt),
              "<widowControl val='off'/><tabs><tab val='right' pos='12240'/></tabs>"
              "<spacing before='0' after='0' line='240' lineRule='auto'/>"
              "<ind left='0' right='0' firstLine='0'/><jc val='left'/>");
}

TEST(ParagraphExport, OnlyDifferencesFromTheStyleAreWritten)
{
    constexpr uint16_t kSwitches = Format::kKeepNext | Format::kKeepLines | Format::kPageBreakBefore;
    constexpr uint16_t kFixed = Format::kSpacingInTwips | 360;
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
    const auto stops = [](std::vector<HD_TAB_STOP> own) {
        Format format;
        std::ranges::copy(DefaultTabs(720).Stops(false), format.tabs);
        const int32_t last = own.empty() ? 0 : own.back().position;
        std::ranges::copy(own, format.tabs);
        for (size_t slot = own.size(); slot < Format::kTabStops; ++slot)
            format.tabs[slot].position = static_cast<uint16_t>(((last + 28) / 720 + 1 + slot - own.size()) * 720);
        return format;
    };
    Format indented = stops({{left, 720}});
    indented.leftIndent = 720;
    Check({
        {stops({}), {}, ""},
        {stops({{left, 500}}), {}, "<tabs><tab val='left' pos='500'/></tabs>"},
        {stops({{center, 700}, {right, 9000}}),
         {},
         "<tabs><tab val='center' pos='700'/><tab val='right' pos='9000'/></tabs>"},
        // The style's stop would come back where the paragraph had a default one.
        {stops({}), {.tabs = {{right, 1440}}}, "<tabs><tab val='clear' pos='1440'/></tabs>"},
        // The reader sets a stop at the left indent itself, but the stop is kept.
        {indented, {}, "<tabs><tab val='left' pos='720'/></tabs><ind left='720'/>"},
    });
}

TEST(ParagraphRoundTrip, StopsComeBackWhereTheyWere)
{
    const std::string sectPr =
        "<w:sectPr><w:footerReference w:type='default' r:id='f'/><w:pgSz w:w='12240' w:h='15840'/>"
        "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440'/></w:sectPr>";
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
