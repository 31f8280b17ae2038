/*
 * Checks how theme colours and theme fonts reach a run. FillOf puts a colour scheme into the
 * theme, shades a run by reference to it and returns the background that was imported, so a
 * reference that leads nowhere shows as kNoBackground.
 */
#include "support/convert.h"

namespace {

const std::string kAccent = "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1>";

Color FillOf(const std::string& scheme, const std::string& attributes, const std::string& settings = "")
{
    const Docx docx = Docx(Paragraph("x", "", "<w:shd w:val='clear' " + attributes + "/>"))
                          .Theme("<a:clrScheme>" + scheme + "</a:clrScheme>")
                          .Settings(settings);
    return RunsOf(Import(docx).First()).at(0).run.background;
}

// Channels are truncated on the way through HSL.
MATCHER_P(IsAbout, rrggbb, "")
{
    const auto near = [&](auto channelOf) { return channelOf(arg) - channelOf(ColorFromRgb(rrggbb)) + 1 <= 2; };
    return IsRealColor(arg) && near(RedOf) && near(GreenOf) && near(BlueOf);
}

}  // namespace

TEST(Theme, ColoursAreReadAndTransformedInOrder)
{
    const auto accent = [](const std::string& transforms) {
        return "<a:schemeClr val='accent1'>" + transforms + "</a:schemeClr>";
    };
    // Hues are in 60000ths of a degree and the other plain numbers in 1000ths of a percent. Values
    // are cut to their range: g at 50% is 0x80, and b at -1 is 0. A full turn of hue stops at red
    // instead of coming back to blue, and the negative a:blueMod leaves blue as it is.
    const std::pair<std::string, uint32_t> cases[] = {
        {"<a:sysClr val='window' lastClr='123456'/>", 0xffffff},
        {"<a:prstClr val='teal'/>", 0x008080},
        {"<a:scrgbClr r='100000' g='50%' b='-1'/>", 0xff8000},
        {"<a:hslClr hue='7200000' sat='100000' lum='50000'/>", 0x00ff00},
        {"<a:hslClr hue='0' sat='0' lum='0'/>", 0x000000},
        {"<a:srgbClr val='000000'><a:lumMod val='75000'/></a:srgbClr>", 0x000000},
        {accent("<a:lumMod val='75000'/>"), 0x376092},
        {accent("<a:lumMod val='60000'/><a:lumOff val='40000'/>"), 0x95b3d7},
        {accent("<a:tint val='60000'/><a:shade val='120000'/><a:inv/>"), 0x95b3d7},
        {accent("<a:hueOff val='21600000'/>"), 0xbd4f4f},
        {accent("<a:redOff val='90000'/><a:greenMod val='50000'/><a:blueMod val='-50000'/>"), 0xff41bd},
    };
    // The colour under test sits in lt2, which background2 reads; accent1 is there for the cases
    // that refer to it.
    for (const auto& [markup, rrggbb] : cases)
        EXPECT_THAT(FillOf(kAccent + "<a:lt2>" + markup + "</a:lt2>", "w:themeFill='background2'"), IsAbout(rrggbb))
            << markup;
}

TEST(Theme, AReferenceIsTintedOrElseShaded)
{
    EXPECT_EQ(FillOf(kAccent, "w:themeFill='accent1'"), ColorFromRgb(0x4f81bd));
    // BF is 191 of 255, about 75 percent, and 99 is 60 percent. If both are given, the tint alone
    // counts.
    EXPECT_THAT(FillOf(kAccent, "w:themeFill='accent1' w:themeFillShade='BF'"), IsAbout(0x366091u));
    EXPECT_THAT(FillOf(kAccent, "w:themeFill='accent1' w:themeFillShade='BF' w:themeFillTint='99'"),
                IsAbout(0x95b3d7u));
    EXPECT_EQ(FillOf(kAccent, "w:themeFill='accent2' w:themeFillTint='99'"), kNoBackground);
}

TEST(Theme, TheSettingsMapItsColours)
{
    const std::string mapping = "<w:clrSchemeMapping w:bg1='accent1' w:t1='background1'/>";
    EXPECT_EQ(FillOf(kAccent, "w:themeFill='background1'", mapping), ColorFromRgb(0x4f81bd));
    // The mapping is applied once: text1 leads to background1 and does not go on to accent1.
    EXPECT_EQ(FillOf(kAccent, "w:themeFill='text1'", mapping), kNoBackground);
}

TEST(Theme, FontsFillTheirSlots)
{
    const std::string theme = "<a:fontScheme><a:majorFont><a:latin typeface='Head'/><a:ea typeface=''/></a:majorFont>"
                              "<a:minorFont><a:latin typeface='Body'/><a:ea typeface='Song' charset='-122'/>"
                              "</a:minorFont></a:fontScheme>";
    // The slot name picks the font even though it stands in w:asciiTheme. Character set -122 is a
    // signed byte, 256 - 122 = 134. An empty or missing typeface leaves the default font.
    const struct {
        const char* slot;
        std::u16string face;
        int charset;
    } cases[] = {
        {"majorHAnsi", u"Head", 0},           {"minorAscii", u"Body", 0},
        {"minorEastAsia", u"Song", 134},      {"majorEastAsia", u"Times New Roman", 0},
        {"minorBidi", u"Times New Roman", 0},
    };
    for (const auto& c : cases) {
        const std::string body = Paragraph("x", "", "<w:rFonts w:asciiTheme='" + std::string(c.slot) + "'/>");
        const RunInfo run = RunsOf(Import(Docx(body).Theme(theme)).First()).at(0);
        EXPECT_EQ(run.face, c.face) << c.slot;
        EXPECT_EQ(+run.font.charset, c.charset) << c.slot;
    }
}
