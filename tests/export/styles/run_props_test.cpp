/*
 * Checks how the properties of a run are written next to those of its style, and that colors and
 * text offsets survive repeated import and export. The export tests change a run or its style,
 * which start out with the same font, and compare the content of w:rPr with a fixed string. The
 * round trip tests read colors or offsets from the runs of the body after each import and compare
 * the trips.
 */
#include "hostdoc/charsets.h"
#include "hostdoc/font_face.h"
#include "support/convert.h"
#include "support/markup.h"

namespace {

// font and run are references into the sample's own story, so a test changes the story through
// them, while style holds a copy of the font taken at construction and stays as it was. The order
// of the members matters: story has to exist before the others are set up from it. A copied sample
// would still refer to the story of the first, so each case makes its own.
struct StyledRun {
    TextRecordParts story = PlainStory(u"x");
    HD_FONT& font = story.fonts[0].head;
    HD_CHAR_RUN& run = story.charRuns[0];
    HD_STYLE style{.font = story.fonts[0]};

    std::string Properties(bool withStyle = true)
    {
        // Language and proofing sit in the run extensions, and this flag says that the story
        // carries them.
        story.flags = HD_TEXT_COUNTS::kCharRunExtensions;
        HostBlock block(story);
        if (withStyle)
            block.styles.push_back({style, u"Normal"});
        return Inside(Elements(Export(block.Build()).Body(), "w:r").at(0), "w:rPr");
    }
};

}  // namespace

TEST(RunExport, WithoutAStyleEverythingIsWritten)
{
    StyledRun sample;
    // Offsets are in twips and position is in half points of 10 twips, so -65 is -6.5 and rounds
    // away from zero to -7.
    sample.run.offset = -65;
    EXPECT_EQ(sample.Properties(false),
              "<rFonts ascii='Arial' hAnsi='Arial' eastAsia='Arial' cs='Arial'/><b val='off'/><i val='off'/>"
              "<strike val='off'/><color val='auto'/><position val='-7'/><sz val='20'/><shd val='clear' fill='auto'/>"
              "<rtl val='off'/>");
}

TEST(RunExport, OnlyDifferencesFromTheStyleAreWritten)
{
    // Height is compared in whole half points, with the rest cut off: -209 still gives 20 like the
    // style, -210 gives 21. Weight is compared as it stands: 600 differs from the style and is
    // written, but does not count as bold, hence 'off'. The color 0x1234ab has red in its low
    // byte, so the markup reads AB3412. Language 0x3f0 writes no lang element at all.
    const struct {
        void (*change)(StyledRun&);
        const char* expected;
    } cases[] = {
        {[](StyledRun& s) { s.font.height = -209; }, ""},
        {[](StyledRun& s) { s.font.height = -210; }, "<sz val='21'/>"},
        {[](StyledRun& s) { s.font.weight = 900; }, "<b/>"},
        {[](StyledRun& s) { s.font.weight = 600; }, "<b val='off'/>"},
        {[](StyledRun& s) { s.font.italic = s.style.font.head.strike = 1; }, "<i/><strike val='off'/>"},
        {[](StyledRun& s) { s.font.underline = 5; }, "<u val='words'/>"},
        {[](StyledRun& s) { s.font.underline = HD_FONT::kUnderlineWave; }, "<u val='wave'/>"},
        {[](StyledRun& s) { s.style.font.head.underline = 1; }, "<u val='none'/>"},
        {[](StyledRun& s) { s.style.offset = 60; }, "<position val='0'/>"},
        {[](StyledRun& s) { s.run.offset = 55; }, "<position val='6'/>"},
        {[](StyledRun& s) { s.run.offset = -54; }, "<position val='-5'/>"},
        {[](StyledRun& s) { s.run.color = s.run.background = 0x1234ab; },
         "<color val='AB3412'/><shd val='clear' fill='AB3412'/>"},
        {[](StyledRun& s) { SetWideFace(s.story.fonts[0], u"A"); },
         "<rFonts ascii='A' hAnsi='A' eastAsia='A' cs='A'/>"},
        {[](StyledRun& s) { s.style.font = {{.height = -200, .weight = 400, .face = "Arial"}}; }, ""},
        {[](StyledRun& s) { s.font.charset = charset::kHebrew; },
         "<rFonts ascii='Arial' hAnsi='Arial' eastAsia='Arial' cs='Arial'/><bCs val='off'/><iCs val='off'/>"
         "<szCs val='20'/><rtl/>"},
        {[](StyledRun& s) {
             s.story.charRunExtensions[0] = {.flags = HD_CHAR_RUN_EXT::kNoProofing, .language = 0x407};
         },
         "<noProof/><lang val='de-DE' eastAsia='de-DE' bidi='de-DE'/>"},
        {[](StyledRun& s) { s.story.charRunExtensions[0].language = 0x3f0; }, ""},
    };
    for (const auto& c : cases) {
        StyledRun sample;
        c.change(sample);
        EXPECT_EQ(sample.Properties(), c.expected);
    }
}

