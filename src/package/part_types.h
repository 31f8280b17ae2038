/*
 * Names the content types and relationship types of a package and ties each to its text. A list
 * macro holds one entry per type and takes a macro X that picks what it needs from the entry: here
 * the enumerator, in part_types.cpp the text or the twin. One list thus gives both an enum and its
 * table, and the order of entries is the contract between them. That order must be the order of
 * the texts, since the lookups search sorted tables. Strict relationship types stand first, so
 * that Transitional can map them by position.
 */
#pragma once

#include "frame/sorted_table.h"

#include <cstdint>
#include <string_view>

// clang-format off

#define ZQ_OFFICE_TYPE "application/vnd.openxmlformats-officedocument."
#define ZQ_STRICT_RELATIONSHIP "http://purl.oclc.org/ooxml/officeDocument/relationships/"
// Swapping the Strict prefix for this one does not always give the twin: the tails
// "customProperties" and "extendedProperties" become "custom-properties" and
// "extended-properties", and "metadata/thumbnail" moves to the package prefix. For that reason
// each Strict entry names its twin outright. The capital D matters too: it sorts before the small
// d in the text of `lowerCaseCoreProperties`, which therefore follows the entries with this
// prefix.
#define ZQ_OFFICE_RELATIONSHIP "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
// Sorts after both spellings of the office prefix, since "o" comes before "p", so entries with
// this prefix end the list. Core properties have a type under this prefix, under the office one
// and under the lower-case one. They are three separate enumerators, and FindType in
// relationships.cpp matches one enumerator at a time.
#define ZQ_PACKAGE_RELATIONSHIP "http://schemas.openxmlformats.org/package/2006/relationships/"

// Enumerator and text; sorted by text.
#define ZQ_CONTENT_TYPES(X) \
    X(html, "application/html") \
    X(rtf, "application/rtf") \
    X(txt, "application/txt") \
    X(activeX, "application/vnd.ms-office.activeX") \
    X(activeXXml, "application/vnd.ms-office.activeX+xml") \
    X(macroTemplateMain, "application/vnd.ms-word.template.macroEnabledTemplate.main+xml") \
    X(vbaData, "application/vnd.ms-word.vbaData+xml") \
    X(customProperties, ZQ_OFFICE_TYPE "custom-properties+xml") \
    X(customXmlProperties, ZQ_OFFICE_TYPE "customXmlProperties+xml") \
    X(chart, ZQ_OFFICE_TYPE "drawingml.chart+xml") \
    X(diagramColors, ZQ_OFFICE_TYPE "drawingml.diagramColors+xml") \
    X(diagramData, ZQ_OFFICE_TYPE "drawingml.diagramData+xml") \
    X(diagramLayout, ZQ_OFFICE_TYPE "drawingml.diagramLayout+xml") \
    X(diagramStyle, ZQ_OFFICE_TYPE "drawingml.diagramStyle+xml") \
    X(extendedProperties, ZQ_OFFICE_TYPE "extended-properties+xml") \
    X(oleObject, ZQ_OFFICE_TYPE "oleObject") \
    X(package, ZQ_OFFICE_TYPE "package") \
    X(theme, ZQ_OFFICE_TYPE "theme+xml") \
    X(comments, ZQ_OFFICE_TYPE "wordprocessingml.comments+xml") \
    X(glossaryDocument, ZQ_OFFICE_TYPE "wordprocessingml.document.glossary+xml") \
    X(mainDocument, ZQ_OFFICE_TYPE "wordprocessingml.document.main+xml") \
    X(endnotes, ZQ_OFFICE_TYPE "wordprocessingml.endnotes+xml") \
    X(fontTable, ZQ_OFFICE_TYPE "wordprocessingml.fontTable+xml") \
    X(footer, ZQ_OFFICE_TYPE "wordprocessingml.footer+xml") \
    X(footnotes, ZQ_OFFICE_TYPE "wordprocessingml.footnotes+xml") \
    X(header, ZQ_OFFICE_TYPE "wordprocessingml.header+xml") \
    X(mailMergeRecipientData, ZQ_OFFICE_TYPE "wordprocessingml.mailMergeRecipientData+xml") \
    X(wordprocessingMain, ZQ_OFFICE_TYPE "wordprocessingml.main+xml") \
    X(numbering, ZQ_OFFICE_TYPE "wordprocessingml.numbering+xml") \
    X(settings, ZQ_OFFICE_TYPE "wordprocessingml.settings+xml") \
    X(styles, ZQ_OFFICE_TYPE "wordprocessingml.styles+xml") \
    X(templateMain, ZQ_OFFICE_TYPE "wordprocessingml.template.main+xml") \
    X(webSettings, ZQ_OFFICE_TYPE "wordprocessingml.webSettings+xml") \
    X(coreProperties, "application/vnd.openxmlformats-package.core-properties+xml") \
    X(signatureCertificate, "application/vnd.openxmlformats-package.digital-signature-certificate") \
    X(signatureOrigin, "application/vnd.openxmlformats-package.digital-signature-origin") \
    X(xmlSignature, "application/vnd.openxmlformats-package.digital-signature-xmlsignature+xml") \
    X(relationships, "application/vnd.openxmlformats-package.relationships+xml") \
    X(xml, "application/xml") \
    X(bmp, "image/bmp") \
    X(gif, "image/gif") \
    X(jpeg, "image/jpeg") \
    X(pict, "image/pict") \
    X(png, "image/png") \
    X(tiff, "image/tiff") \
    X(unknownImage, "image/unknown") \
    X(xBmp, "image/x-bmp") \
    X(emf, "image/x-emf") \
    X(msBmp, "image/x-ms-bmp") \
    X(wmf, "image/x-wmf") \
    X(textXml, "text/xml")

