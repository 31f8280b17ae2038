/*
 * Checks which header and footer each section ends up with. ImportSections builds one section for
 * each string from a fixed set of parts, and Slots shows for one kind of story how every section
 * gets it: stored there, linked to the section before, taken from a numbered section, or absent.
 * The tests go through reuse, page numbers, unusable references, even pages and title pages in
 * this notation. Others take made-up empty stories through repeated trips, or fill a header to its
 * limit.
 */
#include "frame/strings.h"
#include "hostdoc/empty_story.h"
#include "hostdoc/field_types.h"
#include "support/convert.h"
#include "support/fields.h"

using testing::ElementsAre;

namespace {

const std::string kTitlePage = "<w:titlePg/>";

std::string Header(const std::string& id, const std::string& type = "default")
{
    return "<w:headerReference r:id='" + id + "' w:type='" + type + "'/>";
}

// A section for each content of w:sectPr, with the headers A and B and the footers F and P (a page number) to refer to.
Block ImportSections(const std::vector<std::string>& sections, const std::string& settings = "")
{
    // Each w:sectPr sits in a paragraph with text, and none follows in the body, so there are as
    // many sections as strings.
    std::string body;
    for (const std::string& section : sections)
        body += Paragraph("x", "<w:sectPr>" + section + "</w:sectPr>");
    Docx docx(body);
    docx.Header("A", Paragraph("A")).Header("B", Paragraph("B")).Footer("F", Paragraph("F"));
    docx.Footer("P", "<w:p>" + ComplexField("PAGE", TextRun("1")) + TextRun("P") + "</w:p>");
    // These two ids exist but lead to nothing usable: one names a footer part as a header, the
    // other a part that is not in the package.
    docx.Relate("wrongRoot", "header", "F.xml").Relate("missing", "header", "nowhere.xml");
    return Import(docx.Settings(settings));
}

// For each section: the story's text, "^" for the previous section's, a source section's number, or "-" for none.
std::vector<std::u16string> Slots(const Block& block, Slot slot)
{
    std::vector<std::u16string> slots;
    for (const Block::Section& section : block.sections) {
        // The three forms are joined and not chosen between, so a slot that is linked and also
        // stores a story would show both and fail the comparison.
        std::u16string shown = section.head.flags & kSlots[slot].linkBit ? u"^" : u"";
        if (section.sources[slot] != 0)
            shown += IntToWideString(section.sources[slot]);
        if (section.stories[slot])
            shown += section.stories[slot]->text;
        // A stored story without text shows as an empty string, which keeps it apart from "-", no
        // story at all.
        slots.push_back(shown.empty() && !section.stories[slot] ? u"-" : shown);
    }
    return slots;
}

}  // namespace

TEST(Stories, APartIsStoredOnceAndThenReferredTo)
{
    const Block block = ImportSections(
        {"", Header("A"), Header("A"), Header("A"), Header("B"), Header("A"), Header("A"), "", Header("B")});
    // A repeated reference is linked while the part is still the one stored last. Once B has come
    // between, A is named by the number of the section that stores it, 2, and so again in the next
    // section. A section without a reference links to the one before.
    EXPECT_THAT(Slots(block, kDefaultHeader), ElementsAre(u"-", u"A", u"^", u"^", u"B", u"2", u"2", u"^", u"5"));
}

