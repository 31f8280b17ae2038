#include "support/fields.h"

#include "frame/checked.h"
#include "frame/strings.h"
#include "hostdoc/field_types.h"

#include <regex>

using testing::ElementsAre;

namespace {

// A block whose whole text, "X", lies in one mark; '|' stands for NUL.
Bytes BlockWithMark(MarkKind kind, std::u16string payload, uint32_t value = 0)
{
    ReplaceWideChar(payload, u'|', u'\0');
    const ByteSpan bytes = BytesOfText(payload);
    TextRecordParts story = PlainStory(u"X");
    story.charRuns.at(0).markId = 9;
    story.charRuns.at(0).markKind = kind;
    story.marks.Append(HD_MARK{.id = 9, .kind = kind, .value = value, .payloadLength = Narrow<uint32_t>(bytes.size())},
                       bytes);
    return HostBlock(story).Build();
}

// The body's text and instructions, with its field characters as "{", "|" and "}".
std::string FieldCode(const std::string& body)
{
    std::string code = std::regex_replace(body, std::regex("<w:fldChar w:fldCharType='begin'/?>"), "{");
    code = std::regex_replace(code, std::regex("<w:fldChar w:fldCharType='separate'/>"), "|");
    code = std::regex_replace(code, std::regex("<w:fldChar w:fldCharType='end'/>"), "}");
    return std::regex_replace(code, std::regex("<[^>]*>"), "");
}

}  // namespace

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
    const uint32_t romanFromOne = PageMarkValue(NumberKind::upperRoman, 1);
    EXPECT_EQ(FieldCode(Export(BlockWithMark(MarkKind::pageNumber, u"", romanFromOne)).Body()),
              R"({  PAGE \* ROMAN \* MERGEFORMAT |X})");
    EXPECT_EQ(TryExport(BlockWithMark(MarkKind::storedField, u"|")).result, ZQ_ERROR_OTHER);
}

TEST(ExportFields, BookmarksArePairedAndNumberedAcrossThePackage)
{
    const Exported exported =
        RoundTrip(Docx("<w:p>" + BookmarkStart(7, "a") + TextRun("x") +
                       "</w:p><w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                      .Header("h", "<w:p>" + BookmarkStart(8, "b") + TextRun("y") + "</w:p>"));
    EXPECT_THAT(exported.Body(), testing::HasSubstr("<w:bookmarkStart w:id='1' w:name='a'/><w:bookmarkEnd w:id='1'/>"));
    EXPECT_THAT(Export(BlockWithMark(MarkKind::bookmark, u"a|b|")).Body(), Not(testing::HasSubstr("bookmark")));
}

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

    const std::u16string longName = u"FORMTEXT|name " + std::u16string(70, u'n') + u"||";
    EXPECT_THAT(Elements(Export(BlockWithMark(MarkKind::field, longName)).Body(), "w:name"),
                ElementsAre("<w:name w:val='" + std::string(65, 'n') + "'/>"));
}

TEST(ExportFields, AFieldWithoutResultKeepsItsOwnFormatTripAfterTrip)
{
    const auto formatted = [](const std::string& rPr, const std::string& content) {
        return "<w:r><w:rPr>" + rPr + "</w:rPr>" + content + "</w:r>";
    };
    const std::string box = "<w:b/><w:i/>";
    const std::string placeholder = "<w:color w:val='808080'/><w:sz w:val='14'/>";
    const std::string begin = "<w:fldChar w:fldCharType='begin'>";
    const std::string end = "<w:fldChar w:fldCharType='end'/>";
    const Docx docx("<w:p>" +
                    formatted(box, begin + "<w:ffData><w:checkBox><w:sizeAuto/></w:checkBox></w:ffData></w:fldChar>") +
                    formatted(box, "<w:instrText> FORMCHECKBOX </w:instrText>") + formatted(box, end) +
                    TextRun("after") + "</w:p><w:p>" + formatted(placeholder, begin + "</w:fldChar>") +
                    formatted(placeholder, "<w:instrText> MACROBUTTON NoMacro [Type] </w:instrText>") +
                    formatted(placeholder, end) + TextRun("after") + "</w:p>");
    const auto looks = [](const Block& block) {
        std::vector<std::tuple<uint16_t, uint8_t, int16_t, Color>> list;
        for (const RunInfo& run : MarkedRunsOf(block.First()))
            list.emplace_back(run.font.weight, run.font.italic, run.font.height, run.run.color);
        return list;
    };
    const std::vector<Block> trips = Trips(docx, 2);
    EXPECT_THAT(looks(trips[0]),
                ElementsAre(std::tuple(700, 1, -200, kHostAutoColor), std::tuple(400, 0, -140, 0x808080)));
    EXPECT_EQ(looks(trips[1]), looks(trips[0]));
    EXPECT_EQ(looks(trips[2]), looks(trips[0]));
}