// Enumerator, text and Transitional twin; sorted by text, and all before the other relationship types.
#define ZQ_STRICT_RELATIONSHIP_TYPES(X) \
    X(strictAFChunk, ZQ_STRICT_RELATIONSHIP "aFChunk", aFChunk) \
    X(strictAttachedTemplate, ZQ_STRICT_RELATIONSHIP "attachedTemplate", attachedTemplate) \
    X(strictAudio, ZQ_STRICT_RELATIONSHIP "audio", audio) \
    X(strictChart, ZQ_STRICT_RELATIONSHIP "chart", chart) \
    X(strictChartsheet, ZQ_STRICT_RELATIONSHIP "chartsheet", chartsheet) \
    X(strictCommentAuthors, ZQ_STRICT_RELATIONSHIP "commentAuthors", commentAuthors) \
    X(strictComments, ZQ_STRICT_RELATIONSHIP "comments", comments) \
    X(strictConnections, ZQ_STRICT_RELATIONSHIP "connections", connections) \
    X(strictControl, ZQ_STRICT_RELATIONSHIP "control", control) \
    X(strictCustomProperties, ZQ_STRICT_RELATIONSHIP "customProperties", customProperties) \
    X(strictCustomProperty, ZQ_STRICT_RELATIONSHIP "customProperty", customProperty) \
    X(strictCustomXml, ZQ_STRICT_RELATIONSHIP "customXml", customXml) \
    X(strictCustomXmlProps, ZQ_STRICT_RELATIONSHIP "customXmlProps", customXmlProps) \
    X(strictDiagramColors, ZQ_STRICT_RELATIONSHIP "diagramColors", diagramColors) \
    X(strictDiagramData, ZQ_STRICT_RELATIONSHIP "diagramData", diagramData) \
    X(strictDiagramLayout, ZQ_STRICT_RELATIONSHIP "diagramLayout", diagramLayout) \
    X(strictDiagramQuickStyle, ZQ_STRICT_RELATIONSHIP "diagramQuickStyle", diagramQuickStyle) \
    X(strictDialogsheet, ZQ_STRICT_RELATIONSHIP "dialogsheet", dialogsheet) \
    X(strictDrawing, ZQ_STRICT_RELATIONSHIP "drawing", drawing) \
    X(strictEndnotes, ZQ_STRICT_RELATIONSHIP "endnotes", endnotes) \
    X(strictExtendedProperties, ZQ_STRICT_RELATIONSHIP "extendedProperties", extendedProperties) \
    X(strictExternalLink, ZQ_STRICT_RELATIONSHIP "externalLink", externalLink) \
    X(strictExternalLinkPath, ZQ_STRICT_RELATIONSHIP "externalLinkPath", externalLinkPath) \
    X(strictFont, ZQ_STRICT_RELATIONSHIP "font", font) \
    X(strictFontTable, ZQ_STRICT_RELATIONSHIP "fontTable", fontTable) \
    X(strictFooter, ZQ_STRICT_RELATIONSHIP "footer", footer) \
    X(strictFootnotes, ZQ_STRICT_RELATIONSHIP "footnotes", footnotes) \
    X(strictFrame, ZQ_STRICT_RELATIONSHIP "frame", frame) \
    X(strictGlossaryDocument, ZQ_STRICT_RELATIONSHIP "glossaryDocument", glossaryDocument) \
    X(strictHandoutMaster, ZQ_STRICT_RELATIONSHIP "handoutMaster", handoutMaster) \
    X(strictHeader, ZQ_STRICT_RELATIONSHIP "header", header) \
    X(strictHyperlink, ZQ_STRICT_RELATIONSHIP "hyperlink", hyperlink) \
    X(strictImage, ZQ_STRICT_RELATIONSHIP "image", image) \
    X(strictMailMergeHeaderSource, ZQ_STRICT_RELATIONSHIP "mailMergeHeaderSource", mailMergeHeaderSource) \
    X(strictMailMergeSource, ZQ_STRICT_RELATIONSHIP "mailMergeSource", mailMergeSource) \
    X(strictThumbnail, ZQ_STRICT_RELATIONSHIP "metadata/thumbnail", thumbnail) \
    X(strictNotesMaster, ZQ_STRICT_RELATIONSHIP "notesMaster", notesMaster) \
    X(strictNotesSlide, ZQ_STRICT_RELATIONSHIP "notesSlide", notesSlide) \
    X(strictNumbering, ZQ_STRICT_RELATIONSHIP "numbering", numbering) \
    X(strictOfficeDocument, ZQ_STRICT_RELATIONSHIP "officeDocument", officeDocument) \
    X(strictOleObject, ZQ_STRICT_RELATIONSHIP "oleObject", oleObject) \
    X(strictPackage, ZQ_STRICT_RELATIONSHIP "package", package) \
    X(strictPivotCacheDefinition, ZQ_STRICT_RELATIONSHIP "pivotCacheDefinition", pivotCacheDefinition) \
    X(strictPivotCacheRecords, ZQ_STRICT_RELATIONSHIP "pivotCacheRecords", pivotCacheRecords) \
    X(strictPivotTable, ZQ_STRICT_RELATIONSHIP "pivotTable", pivotTable) \
    X(strictPrinterSettings, ZQ_STRICT_RELATIONSHIP "printerSettings", printerSettings) \
    X(strictQueryTable, ZQ_STRICT_RELATIONSHIP "queryTable", queryTable) \
    X(strictRevisionHeaders, ZQ_STRICT_RELATIONSHIP "revisionHeaders", revisionHeaders) \
    X(strictRevisionLog, ZQ_STRICT_RELATIONSHIP "revisionLog", revisionLog) \
    X(strictSettings, ZQ_STRICT_RELATIONSHIP "settings", settings) \
    X(strictSharedStrings, ZQ_STRICT_RELATIONSHIP "sharedStrings", sharedStrings) \
    X(strictSheetMetadata, ZQ_STRICT_RELATIONSHIP "sheetMetadata", sheetMetadata) \
    X(strictStyles, ZQ_STRICT_RELATIONSHIP "styles", styles) \
    X(strictSubDocument, ZQ_STRICT_RELATIONSHIP "subDocument", subDocument) \
    X(strictTable, ZQ_STRICT_RELATIONSHIP "table", table) \
    X(strictTableSingleCells, ZQ_STRICT_RELATIONSHIP "tableSingleCells", tableSingleCells) \
    X(strictTheme, ZQ_STRICT_RELATIONSHIP "theme", theme) \
    X(strictThemeOverride, ZQ_STRICT_RELATIONSHIP "themeOverride", themeOverride) \
    X(strictTransform, ZQ_STRICT_RELATIONSHIP "transform", transform) \
    X(strictUsernames, ZQ_STRICT_RELATIONSHIP "usernames", usernames) \
    X(strictVideo, ZQ_STRICT_RELATIONSHIP "video", video) \
    X(strictVolatileDependencies, ZQ_STRICT_RELATIONSHIP "volatileDependencies", volatileDependencies) \
    X(strictWebSettings, ZQ_STRICT_RELATIONSHIP "webSettings", webSettings) \
    X(strictWorksheet, ZQ_STRICT_RELATIONSHIP "worksheet", worksheet) \
    X(strictXmlMaps, ZQ_STRICT_RELATIONSHIP "xmlMaps", xmlMaps)

