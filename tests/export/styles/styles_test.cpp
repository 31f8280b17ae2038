/*
 * Sends host blocks with style lists, or small Word documents, through the exporter and importer
 * and checks the styles.xml and the style records that come out. The export tests call StylesOf,
 * which wraps a list in a block of one paragraph and returns the styles part, and mostly read the
 * result as ids and bases. The round-trip tests start from Word markup and compare the first
 * import with later ones, so a loss that shows only on a second or third pass is found too. Style
 * numbers in the records count from 1 in the order of the list, so moving an entry changes what
 * the others refer to.
 */
#include "hostdoc/font_face.h"
#include "support/convert.h"
#include "support/markup.h"

#include <array>
#include <set>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

// A BlockStyle that leaves its type out is exported as a paragraph style, with a next style and
// paragraph properties, so only character styles need to name theirs.
constexpr uint16_t kCharacter = HD_STYLE::kCharacterStyle;

Bytes BlockWith(std::vector<BlockStyle> styles)
{
    HostBlock block(PlainStory(u"x"));
    block.styles = std::move(styles);
    return block.Build();
}

// An empty list yields no such part, so the test for that case asks Has() on the export instead of
// calling this.
std::string StylesOf(std::vector<BlockStyle> styles)
{
    return Export(BlockWith(std::move(styles))).Xml("word/styles.xml");
}

// For each style "id<base".
std::vector<std::string> Lineage(const std::string& xml)
{
    std::vector<std::string> lineage;
    for (const std::string& style : Elements(xml, "w:style")) {
        // A style element without an id makes at(0) throw, which fails the test at once.
        lineage.push_back(Values(style, "w:style", "w:styleId").at(0));
        // A style without w:basedOn adds nothing and stays a bare id: "C" has no base, "A<C" is
        // based on C.
        for (const std::string& base : Values(style, "w:basedOn"))
            lineage.back() += "<" + base;
    }
    return lineage;
}

}  // namespace

TEST(StylesExport, NoStylesGiveNoPartAndAnUnknownTypeFails)
{
    // The whole part is left out, not written with an empty list.
    EXPECT_FALSE(Export(BlockWith({})).Has("word/styles.xml"));
    // A type that is neither paragraph nor character fails the export with an error instead of
    // being dropped or taken for another type.
    EXPECT_EQ(TryExport(BlockWith({{{.type = 3}, u"T"}})).result, ZQ_ERROR_OTHER);
}

TEST(StylesExport, IdsAreUniqueAndNeverEmpty)
{
    // Three styles share one name across both types, two more share another, 99 lies outside the
    // list and the last name is empty, so each fallback for ids and references is met once.
    const std::string xml = StylesOf({{{.type = kCharacter}, u"Normal"},
                                      {{}, u"Normal"},
                                      {{.base = 2}, u"Normal"},
                                      {{.base = 5, .next = 5}, u"T"},
                                      {{.base = 2, .next = 99}, u"T"},
                                      {{}, u""}});
    // The paragraph style at position 2 gets the plain "Normal", though a character style of that
    // name stands before it. The third finds "Normal" and "Normal1" taken and becomes "Normal11".
    // Base 5 of the fourth style leads to the fifth, "T1", which comes later in the list, so ids
    // must be settled before references are written.
    EXPECT_THAT(Lineage(xml), ElementsAre("Normal1", "Normal", "Normal11", "T<T1", "T1<Normal", "1"));
    // Names may repeat where ids may not; only the empty name is replaced, by the id "1".
    EXPECT_THAT(Values(xml, "w:name"), ElementsAre("Normal", "Normal", "Normal", "T", "T", "1"));
    // Five values for six styles, as the character style has no next one. A style that names no
    // next style is followed by itself, 5 leads to "T1", and 99 falls back to the first style in
    // the list.
    EXPECT_THAT(Values(xml, "w:next"), ElementsAre("Normal", "Normal11", "T1", "Normal1", "1"));
    EXPECT_THAT(xml, HasSubstr("w:styleId='Normal1' w:default='1'"));
}

