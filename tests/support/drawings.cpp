/*
 * Builds drawing markup from the inside out: Pic, WordTextBox or WordGroup gives the content,
 * Graphic wraps it, InlineDrawing or AnchoredDrawing wraps that, and DrawingDocx puts the result
 * in a run. Arguments are joined in without escaping, so they must be well-formed already, and
 * attribute lists bring their own quotes. PlaceOf works at the other end, on an object that a
 * conversion gave.
 */
#include "support/drawings.h"

#include "frame/units.h"
#include "support/embedded_files.h"

namespace {

// There are 635 EMU to a twip, so a width of 1440 twips, an inch, is written as 914400.
std::string Extent(int64_t width, int64_t height)
{
    return "<wp:extent cx='" + std::to_string(TwipsToEmu(width)) + "' cy='" + std::to_string(TwipsToEmu(height)) +
           "'/>";
}

}  // namespace

// The id "png" is the one that Pic's default blip attributes refer to, so a plain Pic() finds its
// image here.
Docx DrawingDocx(const std::string& runContent, const std::string& restOfBody)
{
    return Docx("<w:p><w:r>" + runContent + "</w:r></w:p>" + restOfBody).Image("png", "image.png", MakePng());
}

std::string InlineDrawing(int64_t width, int64_t height, const std::string& graphic, const std::string& placement)
{
    return "<w:drawing><wp:inline>" + Extent(width, height) + placement + graphic + "</wp:inline></w:drawing>";
}

std::string AnchoredDrawing(int64_t width, int64_t height, const std::string& graphic, const std::string& placement,
                            const std::string& attributes)
{
    // Empty `attributes` leave just a space before the bracket, which XML allows.
    return "<w:drawing><wp:anchor " + attributes + ">" + Extent(width, height) + placement + graphic +
           "</wp:anchor></w:drawing>";
}

std::string PosOffset(int64_t twips)
{
    return "<wp:posOffset>" + std::to_string(TwipsToEmu(twips)) + "</wp:posOffset>";
}

std::string PosAlign(const std::string& word)
{
    return "<wp:align>" + word + "</wp:align>";
}

std::string PositionH(const std::string& from, const std::string& position)
{
    return "<wp:positionH relativeFrom='" + from + "'>" + position + "</wp:positionH>";
}

std::string PositionV(const std::string& from, const std::string& position)
{
    return "<wp:positionV relativeFrom='" + from + "'>" + position + "</wp:positionV>";
}

std::string Graphic(const std::string& content)
{
    const std::string word = "http://schemas.microsoft.com/office/word/2010/wordprocessing";
    // The first characters decide: content that opens with a wps element gets the name ending in
    // "Shape", and a wpg element the one ending in "Group". Anything else counts as a picture,
    // even when white space stands before a wps element.
    const std::string uri = content.starts_with("<wps:")   ? word + "Shape"
                            : content.starts_with("<wpg:") ? word + "Group"
                                                           : "http://schemas.openxmlformats.org/drawingml/2006/picture";
    return "<a:graphic><a:graphicData uri='" + uri + "'>" + content + "</a:graphicData></a:graphic>";
}

std::string Pic(const std::string& spPr, const std::string& blipAttributes, const std::string& nvPicPr)
{
    return "<pic:pic><pic:nvPicPr>" + nvPicPr + "</pic:nvPicPr><pic:blipFill><a:blip " + blipAttributes +
           "/></pic:blipFill><pic:spPr>" + spPr + "</pic:spPr></pic:pic>";
}

std::string WordTextBox(const std::string& blocks, const std::string& spPr, const std::string& bodyAttributes)
{
    return "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr>" + spPr + "</wps:spPr><wps:txbx><w:txbxContent>" + blocks +
           "</w:txbxContent></wps:txbx><wps:bodyPr " + bodyAttributes + "/></wps:wsp>";
}

std::string WordGroup(const std::string& transform, const std::string& members)
{
    return "<wpg:wgp><wpg:grpSpPr>" + transform + "</wpg:grpSpPr>" + members + "</wpg:wgp>";
}

std::string Transform(int64_t x, int64_t y, int64_t width, int64_t height, const std::string& childSpace)
{
    return "<a:xfrm><a:off x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'/><a:ext cx='" +
           std::to_string(width) + "' cy='" + std::to_string(height) + "'/>" + childSpace + "</a:xfrm>";
}

std::string VmlTextBox(const std::string& blocks, const std::string& attributes)
{
    return "<v:textbox " + attributes + "><w:txbxContent>" + blocks + "</w:txbxContent></v:textbox>";
}

std::array<int32_t, 4> PlaceOf(const FrameObjectView& object)
{
    const HD_FRAME_OBJECT& head = object.head;
    // The position is the corner of the wrap area: an x of 100 with a left distance of 20 puts the
    // drawing itself at 120. The size is passed on as it is.
    return {head.x + head.distances.left, head.y + head.distances.top, head.width, head.height};
}
