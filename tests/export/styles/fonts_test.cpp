/*
 * Checks which faces the export lists in word/fontTable.xml and which character set each one gets
 * when a document uses it with several. Two tests export stories with hand-made font entries and
 * read the table, one calls fltexp::FontList directly, and one sends a document through repeated
 * import and export to see that the sets of its runs stay the same.
 */
#include "export/styles/fonts.h"

#include "hostdoc/font_face.h"
#include "support/convert.h"
#include "support/markup.h"

#include <set>

using testing::ElementsAre;
using testing::IsSupersetOf;

TEST(FontTableExport, ListsEachFaceOnceAfterTheStandardOnes)
{
    TextRecordParts story = PlainStory(u"x");
    // Differs from the standard Symbol only in case, so it adds no entry. Nor does the entry
    // without a face after it.
    story.fonts.push_back({{}, {.face = u"SYMBOL"}});
    story.fonts.emplace_back();
    // 177 is written in hexadecimal as B1. In 0x31 the low bits give the fixed pitch and the high
    // ones the modern family.
    story.fonts.push_back({{.charset = 177, .pitchAndFamily = 0x31, .face = "Narrow"}});
    // A name of 40 characters is cut to 32.
    SetWideFace(story.fonts.emplace_back(), std::u16string(40, u'n'));
    HostBlock block(story);
    // Faces of styles are listed before those of the text, so Styled precedes Narrow.
    block.styles.push_back({{.font = {{}, {.face = u"Styled"}}}, u"Normal"});

    const std::string xml = Export(block.Build()).Xml("word/fontTable.xml");
    EXPECT_THAT(Values(xml, "w:font", "w:name"),
                ElementsAre("Arial", "Times New Roman", "Symbol", "Styled", "Narrow", std::string(32, 'n')));
    EXPECT_THAT(Values(xml, "w:charset"), ElementsAre("00", "00", "02", "00", "B1", "00"));
    EXPECT_THAT(Values(xml, "w:family"), ElementsAre("swiss", "roman", "roman", "auto", "modern", "auto"));
    EXPECT_THAT(Values(xml, "w:pitch"), ElementsAre("variable", "variable", "variable", "default", "fixed", "default"));
}

TEST(FontTableExport, AFaceUsedWithTwoCharacterSetsKeepsTheMoreTellingOne)
{
    // The order of use doesn't decide alone: 0 replaces 238 and stays when 177 follows, but gives
    // way to 128 and to 2. Between 128 and 134 the first one stays.
    const struct {
        uint8_t first, second, listed;
    } cases[] = {{238, 0, 0}, {0, 177, 0}, {0, 128, 128}, {128, 134, 128}, {2, 0, 2}, {128, 1, 1}};
    for (const auto& c : cases) {
        fltexp::FontList list;
        list.FindOrAddFont({u"F", 0, c.first});
        // A return value of 1 means that the face was found again despite its case: positions
        // count from 1, while Fonts() is indexed from 0.
        EXPECT_EQ(list.FindOrAddFont({u"f", 0, c.second}), 1u);
        // The plus turns a uint8_t into an int, which prints as a number and not as a character.
        EXPECT_EQ(list.Fonts()[0].charset, c.listed) << +c.first << " then " << +c.second;
    }
}

TEST(FontTableExport, AFaceKeepsTheCharacterSetsOfItsScriptsTripAfterTrip)
{
    // Central European, Cyrillic, Greek and Baltic words, then ASCII.
    const char* texts[] = {"Za\u017c\u00f3\u0142\u0107 ", "\u041f\u0440\u0438\u0432\u0435\u0442 ",
                           "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 ", "\u0160iauli\u0173 \u0117jimas ", "plain"};
    std::string body = "<w:p>";
    for (const char* text : texts)
        body += TextRun(text, "<w:rFonts w:ascii='Face' w:hAnsi='Face'/>");
    Docx docx(body + "</w:p>");
    // The table gives the face just one character set, 00, so the other sets expected below have
    // to come from the text.
    docx.FontTable("<w:font w:name='Face'><w:charset w:val='00'/><w:family w:val='swiss'/>"
                   "<w:sig w:usb0='E0002AFF' w:usb1='C000247B' w:usb2='00000009' w:usb3='00000000' "
                   "w:csb0='000001FF' w:csb1='00000000'/></w:font>");
    const auto charsets = [](const Block& block) {
        std::vector<std::pair<std::u16string, int>> list;
        for (const RunInfo& run : RunsOf(block.First()))
            if (run.face == u"Face")
                list.emplace_back(run.text, run.font.charset);
        return list;
    };
    // The first block is the import of the source, and each later one has been through one more
    // export and import.
    const std::vector<Block> trips = Trips(docx, 2);
    std::set<int> sets;
    for (const auto& [text, set] : charsets(trips[0]))
        sets.insert(set);
    EXPECT_THAT(sets, IsSupersetOf({0, 161, 186, 204, 238}));
    // Text and set are compared together, so the runs must also split at the same places.
    EXPECT_EQ(charsets(trips[1]), charsets(trips[0]));
    EXPECT_EQ(charsets(trips[2]), charsets(trips[0]));
}

TEST(FontTableExport, ASignatureNamesTheCodePagesOfAFaceListedAsAnsi)
{
    // A signature is expected only where several sets end up listed as 00. Its last word has one
    // bit for each set: 0, 238 and 204 give 1 + 2 + 4 = 7, and 0, 161 and 186 give 1 + 8 + 80 = 89
    // in hexadecimal.
    const struct {
        std::string face;
        std::vector<uint8_t> used;
        std::string listed;
        std::vector<std::string> signature;  // usb0, usb1, csb0
    } cases[] = {
        {"Face", {0}, "00", {}},
        {"Face", {238}, "EE", {}},
        {"Face", {238, 0, 204}, "00", {"00000207", "00000000", "00000007"}},
        {"Face", {0, 161, 186}, "00", {"00000087", "00000000", "00000089"}},
        {"Face", {0, 128}, "80", {}},
        {"Face", {2, 238}, "02", {}},
        // The standard faces are listed before they are used.
        {"Arial", {238}, "EE", {}},
        {"Arial", {238, 0}, "00", {"00000007", "00000000", "00000003"}},
        {"Symbol", {0}, "02", {}},
    };
    for (const auto& c : cases) {
        TextRecordParts story = PlainStory(u"x");
        // Removes the font of PlainStory, so that the sets of the case are the only ones the text
        // brings.
        story.fonts.clear();
        for (const uint8_t set : c.used) {
            HD_FONT_ENTRY& font = story.fonts.emplace_back(HD_FONT_ENTRY{{.charset = set}});
            SetWideFace(font, std::u16string(c.face.begin(), c.face.end()));
        }
        const std::string xml = Export(HostBlock(story).Build()).Xml("word/fontTable.xml");
        const auto fonts = Elements(xml, "w:font");
        const auto face = std::ranges::find_if(
            fonts, [&](const std::string& font) { return Values(font, "w:font", "w:name").at(0) == c.face; });
        ASSERT_NE(face, fonts.end());
        std::vector<std::string> signature;
        // The words are read in the order in which the cases list them. A face without w:sig
        // leaves the vector empty, which matches {}.
        for (const char* word : {"w:usb0", "w:usb1", "w:csb0"})
            for (const std::string& value : Values(*face, "w:sig", word))
                signature.push_back(value);
        EXPECT_EQ(Values(*face, "w:charset").at(0), c.listed) << *face;
        EXPECT_EQ(signature, c.signature) << *face;
    }
}