TEST(StylesExport, ManyStylesOfOneNameKeepShortIds)
{
    // The ids go into a set, so a single duplicate would make it smaller than 200.
    const auto ids = Values(StylesOf(std::vector<BlockStyle>(200, {{}, u"T"})), "w:style", "w:styleId");
    EXPECT_THAT(std::set(ids.begin(), ids.end()), SizeIs(200));
    // Adding one more digit for each clash would keep ids unique too, but the last one would then
    // be about 200 characters long; this limit rules that out.
    EXPECT_LT(ids.back().size(), 20u);
}

TEST(StylesExport, TheStyleThatWouldCloseACycleHasNoBase)
{
    // A is based on the third style, C, and 99 is out of range, so B falls back to the first
    // style, A. D has number 4 and names itself, the shortest possible cycle, and loses its base.
    // Following the bases from any of the four must come to an end.
    EXPECT_THAT(Lineage(StylesOf({{{.base = 3}, u"A"}, {{.base = 99}, u"B"}, {{}, u"C"}, {{.base = 4}, u"D"}})),
                ElementsAre("A<C", "B<A", "C", "D"));
}

TEST(StylesExport, AStyleHoldsWhatItChangesOrWhatItsMaskNames)
{
    // Bold with a height of -200, the same height as Normal has below, so that weight is all that
    // sets P's font apart.
    const HD_FONT_ENTRY bold = {{.height = -200, .weight = 700}};
    const auto styles =
        Elements(StylesOf({{{.font = {{.height = -200}}}, u"Normal"},
                           {{.font = bold, .format = {{.spaceAfter = 60}}}, u"P"},
                           {{.type = kCharacter, .font = bold, .characterMask = HD_STYLE::kSetsSize}, u"C"}}),
                 "w:style");
    // P writes its weight and spacing but no size, because -200 is what Normal already gives it.
    EXPECT_THAT(Unprefixed(styles.at(1)),
                EndsWith("<qFormat/><pPr><spacing after='60'/></pPr><rPr><b/><bCs/></rPr></style>"));
    // For a character style the mask decides, not the difference: the weight of 700 is left out
    // because only kSetsSize is named. The height of -200 twips is 10 points, which is 20 in the
    // half points of w:sz.
    EXPECT_THAT(Unprefixed(styles.at(2)),
                EndsWith("<qFormat/><rPr><sz val='20'/><szCs val='20'/><rtl val='off'/>"
                         "<lang val='x-none' eastAsia='x-none' bidi='x-none'/></rPr></style>"));
}

TEST(StylesExport, WidowControlStaysOffInAStyleWithoutABase)
{
    // Normal has no base that could say "off" for it, so the export has to write the off state
    // itself; left out, it would be read back as Word's default, which is on.
    Docx docx;
    docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
                "<w:pPr><w:widowControl w:val='0'/></w:pPr></w:style>");
    // This is the second import: RoundTrip has already imported and exported the document once.
    const Block again(TryImport(RoundTrip(docx).archive).output);
    // Looks at the paragraph, not the style record, so it also covers that the style's setting
    // reaches the text.
    EXPECT_EQ(FormatOf(again.First()).head.flags & HD_PARA_FORMAT::kAnyWidowControl, 0);
}

