/*
 * Checks the editor that inserts inline objects into a finished text record, and the writer that
 * serializes one. WithObjectsAt takes a story through the whole path: serialize, parse, insert,
 * finish. Two further tests go another way, one through a document's round trip and one through a
 * memory budget.
 */
#include "hostdoc/text_record_editor.h"

#include "platform/call_memory.h"
#include "support/block.h"
#include "support/drawings.h"
#include "support/fields.h"

#include <gtest/gtest.h>

namespace {

Bytes WithObjectsAt(const TextRecordParts& story, std::initializer_list<int32_t> positions)
{
    // The bytes stay in a named variable because the view, and the editor made from it, are used
    // until Finish.
    const Bytes bytes = SerializeTextRecord(story);
    const CTextRecordView record = CTextRecordView::Parse(bytes);
    TextRecordEditor editor(record);
    for (const int32_t position : positions)
        editor.InsertInlineObject(position, {}, {}, {});
    return std::move(editor).Finish();
}

}  // namespace

TEST(TextRecordEditor, ObjectsAfterAFinalLinkStayOutsideIt)
{
    TextRecordParts story = PlainStory(u"ab");
    story.charRuns.back().length = 2;
    story.charRuns.back().markId = 1;
    // Positions refer to the text before any insertion and may come in any order; 99 lies past the
    // end and counts as the end. The object at 2 is inside the link, which grows from 2 to 3
    // characters, while those at 3 and 99 form an unmarked run from 4.
    const Bytes bytes = WithObjectsAt(story, {3, 2, 99});

    const CTextRecordView record = CTextRecordView::Parse(bytes);
    EXPECT_EQ(record.text, u"a\1b\1\1");
    ASSERT_EQ(record.charRuns.size(), 2);
    EXPECT_EQ(+record.charRuns[0].length, 3);
    EXPECT_TRUE(SameBytes(record.charRuns[1], HD_CHAR_RUN{.font = 1, .start = 4, .length = 2}));
    EXPECT_EQ(+record.paragraphs.back().end, 6);
}

TEST(TextRecordEditor, AFullRecordFailsInsteadOfWrapping)
{
    const TextRecordParts story = PlainStory(std::u16string(kLongestRecordText - 1, u'a'));
    EXPECT_NO_THROW(WithObjectsAt(story, {1}));
    // One object fills the last free place, and a second must raise an error.
    EXPECT_THROW(WithObjectsAt(story, {1, 1}), CFError);
}

TEST(TextRecordEditor, AnInlineTextBoxBeforeACheckBoxOrListKeepsItsText)
{
    // Box, bookmark and form field follow each other in one paragraph, the arrangement in which
    // the boxed text has to survive.
    const std::string box = "<w:r>" + InlineDrawing(1440, 1440, Graphic(WordTextBox(Paragraph("boxed")))) + "</w:r>";
    const std::string bookmark = BookmarkStart(1, "mark") + "<w:bookmarkEnd w:id='1'/>";
    for (const std::string type : {"CHECKBOX", "DROPDOWN"}) {
        const std::string field = ComplexField("FORM" + type, "", type == "CHECKBOX" ? "<w:checkBox/>" : "<w:ddList/>");
        const Exported exported = RoundTrip(Docx("<w:p>" + TextRun("a") + box + bookmark + field + "</w:p>"));
        EXPECT_THAT(PlainText(exported.Body()), testing::StartsWith("aboxed\n")) << type;
    }
}

// A record copies its pictures' bytes, so the copy counts against the budget before it is made, and it is made once
// however many names the record holds.
TEST(TextRecordWriter, CountsItsCopyOfTheObjectsBeforeMakingIt)
{
    TextRecordParts story = PlainStory(u"a");
    story.objects.bytes.resize(600 << 10);
    for (size_t length = 1; length <= 100; ++length)
        story.names.Add(std::u16string(length, u'n'));
    const platform::CallMemory call;
    platform::CallMemory::SetBudget(1 << 20);
    // The pictures' 614400 bytes are charged by hand. A copy brings the sum to 1228800, above the
    // first budget of 1048576 but well within the second of 2097152.
    story.objects.charge = CMemoryCharge(story.objects.bytes.size());
    EXPECT_THROW(SerializeTextRecord(story), std::bad_alloc);
    platform::CallMemory::SetBudget(2 << 20);
    const Bytes record = SerializeTextRecord(story);
    // Names of 1 to 100 characters add up to 5050, or 10100 bytes, a little more than the 10000
    // asked for here.
    EXPECT_GT(record.size(), (600 << 10) + 100 * 50 * 2);
    EXPECT_LT(record.capacity(), record.size() + (1 << 10));  // not moved while it grew
}
