/*
 * Checks what fields leave behind in the imported text: their result, nothing, or a mark that
 * keeps the instruction for the host. A field is a sequence of begin, instruction, separate,
 * result and end that may span runs, nest, or be partly deleted, so many cases test that the
 * importer's state opens and closes at the right character. Expected texts write a mark as its
 * type, its payload and, after a colon, the text it covers. Footer tests go through ImportFooter,
 * because page numbers become marks there and not in the body.
 */
#include "hostdoc/field_types.h"
#include "support/fields.h"

namespace {

const std::string kResult = TextRun("X");

// The section numbers its pages in upper-case letters from 5, which is what a page mark without a
// format of its own must take over.
Block ImportFooter(const std::string& content, uint32_t options = 0)
{
    return Import(Docx("<w:p/><w:sectPr><w:footerReference w:type='default' r:id='f'/>"
                       "<w:pgNumType w:fmt='upperLetter' w:start='5'/></w:sectPr>")
                      .Footer("f", "<w:p>" + content + "</w:p>"),
                  options);
}

const CTextRecordView& FooterOf(const Block& block)
{
    // Both at and value throw when the section or its footer is missing, so the test fails here
    // instead of reading nothing.
    return block.sections.at(0).stories[kDefaultFooter].value();
}

}  // namespace

TEST(Fields, LeaveTheirResultOrBecomeMarks)
{
    // The parts stand alone so that cases can leave one out, repeat it, or put it into a deletion.
    const std::string begin = FieldChar("begin");
    const std::string separate = FieldChar("separate");
    const std::string end = FieldChar("end");
    // The plain column is the import without options, the kept one with fields kept. A keyword may
    // be split over runs, as MERGEF and IELD are. SET and ASK show no result, so their marks cover
    // nothing, and SYMBOL gives its character unless the code is unreadable. The date inside the
    // IF instruction adds nothing to the arguments. Within a kept TOC the inner field gets no
    // mark, while EMBED is not kept itself and lets the inner DATE have one.
    const struct {
        std::string markup;
        std::u16string plain;
        std::u16string kept;
    } cases[] = {
        {begin + Instruction(" MERGEF") + Instruction("IELD Name \\* mergeformat ") + separate + kResult + end, u"X",
         u"[7 MERGEFIELD|Name|\\* MERGEFORMAT:X]"},
        {"<w:fldSimple w:instr='Total'>" + end + kResult + "</w:fldSimple>", u"X", u"[7 REF|Total:X]"},
        {begin + Instruction("XE a") + end + kResult, u"X", u"[7 XE|a:]X"},
        {ComplexField("SET a 1", kResult), u"", u"[7 SET|a|1:]"},
        {"<w:fldSimple w:instr='ASK a'>" + kResult + "</w:fldSimple>", u"", u"[7 ASK|a:]"},
        {ComplexField("PAGE", kResult), u"", u""},
        {ComplexField("NUMPAGES", kResult), u"", u"[7 NUMPAGES:X]"},
        {ComplexField("SYMBOL 65", kResult), u"A", u"A"},
        {"<w:fldSimple w:instr='SYMBOL 66'>" + kResult + "</w:fldSimple>", u"B", u"B"},
        {ComplexField("SYMBOL x", kResult), u"X", u"X"},
        {begin + Instruction("MACROBUTTON NN [") + BookmarkStart(1, "m") + Instruction("Name]") + end, u"[4 m:]",
         u"[4 m:][7 MACROBUTTON|NN|[Name]:]"},
        {begin + Instruction("IF ") + ComplexField("DATE", TextRun("d")) + Instruction("= 1") + separate + kResult +
             end,
         u"X", u"[7 IF|=|1:X]"},
        {ComplexField("TOC", ComplexField("DATE", kResult)), u"X", u"[7 TOC:X]"},
        {ComplexField("EMBED a", ComplexField("DATE", kResult)), u"X", u"[7 DATE:X]"},
        {ComplexField("SDTRUN &lt;a/>", kResult), u"X", u"X"},
        {ComplexField(" ", kResult), u"X", u"X"},
        {separate + end + FieldChar("other") + Instruction("X"), u"X", u"X"},
        {"<w:del w:id='1' w:author='a'>" + begin + "</w:del>" + Instruction("NOTEREF a \\* MERGEFORMAT") +
             "<w:del w:id='2' w:author='a'>" + separate + kResult + end + "</w:del>" + kResult,
         u"X", u"X"},
        {"<w:moveFrom w:id='1' w:author='a'>" + begin + "</w:moveFrom>" + Instruction("DATE") + separate + kResult +
             end,
         u"X", u"X"},
        // A live field whose separate and end are deleted stays open; it ends with its story.
        {begin + Instruction("DATE") + "<w:del w:id='1' w:author='a'>" + separate + kResult + end + "</w:del>", u"",
         u""},
        {"<w:del w:id='1' w:author='a'>" + begin + "</w:del><w:hyperlink w:anchor='k'>" + TextRun("L") +
             "<w:del w:id='2' w:author='a'>" + end + "</w:del></w:hyperlink>" + kResult,
         u"X", u"X"},
        {"<w:del w:id='1' w:author='a'>" + begin + "</w:del><w:fldSimple w:instr='DATE'><w:del w:id='2' w:author='a'>" +
             separate + "</w:del></w:fldSimple>" + kResult + "<w:del w:id='3' w:author='a'>" + end + "</w:del>" +
             kResult,
         u"XX", u"XX"},
    };
    // Where a begin is deleted or moved away, no mark may appear in either mode. A deleted begin
    // still opens the field, so what follows is taken as instruction until its separate or end,
    // and only text after that is seen. The expected X is then the one behind the field, not its
    // result.
    for (const auto& c : cases) {
        EXPECT_EQ(ImportInline(c.markup), c.plain) << c.markup;
        EXPECT_EQ(ImportInline(c.markup, ZQ_OPTION_KEEP_FIELDS), c.kept) << c.markup;
    }
}