TEST(StylesExport, BuiltInStylesTakeTheIdsOfWordProcessors)
{
    const auto builtIn = [](uint16_t type, uint16_t number) {
        return HD_STYLE{.type = type, .isBuiltIn = 1, .builtInNumber = number};
    };
    // The second and third styles have the same name, but only the third is marked built-in. The
    // false one stands first on purpose of the check: order must not decide who gets the plain id.
    const std::string xml = StylesOf({{builtIn(1, 0), u"Normal"},
                                      {{}, u"heading 1"},
                                      {builtIn(1, 1), u"heading 1"},
                                      {builtIn(1, 44), u"table of authorities"},
                                      {builtIn(kCharacter, 87), u"Strong"},
                                      {{}, u"my own  style"},
                                      {{.type = kCharacter}, u"Emphasis"}});
    // "Heading1" is kept for the built-in style, so the one before it becomes "Heading11". Ids are
    // made by joining the words with capitals, even over two spaces, as in "MyOwnStyle", while
    // "TableofAuthorities" keeps its small "of".
    EXPECT_THAT(
        Values(xml, "w:style", "w:styleId"),
        ElementsAre("Normal", "Heading11", "Heading1", "TableofAuthorities", "Strong", "MyOwnStyle", "Emphasis"));
    // Those that only look built-in say that they are not.
    std::vector<bool> custom;
    for (const std::string& style : Elements(xml, "w:style"))
        custom.push_back(style.find("w:customStyle='1'") != std::string::npos);
    // "my own  style" is not built-in either, but its name cannot be mistaken for a built-in one,
    // so it goes unmarked. "heading 1" without the built-in flag and "Emphasis" are marked.
    EXPECT_THAT(custom, ElementsAre(false, true, false, false, false, false, true));
}

TEST(StylesRoundTrip, CustomStylesOfBuiltInNamesStayCustom)
{
    // The second paragraph refers to its style by the id "Titre2", so the import has to recognise
    // the built-in heading by its name and not by its id.
    Docx docx(Paragraph("mine", "<w:pStyle w:val='Mine'/>") + Paragraph("h", "<w:pStyle w:val='Titre2'/>"));
    // Each built-in name comes once as the real style and at least once as a lookalike, which
    // either carries w:customStyle or is of the wrong type, such as a character style named
    // "heading 2".
    docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                "<w:style w:type='paragraph' w:customStyle='1' w:styleId='Mine'><w:name w:val='Normal'/></w:style>"
                "<w:style w:type='character' w:customStyle='1' w:styleId='NormalChar'><w:name w:val='Normal'/>"
                "</w:style>"
                "<w:style w:type='paragraph' w:styleId='Titre2'><w:name w:val='heading 2'/></w:style>"
                "<w:style w:type='character' w:styleId='H2'><w:name w:val='heading 2'/></w:style>"
                "<w:style w:type='paragraph' w:styleId='Fett'><w:name w:val='Strong'/></w:style>"
                "<w:style w:type='character' w:styleId='Strong'><w:name w:val='Strong'/></w:style>");
    const auto kinds = [](const Block& block) {
        std::vector<std::tuple<std::u16string, uint16_t, uint16_t, uint16_t>> list;
        for (const BlockStyle& style : block.styles)
            list.emplace_back(style.name, style.record.type, style.record.isBuiltIn, style.record.builtInNumber);
        return list;
    };
    // Keeps every style, since most of these are not used by any text and the lists below expect
    // all seven.
    const Block first = Import(docx, kKeepEverything);
    // The tuples hold name, type, built-in flag and built-in number. "heading 2" is number 2 only
    // as a paragraph style and "Strong" number 87 only as a character style; the lookalikes have
    // flag and number 0.
    EXPECT_THAT(kinds(first), ElementsAre(std::tuple(u"Normal", 1, 1, 0), std::tuple(u"Normal", 1, 0, 0),
                                          std::tuple(u"Normal", kCharacter, 0, 0), std::tuple(u"heading 2", 1, 1, 2),
                                          std::tuple(u"heading 2", kCharacter, 0, 0), std::tuple(u"Strong", 1, 0, 0),
                                          std::tuple(u"Strong", kCharacter, 1, 87)));
    // The first import and the first export, whose markup is examined further down.
    const Exported exported = RoundTrip(docx);
    const Bytes again = TryImport(exported.archive).output;
    const Block second(again);
    // Exports the second import once more, so that a flag which flips on every other trip would
    // show.
    const Block third(TryImport(Export(again).archive).output);
    EXPECT_EQ(kinds(second), kinds(first));
    EXPECT_EQ(kinds(third), kinds(first));
    // Built-in ids only for built-in styles, and only of their own kind.
    const std::string xml = exported.Xml("word/styles.xml");
    // Lookalikes get a digit even where they come first: the paragraph style "Strong1" stands
    // before the real "Strong".
    EXPECT_THAT(Values(xml, "w:style", "w:styleId"),
                ElementsAre("Normal", "Normal1", "Normal11", "Heading2", "Heading21", "Strong1", "Strong"));
    std::vector<bool> custom;
    for (const std::string& style : Elements(xml, "w:style"))
        custom.push_back(style.find("w:customStyle='1'") != std::string::npos);
    EXPECT_THAT(custom, ElementsAre(false, true, true, false, true, true, false));
}