TEST(RunRoundTrip, AutomaticTextOnADarkHighlightStaysAutomatic)
{
    const Docx docx(Paragraph("x", "", "<w:highlight w:val='darkBlue'/>") +
                    Paragraph("x", "", "<w:highlight w:val='yellow'/>") +
                    Paragraph("x", "", "<w:shd w:val='clear' w:fill='000080'/>") +
                    Paragraph("x", "", "<w:color w:val='FF0000'/><w:highlight w:val='black'/>"));
    const Block first = Import(docx);
    const Block again(TryImport(RoundTrip(docx).archive).output);
    const auto colors = [](const Block& block) {
        std::vector<std::pair<Color, Color>> list;
        for (const RunInfo& run : RunsOf(block.First()))
            if (run.text == u"x")
                list.emplace_back(run.run.color, run.run.background);
        return list;
    };
    // The first and third runs have the same background of 000080, yet a highlight leaves
    // automatic text automatic while shading this dark turns it white. The export therefore has to
    // tell the two apart: a highlight written as shading would come back with white text.
    EXPECT_THAT(colors(first), testing::ElementsAre(std::pair(kHostAutoColor, ColorFromRgb(0x000080)),
                                                    std::pair(kHostAutoColor, ColorFromRgb(0xffff00)),
                                                    std::pair(kWhite, ColorFromRgb(0x000080)),
                                                    std::pair(ColorFromRgb(0xff0000), kBlack)));
    EXPECT_EQ(colors(again), colors(first));
}

TEST(RunRoundTrip, AutomaticTextOnAStylesDarkHighlightStaysAutomatic)
{
    const std::string styled = "<w:rStyle w:val='Highlight'/>";
    // Without highlight 'none' the one from the Highlight style would still be in force; with it
    // the light shading counts, both directly on a run and in the style based on Highlight.
    const std::string ownShading = "<w:highlight w:val='none'/><w:shd w:val='clear' w:fill='FFCC99'/>";
    Docx docx("<w:p>" + TextRun("x", styled) + TextRun("x", "<w:rStyle w:val='Shaded'/>") +
              TextRun("x", "<w:rStyle w:val='Light'/>") + TextRun("x", styled + ownShading) +
              TextRun("x", "<w:rStyle w:val='Red'/>") + "</w:p>");
    docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                "<w:style w:type='character' w:styleId='Highlight'><w:name w:val='Highlight'/>"
                "<w:rPr><w:highlight w:val='darkBlue'/></w:rPr></w:style>"
                "<w:style w:type='character' w:styleId='Shaded'><w:name w:val='Shaded'/>"
                "<w:rPr><w:shd w:val='clear' w:fill='000080'/></w:rPr></w:style>"
                "<w:style w:type='character' w:styleId='Light'><w:name w:val='Light'/><w:basedOn w:val='Highlight'/>"
                "<w:rPr>" +
                ownShading +
                "</w:rPr></w:style>"
                "<w:style w:type='character' w:styleId='Red'><w:name w:val='Red'/>"
                "<w:rPr><w:color w:val='FF0000'/><w:highlight w:val='black'/></w:rPr></w:style>");
    const auto colors = [](const Block& block) {
        std::vector<std::pair<Color, Color>> list;
        for (const RunInfo& run : RunsOf(block.First()))
            if (run.text == u"x")
                list.emplace_back(run.run.color, run.run.background);
        return list;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    const Color light = ColorFromRgb(0xffcc99);
    EXPECT_THAT(colors(trips[0]),
                testing::ElementsAre(std::pair(kHostAutoColor, ColorFromRgb(0x000080)),
                                     std::pair(kWhite, ColorFromRgb(0x000080)), std::pair(kHostAutoColor, light),
                                     std::pair(kHostAutoColor, light), std::pair(ColorFromRgb(0xff0000), kBlack)));
    EXPECT_EQ(colors(trips[1]), colors(trips[0]));
    EXPECT_EQ(colors(trips[2]), colors(trips[0]));
}

TEST(RunRoundTrip, ARaisedOrLoweredRunKeepsItsOffsetToTheNearestHalfPoint)
{
    // A quarter of 11.5 points raises or lowers the text by 57 twips.
    const Docx docx(Paragraph("a", "", "<w:sz w:val='23'/><w:vertAlign w:val='superscript'/>") +
                    Paragraph("b", "", "<w:sz w:val='23'/><w:vertAlign w:val='subscript'/>") +
                    Paragraph("c", "", "<w:position w:val='-3'/>"));
    const auto offsets = [](const Block& block) {
        std::vector<int16_t> list;
        for (const RunInfo& run : RunsOf(block.First()))
            if (run.text == u"a" || run.text == u"b" || run.text == u"c")
                list.push_back(run.run.offset);
        return list;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    // The first export rounds 57 twips, or 5.7 half points, to 6, which is read back as 60. From
    // then on nothing more is lost, so the second trip is compared with the first and not with the
    // import. -30 is exactly -3 half points and stays.
    EXPECT_THAT(offsets(trips[0]), testing::ElementsAre(57, -57, -30));
    EXPECT_THAT(offsets(trips[1]), testing::ElementsAre(60, -60, -30));
    EXPECT_EQ(offsets(trips[2]), offsets(trips[1]));
}
