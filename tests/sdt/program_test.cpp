/*
 * Checks which properties of a content control survive the way through import and export, and in
 * what form. Filtered sends a control with the given properties through a whole document and
 * returns what its w:sdtPr holds afterwards. The tables pair input with the exact expected output,
 * so order, prefixes and attribute values count too. The last test calls the compiler of the
 * control's markup directly.
 */
#include "sdt/program.h"
#include "support/fields.h"
#include "support/markup.h"

namespace {

// The result shows names and attributes of the w namespace without their prefix, which is why the
// expected strings lack it.
std::string Filtered(const std::string& properties)
{
    return Inside(RoundTrip(Docx(Control(Paragraph("x"), properties))).Body(), "w:sdtPr");
}

}  // namespace

TEST(ControlFilters, ListedPropertiesSurviveAsTheyAre)
{
    // The expected text is made from the input itself, so each row must already have the order and
    // the spelling that the export writes.
    for (const char* properties : {
             "<w:alias w:val=''/><w:tag w:val='a&amp;b'/><w:id w:val='-5'/><w:lock w:val='sdtLocked'/>",
             "<w:placeholder><w:docPart w:val='p'/></w:placeholder><w:showingPlcHdr/>",
             "<w:dataBinding w:xpath='/a' w:storeItemID='{1}'/><w15:dataBinding w:xpath='/b' w:storeItemID='{2}'/>",
             "<w:dropDownList w:lastValue='1'><w:listItem w:displayText='One' w:value='1'/></w:dropDownList>",
             "<w:date w:fullDate='2020-01-01T00:00:00Z'><w:dateFormat w:val='d'/><w:calendar w:val='thai'/></w:date>",
             "<w14:checkbox><w14:checked w14:val='1'/><w14:checkedState w14:val='2612' w14:font='F'/></w14:checkbox>",
             "<w15:color w:val='FF0000'/><w15:appearance w15:val='tags'/>",
             "<w15:repeatingSection><w15:sectionTitle w:val='t'/></w15:repeatingSection>",
             "<w:rPr><w:highlight w:val='none'/><w:u w:color='auto'/><w:bdr w:val='none' w:sz='0'/></w:rPr>",
         })
        EXPECT_EQ(Filtered(properties), Unprefixed(properties));
}

TEST(ControlFilters, TheRestIsDroppedOrCorrected)
{
    // Of several kinds of control the first wins: richText stays, text and the checkbox go. A bad
    // value costs the attribute, as with multiLine='2', or the element, as with an empty id. A
    // switch that is off disappears, and one that is on loses its value. A bare tag passes, but
    // not an alias from the w14 namespace. A tracked change inside another is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"\n <!-- c --><w:richText/>\n <w:text/><w14:checkbox/><w:other/>", "<richText/>"},
        {"<w:text w:multiLine='on'/>", "<text multiLine='true'/>"},
        {"<w:text w:multiLine='2'/>", "<text/>"},
        {"<w:temporary w:val='0'/><w:showingPlcHdr w:val='on'/>", "<showingPlcHdr/>"},
        {"<w:docPartObj><w:docPartUnique w:val='false'/></w:docPartObj>", "<docPartObj/>"},
        {"<w:id w:val=''/><w:lock w:val='other'/>", "<lock/>"},
        {"<w14:checkbox><w14:checked w14:val='on'/></w14:checkbox>", "<w14:checkbox><w14:checked/></w14:checkbox>"},
        {"<w15:webExtensionLinked w15:val='1'/>", "<w15:webExtensionLinked val='1'/>"},
        {"<tag val='t'/><w14:alias w:val='a'/><w:label w14:val='1'/>", "<tag val='t'/>"},
        {"<w:rPr><w:b w:val='on'/><w:i w:val='yes'/><w:bdr w:val='apples' w:sz='4'/><w:highlight w:val='Red'/>"
         "<w:rFonts w:hint='cs' w:cs='F'/></w:rPr>",
         "<rPr><b val='true'/><i/><rFonts cs='F'/></rPr>"},
        {"<w:rPr><w:rPrChange w:id='1' w:author='a'><w:rPr><w:b/><w:rPrChange w:id='2' w:author='a'><w:rPr/>"
         "</w:rPrChange></w:rPr></w:rPrChange></w:rPr>",
         "<rPr><rPrChange id='1' author='a'><rPr><b/></rPr></rPrChange></rPr>"},
    };
    for (const auto& [properties, expected] : cases)
        EXPECT_EQ(Filtered(properties), expected) << properties;
}

