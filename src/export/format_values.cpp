/*
 * Converts host colors and border measures to the values the markup takes, and writes shading and
 * single borders with them. Border widths and distances are converted by the caller before
 * WriteSingleBorder, which writes them as given.
 */
#include "export/format_values.h"

#include "frame/units.h"

#include <algorithm>

std::string FormatColor(Color color, bool withHash)
{
    if (IsColorMarker(color))
        return "auto";
    std::string text = withHash ? "#" : "";
    for (const uint32_t channel : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        // Each channel gives two digits: 74 is 4 * 16 + 10, hence "4A".
        text += "0123456789ABCDEF"[channel / 16];
        text += "0123456789ABCDEF"[channel % 16];
    }
    return text;
}

void WriteShading(CXmlElementWriter parent, Color fill)
{
    parent.AddValue(el::shd, "clear").SetAttribute(at::fill, FormatColor(fill));
}

int32_t BorderWidthToEighths(int32_t twips)
{
    if (twips <= 0)
        return 0;
    // Rounds to the nearest eighth of a point: 15 twips give (120 + 10) / 20 = 6. One twip rounds
    // to 0 and is raised to 1, so a thin line does not vanish.
    const int64_t eighths = (int64_t{twips} * 8 + kTwipsPerPoint / 2) / kTwipsPerPoint;
    return static_cast<int32_t>(std::clamp<int64_t>(eighths, 1, 255));
}

// A negative distance wraps, and so becomes the greatest.
int32_t BorderDistanceToPoints(int32_t twips)
{
    constexpr uint32_t kMaxPoints = 31;
    const uint32_t points = (static_cast<uint32_t>(twips) + kTwipsPerPoint / 2) / kTwipsPerPoint;
    return static_cast<int32_t>(std::min(points, kMaxPoints));
}

void WriteSingleBorder(CXmlElementWriter parent, el side, int32_t eighths, int32_t points, Color color)
{
    parent.AddValue(side, "single")
        .SetAttributeInt(at::sz, eighths)
        .SetAttributeInt(at::space, points)
        .SetAttribute(at::color, FormatColor(color));
}
