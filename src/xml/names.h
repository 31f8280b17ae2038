/*
 * Gives XML names numbers that can be compared and switched on in place of strings. Two word
 * tables hold the local names, and one list of namespaces is expanded twice, into the ns
 * enumeration and into NamespaceTable, so that an enumerator's value is the index of its row.
 * FindNamespace goes from a URI to the number, UriOf and PrefixOf go back, and Token joins a
 * namespace with a local name. The order of the list is part of the logic: lookup needs it sorted
 * by URI, and Transitional needs the Strict rows and their twins to run in step.
 */
#pragma once

#include "frame/sorted_table.h"

#include <cstdint>
#include <string_view>

// clang-format off

// The local names of elements. One name serves every namespace.
ZQ_WORD_TABLE(el,
    AlternateContent, Application, Choice, Default, Fallback, FlintHatch, HyperlinkBase, OLEObject, Override,
    Properties, Relationship, Relationships, Types, abstractNum, abstractNumId, accent1, accent2, accent3, accent4,
    accent5, accent6, adjustRightInd, alias, align, alpha, alphaMod, alphaOff, altChunk, anchor, anchorlock, appearance,
    arc, autoSpaceDE, autoSpaceDN, avLst, b, bCs, background, bar, basedOn, bdo, bdr, between, bibliography, bidi,
    bidiVisual, blip, blipFill, blue, blueMod, blueOff, body, bodyPr, bookmarkEnd, bookmarkStart, borderbottom,
    borderleft, borderright, bordersDoNotSurroundFooter, bordersDoNotSurroundHeader, bordertop, bottom, br,
    cNvGraphicFramePr, cNvPicPr, cNvPr, cNvSpPr, calcOnExit, calendar, cantSplit, caps, cellDel, cellIns, chExt, chOff,
    charset, checkBox, checkbox, checked, checkedState, citation, clrScheme, clrSchemeMapping, cnfStyle, col, color,
    cols, comboBox, commentRangeEnd, commentRangeStart, comp, compat, compatSetting, contextualSpacing, coreProperties,
    cr, cs, curve,
    customXml, customXmlDelRangeEnd, customXmlDelRangeStart, customXmlInsRangeEnd, customXmlInsRangeStart,
    customXmlMoveFromRangeEnd, customXmlMoveFromRangeStart, customXmlMoveToRangeEnd, customXmlMoveToRangeStart,
    customXmlPr, dataBinding, date, dateFormat, ddList, default_, defaultTabStop, del, diagram, dir, divId, dk1, dk2,
    doNotAllowInsertDeleteSection, doNotUseHTMLParagraphAutoSpacing, docDefaults, docPart, docPartBody, docPartCategory,
    docPartGallery, docPartList, docPartObj, docPartUnique, docPr, document, drawing, dropDownList, dstrike, ea,
    eastAsianLayout, effect, effectExtent, em, emboss, enabled, end, entityPicker, entryMacro, equation,
    evenAndOddHeaders, exitMacro, ext, extLst, extent, f, family, ffData, fill, fillRect, fitText, fldChar, fldData,
    fldSimple, folHlink, font, fontScheme, fonts, footerReference, format, formulas, framePr, ftr, gamma, graphic,
    graphicData, graphicFrameLocks, gray, green, greenMod, greenOff, gridAfter, gridBefore, gridCol, gridSpan, group,
    grpSpPr, hMerge, hdr, headerReference, helpText, highlight, hlink, hlinkClick, hslClr, hue, hueMod, hueOff,
    hyperlink, i, iCs, id, ilvl, image, imagedata, imprint, ind, inline_, ins, insideH, insideV, instrText, inv,
    invGamma, isLgl, jc, keepLines, keepNext, kern, kinsoku, label, lang, latentStyles, latin, left, legacy, lid, line,
    lineTo, link, listEntry, listItem, ln, lock, lt1, lt2, lum, lumMod, lumOff, lvl, lvlJc, lvlOverride, lvlRestart,
    lvlText, majorFont, maxLength, minorFont, mirrorIndents, moveFrom, moveFromRangeEnd, moveFromRangeStart, moveTo,
    moveToRangeEnd, moveToRangeStart, multiLevelType, name, next, noBreakHyphen, noExtraLineSpacing, noFill, noProof,
    noTabHangInd, nsid, num, numFmt, numId, numPr, numStyleLink, numbering, nvPicPr, oMath, object, objectEmbed,
    objectLink, off, outline, outlineLvl, oval, overflowPunct, p, pBdr, pPr, pPrDefault, pStyle, pageBreakBefore, path,
    permEnd, permStart, pgBorders, pgMar, pgNumType, pgSz, pic, picLocks, pict, picture, pitch, placeholder, polyline,
    posOffset, position, positionH, positionV, proofErr, prstClr, prstGeom, ptab, qFormat, r, rFonts, rPr, rPrChange,
    rPrDefault, rStyle, rect, red, redMod, redOff, repeatingSection, repeatingSectionItem, result, richText, right,
    roundrect, rtl, ruby, rubyBase, sat, satMod, satOff, schemeClr, scrgbClr, sdt, sdtContent, sdtEndPr, sdtPr, sectPr,
    sectionTitle, settings, shade, shadow, shape, shapetype, shd, showingPlcHdr, sig, simplePos, size, sizeAuto,
    smallCaps, smartTag, smartTagPr, snapToGrid, softHyphen, solidFill, spAutoFit, spLocks, spPr, spacing, specVanish,
    srgbClr,
    start, startOverride, statusText, storeMappedDataAs, stretch, strike, stroke, style, styleLink, styles, subDoc,
    suff, suppressAutoHyphens, suppressLineNumbers, suppressOverlap, sym, sysClr, sz, szCs, t, tab, tabIndex, tabs, tag,
    tbl, tblBorders, tblCellMar, tblGrid, tblHeader, tblInd, tblLayout, tblLook, tblPr, tblPrEx, tblStyle,
    tblStyleColBandSize, tblStylePr, tblStyleRowBandSize, tblW, tc, tcBorders, tcMar, tcPr, tcW, temporary, text,
    textAlignment, textDirection, textInput, textbox, textboxTightWrap, theme, themeElements, tint, title, titlePg,
    tl2br, tmpl, top, topLinePunct, tr, tr2bl, trHeight, trPr, txbx, txbxContent, type, u, uncheckedState, vAlign,
    vMerge, vanish, vertAlign, w, wAfter, wBefore, webExtensionCreated, webExtensionLinked, webHidden, wgp,
    widowControl, wordWrap, wrap, wrapNone, wrapPolygon, wrapSquare, wrapThrough, wrapTight, wrapTopAndBottom, wsp,
    xfrm);