// Here begin and end are both deleted, but the end sits inside a further element. If it were
// missed, the field would stay open and B would be lost as part of its instruction.
TEST(Fields, AFieldCharacterAnywhereInADeletionActs)
{
    const std::pair<std::string, std::string> containers[] = {
        {"<w:smartTag w:uri='u' w:element='e'>", "</w:smartTag>"},
        {"<w:customXml w:element='e'>", "</w:customXml>"},
        {"<w:dir w:val='rtl'>", "</w:dir>"},
        {"<w:bdo w:val='ltr'>", "</w:bdo>"},
        {"<w:hyperlink w:anchor='k'>", "</w:hyperlink>"},
        {"<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>"},
        {"<w:smartTag w:uri='u' w:element='e'><w:hyperlink w:anchor='k'>", "</w:hyperlink></w:smartTag>"},
    };
    for (const auto& [open, close] : containers) {
        // The wrapper opens after the begin and closes after the end, so the reader has to go down
        // into it while skipping deleted text.
        const std::string markup = TextRun("A") + "<w:del w:id='1' w:author='a'>" + FieldChar("begin") +
                                   "<w:r><w:delInstrText>XE a</w:delInstrText></w:r>" + open + FieldChar("end") +
                                   close + "</w:del>" + TextRun("B");
        EXPECT_EQ(ImportInline(markup), u"AB") << open;
        EXPECT_EQ(ImportInline(markup, ZQ_OPTION_KEEP_FIELDS), u"AB") << open;
    }
}

