/*
 * Checks how hyperlinks and bookmarks become marks, from elements as well as from field
 * instructions, and that they survive an export and a new import. Links cover their text,
 * bookmarks are points, and each name and each id counts once. Bookmarks that a word processor
 * generates are dropped unless something kept in the text names them, which can only be decided
 * with the whole body in view. The last test needs more marks than one record can number.
 */
#include "frame/strings.h"
#include "support/fields.h"
#include "support/system.h"

using testing::ElementsAre;

namespace {

const std::string kText = TextRun("X");

std::string Link(const std::string& attributes, const std::string& content = kText)
{
    return "<w:hyperlink " + attributes + ">" + content + "</w:hyperlink>";
}

}  // namespace

TEST(Links, ElementsBecomeMarks)
{
    // A fragment in the target goes before the anchor. A relation that is internal or missing
    // leaves only the text, and so does an anchor to a generated bookmark. An inner link gives way
    // to the outer one, which then covers both texts. An empty link right after a bookmark covers
    // a space instead of nothing.
    const std::pair<std::string, std::u16string> cases[] = {
        {Link("r:id='web' w:anchor='a'"), u"[1 http://example.org/p#a:X]"},
        {Link("r:id='part' w:anchor='a'"), u"[1 http://example.org/p#b:X]"},
        {Link("r:id='internal' w:anchor='a'"), u"X"},
        {Link("r:id='missing' w:anchor='a'"), u"X"},
        {Link("w:anchor='_Toc123'"), u"X"},
        {Link("w:anchor='a'", Link("w:anchor='b'") + kText), u"[2 a:XX]"},
        {kText + Link("w:anchor='a'", ""), u"X[2 a:]"},
        {BookmarkStart(1, "b") + Link("w:anchor='a'", ""), u"[4 b:][2 a: ]"},
    };
    for (const auto& [markup, text] : cases) {
        const Block block = Import(Docx("<w:p>" + markup + "</w:p>")
                                       .Link("web", "http://example.org/p")
                                       .Link("part", "http://example.org/p#b")
                                       .Relate("internal", "hyperlink", "other.xml"));
        EXPECT_EQ(MarkedText(block.First()), text + u"\n") << markup;
    }
}

TEST(Links, FieldsBecomeMarksWhenTheHostAsks)
{
    // The doubled backslashes are unescaped, and \l directly after the target is appended behind a
    // '#'. In the second case the \l after \o adds no anchor. Unlike the element, a field may
    // point to a _Toc bookmark, and without any target it leaves its text.
    const std::pair<std::string, std::u16string> cases[] = {
        {R"(HYPERLINK "C:\\a b\\x.docx" \l p)", uR"([1 C:\a b\x.docx#p:X])"},
        {R"(HYPERLINK 'http://example.org/p' \o "t" \l "a")", u"[1 http://example.org/p:X]"},
        {R"(HYPERLINK \L "_Toc1" \o "t")", u"[2 _Toc1:X]"},
        {R"(HYPERLINK \o "t")", u"X"},
    };
    for (const auto& [instruction, text] : cases) {
        EXPECT_EQ(ImportInline(ComplexField(instruction, kText), ZQ_OPTION_HYPERLINK_FIELDS), text) << instruction;
        // Without the option a link field is treated like others and only its result remains.
        EXPECT_EQ(ImportInline(ComplexField(instruction, kText)), u"X") << instruction;
    }
}

