/*
 * Checks how the sections of a host block come out as Word's section properties, headers and
 * footers. HostSection serializes one section record, and BlockOf puts such records together with
 * text records whose section starts refer to them by number, counted from 1. Most tests export
 * such a block and look at the w:sectPr elements, the header parts or the settings. The rest send
 * a Word document through import and export, to see that both directions agree.
 */
#include "frame/checked.h"
#include "support/convert.h"
#include "support/fields.h"

#include <regex>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

namespace {

// The pieces of one section record, which Build puts in their serialized order. The fields may
// contradict each other, so that a test can also make a record that must be refused.
struct HostSection {
    HostSection& With(Slot slot, std::u16string_view text) { return With(slot, PlainStory(text)); }

    HostSection& With(Slot slot, const TextRecordParts& story)
    {
        // The bit announces the story to the reader, so the two are set together.
        head.parts |= kSlots[slot].storyBit;
        stories[slot] = SerializeTextRecord(story);
        return *this;
    }

    Bytes Build() const
    {
        Bytes parts;
        // A slot without a story holds no bytes and so adds nothing.
        for (const Slot slot : kLeadingSlots)
            AppendBytes(parts, stories[slot]);
        AppendRecord(parts, columns);
        // Written whatever the head's flags say, unlike the borders below; a test that fills this
        // list has to set the matching flags itself.
        for (const int32_t length : widthsAndGaps)
            AppendRecord(parts, length);
        if (head.parts & HD_SECTION::kPageBorders)
            AppendRecord(parts, borders);
        for (const Slot slot : kEvenSlots) {
            if (stories[slot].empty())
                continue;
            // Each even-page story follows a 16-bit zero, and a missing one leaves out that zero
            // too.
            AppendRecord(parts, uint16_t{0});
            AppendBytes(parts, stories[slot]);
        }
        // The size covers the head and everything after it, so it is known only now. It goes into
        // a copy, which leaves the section unchanged and lets it be built again.
        HD_SECTION sized = head;
        sized.size = Narrow<uint32_t>(sizeof head + parts.size());
        Bytes record;
        AppendRecord(record, sized);
        AppendBytes(record, parts);
        return record;
    }

    HD_SECTION head;
    HD_COLUMNS columns;
    std::vector<int32_t> widthsAndGaps;
    HD_PAGE_BORDERS borders;
    std::array<Bytes, kSlotCount> stories;
};

Bytes Record(std::u16string_view text, std::vector<HD_SECTION_START> starts)
{
    TextRecordParts story = PlainStory(text);
    story.sectionStarts = std::move(starts);
    return SerializeTextRecord(story);
}

HostBlock BlockOf(std::vector<Bytes> records, const std::vector<HostSection>& sections)
{
    HostBlock block;
    block.records = std::move(records);
    for (const HostSection& section : sections)
        block.sections.push_back(section.Build());
    return block;
}

// Each section has one paragraph.
Exported ExportSections(const std::vector<HostSection>& sections)
{
    // The text grows by two characters a section. The first start is {1, 1, 2} and the second {2,
    // 3, 4}: section number, first character and last character, counted from 1 and including the
    // line end.
    std::u16string text;
    std::vector<HD_SECTION_START> starts;
    for (size_t number = 1; number <= sections.size(); ++number) {
        text += u"a\n";
        starts.push_back({Narrow<uint16_t>(number), Narrow<uint16_t>(text.size() - 1), Narrow<uint16_t>(text.size())});
    }
    return Export(BlockOf({Record(text, starts)}, sections).Build());
}

// For each section, the type and the text of every header that it names.
std::vector<std::string> HeadersOf(const Exported& package)
{
    // The second group keeps the quotes around the id, so that a search for 'rId1' does not also
    // find 'rId10'.
    const std::regex reference("w:type='(\\w+)' r:id=('\\w+')");
    const std::regex target("Target='[^']*(header[^']*)'");
    const auto relationships = Elements(package.Xml("word/_rels/document.xml.rels"), "Relationship");
    std::vector<std::string> sections;
    // A section without a reference still gets its empty string, which keeps the list in step with
    // the sections.
    for (const std::string& sectPr : Elements(package.Body(), "w:sectPr")) {
        std::string& headers = sections.emplace_back();
        for (const std::string& element : Elements(sectPr, "w:headerReference")) {
            std::smatch named, part;
            std::regex_search(element, named, reference);
            for (const std::string& relationship : relationships) {
                if (relationship.find(named[2]) != relationship.npos && std::regex_search(relationship, part, target))
                    headers += named.str(1) + "=" + PlainText(package.Xml("word/" + part.str(1)));
            }
        }
    }
    return sections;
}

// The first source is that of the default header. The lender is a section number, and the sources
// left at 0 borrow nothing.
HostSection Borrowing(uint16_t lender)
{
    return {.head = {.sources = {lender}}};
}

}  // namespace