TEST(Fields, TheHostsListChoosesWhatIsKept)
{
    // Four results in a row, so the place of each X in the expected text tells which field or link
    // it came from.
    const Docx docx("<w:p>" + ComplexField("PAGE", kResult) + ComplexField("DATE", kResult) +
                    ComplexField("EMBED", kResult) + "<w:hyperlink r:id='l' w:tooltip='a\"b'>" + kResult +
                    "</w:hyperlink></w:p>");
    HD_PARAM_RECORD params = Params(ZQ_OPTION_KEEP_FIELDS);
    // Each entry ends with a NUL, and the literal's own closing NUL ends the list. Case and outer
    // spaces do not count, so " page " means PAGE, and the blank entry after it must not end the
    // list early.
    params.fieldKeywords = u" page \0 \0EMBED\0other\0HYPERLINK\0";
    // DATE is not listed and EMBED leaves its result in spite of the list. The link is written as
    // a field instruction, so the backslash in its target and the quote in its tooltip are
    // escaped. The relation is added to a copy, which leaves docx without it.
    EXPECT_EQ(MarkedText(Import(Docx(docx).Link("l", "a\\b"), params).First()),
              uR"([7 PAGE:X]XX[7 HYPERLINK|"a\\b"|\o "a\"b"|\h:X])"
              "\n");

    // An unreadable list keeps nothing: the date, the object and the link leave their results, and the page number
    // leaves nothing outside a header or footer.
    params.fieldKeywords = reinterpret_cast<const char16_t*>(16);
    EXPECT_EQ(MarkedText(Import(docx, params).First()), std::u16string(3, u'X') + u"\n");
}

// Where a page number and another mark compete for the same text, the page number has to show up
// in some form. A control around it gives way, but a link stays and the number remains as plain
// text inside it. Of two page numbers side by side only the first becomes a mark, and the second
// leaves its result.
TEST(Fields, APageNumberIsNeverLostInAFooter)
{
    const std::string page = ComplexField("PAGE", TextRun("1"));
    const std::string link = "<w:hyperlink w:anchor='a'>";
    const struct {
        std::string markup;
        std::u16string text;
        size_t marks;
    } cases[] = {
        {page + TextRun("/") + ComplexField("NUMPAGES", TextRun("2")), u"[3 :]/[9 :]", 2},
        {Control(page), u"[3 :]", 1},
        {Control(TextRun("p") + page + TextRun("q")), u"p[3 :]q", 1},
        {BookmarkStart(1, "a") + page, u"[4 a:][3 :]", 2},
        {TextRun("p") + BookmarkStart(1, "a") + Control(page), u"p[4 a:][3 :]", 2},
        {link + page + "</w:hyperlink>", u"[2 a:1]", 1},
        {page + page, u"[3 :]1", 1},
    };
    for (const auto& c : cases) {
        // The outcome in a footer must not depend on whether the host asked for fields.
        for (const uint32_t options : {0u, kKeepEverything}) {
            const Block block = ImportFooter(c.markup, options);
            EXPECT_EQ(MarkedText(FooterOf(block)), c.text) << c.markup;
            // Counting the marks also finds one that is stored but that no run shows, which the
            // text would not reveal.
            EXPECT_EQ(FooterOf(block).marks.size(), c.marks) << c.markup;
        }
    }
}

// The control starts at the page number and gives way to it, so no mark of its own is open when it
// ends. Closing whichever mark is open then would cut the DATE field short, and c would fall
// outside it.
TEST(Fields, TheEndOfAControlThatGaveWayLeavesOtherMarksOpen)
{
    // The date field begins inside the control and gets its end only after it.
    const std::string inside = ComplexField("PAGE", "") + TextRun("a") + FieldChar("begin") + Instruction("DATE") +
                               FieldChar("separate") + TextRun("b");
    const Block block = ImportFooter(Control(inside) + TextRun("c") + FieldChar("end"), kKeepEverything);
    EXPECT_EQ(MarkedText(FooterOf(block)), u"[3 :]a[7 DATE:bc]");
}

