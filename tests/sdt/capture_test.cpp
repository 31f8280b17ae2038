/*
 * Imports documents with content controls and looks at the marks that the runs get from them. With
 * kKeepEverything a control becomes a mark whose payload, the carrier, holds its level and
 * properties, while its text stays in the runs. The last test feeds hand-written carriers to
 * HD_SDT_FIELD_DATA::Read.
 */
#include "frame/strings.h"
#include "hostdoc/sdt_carrier.h"
#include "support/fields.h"

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Cuts each unit down to a char, which suits ASCII, and keeps the zeros inside a payload.
std::string Narrowed(std::u16string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

}  // namespace

TEST(ControlCapture, TheCarrierHoldsTheLevelAndThePropertiesButNoContent)
{
    const auto table = [](const std::string& rows) { return "<w:tbl>" + rows + "</w:tbl>"; };
    const std::string cell = "<w:tc>" + Paragraph("x") + "</w:tc>";
    // The place of the control decides the keyword: inside a paragraph, around one, around a row
    // or around a cell.
    const std::pair<std::string, std::string> cases[] = {
        {"<w:p>" + Control(TextRun("x"), "<w:text/>") + "</w:p>", "SDTRUN"},
        {Control(Paragraph("x"), "<w:text/>"), "SDTBLOCK"},
        {table(Control("<w:tr>" + cell + "</w:tr>", "<w:text/>")), "SDTROW"},
        {table("<w:tr>" + Control(cell, "<w:text/>") + "</w:tr>"), "SDTCELL"},
    };
    for (const auto& [body, keyword] : cases) {
        const Block block = ImportBody(body, kKeepEverything);
        // The payload is the keyword, a zero, the markup and two more zeros. The markup must end
        // right after the properties, so content that slipped in would fail here.
        EXPECT_THAT(Narrowed(MarkedRunsOf(block.First()).at(0).payload),
                    AllOf(StartsWith(keyword + '\0' + "<w:sdt xmlns:a="), HasSubstr(" xmlns:w14="),
                          EndsWith("><w:sdtPr><w:text/></w:sdtPr></w:sdt>" + std::string(2, '\0'))));

        // Without the flag the text is the same, but no mark is left.
        const Block plain = ImportBody(body);
        EXPECT_EQ(plain.Text(), block.Text());
        EXPECT_TRUE(plain.First().marks.empty());
    }
}

TEST(ControlCapture, RunsCarryTheLockOfTheOutermostControl)
{
    // The inner lock differs from most of the outer ones, so a run that took it would show. "b"
    // and "c" lie in the outer control and share its one mark; "a" and "d" have none.
    const std::string inner = Control(TextRun("b"), "<w:lock w:val='sdtLocked'/>");
    const std::pair<std::string, int> cases[] = {
        {"sdtLocked", 1}, {"contentLocked", 2}, {"sdtContentLocked", 3}, {"unlocked", 0}, {"SdtLocked", 0}};
    for (const auto& [lock, expected] : cases) {
        const std::string outer = Control(inner + TextRun("c", "<w:b/>"), "<w:lock w:val='" + lock + "'/>");
        const Block block = ImportBody("<w:p>" + TextRun("a") + outer + TextRun("d") + "</w:p>", kKeepEverything);
        EXPECT_EQ(block.First().marks.size(), 1u);
        std::u16string text;
        for (const RunInfo& run : MarkedRunsOf(block.First())) {
            // The plus turns the lock into an int, which is printed as a number.
            EXPECT_EQ(+run.run.markLock, expected) << lock;
            text += run.text;
        }
        EXPECT_EQ(text, u"bc");
    }
}

TEST(ControlCapture, EmptyControlsAndControlsInLinksLeaveLinksAlone)
{
    const auto link = [](const std::string& place, const std::string& content) {
        return "<w:hyperlink w:anchor='" + place + "'>" + content + "</w:hyperlink>";
    };
    // One control has empty content, the other no content element at all.
    const std::string empty = Control("") + "<w:sdt><w:sdtPr/></w:sdt>";
    EXPECT_EQ(ImportInline(empty + link("p", TextRun("a")) + link("q", Control(TextRun("b")) + TextRun("c")),
                           kKeepEverything),
              u"[2 p:a][2 q:bc]");
}

TEST(ControlCarrier, IsReadLenientlyButNeverPastItsEnd)
{
    const auto read = [](std::u16string payload) {
        // A literal with real zeros would end at the first one when it becomes a string, so '|'
        // stands for them.
        ReplaceWideChar(payload, u'|', u'\0');
        return HD_SDT_FIELD_DATA::Read(BytesOfText(payload));
    };
    // A leading space, small letters, junk ahead of the markup and a single closing zero are
    // forgiven.
    const auto carrier = read(u" sdtblock|junk<a/>|");
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->level, SdtLevel::block);
    EXPECT_EQ(carrier->markup, u"<a/>");
    // Refused are an empty payload, a missing separator, markup without its closing zero, text
    // that is no markup, and a foreign keyword.
    for (const char16_t* payload : {u"", u"SDTRUN", u"SDTRUN|<a/>", u"SDTRUN|a||", u"DATE|<a/>||"})
        EXPECT_FALSE(read(payload));
}