TEST(Bookmarks, ArePointsWithDistinctNamesAndIds)
{
    // In the second case the repeated name a is refused and does not use up id 2, so b can have it
    // later, while b with id 1 is refused because that id is taken. A bookmark without an id or a
    // name claims nothing. One inside a link gets no mark but still claims its name, so the later
    // b is dropped too. _Toc without digits is not a generated name.
    const std::pair<std::string, std::u16string> cases[] = {
        {BookmarkStart(1, "a") + BookmarkStart(2, "b") + kText + "<w:bookmarkEnd w:id='1'/>", u"[4 a:][4 b:]X"},
        {BookmarkStart(1, "a") + kText + BookmarkStart(2, "a") + BookmarkStart(1, "b") + BookmarkStart(2, "b") + kText,
         u"[4 a:]X[4 b:]X"},
        {BookmarkStart(1, "_GoBack") + BookmarkStart(2, "_toc42") + BookmarkStart(3, "_Toc") + kText, u"[4 _Toc:]X"},
        {"<w:bookmarkStart w:name='a'/>" + BookmarkStart(1, "") + kText + BookmarkStart(1, "a"), u"X[4 a:]"},
        {Link("w:anchor='a'", BookmarkStart(1, "b") + kText) + BookmarkStart(2, "b"), u"[2 a:X]"},
    };
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(ImportInline(markup), text) << markup;
}

// What a field or a link names counts where the block keeps it: otherwise the next import of the export would find
// nothing that names the bookmark.
TEST(Bookmarks, AGeneratedOneStaysWhereAKeptFieldOrLinkNamesIt)
{
    // The cases put this paragraph before or after the field, because a reference may come later
    // than the bookmark it keeps.
    const std::string heading = "<w:p>" + BookmarkStart(1, "_Ref12") + kText + "</w:p>";
    struct Case {
        std::string body;
        uint32_t options;
        std::u16string text;
    };
    // Only an argument that names a bookmark counts: the one of STYLEREF does not, nor does the
    // same wording in ordinary text. Without the option that keeps the field, the bookmark goes
    // too, as nothing in the block refers to it any more.
    const Case cases[] = {
        {heading + "<w:p>" + ComplexField(R"( REF _Ref12 \h )", kText) + "</w:p>", kKeepEverything,
         u"[4 _Ref12:]X\n[7 REF|_Ref12|\\h:X]\n"},
        {heading + "<w:p>" + ComplexField(R"( REF _Ref12 \h )", kText) + "</w:p>", 0, u"X\nX\n"},
        {"<w:p>" + ComplexField(R"(PAGEREF "_Ref12")", kText) + "</w:p>" + heading, kKeepEverything,
         u"[7 PAGEREF|\"_Ref12\":X]\n[4 _Ref12:]X\n"},
        {"<w:p><w:fldSimple w:instr='NOTEREF _Ref12 \\f'>" + kText + "</w:fldSimple></w:p>" + heading, kKeepEverything,
         u"[7 NOTEREF|_Ref12|\\f:X]\n[4 _Ref12:]X\n"},
        {"<w:p>" + ComplexField(R"(HYPERLINK \l "_Ref12")", kText) + "</w:p>" + heading, ZQ_OPTION_HYPERLINK_FIELDS,
         u"[2 _Ref12:X]\n[4 _Ref12:]X\n"},
        {"<w:p>" + ComplexField(R"(HYPERLINK \l "_Ref12")", kText) + "</w:p>" + heading, 0, u"X\nX\n"},
        // In the instruction of a page number, or the result of a kept table of contents, a reference is no mark.
        {"<w:p>" + FieldChar("begin") + Instruction("PAGE") + FieldChar("begin") + Instruction(" REF _Re") +
             Instruction("f12 ") + FieldChar("end") + FieldChar("end") + "</w:p>" + heading,
         kKeepEverything, u"\nX\n"},
        {"<w:p>" + ComplexField("TOC \\h", ComplexField("PAGEREF _Ref12 \\h", kText)) + "</w:p>" + heading,
         kKeepEverything, u"[7 TOC|\\h:X]\nX\n"},
        {"<w:p>" + ComplexField("STYLEREF _Ref12", kText) + "</w:p>" + heading, kKeepEverything,
         u"[7 STYLEREF|_Ref12:X]\nX\n"},
        {heading + "<w:p>" + TextRun("REF _Ref12") + "</w:p>", kKeepEverything, u"X\nREF _Ref12\n"},
        // A link to a generated bookmark alone is a table of contents' own, and goes.
        {"<w:p>" + Link("w:anchor='_Ref12'") + "</w:p>" + heading, kKeepEverything, u"X\nX\n"},
    };
    for (const auto& [body, options, text] : cases) {
        // Two round trips give three imports, the first of them from the original. All must agree,
        // so a bookmark is neither lost nor added on the way.
        const std::vector<Block> trips = Trips(Docx(body), 2, options);
        EXPECT_EQ(MarkedText(trips[0].First()), text) << body;
        EXPECT_EQ(MarkedText(trips[1].First()), text) << body;
        EXPECT_EQ(MarkedText(trips[2].First()), text) << body;
    }
}