// The local names of attributes.
ZQ_WORD_TABLE(at,
    ContentType, DrawAspect, Extension, Id, Ignorable, MustUnderstand, ObjectID, PartName, PreserveAttributes,
    PreserveElements, ProcessContent, ProgID, Requires, ShapeID, Target, TargetMode, Type, abstractNumId, accent1,
    accent2, accent3, accent4, accent5, accent6, adj, after, afterAutospacing, afterLines, allowOverlap, allowincell,
    allowoverlap, alt, althref, anchor, anchorLock, arcsize, ascii, asciiTheme, aspectratio, author, b, bIns, before,
    beforeAutospacing, beforeLines, behindDoc, bg1, bg2, bidi, bilevel, blacklevel, borderbottomcolor, borderleftcolor,
    borderrightcolor, bordertopcolor, bottom, bullet, button, bwMode, bwmode, bwnormal, bwpure, char_, characterSet,
    charset, chromakey, class_, clear, clip, cliptowrap, code, color, combine, combineBrackets, connectortype,
    connecttype, coordorigin, coordsize, cropbottom, cropleft, cropright, croptop, cs, csb0, csb1, cstheme, customStyle,
    cx, cy, date, default_, descr, detectmouseclick, dgmlayout, dgmlayoutmru, dgmnodekind, dirty, display, displayText,
    distB, distL, distR, distT, docLocation, doubleclicknotify, drawAspect, dropCap, dxaOrig, dyaOrig, eastAsia,
    eastAsiaTheme, editas, embed, embosscolor, end, endChars, eqn, equalWidth, equationxml, evenHBand, evenVBand, ext,
    extrusionok, fill, fillcolor, filled, firstColumn, firstLine, firstLineChars, firstRow, firstRowFirstColumn,
    firstRowLastColumn, fldCharType, fldLock, fmt, followedHyperlink, font, footer, forcedash, frame, fullDate, g, gain,
    gamma, gfxdata, gradientshapeok, grayscale, grouping, gutter, h, hAnchor, hAnsi, hAnsiTheme, hRule, hSpace, hanging,
    hangingChars, header, hidden, hint, history, hr, hralign, href, hrnoshade, hrpct, hrstd, hue, hyperlink, id, ilvl,
    inset, insetmode, insetpen, instr, joinstyle, l, lIns, lastClr, lastColumn, lastRow, lastRowFirstColumn,
    lastRowLastColumn, lastValue, layoutInCell, left, leftChars, legacy, legacyIndent, legacySpace, line, lineRule,
    lines, link, locked, lum, movie, multiLine, name, noHBand, noMove, noResize, noVBand, num, numId, oddHBand, oddVBand,
    offsetFrom, ole, oleicon, oleid, on, oned, opacity, orient, path, pict, pitchFamily, pos, position, preferrelative,
    prefixMappings, print, progId, prst, r, rIns, recolortarget, regroupid, relativeFrom, relativeHeight, relid, right,
    rightChars, rotation, sat, script, selection, sep, shadow, shapeId, simplePos, space, spid, spt, src, start,
    startChars, storeItemID, strokecolor, stroked, strokeweight, style, styleId, sz, t, t1, t2, tIns, tablelimits,
    tableproperties, target, tentative, text, tgtFrame, themeColor, themeFill, themeFillShade, themeFillTint,
    themeShade, themeTint, title, tooltip, top, txBox, type, typeface, uri, usb0, usb1, usb2, usb3, userdrawn,
    userhidden, vAnchor, vSpace, val, value, version, vert, vertCompress, w, width, wrap, wrapText, wrapcoords, x,
    xAlign, xmlns, xpath, y, yAlign, zOrder);

