/*
 * Checks what the import takes from the document's settings and title: tab stops, page borders,
 * the block's title and the compatibility mode. The last test also exports the document again and
 * looks at the settings that were written.
 */
#include "support/convert.h"

TEST(Settings, TheDefaultTabIntervalReachesEveryParagraph)
{
    // Positions come out in twentieths of a point, so 1in is 1440. A value that can't be read
    // gives the usual half inch, 720.
    const std::pair<std::string, int> cases[] = {{"500", 500}, {"1in", 1440}, {"wide", 720}};
    for (const auto& [value, position] : cases) {
        const Block block = Import(Docx().Settings("<w:defaultTabStop w:val='" + value + "'/>"));
        EXPECT_EQ(+FormatOf(block.First()).head.tabs[0].position, position) << value;
    }
}

TEST(Settings, PageBordersMayLeaveOutTheHeaderOrFooter)
{
    // A switch without w:val counts as on, so the header loses its flag and the footer keeps it.
    const Docx docx = Docx("<w:p/><w:sectPr><w:pgBorders><w:top w:val='single' w:sz='8'/></w:pgBorders></w:sectPr>")
                          .Settings("<w:bordersDoNotSurroundHeader/><w:bordersDoNotSurroundFooter w:val='false'/>");
    const uint32_t flags = Import(docx).sections.at(0).borders.options;
    EXPECT_FALSE(flags & HD_PAGE_BORDERS::kSurroundsHeader);
    EXPECT_TRUE(flags & HD_PAGE_BORDERS::kSurroundsFooter);
}

TEST(Settings, TheTitleReachesTheBlock)
{
    EXPECT_EQ(Import(Docx().Title("R&amp;D")).title, u"R&D");
    EXPECT_EQ(Import(Docx()).title, u"");
}

TEST(Settings, TheLayoutRulesThatTheSourceNamesComeBack)
{
    const auto setting = [](const std::string& name, const std::string& uri, const std::string& value) {
        return "<w:compat><w:compatSetting w:name='" + name + "' w:uri='" + uri + "' w:val='" + value +
               "'/></w:compat>";
    };
    const std::string word = "http://schemas.microsoft.com/office/word";
    // Mode 0 stands for none. 70000 must not wrap to 4464 in the 16-bit field, and a setting of
    // another name or another w:uri does not count.
    const struct {
        std::string settings;
        uint16_t mode;
    } cases[] = {
        {setting("compatibilityMode", word, "15"), 15},
        {setting("compatibilityMode", word, "11"), 11},
        {setting("compatibilityMode", word, "-1"), 0},
        {setting("compatibilityMode", word, "70000"), 0},
        {setting("compatibilityMode", "urn:other", "15"), 0},
        {setting("overrideTableStyleFontSizeAndJustification", word, "1"), 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const Docx docx = Docx("<w:p/>").Settings(c.settings);
        EXPECT_EQ(Import(docx).info.compatibilityMode, c.mode);
        const Exported exported = RoundTrip(docx);
        // An export without a settings part is fine where nothing is expected; asking first avoids
        // reading a part that is not there.
        const std::vector<std::string> written = exported.Has("word/settings.xml")
                                                     ? Elements(exported.Xml("word/settings.xml"), "w:compatSetting")
                                                     : std::vector<std::string>();
        if (c.mode == 0)
            EXPECT_THAT(written, testing::IsEmpty());
        else
            EXPECT_THAT(written, testing::ElementsAre("<w:compatSetting w:name='compatibilityMode' w:uri='" + word +
                                                      "' w:val='" + std::to_string(c.mode) + "'/>"));
    }
}
