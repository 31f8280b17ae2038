/*
 * Checks which of a run's four fonts and which character set each character gets, by importing
 * small documents and comparing the runs that come out. Three tests go through Choices, which
 * turns a paragraph into strings such as "A:177". The test of two trips compares text and
 * character set instead, because there the run borders matter. The last test calls
 * FindCoveringCodePage directly with one code page bit at a time.
 */
#include "support/convert.h"

#include "hostdoc/charsets.h"
#include "import/styles/code_pages.h"

using testing::ElementsAre;

namespace {

const std::string kFourFonts = "<w:rFonts w:ascii='A' w:hAnsi='H' w:eastAsia='E' w:cs='C'/>";

// Each run of the paragraph as its face, a colon and its character set.
std::vector<std::string> Choices(const std::string& runs, const std::string& fontTable = "")
{
    std::vector<std::string> choices;
    for (const RunInfo& run : RunsOf(Import(Docx("<w:p>" + runs + "</w:p>").FontTable(fontTable)).First())) {
        // Runs in a face with a longer name are passed over, so the tests name their fonts with
        // one letter and never see a fallback font in the list.
        if (run.face.size() == 1)
            choices.push_back(static_cast<char>(run.face[0]) + (":" + std::to_string(run.font.charset)));
    }
    return choices;
}

}  // namespace

TEST(FontChoice, TheCharacterAndTheHintChooseAmongTheFourFonts)
{
    // This second w:rFonts adds a hint alone, so the four font names before it in the same
    // properties have to survive it.
    const std::string hint = "<w:rFonts w:hint='eastAsia'/>";
    const std::string chinese = hint + "<w:lang w:eastAsia='zh-CN'/>";
    const struct {
        const char* text;
        std::string rPr;
        const char* choice;
    } cases[] = {
        {"a", chinese, "A:0"},   {"a", "<w:cs/>", "C:0"},    {"\u00b0", "", "H:0"},          {"\u00b0", hint, "E:0"},
        {"\u00e9", hint, "H:0"}, {"\u00e9", chinese, "E:0"}, {"\u0101", hint, "H:0"},        {"\u0101", chinese, "E:0"},
        {"\u2019", hint, "E:0"}, {"\u4e2d", "", "E:0"},      {"\U0001f600", "", "E:0"},      {"\u05d0", "", "A:177"},
        {"\ufb1c", "", "H:0"},   {"\ufb1d", "", "A:177"},    {"\u0627", "<w:cs/>", "C:178"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Choices(TextRun(c.text, kFourFonts + c.rPr)), ElementsAre(c.choice)) << c.text << c.rPr;
}

TEST(FontChoice, ASignatureSplitsTheTextByCodePage)
{
    const std::string run =
        TextRun("ab \u0416\u0436, \u2014 1 \u05d0\u4e2d", "<w:rFonts w:ascii='A' w:hAnsi='A' w:eastAsia='E'/>");
    // In w:csb0, 5 sets bits 0 and 2, for Latin 1 and Cyrillic. The two Cyrillic letters therefore
    // move to 204, and the comma, dash and digit after them stay there, since no second "A:0"
    // follows.
    const std::string font = "<w:font w:name='A'><w:sig w:usb0='00000203' w:csb0='00000005'/></w:font>";
    EXPECT_THAT(Choices(run, font), ElementsAre("A:0", "A:204", "A:177", "E:0"));
    EXPECT_THAT(Choices(run), ElementsAre("A:0", "A:177", "E:0"));
}

TEST(FontChoice, NeutralCharactersFollowTheDirectionOfTheirRun)
{
    const auto rtl = [](const std::string& language) {
        return TextRun("1", kFourFonts + "<w:rtl/><w:lang w:bidi='" + language + "'/>");
    };
    EXPECT_THAT(Choices(TextRun("\u05d0a", kFourFonts)), ElementsAre("A:177", "A:0"));
    EXPECT_THAT(Choices(rtl("he-IL")), ElementsAre("C:177"));
    EXPECT_THAT(Choices(rtl("en-US")), ElementsAre("C:178"));
    // After a Hebrew letter the digit takes 177 even with en-US, which alone gives 178; ur-PK in
    // the next line still gives 178.
    EXPECT_THAT(Choices(TextRun("\u05d0", kFourFonts) + rtl("en-US")), ElementsAre("A:177", "C:177"));
    EXPECT_THAT(Choices(TextRun("\u05d0", kFourFonts) + rtl("ur-PK")), ElementsAre("A:177", "C:178"));
    EXPECT_THAT(Choices(rtl("ar-SA") + rtl("he-IL")), ElementsAre("C:178", "C:177"));
}

TEST(FontChoice, ACodePageChosenForACharacterHoldsTheNextParagraphOnEveryTrip)
{
    // The language of the document's defaults goes into every run, and no longer stands in the defaults.
    const std::string font = "<w:font w:name='A'><w:sig w:usb0='00000003' w:csb0='00000109'/></w:font>";
    const Docx docx =
        Docx(Paragraph("\u03b2") + Paragraph("\u00a5\u2264") + Paragraph("a\u0303") + Paragraph("b"))
            .FontTable(font)
            .Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val='en-US'/></w:rPr></w:rPrDefault></w:docDefaults>"
                    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
                    "<w:rPr><w:rFonts w:ascii='A' w:hAnsi='A'/></w:rPr></w:style>");
    const std::vector<Block> trips = Trips(docx, 2);
    for (size_t trip = 0; trip < trips.size(); ++trip) {
        // Runs may reach across paragraph ends. The signature's 109 sets bits 0, 3 and 8: the yen
        // sign stays in Greek 161, U+2264 falls back to 0, and the combining tilde needs
        // Vietnamese 163, which then holds 'b' too.
        std::vector<std::pair<std::u16string, int>> runs;
        for (const RunInfo& run : RunsOf(trips[trip].First()))
            runs.emplace_back(run.text, run.font.charset);
        EXPECT_THAT(runs, ElementsAre(testing::Pair(u"\u03b2\n\u00a5", 161), testing::Pair(u"\u2264\na", 0),
                                      testing::Pair(u"\u0303\nb\n", 163)))
            << trip;
    }
}

TEST(CodePages, HoldTheCharactersOfTheirPublishedTables)
{
    // Bit 0 of these masks is not compared, as the loop starts at 2; it ends when the shift
    // carries the bit out of 32 bits and leaves 0.
    const std::pair<char16_t, uint32_t> cases[] = {
        {0x00a0, 0x101ff}, {0x00a7, 0x201ff}, {0x00e9, 0x1d3},   {0x0401, 0x20004}, {0x05d0, 0x20}, {0x0627, 0x40},
        {0x0e01, 0x10000}, {0x20ac, 0x101ff}, {0x2116, 0x20004}, {0x2122, 0x1ff},   {0x2190, 0},
    };
    for (const auto& [character, expected] : cases) {
        // Code page 1252 has the character set that also stands for "none".
        for (uint32_t bit = 2; bit != 0; bit <<= 1)
            EXPECT_EQ(FindCoveringCodePage(character, bit, charset::kAnsi) != charset::kAnsi, (expected & bit) != 0)
                << std::hex << +character << ' ' << bit;
    }
}