// Enumerator and text; sorted by text.
#define ZQ_OTHER_RELATIONSHIP_TYPES(X) \
    X(activeXControlBinary, "http://schemas.microsoft.com/office/2006/relationships/activeXControlBinary") \
    X(attachedToolbars, "http://schemas.microsoft.com/office/2006/relationships/attachedToolbars") \
    X(keyMapCustomizations, "http://schemas.microsoft.com/office/2006/relationships/keyMapCustomizations") \
    X(stylesWithtEffects, "http://schemas.microsoft.com/office/2006/relationships/stylesWithtEffects") \
    X(uiExtensibility2006, "http://schemas.microsoft.com/office/2006/relationships/ui/extensibility") \
    X(uiUserCustomization, "http://schemas.microsoft.com/office/2006/relationships/ui/userCustomization") \
    X(vbaProject, "http://schemas.microsoft.com/office/2006/relationships/vbaProject") \
    X(hdphoto, "http://schemas.microsoft.com/office/2007/relationships/hdphoto") \
    X(stylesWithEffects, "http://schemas.microsoft.com/office/2007/relationships/stylesWithEffects") \
    X(uiExtensibility2007, "http://schemas.microsoft.com/office/2007/relationships/ui/extensibility") \
    X(commentsExtended, "http://schemas.microsoft.com/office/2011/relationships/commentsExtended") \
    X(people, "http://schemas.microsoft.com/office/2011/relationships/people") \
    X(aFChunk, ZQ_OFFICE_RELATIONSHIP "aFChunk") \
    X(attachedTemplate, ZQ_OFFICE_RELATIONSHIP "attachedTemplate") \
    X(audio, ZQ_OFFICE_RELATIONSHIP "audio") \
    X(calcChain, ZQ_OFFICE_RELATIONSHIP "calcChain") \
    X(chart, ZQ_OFFICE_RELATIONSHIP "chart") \
    X(chartsheet, ZQ_OFFICE_RELATIONSHIP "chartsheet") \
    X(commentAuthors, ZQ_OFFICE_RELATIONSHIP "commentAuthors") \
    X(comments, ZQ_OFFICE_RELATIONSHIP "comments") \
    X(connections, ZQ_OFFICE_RELATIONSHIP "connections") \
    X(control, ZQ_OFFICE_RELATIONSHIP "control") \
    X(customProperties, ZQ_OFFICE_RELATIONSHIP "custom-properties") \
    X(customProperty, ZQ_OFFICE_RELATIONSHIP "customProperty") \
    X(customXml, ZQ_OFFICE_RELATIONSHIP "customXml") \
    X(customXmlProps, ZQ_OFFICE_RELATIONSHIP "customXmlProps") \
    X(diagramColors, ZQ_OFFICE_RELATIONSHIP "diagramColors") \
    X(diagramData, ZQ_OFFICE_RELATIONSHIP "diagramData") \
    X(diagramLayout, ZQ_OFFICE_RELATIONSHIP "diagramLayout") \
    X(diagramQuickStyle, ZQ_OFFICE_RELATIONSHIP "diagramQuickStyle") \
    X(dialogsheet, ZQ_OFFICE_RELATIONSHIP "dialogsheet") \
    X(drawing, ZQ_OFFICE_RELATIONSHIP "drawing") \
    X(endnotes, ZQ_OFFICE_RELATIONSHIP "endnotes") \
    X(extendedProperties, ZQ_OFFICE_RELATIONSHIP "extended-properties") \
    X(externalLink, ZQ_OFFICE_RELATIONSHIP "externalLink") \
    X(externalLinkPath, ZQ_OFFICE_RELATIONSHIP "externalLinkPath") \
    X(font, ZQ_OFFICE_RELATIONSHIP "font") \
    X(fontTable, ZQ_OFFICE_RELATIONSHIP "fontTable") \
    X(footer, ZQ_OFFICE_RELATIONSHIP "footer") \
    X(footnotes, ZQ_OFFICE_RELATIONSHIP "footnotes") \
    X(frame, ZQ_OFFICE_RELATIONSHIP "frame") \
    X(glossaryDocument, ZQ_OFFICE_RELATIONSHIP "glossaryDocument") \
    X(handoutMaster, ZQ_OFFICE_RELATIONSHIP "handoutMaster") \
    X(header, ZQ_OFFICE_RELATIONSHIP "header") \
    X(hyperlink, ZQ_OFFICE_RELATIONSHIP "hyperlink") \
    X(image, ZQ_OFFICE_RELATIONSHIP "image") \
    X(mailMergeHeaderSource, ZQ_OFFICE_RELATIONSHIP "mailMergeHeaderSource") \
    X(mailMergeSource, ZQ_OFFICE_RELATIONSHIP "mailMergeSource") \
    X(officeCoreProperties, ZQ_OFFICE_RELATIONSHIP "metadata/core-properties") \
    X(notesMaster, ZQ_OFFICE_RELATIONSHIP "notesMaster") \
    X(notesSlide, ZQ_OFFICE_RELATIONSHIP "notesSlide") \
    X(numbering, ZQ_OFFICE_RELATIONSHIP "numbering") \
    X(officeDocument, ZQ_OFFICE_RELATIONSHIP "officeDocument") \
    X(oleObject, ZQ_OFFICE_RELATIONSHIP "oleObject") \
    X(package, ZQ_OFFICE_RELATIONSHIP "package") \
    X(pivotCacheDefinition, ZQ_OFFICE_RELATIONSHIP "pivotCacheDefinition") \
    X(pivotCacheRecords, ZQ_OFFICE_RELATIONSHIP "pivotCacheRecords") \
    X(pivotTable, ZQ_OFFICE_RELATIONSHIP "pivotTable") \
    X(printerSettings, ZQ_OFFICE_RELATIONSHIP "printerSettings") \
    X(queryTable, ZQ_OFFICE_RELATIONSHIP "queryTable") \
    X(recipientData, ZQ_OFFICE_RELATIONSHIP "recipientData") \
    X(revisionHeaders, ZQ_OFFICE_RELATIONSHIP "revisionHeaders") \
    X(revisionLog, ZQ_OFFICE_RELATIONSHIP "revisionLog") \
    X(settings, ZQ_OFFICE_RELATIONSHIP "settings") \
    X(sharedStrings, ZQ_OFFICE_RELATIONSHIP "sharedStrings") \
    X(sheetMetadata, ZQ_OFFICE_RELATIONSHIP "sheetMetadata") \
    X(styles, ZQ_OFFICE_RELATIONSHIP "styles") \
    X(subDocument, ZQ_OFFICE_RELATIONSHIP "subDocument") \
    X(table, ZQ_OFFICE_RELATIONSHIP "table") \
    X(tableSingleCells, ZQ_OFFICE_RELATIONSHIP "tableSingleCells") \
    X(theme, ZQ_OFFICE_RELATIONSHIP "theme") \
    X(themeOverride, ZQ_OFFICE_RELATIONSHIP "themeOverride") \
    X(transform, ZQ_OFFICE_RELATIONSHIP "transform") \
    X(usernames, ZQ_OFFICE_RELATIONSHIP "usernames") \
    X(video, ZQ_OFFICE_RELATIONSHIP "video") \
    X(vmlDrawing, ZQ_OFFICE_RELATIONSHIP "vmlDrawing") \
    X(volatileDependencies, ZQ_OFFICE_RELATIONSHIP "volatileDependencies") \
    X(webSettings, ZQ_OFFICE_RELATIONSHIP "webSettings") \
    X(worksheet, ZQ_OFFICE_RELATIONSHIP "worksheet") \
    X(xmlMaps, ZQ_OFFICE_RELATIONSHIP "xmlMaps") \
    X(lowerCaseCoreProperties, \
      "http://schemas.openxmlformats.org/officedocument/2006/relationships/metadata/core-properties") \
    X(signatureCertificate, ZQ_PACKAGE_RELATIONSHIP "digital-signature/certificate") \
    X(signatureOrigin, ZQ_PACKAGE_RELATIONSHIP "digital-signature/origin") \
    X(signature, ZQ_PACKAGE_RELATIONSHIP "digital-signature/signature") \
    X(coreProperties, ZQ_PACKAGE_RELATIONSHIP "metadata/core-properties") \
    X(thumbnail, ZQ_PACKAGE_RELATIONSHIP "metadata/thumbnail")

