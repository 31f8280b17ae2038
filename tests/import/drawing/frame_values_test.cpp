/*
 * Checks the parsers of VML style and inset strings directly, without a document. Styled parses a
 * style into a fresh frame, so whatever the style leaves out shows the frame's default. Lengths
 * come out in twips, and a number without a unit counts as EMU at the outermost depth.
 */
#include "import/drawing/frame_values.h"

#include <gmock/gmock.h>

using fltimp::FI_ALIGNMENT;
using fltimp::FI_FRAME;
using fltimp::FI_REFERENCE;

namespace {

using Four = std::array<int32_t, 4>;

FI_FRAME Styled(std::u16string_view style, int32_t depth = 1)
{
    FI_FRAME frame;
    frame.depth = depth;
    ParseVmlStyle(style, frame);
    return frame;
}

Four ValuesOf(const HD_SIDES<int32_t>& sides)
{
    return {sides.left, sides.top, sides.right, sides.bottom};
}

}  // namespace

TEST(VmlStyle, GivesTheBounds)
{
    // 100 without a unit is less than one twip and gives 0. An unusable value such as auto keeps
    // the earlier one. At depth 2 the plain numbers are kept: 100pt gives 100. A semicolon inside
    // quotes separates nothing, while an empty value ends the reading, so that the width after it
    // is lost.
    const struct {
        std::u16string_view style;
        int32_t depth;
        Four bounds;
    } cases[] = {
        {u"left:10pt; margin-top : 20pt ;width:100pt;height:.5in", 1, {200, 400, 2000, 720}},
        {u"width:100;height:1pt;height:auto", 1, {0, 0, 0, 20}},
        {u"left:-5;width:100pt", 2, {-5, 0, 100, 0}},
        {u"font-family:'a;width:1pt' x;top:\"2pt\";height:1pt", 1, {0, 40, 0, 20}},
        {u"left:1pt;top:;width:1pt", 1, {20, 0, 0, 0}},
        {u"left:1pt;width", 1, {20, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const fltimp::FI_BOUNDS bounds = Styled(c.style, c.depth).bounds;
        EXPECT_EQ((Four{bounds.left, bounds.top, bounds.width, bounds.height}), c.bounds) << &c - cases;
    }
}

TEST(VmlStyle, GivesPositionAndDistances)
{
    // top is no horizontal alignment and line no horizontal reference, so both leave the value
    // before them in force. 6350 EMU are 10 twips; the 180 on the right is the default.
    const FI_FRAME frame = Styled(u"mso-position-horizontal:right;mso-position-horizontal:top;"
                                  u"mso-position-horizontal-relative:page;mso-position-horizontal-relative:line;"
                                  u"mso-position-vertical:from-top;mso-position-vertical-relative:line;"
                                  u"mso-wrap-distance-left:6350;mso-wrap-distance-bottom:1pt");
    EXPECT_EQ(frame.horizontal.alignment, FI_ALIGNMENT::end);
    EXPECT_EQ(frame.horizontal.reference, FI_REFERENCE::page);
    EXPECT_EQ(frame.vertical.alignment, FI_ALIGNMENT::start);
    EXPECT_EQ(frame.vertical.reference, FI_REFERENCE::character);
    EXPECT_EQ(ValuesOf(frame.distances), (Four{10, 0, 180, 20}));
}

TEST(VmlStyle, ANegativeIndexLiesBehindTheText)
{
    EXPECT_FALSE(Styled(u"z-index:0").behindText);
    EXPECT_TRUE(Styled(u"z-index:-1").behindText);
    // The number can come back positive for a negative index, so only behindText tells the side of
    // the text.
    EXPECT_EQ(Styled(u"z-index:-251658240").zOrder, 251658240);
    EXPECT_EQ(Styled(u"z-index:-600000000").zOrder, -600000000);
}

TEST(VmlInset, EmptyItemsKeepTheirDefaults)
{
    // The defaults are 144 at the sides and 72 above and below. A negative inset becomes 0, a
    // space separates items like a comma, and the 4 without a unit rounds to 0.
    EXPECT_EQ(ValuesOf(ParseVmlInset(u"1pt,,2pt")), (Four{20, 72, 40, 72}));
    EXPECT_EQ(ValuesOf(ParseVmlInset(u",-1pt")), (Four{144, 0, 144, 72}));
    EXPECT_EQ(ValuesOf(ParseVmlInset(u"1pt, 2pt 3pt,4")), (Four{20, 40, 60, 0}));
}
