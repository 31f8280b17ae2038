#include "export/styles/fonts.h"

#include "hostdoc/font_face.h"
#include "support/convert.h"
#include "support/markup.h"

using testing::ElementsAre;

TEST(FontTableExport, ListsEachFaceOnceAfterTheStandardOnes)
{
    TextRecordParts story = PlainStory(u"x");
    story.fonts.push_back({{}, {.face = u"SYMBOL"}});
    story.fonts.emplace_back();
    story.fonts.push_back({{.charset = 177, .pitchAndFamily = 0x31, .face = "Narrow"}});
    SetWideFace(story.fonts.emplace_back(), std::u16string(40, u'n'));
    HostBlock block(story);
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
    const struct {
        uint8_t first, second, listed;
    } cases[] = {{238, 0, 0}, {0, 177, 0}, {0, 128, 128}, {128, 134, 128}, {2, 0, 2}, {128, 1, 1}};
    for (const auto& c : cases) {
        fltexp::FontList list;
        list.FindOrAddFont({u"F", 0, c.first});
        EXPECT_EQ(list.FindOrAddFont({u"f", 0, c.second}), 1u);
        EXPECT_EQ(list.Fonts()[0].charset, c.listed) << +c.first << " then " << +c.second;
    }
}