TEST(Bookmarks, ThatShareAPointAllReachTheExport)
{
    // The bookmark stands in the middle of the button's instruction, where the text is split in
    // two.
    const std::string field = FieldChar("begin") + Instruction("MACROBUTTON NN [") + BookmarkStart(6, "f") +
                              Instruction("Name]") + FieldChar("end");
    // Three bookmarks share the start of a paragraph, and two share its end with no text behind
    // them.
    const std::string body = "<w:p>" + BookmarkStart(1, "a") + BookmarkStart(2, "b") + BookmarkStart(3, "c") + kText +
                             "</w:p><w:p>" + kText + BookmarkStart(4, "d") + BookmarkStart(5, "e") + "</w:p><w:p>" +
                             field + "</w:p>";
    const std::string exported = RoundTrip(Docx(body)).Body();
    // The ids are given anew from 0 in document order. The bookmark f comes out once, and the
    // instruction it had split is whole again.
    EXPECT_THAT(Elements(exported, "w:bookmarkStart"),
                ElementsAre("<w:bookmarkStart w:id='0' w:name='a'/>", "<w:bookmarkStart w:id='1' w:name='b'/>",
                            "<w:bookmarkStart w:id='2' w:name='c'/>", "<w:bookmarkStart w:id='3' w:name='d'/>",
                            "<w:bookmarkStart w:id='4' w:name='e'/>", "<w:bookmarkStart w:id='5' w:name='f'/>"));
    EXPECT_THAT(Elements(exported, "w:instrText"),
                ElementsAre("<w:instrText xml:space='preserve'> MACROBUTTON NN [Name] </w:instrText>"));
}

TEST(Links, MoreMarksThanOneRecordCanNumberKeepTheirTargets)
{
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader takes time that grows with the square of a line's length";
    // Two marks for each paragraph make 70000, more than the 65535 that a 16-bit id can tell
    // apart, so the text has to be spread over several records.
    constexpr size_t kParagraphs = 35000;
    std::string body;
    for (size_t i = 0; i < kParagraphs; ++i) {
        const std::string name = "b" + std::to_string(i);
        body += "<w:p>" + BookmarkStart(static_cast<int>(i), name) + Link("w:anchor='" + name + "'") + "</w:p>";
    }
    size_t marks = 0;
    // The Block is declared in the loop header so that it outlives the loop over its records.
    for (const Block block = ImportBody(body); const CTextRecordView& record : block.records) {
        // The marks of a record are expected in the order of their runs, so one step forward for
        // each marked run must always meet the right id.
        auto mark = record.marks.begin();
        for (const HD_CHAR_RUN& run : record.charRuns) {
            if (run.markId == 0)
                continue;
            ASSERT_NE(mark, record.marks.end());
            ASSERT_EQ(+mark->head.id, +run.markId);
            // The bookmark and the link of a paragraph share a name, so marks 0 and 1 both belong
            // to b0, and 2 and 3 to b1. The count runs on across records.
            ASSERT_EQ(WideTextOfBytes(mark++->payload), u'b' + IntToWideString(marks++ / 2) + u'\0');
        }
    }
    // Without this total, runs that had lost their marks would pass the loop unnoticed.
    EXPECT_EQ(marks, 2 * kParagraphs);
}
