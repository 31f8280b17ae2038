/*
 * Checks how the marks of a host block turn into fields and bookmarks of a Word document. Some
 * tests build a block by hand, with AddMark and BlockWithMark, and export it; others start from a
 * Word document and send it through import and export. FieldCode and BookmarkedText boil the
 * resulting XML down to a short notation, so that the expectations can be compared as plain
 * strings.
 */
#include "support/drawings.h"
#include "support/fields.h"

#include "frame/checked.h"
#include "frame/strings.h"
#include "hostdoc/field_types.h"

#include <algorithm>
#include <regex>

using testing::ElementsAre;

namespace {

// '|' stands for NUL.
void AddMark(TextRecordParts& story, uint16_t id, MarkKind kind, std::u16string payload, uint32_t value = 0)
{
    // A real NUL inside a literal would end the text when the literal becomes a std::u16string.
    // "REF|a||" thus arrives as REF, NUL, a, NUL, NUL.
    ReplaceWideChar(payload, u'|', u'\0');
    const ByteSpan bytes = BytesOfText(payload);
    // The length counts bytes, not characters: "p|" has two UTF-16 units and a length of 4.
    story.marks.Append(HD_MARK{.id = id, .kind = kind, .value = value, .payloadLength = Narrow<uint32_t>(bytes.size())},
                       bytes);
}

// A block whose whole text, "X", lies in one mark.
Bytes BlockWithMark(MarkKind kind, const std::u16string& payload, uint32_t value = 0)
{
    TextRecordParts story = PlainStory(u"X");
    // A run points at its mark by id and kind, so both have to agree with what AddMark stores
    // below.
    story.charRuns.at(0).markId = 9;
    story.charRuns.at(0).markKind = kind;
    AddMark(story, 9, kind, payload, value);
    return HostBlock(story).Build();
}

// The body's text and instructions, with its field characters as "{", "|" and "}".
std::string FieldCode(const std::string& body)
{
    // The field characters have to be replaced before the last step strips the tags that are left.
    // A begin may be an open tag, because the data of a form field stands inside it. The
    // instruction's text survives, so a DATE field with the result X reads "{ DATE |X}".
    std::string code = std::regex_replace(body, std::regex("<w:fldChar w:fldCharType='begin'/?>"), "{");
    code = std::regex_replace(code, std::regex("<w:fldChar w:fldCharType='separate'/>"), "|");
    code = std::regex_replace(code, std::regex("<w:fldChar w:fldCharType='end'/>"), "}");
    return std::regex_replace(code, std::regex("<[^>]*>"), "");
}

// The body's text, with each bookmark's start as "[name:" and its end as "]", a line for each paragraph, and no
// instructions.
std::string BookmarkedText(const std::string& body)
{
    // The ids are dropped and the names kept. An end carries no name, so with nested bookmarks a
    // "]" does not say which one it closes.
    std::string text =
        std::regex_replace(body, std::regex("<w:bookmarkStart w:id='[0-9]+' w:name='([^']*)'/>"), "[$1:");
    text = std::regex_replace(text, std::regex("<w:bookmarkEnd w:id='[0-9]+'/>"), "]");
    // Instructions go together with their text and paragraph ends become line breaks before the
    // remaining tags are stripped; afterwards neither could be told from ordinary text.
    text = std::regex_replace(text, std::regex("<w:instrText[^>]*>[^<]*</w:instrText>"), "");
    text = std::regex_replace(text, std::regex("</w:p>"), "\n");
    return std::regex_replace(text, std::regex("<[^>]*>"), "");
}

}  // namespace