// Takes the enumerator and drops the rest of an entry. The variadic tail lets it serve both the
// entries of two arguments and the Strict ones of three. It is undefined again below the enums,
// while the list macros stay defined because part_types.cpp expands them for its tables.
#define ZQ_ENUMERATOR(name, ...) name,

// The value of each type but `unknown` is its position in the list: `html` is 0, `rtf` 1, `txt` 2.
// Inserting an entry shifts the values of those that follow, so the numbers mean something only
// within one build. The enum is scoped because names such as `chart`, `comments` and `package` are
// also relationship types.
enum class ContentType : int16_t {
    // Being -1, it makes the next enumerator 0, the first index of the text table. It has no text
    // and is not the same as `unknownImage`, which is a real entry with the text "image/unknown"
    // and counts as an image type.
    unknown = -1,
    // The image types must stay together with `bmp` first and `wmf` last, as IsImageType tests
    // only those two ends. A new type whose text sorts between them is covered at once. One that
    // sorts outside, such as "image/avif" before "image/bmp", needs a new bound there and a new
    // start for the loop in FindImageTypeAlias.
    ZQ_CONTENT_TYPES(ZQ_ENUMERATOR)
};

// The Strict and Transitional forms of one relationship are different values, so a comparison with
// `image` misses `strictImage` until the type has gone through Transitional. Some types have no
// Strict form here, among them `calcChain`, `recipientData` and `vmlDrawing`.
enum class RelationshipType : int16_t {
    // Not an index either: TextOf would turn it into a huge position outside the table.
    // Transitional checks the position against the length of the twin table, so it accepts this
    // value and gives it back.
    unknown = -1,
    // These must come first, numbered from 0, since Transitional uses the value itself as an index
    // into the table of twins, which has Strict entries only. For example, `strictAudio` is 2, and
    // entry 2 of that table is `audio`. With the two lists swapped, `activeXControlBinary` would
    // be 0 and would turn into `aFChunk`.
    ZQ_STRICT_RELATIONSHIP_TYPES(ZQ_ENUMERATOR)
    ZQ_OTHER_RELATIONSHIP_TYPES(ZQ_ENUMERATOR)
};