// Enumerator, URI and the prefix that the export writes; sorted by URI.
#define ZQ_NAMESPACES(X) \
    X(strictChart, "http://purl.oclc.org/ooxml/drawingml/chart", "") \
    X(strictChartDrawing, "http://purl.oclc.org/ooxml/drawingml/chartDrawing", "") \
    X(strictDiagram, "http://purl.oclc.org/ooxml/drawingml/diagram", "") \
    X(strictLockedCanvas, "http://purl.oclc.org/ooxml/drawingml/lockedCanvas", "") \
    X(strictA, "http://purl.oclc.org/ooxml/drawingml/main", "a") \
    X(strictPic, "http://purl.oclc.org/ooxml/drawingml/picture", "pic") \
    X(strictSpreadsheetDrawing, "http://purl.oclc.org/ooxml/drawingml/spreadsheetDrawing", "") \
    X(strictWp, "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp") \
    X(strictBibliography, "http://purl.oclc.org/ooxml/officeDocument/bibliography", "") \
    X(strictCharacteristics, "http://purl.oclc.org/ooxml/officeDocument/characteristics", "") \
    X(strictCustomProperties, "http://purl.oclc.org/ooxml/officeDocument/customProperties", "") \
    X(strictCustomXml, "http://purl.oclc.org/ooxml/officeDocument/customXml", "") \
    X(strictCustomXmlDataProps, "http://purl.oclc.org/ooxml/officeDocument/customXmlDataProps", "") \
    X(strictVt, "http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes", "vt") \
    X(strictExtendedProperties, "http://purl.oclc.org/ooxml/officeDocument/extendedProperties", "") \
    X(strictMath, "http://purl.oclc.org/ooxml/officeDocument/math", "") \
    X(strictR, "http://purl.oclc.org/ooxml/officeDocument/relationships", "r") \
    X(strictS, "http://purl.oclc.org/ooxml/officeDocument/sharedTypes", "s") \
    X(strictPresentation, "http://purl.oclc.org/ooxml/presentationml/main", "") \
    X(strictSchemaLibrary, "http://purl.oclc.org/ooxml/schemaLibrary/main", "") \
    X(strictSpreadsheet, "http://purl.oclc.org/ooxml/spreadsheetml/main", "") \
    X(strictW, "http://purl.oclc.org/ooxml/wordprocessingml/main", "w") \
    X(dcmitype, "http://purl.org/dc/dcmitype/", "dcmitype") \
    X(dc, "http://purl.org/dc/elements/1.1/", "dc") \
    X(dcterms, "http://purl.org/dc/terms/", "dcterms") \
    X(wordml2006, "http://schemas.microsoft.com/office/word/2006/wordml", "") \
    X(wpg2008, "http://schemas.microsoft.com/office/word/2008/6/28/wordprocessingGroup", "") \
    X(wps2008, "http://schemas.microsoft.com/office/word/2008/6/28/wordprocessingShape", "") \
    X(w14, "http://schemas.microsoft.com/office/word/2010/wordml", "w14") \
    X(wpg, "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", "") \
    X(wps, "http://schemas.microsoft.com/office/word/2010/wordprocessingShape", "") \
    X(w15, "http://schemas.microsoft.com/office/word/2012/wordml", "w15") \
    X(chart, "http://schemas.openxmlformats.org/drawingml/2006/chart", "") \
    X(chartDrawing, "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing", "") \
    X(diagram, "http://schemas.openxmlformats.org/drawingml/2006/diagram", "") \
    X(lockedCanvas, "http://schemas.openxmlformats.org/drawingml/2006/lockedCanvas", "") \
    X(a, "http://schemas.openxmlformats.org/drawingml/2006/main", "a") \
    X(pic, "http://schemas.openxmlformats.org/drawingml/2006/picture", "pic") \
    X(spreadsheetDrawing, "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing", "") \
    X(wp, "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp") \
    X(mc, "http://schemas.openxmlformats.org/markup-compatibility/2006", "mc") \
    X(bibliography, "http://schemas.openxmlformats.org/officeDocument/2006/bibliography", "") \
    X(characteristics, "http://schemas.openxmlformats.org/officeDocument/2006/characteristics", "") \
    X(customProperties, "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties", "") \
    X(customXml, "http://schemas.openxmlformats.org/officeDocument/2006/customXml", "") \
    X(customXmlDataProps, "http://schemas.openxmlformats.org/officeDocument/2006/customXmlDataProps", "") \
    X(vt, "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes", "vt") \
    X(extendedProperties, "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties", "") \
    X(math, "http://schemas.openxmlformats.org/officeDocument/2006/math", "") \
    X(r, "http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r") \
    X(s, "http://schemas.openxmlformats.org/officeDocument/2006/sharedTypes", "s") \
    X(contentTypes, "http://schemas.openxmlformats.org/package/2006/content-types", "") \
    X(digitalSignature, "http://schemas.openxmlformats.org/package/2006/digital-signature", "") \
    X(cp, "http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp") \
    X(relationships, "http://schemas.openxmlformats.org/package/2006/relationships", "") \
    X(presentation, "http://schemas.openxmlformats.org/presentationml/2006/main", "") \
    X(schemaLibrary, "http://schemas.openxmlformats.org/schemaLibrary/2006/main", "") \
    X(spreadsheet, "http://schemas.openxmlformats.org/spreadsheetml/2006/main", "") \
    X(w, "http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w") \
    X(zq19, "http://schemas.zq.example/zq/1900", "zq19") \
    X(xmlns, "http://www.w3.org/2000/xmlns/", "") \
    X(xsi, "http://www.w3.org/2001/XMLSchema-instance", "xsi") \
    X(xml, "http://www.w3.org/XML/1998/namespace", "xml") \
    X(excel, "urn:schemas-microsoft-com:office:excel", "") \
    X(o, "urn:schemas-microsoft-com:office:office", "o") \
    X(powerpoint, "urn:schemas-microsoft-com:office:powerpoint", "") \
    X(w10, "urn:schemas-microsoft-com:office:word", "w10") \
    X(v, "urn:schemas-microsoft-com:vml", "v")