TEST(Fields, APageMarkHasItsStyleAndLooksLikeTheResult)
{
    // The spaces keep the fields apart, because a page number directly after another would not
    // become a mark.
    const Block block = ImportFooter(ComplexField("PAGE \\* roman", TextRun("1", "<w:b/>")) + TextRun(" ") +
                                     ComplexField("PAGE", "") + TextRun(" ") + ComplexField("NUMPAGES", ""));
    const CTextRecordView& footer = FooterOf(block);
    // The value joins the number style and the first page number. The first field has its own
    // format, the second takes upperLetter from the section, and both start at 5. A page count has
    // no start, hence 0.
    EXPECT_EQ(+footer.marks.at(0).head.value, PageMarkValue(NumberKind::lowerRoman, 5));
    EXPECT_EQ(+footer.marks.at(1).head.value, PageMarkValue(NumberKind::upperLetter, 5));
    EXPECT_EQ(+footer.marks.at(2).head.value, PageMarkValue(NumberKind::decimal, 0));
    // The mark takes its look from the result it replaces, which is bold.
    EXPECT_EQ(+MarkedRunsOf(footer).at(0).font.weight, 700);
}

TEST(Fields, AHiddenPageResultLeavesTheLinkBeforeItAlone)
{
    // In the body the page number leaves nothing, so its bold result must not change the run
    // before it, which belongs to the link.
    const Block block = ImportBody("<w:p><w:hyperlink w:anchor='a'>" + kResult + "</w:hyperlink>" +
                                   ComplexField("PAGE", TextRun("1", "<w:b/>")) + "</w:p>");
    EXPECT_EQ(+MarkedRunsOf(block.First()).at(0).font.weight, 400);
}

// The body and the header both leave the same field open, and the footer has plain text only. Were
// the open field carried from one story into the next, the header would differ from the same
// markup imported alone, and the footer's text would be taken for a result or an instruction.
TEST(Fields, AFieldLeftOpenEndsWithItsStory)
{
    const std::string sectPr = "<w:sectPr><w:headerReference w:type='default' r:id='h'/>"
                               "<w:footerReference w:type='default' r:id='f'/></w:sectPr>";
    const std::string del = "<w:del w:id='1' w:author='a'>";
    // The first three are open in their result, one for each way a field can end up: dropped or
    // kept, and as a link.
    const std::string opens[] = {
        FieldChar("begin") + Instruction("DATE") + FieldChar("separate") + TextRun("r"),
        FieldChar("begin") + Instruction("MERGEFIELD a") + FieldChar("separate") + TextRun("r"),
        FieldChar("begin") + Instruction("HYPERLINK \"http://a/\"") + FieldChar("separate") + TextRun("r"),
        // These stay in their instructions: a live field whose separate and end are deleted, and a field that a
        // deletion began and whose end is not there.
        FieldChar("begin") + Instruction("DATE") + del + FieldChar("separate") + FieldChar("end") + "</w:del>",
        del + FieldChar("begin") + "</w:del>" + Instruction("DATE") + TextRun("r"),
    };
    for (const std::string& open : opens) {
        for (const uint32_t options : {0u, kKeepEverything}) {
            const Block block = Import(Docx("<w:p>" + open + "</w:p>" + sectPr)
                                           .Header("h", "<w:p>" + open + "</w:p>")
                                           .Footer("f", Paragraph("f")),
                                       options);
            const CTextRecordView& header = block.sections.at(0).stories[kDefaultHeader].value();
            EXPECT_EQ(MarkedText(header), ImportInline(open, options)) << open;
            EXPECT_EQ(MarkedText(FooterOf(block)), u"f") << open;
        }
    }
}