// A character style that sets nothing has the document's defaults, which the next import gives it from the export's.
TEST(StylesRoundTrip, ACharacterStyleThatSetsNothingKeepsTheDocumentsDefaultsTripAfterTrip)
{
    Docx docx(Paragraph("text") + "<w:p>" + TextRun("plain", "<w:rStyle w:val='Plain'/>") + "</w:p>");
    // The defaults and Normal differ in face and size, so the values found in Plain tell which of
    // the two it took them from.
    docx.Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii='Courier New' w:hAnsi='Courier New'/>"
                "<w:color w:val='336699'/><w:sz w:val='18'/></w:rPr></w:rPrDefault></w:docDefaults>"
                "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
                "<w:rPr><w:rFonts w:ascii='Georgia' w:hAnsi='Georgia'/><w:sz w:val='28'/></w:rPr></w:style>"
                "<w:style w:type='character' w:styleId='Plain'><w:name w:val='Plain'/></w:style>");
    const auto looks = [](const Block& block) {
        std::vector<std::tuple<std::u16string, std::u16string, int32_t, Color, uint32_t>> list;
        for (const BlockStyle& style : block.styles)
            list.emplace_back(style.name, WideFace(style.record.font), style.record.font.head.height,
                              style.record.color, style.record.characterMask);
        return list;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    // Plain has the defaults' Courier New and 18 half points, which are 9 points or -180 twips,
    // not Normal's Georgia and -280. Its mask is 0, as it sets nothing. The colour 336699 is
    // stored with its bytes reversed, as 0x996633.
    EXPECT_THAT(looks(trips[0]), ElementsAre(std::tuple(u"Normal", u"Georgia", -280, Color{0x996633}, 0u),
                                             std::tuple(u"Plain", u"Courier New", -180, Color{0x996633}, 0u)));
    EXPECT_EQ(looks(trips[1]), looks(trips[0]));
    EXPECT_EQ(looks(trips[2]), looks(trips[0]));
    // The text in that style keeps the look of its paragraph.
    for (const Block& block : trips) {
        const std::vector<RunInfo> runs = RunsOf(block.First());
        const auto plain = std::ranges::find(runs, u"plain", &RunInfo::text);
        ASSERT_NE(plain, runs.end());
        // With a mask of 0 the -180 in the style record must not reach the run, which keeps
        // Normal's 28 half points, or -280.
        EXPECT_EQ(plain->font.height, -280);
        // Plain is the second style, and the reference to it has to survive though it changes
        // nothing visible.
        EXPECT_EQ(plain->extension.style, 2);
    }
}