// The two special values are negative, so that the listed namespaces can count from 0 and serve as
// indices. Inserting a row renumbers those after it, so the numbers must not be stored beyond one
// build. Sixteen bits are what Token leaves for a namespace above the local name.
enum class ns : int16_t {
    none = -2,     // the name has no namespace
    // Every unlisted URI gives this same value, so two names that have it may still lie in
    // different namespaces.
    unknown = -1,  // its URI is not in the table
#define ZQ_ENUMERATOR(name, uri, prefix) name,
    // Counting goes on from -1, so the first row, strictChart, gets 0, strictW gets 21 and w gets
    // 58.
    ZQ_NAMESPACES(ZQ_ENUMERATOR)
#undef ZQ_ENUMERATOR
};

struct NamespaceEntry {
    std::u16string_view word;  // the URI
    // Empty where the list gives no prefix. It does not identify a row: a Strict namespace and its
    // twin share theirs, as strictW and w both have "w".
    std::string_view prefix;
};

// Expands the same list as ns, which keeps row and enumerator in step. The u"" in front of each
// URI joins with the plain literal behind it into one char16_t literal, so the list is written in
// ordinary strings while the table matches the wide text that lookups receive.
inline constexpr NamespaceEntry NamespaceTable[] = {
#define ZQ_ENTRY(name, uri, prefix) {u"" uri, prefix},
    ZQ_NAMESPACES(ZQ_ENTRY)
#undef ZQ_ENTRY
};
// The lookup relies on the order, so a row out of place has to stop the build. The check covers
// the URIs alone: it cannot notice a Strict row added without its twin at the same place of the
// other run, which would shift what Transitional gives for the rows behind it.
static_assert(IsSortedTable(NamespaceTable));