// In a link, what follows "#" becomes the \l argument; backslashes are doubled and a quote turns
// into %22. A link with neither address nor anchor leaves just its text. In a field the parts end
// at NULs and an empty part ends the list, so "more" is ignored, as is "cut", which has no NUL. XE
// gets no separator, hence its X follows the instruction directly, and a check box shows no X at
// all.
TEST(ExportFields, MarksBecomeComplexFields)
{
    const struct {
        MarkKind kind;
        std::u16string payload;
        std::string code;
    } cases[] = {
        {MarkKind::link, uR"(C:\a b\x.docx#p|)", R"({ HYPERLINK "C:\\a b\\x.docx" \l "p" |X})"},
        {MarkKind::link, u"http://example.org/a\"b#|", R"({ HYPERLINK "http://example.org/a%22b" |X})"},
        {MarkKind::link, u"#p", R"({ HYPERLINK \l "p" |X})"},
        {MarkKind::link, u"#|", "X"},
        {MarkKind::localLink, u"p|", R"({ HYPERLINK \l "p" |X})"},
        {MarkKind::pageCount, u"", R"({  NUMPAGES \* Arabic \* MERGEFORMAT |X})"},
        {MarkKind::storedField, u"any thing|", "{ any thing |X}"},
        {MarkKind::storedField, u"DATE", "X"},
        {MarkKind::field, u"date|\\@ d||more|", R"({ date \@ d |X})"},
        {MarkKind::field, u"XE|a|cut", "{ XE a X}"},
        {MarkKind::field, u"EMBED|a||", "X"},
        {MarkKind::field, u"OTHER||", "X"},
        {MarkKind::field, u"FORMTEXT||", "{ FORMTEXT |X}"},
        {MarkKind::field, u"FORMCHECKBOX||", "{ FORMCHECKBOX }"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldCode(Export(BlockWithMark(c.kind, c.payload)).Body()), c.code);
    // The number format of a page mark lies in its value, not in its payload, which is empty here.
    const uint32_t romanFromOne = PageMarkValue(NumberKind::upperRoman, 1);
    EXPECT_EQ(FieldCode(Export(BlockWithMark(MarkKind::pageNumber, u"", romanFromOne)).Body()),
              R"({  PAGE \* ROMAN \* MERGEFORMAT |X})");
    // An empty stored instruction refuses the whole export, whereas one without its NUL, as in the
    // table above, merely loses the field.
    EXPECT_EQ(TryExport(BlockWithMark(MarkKind::storedField, u"|")).result, ZQ_ERROR_OTHER);
}

// The ids 7 and 8 of the source are not kept: numbering starts again at 1, and the end takes the
// id of its start.
TEST(ExportFields, BookmarksArePairedAndNumberedAcrossThePackage)
{
    const Exported exported =
        RoundTrip(Docx("<w:p>" + BookmarkStart(7, "a") + TextRun("x") +
                       "</w:p><w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                      .Header("h", "<w:p>" + BookmarkStart(8, "b") + TextRun("y") + "</w:p>"));
    EXPECT_THAT(exported.Body(), testing::HasSubstr("<w:bookmarkStart w:id='1' w:name='a'/><w:bookmarkEnd w:id='1'/>"));
    // A bookmark's payload is a single name; with a second string after it, no bookmark is
    // written.
    EXPECT_THAT(Export(BlockWithMark(MarkKind::bookmark, u"a|b|")).Body(), Not(testing::HasSubstr("bookmark")));
}

// The host holds a bookmark as a point. The export widens it when the result of a REF to it
// matches the beginning of the text that follows the point; otherwise the end comes right after
// the start.
TEST(ExportFields, ABookmarkSpansTheTextThatAReferenceToItShows)
{
    // Both helpers give a whole paragraph; in a heading the bookmark stands right before the
    // content.
    const auto heading = [](const std::string& name, const std::string& content) {
        return "<w:p>" + BookmarkStart(1, name) + content + "</w:p>";
    };
    const auto reference = [](const std::string& instruction, const std::string& result) {
        return "<w:p>" + ComplexField(instruction, TextRun(result)) + "</w:p>";
    };
    const std::string plain = TextRun("Scope");
    const std::string see = reference(R"( REF _Ref1 \h )", "Scope");
    // The reference may come before or after the bookmark, and the match may cross runs of
    // different format. "Sc" and "Scope" both fit the text, so the longer wins, while "1.2" does
    // not fit. _Toc1 stays a point inside _Ref1 because only a PAGEREF names it. With \r the
    // result is a paragraph number, so "Sc" does not count there although it fits. Text inside a
    // hyperlink or another field, or running over a paragraph end, is not spanned either.
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {heading("_Ref1", plain) + see, "[_Ref1:Scope]\nScope\n"},
        {see + heading("_Ref1", TextRun("Scope", "<w:b/>") + TextRun(" of it")), "Scope\n[_Ref1:Scope] of it\n"},
        {heading("_Ref1", TextRun("Sco") + TextRun("pe", "<w:i/>")) + see, "[_Ref1:Scope]\nScope\n"},
        {heading("a", plain) + reference(R"(REF "a")", "Scope"), "[a:Scope]\nScope\n"},
        // Of several results, the longest that the text holds.
        {heading("_Ref1", plain) + reference("REF _Ref1", "1.2") + reference("REF _Ref1", "Sc") + see,
         "[_Ref1:Scope]\n1.2\nSc\nScope\n"},
        {heading("_Ref1", BookmarkStart(2, "_Toc1") + plain) + see + reference("PAGEREF _Toc1", "1"),
         "[_Ref1:[_Toc1:]Scope]\nScope\n1\n"},
        {"<w:tbl><w:tr><w:tc>" + heading("_Ref1", plain) + "</w:tc></w:tr></w:tbl>" + see, "[_Ref1:Scope]\nScope\n"},
        // The others stay points.
        {heading("a", plain), "[a:]Scope\n"},
        {heading("_Ref1", plain) + reference("REF _Ref1", "Other"), "[_Ref1:]Scope\nOther\n"},
        {heading("_Ref1", plain) + reference("REF _Ref1", "Scope and more"), "[_Ref1:]Scope\nScope and more\n"},
        {heading("_Ref1", plain) + reference(R"(REF _Ref1 \r \h)", "Sc"), "[_Ref1:]Scope\nSc\n"},
        {heading("_Ref1", plain) + reference("PAGEREF _Ref1", "Scope"), "[_Ref1:]Scope\nScope\n"},
        {heading("_Ref1", "<w:hyperlink w:anchor='x'>" + plain + "</w:hyperlink>") + see, "[_Ref1:]Scope\nScope\n"},
        {heading("_Ref1", TextRun("Sco") + ComplexField("DATE", TextRun("pe"))) + see, "[_Ref1:]Scope\nScope\n"},
        {heading("_Ref1", TextRun("Sco")) + "<w:p>" + TextRun("pe") + "</w:p><w:p>" + FieldChar("begin") +
             Instruction("REF _Ref1") + FieldChar("separate") + TextRun("Sco") + "</w:p><w:p>" + TextRun("pe") +
             FieldChar("end") + "</w:p>",
         "[_Ref1:]Sco\npe\nSco\npe\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarkedText(RoundTrip(Docx(c.body)).Body()), c.text) << c.body;

    // Results in any story count, and bookmarks in text boxes too.
    const Docx header(heading("a", plain) + "<w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>");
    // The reference's own text is in the header part, so the body yields a single line.
    EXPECT_EQ(BookmarkedText(RoundTrip(Docx(header).Header("h", reference("REF a", "Scope"))).Body()), "[a:Scope]\n");
    const std::string box = InlineDrawing(2000, 1000, Graphic(WordTextBox(heading("a", plain))));
    EXPECT_THAT(BookmarkedText(RoundTrip(DrawingDocx(box, reference("REF a", "Scope"))).Body()),
                testing::StartsWith("[a:Scope]\n"));
}

// Each record carries its own marks; the field goes on because the first run of the second record
// has the same mark id and kind again.
TEST(ExportFields, AResultThatGoesOnInTheNextRecordIsNotTakenForItsBeginning)
{
    // The result goes on past the last run into the next record, so "Sco" is only its beginning.
    TextRecordParts first = PlainStory(u"Scope\nSco\n");
    // Starts count from 1: the second run covers "Scope" and its line end, 1 to 6, and the third
    // covers "Sco", 7 to 9. The bookmark's run has length 0 and lies before the S.
    first.charRuns = {{.font = 1, .start = 1, .length = 0, .markId = 1, .markKind = MarkKind::bookmark},
                      {.font = 1, .start = 1, .length = 6},
                      {.font = 1, .start = 7, .length = 3, .markId = 2, .markKind = MarkKind::field}};
    // The extensions run parallel to the runs, so their number has to follow.
    first.charRunExtensions.resize(3);
    AddMark(first, 1, MarkKind::bookmark, u"a|");
    AddMark(first, 2, MarkKind::field, u"REF|a||");
    TextRecordParts second = PlainStory(u"ped");
    second.charRuns[0].markId = 2;
    second.charRuns[0].markKind = MarkKind::field;
    AddMark(second, 2, MarkKind::field, u"REF|a||");
    HostBlock block;
    block.records = {SerializeTextRecord(first), SerializeTextRecord(second)};
    // Had "Sco" been taken for the whole result, the first line would read "[a:Sco]pe".
    EXPECT_EQ(BookmarkedText(Export(block.Build()).Body()), "[a:]Scope\nSco\nped\n");
}

TEST(ExportFields, AResultPastTheTextIsReadSafely)
{
    // The first run covers the final NUL, so the field's run begins after it.
    TextRecordParts story = PlainStory(u"X");
    // The X is character 1 and the NUL character 2, so a run that starts at 3 has no text behind
    // it. Looking for the result there must neither fail nor refuse the block.
    story.charRuns = {{.font = 1, .start = 1, .length = 2},
                      {.font = 1, .start = 3, .length = 0, .markId = 2, .markKind = MarkKind::field}};
    story.charRunExtensions.resize(2);
    AddMark(story, 2, MarkKind::field, u"REF|a||");
    EXPECT_EQ(TryExport(HostBlock(story).Build()).result, ZQ_OK);
}

// The export writes an end after "Scope", but the import goes back to the bare point. Without
// that, the block would change with each trip.
TEST(ExportFields, ABookmarkThatSpansItsTextComesBackAsThePoint)
{
    const std::string body = "<w:p>" + BookmarkStart(1, "_Ref1") + TextRun("Scope") + TextRun(" here") + "</w:p><w:p>" +
                             ComplexField(R"( REF _Ref1 \h )", TextRun("Scope")) + "</w:p>";
    // The first block comes from the document itself and the other two from one more export and
    // import each.
    const std::vector<Block> trips = Trips(Docx(body), 2);
    EXPECT_EQ(MarkedText(trips[0].First()), u"[4 _Ref1:]Scope here\n[7 REF|_Ref1|\\h:Scope]\n");
    for (const Block& block : {trips[1], trips[2]})
        EXPECT_TRUE(std::ranges::equal(block.bytes.View(), trips[0].bytes.View()));
}

// The whole ffData element is compared as text, so the order of its children and the way each
// value is spelled have to survive, including a flag without a value such as calcOnExit.
TEST(ExportFields, FormFieldsKeepTheirValues)
{
    const std::string common = "<w:name w:val='a&amp;b'/><w:enabled w:val='0'/><w:calcOnExit/>";
    const std::pair<std::string, std::string> cases[] = {
        {"FORMTEXT", "<w:textInput><w:type w:val='date'/><w:default w:val='d'/><w:maxLength w:val='8'/>"
                     "<w:format w:val='f'/></w:textInput>"},
        {"FORMCHECKBOX", "<w:checkBox><w:size w:val='24'/><w:default w:val='0'/><w:checked/></w:checkBox>"},
        {"FORMCHECKBOX", "<w:checkBox><w:sizeAuto/><w:default w:val='1'/></w:checkBox>"},
        {"FORMDROPDOWN", "<w:ddList><w:result w:val='2'/><w:default w:val='1'/><w:listEntry w:val='a'/>"
                         "<w:listEntry w:val='b'/><w:listEntry w:val='c'/></w:ddList>"},
    };
    for (const auto& [keyword, markup] : cases) {
        const std::string ffData = common + markup;
        const std::string body = RoundTrip(Docx("<w:p>" + ComplexField(keyword, "", ffData) + "</w:p>")).Body();
        EXPECT_THAT(Elements(body, "w:ffData"), ElementsAre("<w:ffData>" + ffData + "</w:ffData>"));
    }

    // A name of 70 characters is cut to 65.
    const std::u16string longName = u"FORMTEXT|name " + std::u16string(70, u'n') + u"||";
    EXPECT_THAT(Elements(Export(BlockWithMark(MarkKind::field, longName)).Body(), "w:name"),
                ElementsAre("<w:name w:val='" + std::string(65, 'n') + "'/>"));
}

// Neither field has a separator or a result, so its format can be read only from the runs of its
// field characters and instruction.
TEST(ExportFields, AFieldWithoutResultKeepsItsOwnFormatTripAfterTrip)
{
    const auto formatted = [](const std::string& rPr, const std::string& content) {
        return "<w:r><w:rPr>" + rPr + "</w:rPr>" + content + "</w:r>";
    };
    const std::string box = "<w:b/><w:i/>";
    const std::string placeholder = "<w:color w:val='808080'/><w:sz w:val='14'/>";
    // Left open, because the check box puts its form data inside; both fields close it themselves.
    const std::string begin = "<w:fldChar w:fldCharType='begin'>";
    const std::string end = "<w:fldChar w:fldCharType='end'/>";
    const Docx docx("<w:p>" +
                    formatted(box, begin + "<w:ffData><w:checkBox><w:sizeAuto/></w:checkBox></w:ffData></w:fldChar>") +
                    formatted(box, "<w:instrText> FORMCHECKBOX </w:instrText>") + formatted(box, end) +
                    TextRun("after") + "</w:p><w:p>" + formatted(placeholder, begin + "</w:fldChar>") +
                    formatted(placeholder, "<w:instrText> MACROBUTTON NoMacro [Type] </w:instrText>") +
                    formatted(placeholder, end) + TextRun("after") + "</w:p>");
    // Takes the marked runs alone, which leaves out the two "after" texts.
    const auto looks = [](const Block& block) {
        std::vector<std::tuple<uint16_t, uint8_t, int16_t, Color>> list;
        for (const RunInfo& run : MarkedRunsOf(block.First()))
            list.emplace_back(run.font.weight, run.font.italic, run.font.height, run.run.color);
        return list;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    // Bold comes out as weight 700. Heights are negative twentieths of a point: w:sz 14 means 7
    // points, hence -140, and the box without a size gets -200, which is 10 points.
    EXPECT_THAT(looks(trips[0]),
                ElementsAre(std::tuple(700, 1, -200, kHostAutoColor), std::tuple(400, 0, -140, 0x808080)));
    EXPECT_EQ(looks(trips[1]), looks(trips[0]));
    EXPECT_EQ(looks(trips[2]), looks(trips[0]));
}