TEST(StylesRoundTrip, StylesOfParagraphsAndRunsComeBackAsTheyWere)
{
    // The runs cover a style on its own, direct formatting that undoes it ("light"), and bold from
    // both the paragraph and the character style ("doubly").
    Docx docx(Paragraph("Heading", "<w:pStyle w:val='Titre1'/>") + "<w:p><w:r><w:t>plain</w:t></w:r>" +
              TextRun("strong", "<w:rStyle w:val='Strong'/>") +
              TextRun("light", "<w:rStyle w:val='Strong'/><w:b w:val='0'/>") + "</w:p>" +
              "<w:p><w:pPr><w:pStyle w:val='Titre1'/></w:pPr>" + TextRun("doubly", "<w:rStyle w:val='Strong'/>") +
              TextRun("mine", "<w:rStyle w:val='Own'/>") + "</w:p>");
    docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                "<w:style w:type='paragraph' w:styleId='Titre1'><w:name w:val='heading 1'/>"
                "<w:rPr><w:b/></w:rPr></w:style>"
                "<w:style w:type='character' w:styleId='Strong'><w:name w:val='Strong'/><w:rPr><w:b/></w:rPr></w:style>"
                "<w:style w:type='character' w:customStyle='1' w:styleId='Own'><w:name w:val='Emphasis'/>"
                "<w:rPr><w:i/></w:rPr></w:style>");
    const Block first = Import(docx, kKeepEverything);
    const Block again(TryImport(RoundTrip(docx).archive).output);

    const auto kinds = [](const Block& block) {
        std::vector<std::tuple<std::u16string, uint16_t, uint16_t>> list;
        for (const BlockStyle& style : block.styles)
            list.emplace_back(style.name, style.record.isBuiltIn, style.record.builtInNumber);
        return list;
    };
    const auto runs = [](const Block& block) {
        std::vector<std::tuple<std::u16string, uint16_t, uint16_t, uint8_t>> list;
        // Skips empty runs and those that start with a space or control character, such as
        // paragraph ends, so that only the six words are compared.
        for (const RunInfo& run : RunsOf(block.First()))
            if (!run.text.empty() && run.text[0] > u' ')
                list.emplace_back(run.text, run.extension.style, run.font.weight, run.font.italic);
        return list;
    };
    EXPECT_THAT(kinds(first), testing::Contains(std::tuple(std::u16string(u"heading 1"), 1, 1)));
    EXPECT_EQ(kinds(again), kinds(first));
    // Compares the two imports with each other and fixes no weight for "doubly" or "light".
    EXPECT_EQ(runs(again), runs(first));
    // Without this count, two lists that are both empty would pass as equal.
    EXPECT_THAT(runs(first), SizeIs(6));
}

TEST(StylesRoundTrip, ACharacterStyleKeepsWhatItsCharacterBaseGives)
{
    struct Look {
        uint16_t weight;
        uint8_t italic;
        uint8_t strike;
        Color color;
        // Defaulting this also gives the type an operator==, which ElementsAre needs.
        auto operator<=>(const Look&) const = default;
    };
    constexpr Color kRed = 0x0000ff;
    // The child either adds to its base, switches off one of its properties or replaces a colour
    // with the automatic one. In the third case bold goes back to 400 while the italic from the
    // base stays.
    const struct {
        const char* base;
        const char* child;
        Look look;
    } cases[] = {
        {"<w:b/>", "<w:color w:val='FF0000'/>", {700, 0, 0, kRed}},
        {"<w:i/><w:strike/>", "<w:color w:val='FF0000'/>", {400, 1, 1, kRed}},
        {"<w:b/><w:i/>", "<w:b w:val='0'/>", {400, 1, 0, kHostAutoColor}},
        {"<w:color w:val='FF0000'/>", "<w:b/><w:color w:val='auto'/>", {700, 0, 0, kHostAutoColor}},
    };
    for (const auto& c : cases) {
        Docx docx("<w:p>" + TextRun("child", "<w:rStyle w:val='C'/>") + "</w:p>");
        docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                    "<w:style w:type='character' w:customStyle='1' w:styleId='B'><w:name w:val='Base'/>"
                    "<w:rPr>" +
                    std::string(c.base) +
                    "</w:rPr></w:style>"
                    "<w:style w:type='character' w:customStyle='1' w:styleId='C'><w:name w:val='Child'/>"
                    "<w:basedOn w:val='B'/><w:rPr>" +
                    c.child + "</w:rPr></w:style>");
        std::vector<Look> looks;
        // Trips gives the first import and one more block for each trip, so 2 trips make the three
        // looks expected below.
        for (const Block& block : Trips(docx, 2)) {
            const RunInfo run = RunsOf(block.First()).at(0);
            looks.push_back({run.font.weight, run.font.italic, run.font.strike, run.run.color});
        }
        EXPECT_THAT(looks, ElementsAre(c.look, c.look, c.look)) << c.base << c.child;
    }
}