// clang-format on

constexpr ns FindNamespace(std::u16string_view uri)
{
    // An empty URI is answered before the search, which would report it as unlisted; `none` and
    // `unknown` must stay distinct. Otherwise the index found is cast straight to the enumerator,
    // so a miss has to come back as -1. The URI of w is found in row 58, which is ns::w.
    return uri.empty() ? ns::none : static_cast<ns>(FindSortedStringStrided(uri, NamespaceTable));
}

// Not for `none` and `unknown`.
constexpr std::u16string_view UriOf(ns space)
{
    // The value is used as an index without a test: -1 or -2 would turn into a huge size_t and
    // read far outside the table. Whoever passes on a result of FindNamespace has to rule both out
    // first, as MapStrictNamespaceUri does by comparing twins.
    return NamespaceTable[static_cast<size_t>(space)].word;
}

constexpr std::string_view PrefixOf(ns space)
{
    return NamespaceTable[static_cast<size_t>(space)].prefix;
}

// The Transitional twin of a Strict namespace; any other is its own. The twins stand in three parallel runs.
constexpr ns Transitional(ns space)
{
    // Moves a value by its distance from the start of its run to the same place in the run of
    // twins. strictR is 16 and its run starts at 8, so it lies 8 places in; the twins' run starts
    // at 41, which gives 49, ns::r. Both runs must list the same subjects in the same order, with
    // nothing else in between.
    const auto inRun = [space](ns strictFirst, ns first) {
        return static_cast<ns>(static_cast<int>(space) - static_cast<int>(strictFirst) + static_cast<int>(first));
    };
    // Besides the rows after the Strict block this returns `none` and `unknown`, which are
    // negative and so lie below the first row. What gets past it is one of the 22 Strict rows.
    if (space < ns::strictChart || space > ns::strictW)
        return space;
    // The first 8 rows go to chart through wp: strictA, 4 places in, becomes 32 + 4 = 36, ns::a.
    if (space <= ns::strictWp)
        return inRun(ns::strictChart, ns::chart);
    // The lower bound needs no test, as the branch before has taken the smaller values, so the
    // order of the two matters. These 10 rows land on bibliography through s.
    if (space <= ns::strictS)
        return inRun(ns::strictBibliography, ns::bibliography);
    // The 4 rows from strictPresentation to strictW are left, and land on 55 to 58.
    return inRun(ns::strictPresentation, ns::presentation);
}

// The URI of a Strict namespace's Transitional twin; any other URI as it is.
constexpr std::u16string_view MapStrictNamespaceUri(std::u16string_view uri)
{
    // An empty or unlisted URI gives `none` or `unknown` here. Both are their own twins, so the
    // text comes back unchanged and UriOf is not reached with them.
    const ns space = FindNamespace(uri);
    // The result is either the caller's own view or one into the static table, so it may be relied
    // on only as long as the text passed in lives.
    return Transitional(space) == space ? uri : UriOf(Transitional(space));
}

// The URI of the DrawingML extension that marks a picture as one of the host's charts or barcodes.
constexpr std::u16string_view kOwnObjectExtension = u"{85D670A6-A591-439A-A43B-84359350AC5E}";

// What a w:compatSetting of word processors' own settings, the layout rules among them, gives as its w:uri.
constexpr std::u16string_view kWordSettingsUri = u"http://schemas.microsoft.com/office/word";

namespace fltimp {

// A namespace and a local name as one value to switch on; -1 when the local name is unknown.
using FI_TOKEN = int32_t;

}  // namespace fltimp

// Being constexpr, the result can label a case. Name can be el or at, but the value does not
// record which: an element and an attribute with the same number in the same namespace give the
// same token, so one switch has to deal with one kind only.
template <class Name>
constexpr fltimp::FI_TOKEN Token(ns space, Name name)
{
    // The namespace fills the upper 16 bits and the name the lower ones: the tokens of w start
    // from 58 << 16 = 3801088. An unknown name is -1, all bits set, so the OR gives -1 whatever
    // the namespace. A known name in `none` or `unknown` gives some other negative value. A name's
    // number must stay below 65535 for this to hold.
    return static_cast<int32_t>(space) << 16 | static_cast<int32_t>(name);
}
