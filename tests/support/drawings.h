#pragma once

#include "support/convert.h"

// Markup for drawings. Lengths are twips, except for transforms, which are written as they are given.

// One run in a paragraph of its own. The relationship "png" is an image.
Docx DrawingDocx(const std::string& runContent, const std::string& restOfBody = "");

// `placement` stands before the graphic; both give a w:drawing.
std::string InlineDrawing(int64_t width, int64_t height, const std::string& graphic,
                          const std::string& placement = "<wp:docPr id='1' name='Drawing'/>");
std::string AnchoredDrawing(int64_t width, int64_t height, const std::string& graphic,
                            const std::string& placement = "<wp:wrapSquare/>", const std::string& attributes = "");

// For an anchored drawing's placement; `position` is one of the first two.
std::string PosOffset(int64_t twips);
std::string PosAlign(const std::string& word);
std::string PositionH(const std::string& from, const std::string& position);
std::string PositionV(const std::string& from, const std::string& position);

// a:graphic around a pic:pic, a wps:wsp or a wpg:wgp.
std::string Graphic(const std::string& content);
std::string Pic(const std::string& spPr = "", const std::string& blipAttributes = "r:embed='png'",
                const std::string& nvPicPr = "");
std::string WordTextBox(const std::string& blocks, const std::string& spPr = "",
                        const std::string& bodyAttributes = "");
std::string WordGroup(const std::string& transform, const std::string& members);
// `childSpace` is a group's a:chOff and a:chExt.
std::string Transform(int64_t x, int64_t y, int64_t width, int64_t height, const std::string& childSpace = "");

std::string VmlTextBox(const std::string& blocks, const std::string& attributes = "");

// x, y, width and height, without the wrap distances that the position includes.
std::array<int32_t, 4> PlaceOf(const FrameObjectView& object);