TEST(SectionExport, WritesThePageInTheOrderOfTheSchema)
{
    HostSection section;
    // Margins and borders are given as left, top, right, bottom. No header distance is set, so 567
    // is the default. The only footer is a first-page one, and thus its distance of 20 is written
    // and not the 10.
    section.head = {.parts = HD_SECTION::kPageBorders,
                    .footerDistance = 10,
                    .firstFooterDistance = 20,
                    .pageWidth = 16000,
                    .pageHeight = 9000,
                    .margins = {1, 2, 3, 4},
                    .flags = HD_SECTION::kContinuous | HD_SECTION::kLandscape | HD_SECTION::kRestartsNumbering};
    // Widths turn from twentieths into eighths of a point: 10 gives 4, 2 gives 0.8 and is written
    // as 1, and 700 would give 280 but stops at 255. Distances turn into points: 600 gives 30,
    // while 1000 would give 50 and becomes 31, as does the negative one. The right border has no
    // width and is left out.
    section.borders = {.widths = {2, 10, 0, 700},
                       .distances = {600, 1000, 0, -40},
                       .options = HD_PAGE_BORDERS::kFromText | HD_PAGE_BORDERS::kNotFirstPage};
    section.columns = {.count = 2, .separator = HD_COLUMNS::kSeparatorLine, .gap = 500};
    const Exported package = ExportSections({section.With(kFirstFooter, u"f")});

    EXPECT_THAT(package.Body(),
                EndsWith("<w:type w:val='continuous'/><w:pgSz w:w='16000' w:h='9000' w:orient='landscape'/>"
                         "<w:pgMar w:top='2' w:right='3' w:bottom='4' w:left='1' w:header='567' w:footer='20' "
                         "w:gutter='0'/><w:pgBorders w:display='notFirstPage' w:offsetFrom='text'>"
                         "<w:top w:val='single' w:sz='4' w:space='31' w:color='auto'/>"
                         "<w:left w:val='single' w:sz='1' w:space='30' w:color='auto'/>"
                         "<w:bottom w:val='single' w:sz='255' w:space='31' w:color='auto'/></w:pgBorders>"
                         "<w:pgNumType w:start='1'/><w:cols w:space='500' w:num='2' w:sep='1'/><w:titlePg/>"
                         "</w:sectPr>"));
    EXPECT_EQ(PlainText(package.Xml("word/footer0001_first.xml")), "f\n");
}

TEST(SectionExport, TheLastColumnTakesThoseBeyondTheLimit)
{
    // Fifty columns need 50 widths followed by 49 gaps, 99 numbers in all.
    HostSection section{.head = {.parts = HD_SECTION::kColumnWidths | HD_SECTION::kColumnGaps},
                        .columns = {.count = 50},
                        .widthsAndGaps = std::vector<int32_t>(99, 100)};
    // Index 50 is the first gap; being negative, it is written as 0.
    section.widthsAndGaps[50] = -5;
    const std::string body = ExportSections({section}).Body();
    EXPECT_THAT(body, HasSubstr("<w:cols w:equalWidth='0' w:num='45'><w:col w:w='100' w:space='0'/>"));
    // Column 45 takes in columns 46 to 50 as well: six widths of 100 make 600.
    EXPECT_THAT(body, HasSubstr("<w:col w:w='100' w:space='100'/><w:col w:w='600' w:space='0'/></w:cols>"));
    EXPECT_THAT(Elements(body, "w:col"), SizeIs(45));

    // Sixty numbers are too few for the 99 that the columns call for, and the record is refused.
    section.widthsAndGaps.resize(60);
    EXPECT_EQ(TryExport(BlockOf({Record(u"", {})}, {section}).Build()).result, ZQ_ERROR_OTHER);
}

