/*
 * Checks how CTextRecordView::Parse reads the packed record that carries a story's text, and how
 * the view hands out its entries. HostRecord builds a well-formed record piece by piece; the tests
 * then vary its text and code page, append to it, cut it short or damage one count. The prebuilt
 * empty record is checked both through the view and as raw bytes, because its layout and its
 * address both matter.
 */
#include "hostdoc/empty_story.h"
#include "story_fixture.h"

namespace {

// A record as the host may write it: 8-bit text, no extensions, and a table in each of the first two lists.
Bytes HostRecord(std::string_view text, uint32_t codePage, uint16_t characters)
{
    Bytes parts;
    // The entries must come in the order of the counts below, since nothing in between tells where
    // one kind ends and the next begins.
    AppendRecord(parts, HD_CHAR_RUN{.font = 1, .start = 1, .length = characters});
    // What stands after the NUL is leftover that must not reach a finished entry.
    AppendRecord(parts, HD_FONT{.face = "Caf\xe9\0junk"});
    // One longer than the character run, because it takes in the paragraph mark.
    AppendRecord(parts, HD_PARA_RUN{1, 1, static_cast<uint16_t>(characters + 1)});
    AppendRecord(parts, HD_PARA_FORMAT{});
    AppendRecord(parts, HD_OBJECT{.scaleX = 10, .width = -5, .uniformScale = 70, .payloadLength = 1});
    parts.push_back(42);
    AppendRecord(parts, HD_TABLE{1, 1});
    AppendRecord(parts, HD_TABLE_CELL{.width = 1});
    AppendRecord(parts, HD_CELL_FORMAT{});
    AppendRecord(parts, HD_CODEPAGE_INFO{.codePage = codePage});
    // The second list brings its own count; the counts only flag that it is there.
    AppendRecord(parts, uint16_t{1});
    AppendRecord(parts, HD_TABLE{1, 1});
    AppendRecord(parts, HD_TABLE_CELL{.width = 2});

    Bytes record;
    AppendRecord(record, HD_TEXT_RECORD{static_cast<uint16_t>(text.size()), 1});
    AppendBytes(record, BytesOfText(text));
    record.push_back(0);
    // The length covers what follows its own field: eight 16-bit counts and the 16-bit flags make
    // 18 bytes, then come the parts.
    AppendRecord(record, HD_TEXT_COUNTS{static_cast<uint32_t>(18 + parts.size()), 1, 1, 1, 1, 1, 1, 1, 0,
                                        HD_TEXT_COUNTS::kCodePage | HD_TEXT_COUNTS::kSecondTables});
    AppendBytes(record, parts);
    return record;
}

TEST(TextRecordView, TheEmptyRecordIsOneParagraphAndEmptyOnlyByItsAddress)
{
    const CTextRecordView view = CTextRecordView::Parse(EmptyParagraphRecord());
    EXPECT_EQ(view.record.size(), 246u);
    EXPECT_EQ(view.text, u"");
    EXPECT_EQ(WideFace(view.MakeFontEntry(1)), u"Arial");
    EXPECT_EQ(+view.paraFormats[0].tabs[13].position, 15876);

    // A copy with equal bytes counts as a story with content, so the record itself has to be
    // passed on.
    EXPECT_TRUE(IsEmptyStory({}));
    EXPECT_TRUE(IsEmptyStory(view.record));
    EXPECT_FALSE(IsEmptyStory(Bytes(view.record.begin(), view.record.end())));
}

TEST(TextRecordView, TheEmptyRecordHasTheBytesOfOneEmptyParagraph)
{
    const ByteSpan record = EmptyParagraphRecord();
    const auto bytes = [&record](size_t offset, size_t size) {
        const ByteSpan part = record.subspan(offset, size);
        return Bytes(part.begin(), part.end());
    };
    // No text but the NUL, then the counts: 236 bytes follow, one run, font, paragraph and format, font extensions.
    EXPECT_EQ(bytes(0, 28),
              (Bytes{0, 0, 2, 0, 0, 0, 236, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    // The run covers the paragraph mark: font 1, start 1, length 1, automatic colour, no mark, no background.
    EXPECT_EQ(bytes(28, 20), (Bytes{1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x50}));
    EXPECT_EQ(bytes(48, 10), (Bytes{0x38, 0xff, 0, 0, 0, 0, 0, 0, 0x90, 0x01}));  // -200, 400
    // The 20-byte run ends at 48 and the font takes the next 50 bytes, so the paragraph run begins
    // at 98.
    EXPECT_EQ(bytes(98, 6), (Bytes{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(bytes(116, 2), (Bytes{100, 0}));
}

TEST(TextRecordView, WidensEightBitText)
{
    // Code page 932 makes one character of two bytes, so the runs are sized by the widened text.
    // Code page 0 and the unknown 4711 still give Western European letters.
    const struct {
        uint32_t codePage;
        std::string_view bytes;
        std::u16string_view text;
    } cases[] = {
        {1251, "\xc4\xe0", u"\u0414\u0430"},
        {932, "\x82\xa0!", u"\u3042!"},
        {0, "\x80\x81", u"\u20ac\u0081"},
        {4711, "\xe9", u"\u00e9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextRecordView::Parse(HostRecord(c.bytes, c.codePage, Narrow<uint16_t>(c.text.size()))).text,
                  c.text);
    // The two bytes widen to one character, so runs made for two reach past the text.
    EXPECT_EQ(ResultOf([] { CTextRecordView::Parse(HostRecord("\x82\xa0", 932, 2)); }), ZQ_ERROR_OTHER);
}

TEST(TextRecordView, CompletesEntriesThatLackTheirExtensions)
{
    Bytes bytes = HostRecord("a", 0, 1);
    // Parse finds the end by the record's own length and leaves this byte in rest.
    bytes.push_back(7);
    const CTextRecordView view = CTextRecordView::Parse(bytes);
    EXPECT_THAT(view.rest, testing::ElementsAre(7));

    const HD_FONT_ENTRY font = view.MakeFontEntry(1);
    EXPECT_EQ(WideFace(font), u"Caf\u00e9");
    EXPECT_EQ(font.head.face[5], '\0');
    EXPECT_EQ(+view.CellFormat(1).ext.borderColors.top, kHostAutoColor);
    // The uniform scale of 70 replaces the scaleX of 10 and fills both axes.
    EXPECT_TRUE(SameBytes(view.InlineObject(1).head, {.width = -5, .scaleX = 70, .scaleY = 70, .payloadLength = 1}));
    EXPECT_EQ(+view.tables.at(1).cells[0].width, 2);
    // Entry numbers start at 1, so with a single entry both 2 and 0 are refused.
    EXPECT_EQ(ResultOf([&] { view.MakeFontEntry(2); }), ZQ_ERROR_OTHER);
    EXPECT_EQ(ResultOf([&] { view.ParaFormat(0); }), ZQ_ERROR_OTHER);
}

TEST(TextRecordView, RefusesARecordThatLeavesItsRangeOrItsOwnSize)
{
    const Bytes record = HostRecord("a", 0, 1);
    const auto parse = [](const Bytes& bytes) { return ResultOf([&] { CTextRecordView::Parse(bytes); }); };
    // Tries each proper prefix, from no bytes at all to one byte short.
    for (auto end = record.begin(); end != record.end(); ++end)
        EXPECT_EQ(parse(Bytes(record.begin(), end)), ZQ_ERROR_UNUSABLE_INPUT);

    constexpr size_t kCounts = sizeof(HD_TEXT_RECORD) + 2;
    for (size_t field = offsetof(HD_TEXT_COUNTS, charRuns); field < sizeof(HD_TEXT_COUNTS); field += 2) {
        Bytes damaged = record;
        // The padding makes sure that the refusal does not come from running out of input.
        damaged.resize(1 << 16);
        damaged[kCounts + field] = 0xff;
        EXPECT_EQ(parse(damaged), ZQ_ERROR_UNUSABLE_INPUT) << field;
    }

    Bytes withoutFonts = record;
    // The run still names font 1, and the declared length still covers the font's bytes.
    withoutFonts[kCounts + offsetof(HD_TEXT_COUNTS, fonts)] = 0;
    EXPECT_EQ(parse(withoutFonts), ZQ_ERROR_UNUSABLE_INPUT);
}

}  // namespace