TEST(Stories, APageNumberIsReadAgainForEachNumbering)
{
    const std::string p = "<w:footerReference r:id='P' w:type='default'/>";
    const std::string f = "<w:footerReference r:id='F' w:type='default'/>";
    // So is a part that a section inherits without a reference of its own.
    const Block block = ImportSections({p + "<w:pgNumType w:fmt='lowerRoman'/>", p, p, p + "<w:pgNumType w:start='5'/>",
                                        p + "<w:pgNumType w:start='1'/>", p, f + "<w:pgNumType w:start='7'/>", f, p,
                                        "<w:pgNumType w:start='5'/>", "", "<w:pgNumType w:fmt='upperRoman'/>"});
    // The footer P is stored anew when the number format or the start changes, even for the tenth
    // and twelfth sections, which have no reference. F holds no page number, so its second use is
    // just a link.
    EXPECT_THAT(Slots(block, kDefaultFooter),
                ElementsAre(u"P", u"P", u"^", u"P", u"P", u"^", u"F", u"^", u"P", u"P", u"^", u"P"));
    // The mark's value combines the number format with the start, and so shows which numbering a
    // stored copy was read for.
    const auto numbering = [&block](size_t section) {
        return +block.sections.at(section).stories[kDefaultFooter]->marks.at(0).head.value;
    };
    EXPECT_EQ(numbering(0), PageMarkValue(NumberKind::lowerRoman, 1));
    EXPECT_EQ(numbering(1), PageMarkValue(NumberKind::decimal, 1));
    EXPECT_EQ(numbering(3), PageMarkValue(NumberKind::decimal, 5));
    EXPECT_EQ(numbering(4), PageMarkValue(NumberKind::decimal, 1));
    EXPECT_EQ(numbering(9), PageMarkValue(NumberKind::decimal, 5));
    // The start of 5 set two sections earlier still holds when only the format changes.
    EXPECT_EQ(numbering(11), PageMarkValue(NumberKind::upperRoman, 5));
}

TEST(Stories, UnusableReferencesLeaveTheSlotEmpty)
{
    // The second use of the wrong part must not refer to the first, which stored nothing. The even
    // header is left out because the document doesn't switch on even and odd headers.
    const Block block = ImportSections({Header("F"), Header("wrongRoot"), Header("wrongRoot"), Header("missing"),
                                        Header("none"), Header("A", "even")});
    EXPECT_THAT(Slots(block, kDefaultHeader), testing::Each(u"-"));
    EXPECT_THAT(Slots(block, kEvenHeader), testing::Each(u"-"));
}

TEST(Stories, EvenAndOddHeadersComeInPairs)
{
    const Block block = ImportSections(
        {Header("A", "even"), "", Header("B", "even") + Header("B"), Header("A", "even")}, "<w:evenAndOddHeaders/>");
    // When one header of a pair is given, the other is stored as an empty story. The second
    // section gets the empty one again while its even header is linked. Neither footer is given,
    // so that pair stays absent.
    EXPECT_THAT(Slots(block, kEvenHeader), ElementsAre(u"A", u"^", u"B", u"1"));
    EXPECT_THAT(Slots(block, kDefaultHeader), ElementsAre(u"", u"", u"B", u"^"));
    EXPECT_THAT(Slots(block, kEvenFooter), testing::Each(u"-"));
}

TEST(Stories, ATitlePageWithNothingToInheritIsBlank)
{
    const Block block = ImportSections({Header("A"), kTitlePage, "", kTitlePage, kTitlePage});
    EXPECT_THAT(Slots(block, kDefaultHeader), ElementsAre(u"A", u"^", u"^", u"^", u"^"));
    // A blank story can be linked only if the section directly before has a title page too. The
    // fourth section follows one without, so it stores its own.
    for (const Slot slot : {kFirstHeader, kFirstFooter})
        EXPECT_THAT(Slots(block, slot), ElementsAre(u"-", u"", u"-", u"", u"^"));
    // The section holds two empty records, one for the first-page header and one for the footer.
    EXPECT_EQ(+block.sections[1].head.size, 122 + 2 * EmptyParagraphRecord().size());
}

TEST(Stories, AnEmptyStoryThatTheDocumentLacksHasItsDefaultStopsOnEveryTrip)
{
    // The first-page header and both footers are made: the header for the title page, the default footer for the even
    // one, and the first-page footer for both reasons.
    const std::string footer = "<w:footerReference r:id='F' w:type='even'/>";
    Docx docx(Paragraph("x", "<w:sectPr>" + Header("A") + footer + kTitlePage + "</w:sectPr>"));
    docx.Header("A", Paragraph("A")).Footer("F", Paragraph("F"));
    const std::vector<Block> trips = Trips(docx.Settings("<w:defaultTabStop w:val='720'/><w:evenAndOddHeaders/>"), 2);
    for (size_t trip = 0; trip < trips.size(); ++trip) {
        for (const Slot slot : {kFirstHeader, kDefaultFooter, kFirstFooter}) {
            const std::optional<CTextRecordView>& story = trips[trip].sections.at(0).stories[slot];
            ASSERT_TRUE(story) << trip << " " << slot;
            EXPECT_EQ(story->text, u"");
            const HD_PARA_FORMAT format = FormatOf(*story).head;
            for (size_t i = 0; i < std::size(format.tabs); ++i) {
                EXPECT_EQ(format.tabs[i].kind, TabKind::left);
                // The made-up stories have to use the document's interval: 720, 1440, 2160 and so
                // on.
                EXPECT_EQ(format.tabs[i].position, 720 * (i + 1)) << trip << " " << slot << " " << i;
            }
        }
    }
}