TEST(StylesRoundTrip, ACharacterStyleKeepsWhatItSwitchesOffTripAfterTrip)
{
    // The style's "none" and "0" undo what the paragraph's style gives its runs.
    constexpr uint32_t kUnderline = HD_STYLE::kSetsUnderline;
    // Covers both w:position and w:vertAlign, since the cases with either one expect this bit.
    constexpr uint32_t kOffset = HD_STYLE::kSetsOffset;
    // An empty base means that the child is not based on B at all, so its "off" has only the
    // paragraph's style to undo.
    const struct {
        const char* base;
        const char* child;
        uint32_t property;
    } cases[] = {
        {"", "<w:u w:val='none'/>", kUnderline},
        {"<w:u w:val='single'/>", "<w:u w:val='none'/>", kUnderline},
        {"", "<w:position w:val='0'/>", kOffset},
        {"", "<w:vertAlign w:val='baseline'/>", kOffset},
        {"<w:position w:val='6'/>", "<w:position w:val='0'/>", kOffset},
    };
    for (const auto& c : cases) {
        Docx docx("<w:p><w:pPr><w:pStyle w:val='P'/></w:pPr>" + TextRun("child", "<w:rStyle w:val='C'/>") + "</w:p>");
        // P raises and underlines its text. An "off" in the child that got lost on the way would
        // therefore let the paragraph's line or offset through again.
        docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                    "<w:style w:type='paragraph' w:styleId='P'><w:name w:val='Raised'/><w:basedOn w:val='Normal'/>"
                    "<w:rPr><w:position w:val='6'/><w:u w:val='single'/></w:rPr></w:style>"
                    "<w:style w:type='character' w:customStyle='1' w:styleId='B'><w:name w:val='Base'/><w:rPr>" +
                    std::string(c.base) +
                    "</w:rPr></w:style>"
                    "<w:style w:type='character' w:customStyle='1' w:styleId='C'><w:name w:val='Child'/>" +
                    (*c.base ? "<w:basedOn w:val='B'/>" : "") + "<w:rPr>" + c.child + "</w:rPr></w:style>");
        // Whether the style sets the property, its value there, and that of the run.
        std::vector<std::array<int, 3>> values;
        for (const Block& block : Trips(docx, 3)) {
            const auto child = std::ranges::find(block.styles, u"Child", &BlockStyle::name);
            ASSERT_NE(child, block.styles.end());
            const RunInfo run = RunsOf(block.First()).at(0);
            const bool underline = c.property == kUnderline;
            values.push_back({(child->record.characterMask & c.property) != 0,
                              underline ? child->record.font.head.underline : child->record.offset,
                              underline ? run.font.underline : run.run.offset});
        }
        // The bit must be set although the value is 0: it tells "switched off" from "not
        // mentioned".
        EXPECT_EQ(values[0][0], 1) << c.base << c.child;
        EXPECT_EQ(values[0][1], 0) << c.base << c.child;
        // Four blocks, the first import and three trips, have to agree in all three values, the
        // run's included.
        EXPECT_THAT(values, testing::Each(values[0])) << c.base << c.child;
    }
}