#undef ZQ_ENUMERATOR

// clang-format on

ZQ_WORD_TABLE(TargetMode, External, Internal);

// The text must match exactly, case included. A relationship's type is read from the part's UTF-8 text as it stands.
ContentType FindContentType(std::u16string_view text);
// Searches with the UTF-8 bytes, although the table is UTF-16. This works because the table's
// texts are ASCII, which a static_assert in part_types.cpp checks, and an ASCII character has the
// same single unit in both encodings. A Strict text gives the Strict type; mapping it with
// Transitional is left to the caller.
RelationshipType FindRelationshipType(std::string_view utf8);

// Not for `unknown`.
std::u16string_view TextOf(ContentType type);
// The view points at a string literal, so it stays valid for the whole run of the program. The
// value indexes the table without a range check. A Strict type gives its Strict text; pass the
// type through Transitional first to get the other one.
std::u16string_view TextOf(RelationshipType type);

// The Transitional twin of a Strict type; any other is its own.
RelationshipType Transitional(RelationshipType type);

// Every "image/" type.
constexpr bool IsImageType(ContentType type)
{
    // A range test on the enum's values, which follow the sorted texts. It includes
    // `unknownImage`, `pict`, `xBmp` and `msBmp`. `unknown` is -1 and lies below the range;
    // `textXml` comes right after `wmf` and lies above it, which is what ends the loop in
    // FindImageTypeAlias.
    return type >= ContentType::bmp && type <= ContentType::wmf;
}
