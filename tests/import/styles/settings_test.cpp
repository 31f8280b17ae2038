#include "support/convert.h"

TEST(Settings, TheDefaultTabIntervalReachesEveryParagraph)
{
    const std::pair<std::string, int> cases[] = {{"500", 500}, {"1in", 1440}, {"wide", 720}};
    for (const auto& [value, position] : cases) {
        const Block block = Import(Docx().Settings("<w:defaultTabStop w:val='" + value + "'/>"));
        EXPECT_EQ(+FormatOf(block.First()).head.tabs[0].position, position) << value;
    }
}

TEST(Settings, PageBordersMayLeaveOutTheHeaderOrFooter)
{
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