TEST(ControlFilters, AMultiLineTextAndARepeatingSectionOfEarlyWritersComeBackTripAfterTrip)
{
    // '1' must stay '1' and not become 'true', and the section arrives under another namespace but
    // leaves with the w15 prefix.
    const std::pair<std::string, std::string> cases[] = {
        {"<w:text w:multiLine='1'/>", "<text multiLine='1'/>"},
        {"<x:repeatingSection xmlns:x='http://schemas.microsoft.com/office/word/2010/11/wordml'>"
         "<x:sectionTitle w:val='t'/><x:doNotAllowInsertDeleteSection/></x:repeatingSection>",
         "<w15:repeatingSection><w15:sectionTitle val='t'/><w15:doNotAllowInsertDeleteSection/>"
         "</w15:repeatingSection>"},
    };
    for (const auto& [properties, expected] : cases) {
        SCOPED_TRACE(properties);
        // The first trip is made before the loop, so the loop starts by checking its result.
        Bytes package = RoundTrip(Docx(Control(Paragraph("x"), properties))).archive;
        for (int trip = 1; trip <= 3; ++trip) {
            SCOPED_TRACE(trip);
            EXPECT_EQ(Inside(Exported(package).Body(), "w:sdtPr"), expected);
            // Each import gets fresh parameters, with the flag that keeps controls. The new
            // package feeds the next check, so a property that changes bit by bit would be caught.
            HD_PARAM_RECORD params = Params(kKeepEverything);
            package = Export(TryImport(package, &params).output).archive;
        }
    }
}

TEST(ControlFilters, WhatBreaksTheSchemaIsReorderedOrLeftOut)
{
    // Properties are sorted, so alias and id move ahead of text, while list items keep their
    // order. Of several ids the first valid one stays, here 2. What lacks a required part goes: a
    // placeholder without a docPart, a binding without a store id, a tracked change without an
    // author or without its old properties. The tracked change moves to the end of the run
    // properties.
    const std::pair<std::string, std::string> cases[] = {
        {"<w:text/><w:id w:val='1'/><w:alias w:val='a'/><w:rPr/>", "<rPr/><alias val='a'/><id val='1'/><text/>"},
        {"<w:id w:val='x'/><w:id w:val='2'/><w:id w:val='3'/>", "<id val='2'/>"},
        {"<w:date w:fullDate='today'><w:calendar/><w:lid w:val='de'/></w:date>",
         "<date><lid val='de'/><calendar/></date>"},
        {"<w:comboBox><w:listItem w:value='b'/><w:listItem w:value='a'/></w:comboBox>",
         "<comboBox><listItem value='b'/><listItem value='a'/></comboBox>"},
        {"<w:placeholder/><w:dataBinding w:xpath='/a'/><w:tabIndex w:val='-1'/><w:group/>", "<group/>"},
        {"<w:rPr><w:rPrChange w:id='1' w:author='a'><w:rPr/></w:rPrChange><w:u w:color=''/><w:sz w:val='big'/><w:b/>"
         "</w:rPr>",
         "<rPr><u/><b/><rPrChange id='1' author='a'><rPr/></rPrChange></rPr>"},
        {"<w:rPr><w:rPrChange w:id='1'><w:rPr/></w:rPrChange><w:rPrChange w:id='1' w:author='a'/></w:rPr>", "<rPr/>"},
    };
    for (const auto& [properties, expected] : cases)
        EXPECT_EQ(Filtered(properties), expected) << properties;
}

TEST(ControlFilters, ARunStyleMustNameACharacterStyleOfThePackage)
{
    // Four references are tried and one is kept. "Normal" is a paragraph style and "Missing" is
    // not defined; the default character style is dropped as well, although it is a character
    // style.
    Docx docx(Control(Paragraph("x"), "<w:rPr><w:rStyle w:val='DefaultParagraphFont'/><w:rStyle w:val='Strong'/>"
                                      "<w:rStyle w:val='Normal'/><w:rStyle w:val='Missing'/></w:rPr>"));
    docx.Styles("<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
                "<w:style w:type='character' w:default='1' w:styleId='DefaultParagraphFont'>"
                "<w:name w:val='Default Paragraph Font'/></w:style>"
                "<w:style w:type='character' w:styleId='Strong'><w:name w:val='Strong'/></w:style>");
    EXPECT_EQ(Inside(RoundTrip(docx).Body(), "w:sdtPr"), "<rPr><rStyle val='Strong'/></rPr>");
}

TEST(ControlProgram, NeedsAControlWithProperties)
{
    // The strict namespace is accepted and turned into ns::w, and sdtEndPr is enough to count as
    // properties.
    const std::u16string strict = u"<sdt xmlns='http://purl.oclc.org/ooxml/wordprocessingml/main'><sdtEndPr/></sdt>";
    EXPECT_EQ(fltexp::CompileContentControl(strict, {}).value().space, ns::w);
    // These fail for having no properties, no closing tag, another root element or a foreign
    // namespace. The last one is well-formed and has properties, but it brings a document type
    // with an entity.
    for (const char16_t* markup : {u"<sdt/>", u"<sdt><sdtPr/>", u"<p><sdtPr/></p>", u"<sdt xmlns='o'><sdtPr/></sdt>",
                                   u"<!DOCTYPE sdt [<!ENTITY e 'x'>]><sdt><sdtPr>&e;</sdtPr></sdt>"})
        EXPECT_FALSE(fltexp::CompileContentControl(markup, {}));
}