// Word has one such setting for the whole document, so one section has to decide. Without any
// border measured from the text the first border does, here one that surrounds the footer. In the
// second call the section measured from the text takes over, and the third section, which
// surrounds neither, no longer counts.
TEST(SectionExport, TheFirstBorderMeasuredFromTheTextDecidesWhatBordersSurround)
{
    const auto bordered = [](uint32_t options) {
        return HostSection{.head = {.parts = HD_SECTION::kPageBorders}, .borders = {.options = options}};
    };
    const HostSection fromEdge = bordered(HD_PAGE_BORDERS::kSurroundsFooter);
    const HostSection fromText = bordered(HD_PAGE_BORDERS::kFromText | HD_PAGE_BORDERS::kSurroundsHeader);
    EXPECT_THAT(ExportSections({fromEdge, bordered(0)}).Xml("word/settings.xml"),
                AllOf(HasSubstr("NotSurroundHeader"), Not(HasSubstr("NotSurroundFooter"))));
    EXPECT_THAT(ExportSections({fromEdge, fromText, bordered(HD_PAGE_BORDERS::kFromText)}).Xml("word/settings.xml"),
                AllOf(Not(HasSubstr("NotSurroundHeader")), HasSubstr("NotSurroundFooter")));
}

// In Word a section without a reference inherits the header before it. Where the host shows none,
// an empty header therefore has to be written, once: the section after it can inherit the empty
// one.
TEST(SectionExport, HeadersAreInheritedOnlyWhereTheHostSaysSo)
{
    const HostSection own = HostSection().With(kDefaultHeader, u"A");
    const HostSection linked{.head = {.flags = kSlots[kDefaultHeader].linkBit}};
    const HostSection titled = HostSection().With(kFirstFooter, u"F");
    // The second case follows a chain of loans from section 1 through 2 to 3. In the third,
    // sections 2 and 3 borrow from each other, 4 borrows from itself and 9 does not exist; the
    // export must still end, with no header. In the fourth, one even header makes the others need
    // an even one too, so A is written twice. In the last, the first-page footer brings a title
    // page, whose header would be blank unless A were written for it as well.
    const struct {
        std::vector<HostSection> sections;
        std::vector<std::string> headers;
    } cases[] = {
        {{own, linked, {}, {}}, {"default=A\n", "", "default=\n", ""}},
        {{Borrowing(2), Borrowing(3), own}, {"default=A\n", "", ""}},
        {{Borrowing(2), Borrowing(3), Borrowing(2), Borrowing(4), Borrowing(9)}, {"", "", "", "", ""}},
        {{HostSection().With(kEvenHeader, u"E"), own, {}}, {"even=E\n", "even=A\ndefault=A\n", "even=\ndefault=\n"}},
        {{HostSection(own).With(kFirstFooter, u"F"), {}, titled}, {"default=A\nfirst=A\n", "default=\n", "first=\n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadersOf(ExportSections(c.sections)), c.headers) << &c - cases;
    // Word ignores even-page headers unless this setting of the whole document is on.
    EXPECT_THAT(ExportSections(cases[3].sections).Xml("word/settings.xml"), HasSubstr("<w:evenAndOddHeaders/>"));
}

// Section 2 has no story of its own, only a link to section 1, and section 4 borrows from section
// 2. Both still need the title page, or the first-page header would not show. Section 4 needs no
// reference, since section 3 wrote nothing that would replace the inherited T.
TEST(SectionExport, AStoryLentThroughALinkKeepsItsTitlePage)
{
    const HostSection linking{.head = {.flags = kSlots[kFirstHeader].linkBit}};
    const HostSection borrowing{.head = {.sources = {0, 2}}};
    const Exported package =
        ExportSections({HostSection().With(kFirstHeader, u"T"), linking, HostSection(), borrowing});
    EXPECT_THAT(Elements(package.Body(), "w:sectPr"),
                ElementsAre(HasSubstr("<w:titlePg/>"), HasSubstr("<w:titlePg/>"), Not(HasSubstr("w:titlePg")),
                            HasSubstr("<w:titlePg/>")));
    EXPECT_THAT(HeadersOf(package), ElementsAre("first=T\n", "", "", ""));

    // The same shape as the import makes it: a title page whose empty first-page header the next section links to.
    const std::string title = "<w:titlePg/>";
    const std::string body =
        RoundTrip(
            Docx(Paragraph("1", "<w:sectPr><w:headerReference r:id='A' w:type='default'/>" + title + "</w:sectPr>") +
                 Paragraph("2", "<w:sectPr>" + title + "</w:sectPr>") + Paragraph("3", "<w:sectPr/>") + Paragraph("4") +
                 "<w:sectPr>" + title + "</w:sectPr>")
                .Header("A", Paragraph("A")))
            .Body();
    EXPECT_THAT(Elements(body, "w:sectPr"), ElementsAre(HasSubstr("<w:titlePg/>"), HasSubstr("<w:titlePg/>"),
                                                        Not(HasSubstr("w:titlePg")), HasSubstr("<w:titlePg/>")));
}

// The third section cannot simply inherit, because B stands between it and A. It names the same
// relationship as the first, so three references lead to only two header parts.
TEST(SectionExport, SectionsThatShareAHeaderShareItsPart)
{
    const Exported package = ExportSections(
        {HostSection().With(kDefaultHeader, u"A"), HostSection().With(kDefaultHeader, u"B"), Borrowing(1)});
    EXPECT_THAT(HeadersOf(package), ElementsAre("default=A\n", "default=B\n", "default=A\n"));
    const std::vector<std::string> references = Elements(package.Body(), "w:headerReference");
    ASSERT_THAT(references, SizeIs(3));
    EXPECT_EQ(references[0], references[2]);
    const std::vector<std::string> relationships =
        Elements(package.Xml("word/_rels/document.xml.rels"), "Relationship");
    EXPECT_EQ(std::ranges::count_if(relationships, [](const std::string& r) { return r.find("header") != r.npos; }), 2);
}

// The host keeps the first page number in the page number mark, Word in the section. The number
// has to be carried back to the section where the count began, even if that one has no footer.
TEST(SectionExport, APageNumberMarkNumbersTheSectionWhereCountingBegan)
{
    const auto numbered = [](uint32_t firstPage) {
        TextRecordParts footer = PlainStory(u"1");
        footer.marks.Append(HD_MARK{.id = 1, .kind = MarkKind::pageNumber, .value = firstPage}, {});
        return HostSection().With(kDefaultFooter, footer);
    };
    // An empty number matches a start of any value, so its negation means no start at all.
    const auto starts = [](const std::string& number) { return HasSubstr("<w:pgNumType w:start='" + number); };
    const HostSection restarting{.head = {.flags = HD_SECTION::kRestartsNumbering}};
    // The count begins in section 1 and the first mark after it says 5, so section 1 gets the 5;
    // the 6 is ignored. Section 4 restarts and takes its 7 from the footer of section 5.
    EXPECT_THAT(Elements(ExportSections({{}, numbered(5), numbered(6), restarting, numbered(7)}).Body(), "w:sectPr"),
                ElementsAre(starts("5"), Not(starts("")), Not(starts("")), starts("7"), Not(starts(""))));

    // A section that shows the footer of the one before it counts as that footer says.
    HostSection restartingAt5 = numbered(5);
    restartingAt5.head.flags = HD_SECTION::kRestartsNumbering;
    // It restarts by itself but has no mark of its own, so the 5 comes through the link.
    const HostSection linked{.head = {.flags = HD_SECTION::kRestartsNumbering | kSlots[kDefaultFooter].linkBit}};
    EXPECT_THAT(Elements(ExportSections({{}, restartingAt5, linked}).Body(), "w:sectPr"),
                ElementsAre(Not(starts("")), starts("5"), starts("5")));
}

TEST(SectionExport, SectionsThatShareAFooterKeepTheirPageNumbering)
{
    const std::string footer = "<w:footerReference r:id='f' w:type='default'/>";
    const auto sections = [&footer](const std::string& first, const std::string& second) {
        return Paragraph("1", "<w:sectPr>" + footer + first + "</w:sectPr>") + Paragraph("2") + "<w:sectPr>" + footer +
               second + "</w:sectPr>";
    };
    const auto exported = [](const std::string& body) {
        return RoundTrip(Docx(body).Footer("f", "<w:p>" + ComplexField("PAGE", TextRun("1")) + "</w:p>"));
    };
    // Both sections use one footer, yet only the second restarts; its 5 must not spread to the
    // first.
    const Exported restarted = exported(sections("", "<w:pgNumType w:start='5'/>"));
    EXPECT_THAT(Elements(restarted.Body(), "w:sectPr"),
                ElementsAre(Not(HasSubstr("w:pgNumType")), HasSubstr("<w:pgNumType w:start='5'/>")));

    // The number format is written into the PAGE instruction, so one shared footer with two
    // formats has to become two parts.
    const Exported formats = exported(sections("<w:pgNumType w:fmt='lowerRoman'/>", "<w:pgNumType w:start='1'/>"));
    EXPECT_THAT(formats.Xml("word/footer0001.xml"), HasSubstr("PAGE \\* roman"));
    EXPECT_THAT(formats.Xml("word/footer0002.xml"), HasSubstr("PAGE \\* Arabic"));
}

// A record may end inside a section, at its end, or just after the next one has begun. In each
// case the break belongs to the second paragraph.
TEST(SectionExport, EachSectionEndsOnceHoweverTheRecordsAreCut)
{
    // The last position of a record is its final NUL: "a\nb\nc\nd" has seven characters and ends
    // at 8. In the third cut the second section has nothing but that NUL, 5 to 5, in the first
    // record, and this must not count as a paragraph.
    const std::vector<Bytes> cuts[] = {
        {Record(u"a\nb\nc\nd", {{1, 1, 4}, {2, 5, 8}})},
        {Record(u"a\n", {{1, 1, 3}}), Record(u"b\nc\n", {{1, 1, 2}, {2, 3, 5}}), Record(u"d", {{2, 1, 2}})},
        {Record(u"a\nb\n", {{1, 1, 4}, {2, 5, 5}}), Record(u"c\nd", {{2, 1, 4}})},
        {Record(u"a\nb\n", {{1, 1, 5}}), Record(u"c\nd", {{2, 1, 4}})},
    };
    for (const auto& records : cuts) {
        // The page widths tell the sections apart; 12240 is the default.
        const std::string body = Export(BlockOf(records, {{}, {.head = {.pageWidth = 777}}}).Build()).Body();
        EXPECT_EQ(PlainText(body), "a\nb\nc\nd\n");
        EXPECT_THAT(Elements(body, "w:sectPr"), ElementsAre(HasSubstr("'12240'"), HasSubstr("'777'")));
        EXPECT_THAT(Elements(body, "w:p").at(1), HasSubstr("</w:rPr><w:sectPr>"));
    }
}

// Character 1 is an empty paragraph, 2 to 3 a table of one cell with "b", and 4 to 5 the "c" and
// the NUL, each a section of its own. A table cannot carry a section break, and the empty
// paragraph does not carry one here either, so a further paragraph follows each of them.
TEST(SectionExport, AnEmptyParagraphOrATableLeavesTheBreakToAnotherParagraph)
{
    TextRecordParts story = PlainStory(u"\nb\nc");
    // Without this flag the list format set below would not count.
    story.flags = HD_TEXT_COUNTS::kParaFormatExtensions;
    story.paraFormats[0].head.flags = HD_PARA_FORMAT::kPageBreakBefore;
    story.paraFormats[0].ext = {.kind = NumberKind::bullet, .level = 1};
    story.sectionStarts = {{1, 1, 1}, {2, 2, 3}, {3, 4, 5}};
    story.tables.push_back({.rows = 1, .columns = 1});
    story.cells.push_back({.start = 2, .end = 3, .width = 1000, .format = 1});
    story.cellFormats.resize(1);
    const std::string body = Export(BlockOf({SerializeTextRecord(story)}, {{}, {}, {}}).Build()).Body();

    // The second and fourth line ends belong to the added paragraphs. The first added one must not
    // repeat the bullet or the page break of the paragraph before it.
    EXPECT_EQ(PlainText(body), "\n\nb\n\nc\n");
    EXPECT_THAT(Elements(body, "w:p").at(1), AllOf(HasSubstr("<w:rPr><w:sz w:val='20'/></w:rPr><w:sectPr>"),
                                                   Not(HasSubstr("w:numPr")), Not(HasSubstr("w:pageBreakBefore"))));
    EXPECT_THAT(body, HasSubstr("</w:tbl><w:p><w:pPr><w:sectPr>"));
}

// The first case names section 2 where there is just one. The second starts at character 2 and
// leaves the first without a section. In the third, the second record names no section at all.
TEST(SectionExport, RefusesSectionStartsThatDoNotFit)
{
    const std::vector<Bytes> cases[] = {
        {Record(u"a", {{2, 1, 2}})},
        {Record(u"a", {{1, 2, 2}})},
        {Record(u"a\n", {{1, 1, 3}}), Record(u"b", {})},
    };
    for (const auto& records : cases)
        EXPECT_EQ(TryExport(BlockOf(records, {HostSection()}).Build()).result, ZQ_ERROR_INCONSISTENT_CONTENT);
}

TEST(SectionExport, AParagraphLongerThanARecordEndsItsSectionOnce)
{
    // Positions in a record have 16 bits, so 70000 characters cannot fit into one and the
    // paragraph is spread over several. The break must come once, after the last piece, and no
    // character may be lost or doubled at a cut.
    const std::string body =
        RoundTrip(Docx(Paragraph(std::string(70000, 'x'), "<w:sectPr/>") + Paragraph("y") +
                       "<w:sectPr><w:pgSz w:w='9000' w:h='5000' w:orient='landscape'/></w:sectPr>"))
            .Body();
    EXPECT_EQ(std::ranges::count(PlainText(body), 'x'), 70000);
    EXPECT_THAT(Elements(body, "w:sectPr"), ElementsAre(Not(HasSubstr("landscape")), HasSubstr("landscape")));
}