// The paragraph that an empty body is given has the stops of every other paragraph, which the export's interval gives
// it again.
TEST(Stories, AnEmptyBodyHasTheDocumentsDefaultStopsOnEveryTrip)
{
    for (const std::string& body : {std::string(), std::string("<w:sectPr/>")}) {
        const std::vector<Block> trips = Trips(Docx(body).Settings("<w:defaultTabStop w:val='420'/>"), 2);
        for (size_t trip = 0; trip < trips.size(); ++trip) {
            const HD_PARA_FORMAT format = FormatOf(trips[trip].First()).head;
            // Both an absent w:sectPr and an empty one must lead to stops at 420, 840 and so on.
            for (size_t i = 0; i < std::size(format.tabs); ++i)
                EXPECT_EQ(format.tabs[i].position, 420 * (i + 1)) << body << " " << trip << " " << i;
        }
    }
}

TEST(Stories, ATitlePageInheritsTheLatestFirstPageHeader)
{
    const std::string a = Header("A", "first");
    const std::string b = Header("B", "first");
    const Block block =
        ImportSections({a, "", kTitlePage, "", kTitlePage, b + kTitlePage, kTitlePage, a + kTitlePage, kTitlePage});
    // A first-page header on a section without a title page is not shown there but is remembered,
    // so the third section stores A although the first one named it. Later uses of A name section
    // 3, also across a section without a title page or after B.
    EXPECT_THAT(Slots(block, kFirstHeader), ElementsAre(u"-", u"-", u"A", u"-", u"3", u"B", u"^", u"3", u"3"));
}

TEST(Stories, AHeaderIsCutToWhatFitsOneRecord)
{
    const std::string cell = "<w:tbl><w:tblGrid><w:gridCol w:w='100'/></w:tblGrid><w:tr><w:tc>" +
                             Paragraph(std::string(65534, 'x')) + "</w:tc></w:tr></w:tbl>";
    const struct {
        std::string markup;
        size_t tables;
    } cases[] = {
        {Paragraph(std::string(30000, 'x')) + Paragraph(std::string(30000, 'x')) + Paragraph(std::string(30000, 'x')),
         0},
        {Paragraph(std::string(70000, 'x')), 0},
        {cell + "<w:p/>", 1},
    };
    for (const auto& c : cases) {
        const Block block = Import(Docx("<w:p/><w:sectPr>" + Header("A") + "</w:sectPr>").Header("A", c.markup));
        const CTextRecordView& header = block.sections.at(0).stories[kDefaultHeader].value();
        EXPECT_EQ(header.text.size(), 65534u);
        EXPECT_EQ(std::ranges::count(header.text, u'x'), 65534 - std::ranges::count(header.text, u'\n'));
        // A table whose cell fills the whole record survives, and what gives way is the paragraph
        // after it.
        EXPECT_EQ(header.tables.size(), c.tables);
    }
}

TEST(Stories, TheMainPartMustBeADocumentWithABody)
{
    // The first round has the right root but no w:body around its paragraph, the second has the
    // wrong root. Both have to be refused.
    for (const std::string root : {"w:document", "w:hdr"}) {
        auto entries = Docx().Entries();
        entries["word/document.xml"] = "<" + root + " " + kDeclarations + "><w:p/></" + root + ">";
        EXPECT_EQ(TryImport(Zip(entries)).result, ZQ_ERROR_UNUSABLE_INPUT) << root;
    }
}