// With fields kept, the mark covers no text, so the result is dropped; without the option it stays
// as text.
TEST(FormFields, ACheckBoxOrListKeepsNoResult)
{
    for (const std::string type : {"FORMCHECKBOX", "FORMDROPDOWN"}) {
        const std::string markup = ComplexField(type, kResult);
        EXPECT_EQ(ImportInline(markup), u"X") << type;
        EXPECT_TRUE(ImportInline(markup, ZQ_OPTION_KEEP_FIELDS).ends_with(u":]")) << type;
    }

    // The field never ends, so the dropping of its result has to stop with the body and must not
    // reach the footer.
    const Block block = Import(Docx("<w:p>" + FieldChar("begin") + Instruction("FORMCHECKBOX") + FieldChar("separate") +
                                    "</w:p><w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>")
                                   .Footer("f", Paragraph("f")),
                               kKeepEverything);
    EXPECT_EQ(MarkedText(FooterOf(block)), u"f");
}

// The mark's payload lists the form data in a fixed order, whatever the order in the document, and
// fills in what is missing.
TEST(FormFields, AreDescribedInTheirMark)
{
    // These two settings stand in each description, here with the values they take when the
    // document does not give them.
    const std::u16string usual = uR"(w:enabled w:val="true"|w:calcOnExit w:val="false"|)";
    // An element without a value means true, so sizeAuto and default are on while checked is off.
    const std::string checkBox = "<w:checkBox><w:sizeAuto/><w:default/><w:checked w:val='0'/></w:checkBox>";
    // The entries come first in the payload although they stand last here. The default of 0 is not
    // written, and an entry with an empty text is kept.
    const std::string list = "<w:ddList><w:result w:val='1'/><w:default w:val='0'/><w:listEntry w:val='a'/>"
                             "<w:listEntry w:val=''/></w:ddList>";
    // The help type comes out in lower case, and the default text is escaped again, since the
    // payload holds markup.
    const std::string input = "<w:name w:val='N'/><w:helpText w:type='autoText' w:val='h'/><w:statusText w:val='s'/>"
                              "<w:textInput><w:type w:val='date'/><w:default w:val='&amp;\"'/></w:textInput>";
    const std::pair<std::string, std::u16string> cases[] = {
        {ComplexField("FORMCHECKBOX", "", checkBox),
         u"[7 FORMCHECKBOX|" + usual + uR"(w:default w:val="true"|w:checked w:val="false"|w:sizeAuto w:val="true":])"},
        {ComplexField("FORMDROPDOWN", "", list),
         u"[7 FORMDROPDOWN|" + usual + uR"(w:listEntry w:val="a"|w:listEntry w:val=""|w:result w:val="1":])"},
        {BookmarkStart(1, "n") + ComplexField("FORMTEXT", kResult, input) + ComplexField("FORMTEXT", kResult),
         uR"([7 FORMTEXT|w:name w:val="N"|)" + usual +
             uR"(w:helpText w:type="autotext" w:val="h"|w:statusText w:val="s"|w:default w:val="&amp;&quot;"|)"
             uR"(w:type w:val="date":X][7 FORMTEXT|)" +
             usual + uR"(w:type w:val="regular":X])"},
    };
    // In the last case the bookmark n before the field named N gives no mark, and the second text
    // field has no data, so its type is regular.
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(ImportInline(markup, ZQ_OPTION_KEEP_FIELDS), text) << markup;
}

TEST(FormFields, StrictDataReadsAsTransitional)
{
    // The elements use the Strict namespace under another prefix, and the payload must still name
    // them with w:. The help text has no type, and none is made up for it.
    const std::string strict =
        "<s:ffData xmlns:s='http://purl.oclc.org/ooxml/wordprocessingml/main'><s:name s:val='N'/>"
        "<s:helpText s:val='h'/><s:ddList><s:listEntry s:val='a'/></s:ddList></s:ffData>";
    EXPECT_EQ(ImportInline(FieldChar("begin", strict) + Instruction("FORMDROPDOWN") + FieldChar("end"),
                           ZQ_OPTION_KEEP_FIELDS),
              uR"([7 FORMDROPDOWN|w:name w:val="N"|w:enabled w:val="true"|w:calcOnExit w:val="false"|)"
              uR"(w:helpText w:val="h"|w:listEntry w:val="a":])");
}
