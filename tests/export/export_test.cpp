/*
 * Checks how host blocks become DOCX packages, from refused input to the XML in the parts. Tests
 * of content put a block together with HostBlock, pass it to Export and look for exact strings in
 * the package that comes back. Where the result code or the output file matters, they call
 * TryExport or ZQ_Export itself. Each test builds its own input, so the tests share no state.
 */
#include "support/convert.h"
#include "support/system.h"

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// Works on a copy, so the caller's block stays as it was. The copying has no bounds check: the
// block must be at least as long as HD_HEADER.
Bytes WithHeader(Bytes block, const HD_HEADER& header)
{
    std::ranges::copy(BytesOf(header), block.begin());
    return block;
}

}  // namespace

TEST(Export, RefusesBlocksAndOutputsItCannotUse)
{
    const Bytes block = HostBlock(PlainStory(u"a")).Build();
    // Each header replaces the whole one in the block, so a field that a case leaves out has the
    // default of HD_HEADER and not the value that Build wrote. An extraOffset of 0xfffffff0
    // becomes 0 in 32 bits once 16 is added, so a 32-bit sum would seem to lie inside the block.
    const struct {
        HD_HEADER header;
        uint16_t result;
    } cases[] = {
        {{.version = 1799, .textRecords = 1}, ZQ_ERROR_VERSION},
        {{.version = 1801, .textRecords = 1}, ZQ_ERROR_VERSION},
        {{.textRecords = 0}, ZQ_ERROR_UNUSABLE_INPUT},
        {{.textRecords = 0xffff}, ZQ_ERROR_UNUSABLE_INPUT},
        {{.textRecords = 1, .headerSize = 13}, ZQ_ERROR_UNUSABLE_INPUT},
        {{.textRecords = 1, .headerSize = 0xffffffff}, ZQ_ERROR_UNUSABLE_INPUT},
        {{.textRecords = 1, .extraRecords = 1, .extraOffset = 0xfffffff0}, ZQ_ERROR_UNUSABLE_INPUT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryExport(WithHeader(block, c.header)).result, c.result) << &c - cases;

    // Here the arguments are at fault and not the block: first there is no source, then neither a
    // file nor a handle to take the output.
    ZQ_HGLOBAL output = nullptr;
    EXPECT_EQ(ZQ_Export(nullptr, ZQ_INVALID_FILE, &output, nullptr, nullptr), ZQ_ERROR_UNUSABLE_INPUT);
    CGlobalMemory source;
    CopyInto(source, block);
    EXPECT_EQ(ZQ_Export(source.Handle(), ZQ_INVALID_FILE, nullptr, nullptr, nullptr), ZQ_ERROR_WRITE);
    // The 7 is a marker: a failed export has to leave the caller's size alone.
    uint32_t size = 7;
    EXPECT_EQ(ZQ_Export(source.Handle(), UnopenedFile(), nullptr, nullptr, &size), ZQ_ERROR_WRITE);
    EXPECT_EQ(size, 7u);
}

TEST(Export, CutsAFileAtItsPositionAndWritesFromThere)
{
    CGlobalMemory source;
    CopyInto(source, HostBlock(PlainStory(u"text")).Build());
    TemporaryFile file;
    // The old content is far longer than such a small package, so a file that isn't cut would keep
    // a tail of x and fail the size check.
    WriteFileChecked(file.Handle(), Bytes(100000, 'x'), ZQ_ERROR_WRITE);
    file.Seek(3);

    uint32_t size = 0;
    ASSERT_EQ(ZQ_Export(source.Handle(), file.Handle(), nullptr, nullptr, &size), ZQ_OK);
    const Bytes written = file.Bytes();
    // The size counts the package alone, without the three bytes before the position.
    ASSERT_EQ(written.size(), 3 + size);
    EXPECT_THAT(std::string(TextOfBytes(written)), StartsWith("xxxPK"));
    EXPECT_EQ(PlainText(Exported({written.begin() + 3, written.end()}).Body()), "text\n");
}

TEST(Export, TheParameterRecordHoldsOverTheBlock)
{
    HostBlock block(PlainStory(u"a"));
    block.title = u"Stored";
    // The margins are left, top, right and bottom, and the -1 comes out as 1440. The colour has
    // red in its lowest byte: 0x0112abcd gives CDAB12, without the top byte.
    block.info = {.pageWidth = 9000, .margins = {100, -1, 300, 400}, .pageColor = 0x0112abcd};
    const Exported stored = Export(block.Build());
    EXPECT_THAT(stored.Body(), HasSubstr("<w:pgSz w:w='9000' w:h='15840'/>"
                                         "<w:pgMar w:top='1440' w:right='300' w:bottom='400' w:left='100'"));
    EXPECT_THAT(stored.Xml("word/document.xml"), HasSubstr("<w:background w:color='CDAB12'/><w:body>"));
    EXPECT_THAT(stored.Xml("docProps/core.xml"), HasSubstr("<dc:title>Stored</dc:title>"));
    EXPECT_THAT(Elements(stored.Xml("docProps/app.xml"), "HyperlinkBase"), IsEmpty());

    CGlobalMemory title;
    CopyInto(title, BytesOf(u"Given"));
    HD_PARAM_RECORD params = Params(ZQ_OPTION_TITLE_BLOCK);
    params.titleBlock = title.Handle();
    params.documentLocation = u"file:///C:/my%20files";
    // The new left margin of 4700 and the block's right margin of 300 use up the whole width of
    // 5000. With no room left for text, both are written as 0, while top and bottom stay.
    params.pageWidth = 5000;
    params.marginLeft = 4700;
    params.pageColor = kAutoColor;
    const Exported given = Export(block.Build(), &params);
    EXPECT_THAT(given.Body(), HasSubstr("<w:pgSz w:w='5000' w:h='15840'/>"
                                        "<w:pgMar w:top='1440' w:right='0' w:bottom='400' w:left='0'"));
    EXPECT_THAT(Elements(given.Xml("word/document.xml"), "w:background"), IsEmpty());
    EXPECT_THAT(given.Xml("docProps/core.xml"), HasSubstr("<dc:title>Given</dc:title>"));
    // The location changes from a URL to a path: %20 becomes a space, slashes become backslashes
    // and one is added at the end.
    EXPECT_THAT(given.Xml("docProps/app.xml"), HasSubstr("<Application>ZQ_DOX 20.0.150.500</Application>"
                                                         "<HyperlinkBase>C:\\my files\\</HyperlinkBase>"));

    CGlobalMemory unterminated;
    // These bytes lack the terminating zero, so the title can't be used and the block's own comes
    // back.
    CopyInto(unterminated, BytesOfText(u"Given"));
    params.titleBlock = unterminated.Handle();
    EXPECT_THAT(Export(block.Build(), &params).Xml("docProps/core.xml"), HasSubstr(">Stored<"));
}

TEST(Export, OneOfSeveralFormatsWithoutStopsSwitchesDefaultTabsOff)
{
    TextRecordParts story = PlainStory(u"a");
    // The story is captured by reference, so the second call sees the format added in between.
    const auto tabStop = [&story] {
        return Elements(Export(HostBlock(story).Build()).Xml("word/settings.xml"), "w:defaultTabStop");
    };
    EXPECT_THAT(tabStop(), ElementsAre("<w:defaultTabStop w:val='1134'/>"));
    story.paraFormats.emplace_back();
    EXPECT_THAT(tabStop(), ElementsAre("<w:defaultTabStop w:val='0'/>"));
}

TEST(Export, ReadsEightBitTextAndFindsTheDocumentRecordBehindExtraRecords)
{
    Bytes record;
    AppendRecord(record, HD_TEXT_RECORD{.length = 2, .characterWidth = 1});
    AppendBytes(record, BytesOf("\xc4\xe0"));
    Bytes tables;
    AppendRecord(tables, HD_CHAR_RUN{.font = 1, .start = 1, .length = 2});
    AppendRecord(tables, HD_FONT{.height = -200, .face = "Courier"});
    AppendRecord(tables, HD_PARA_RUN{1, 1, 3});
    AppendRecord(tables, HD_PARA_FORMAT());
    AppendRecord(tables, HD_CODEPAGE_INFO{.codePage = 1251});
    // The size leaves out its own four bytes: it covers the rest of HD_TEXT_COUNTS and the tables
    // after it.
    const auto size = static_cast<uint32_t>(sizeof(HD_TEXT_COUNTS) - sizeof(uint32_t) + tables.size());
    AppendRecord(record, HD_TEXT_COUNTS{size, 1, 1, 1, 1, 0, 0, 0, 0, HD_TEXT_COUNTS::kCodePage});
    AppendBytes(record, tables);

    HostBlock block;
    block.records = {record};
    // The export has to step over this payload of three bytes; the style name expected below shows
    // that it did.
    block.extraRecords.Append(HD_EXTRA_RECORD{.payloadLength = 3}, Bytes(3));
    block.styles = {{{}, u"Normal"}};
    const std::string body = Export(block.Build()).Body();
    // In code page 1251 the bytes C4 and E0 are these two letters.
    EXPECT_EQ(PlainText(body), "Да\n");
    EXPECT_THAT(body, HasSubstr("<w:pStyle w:val='Normal'/>"));
    EXPECT_THAT(body, HasSubstr("w:ascii='Courier'"));
}

TEST(Export, ADamagedBlockGivesAResultCode)
{
    const std::string sectPr = "<w:sectPr><w:headerReference w:type='even' r:id='h'/>"
                               "<w:cols w:num='2' w:equalWidth='0'><w:col w:w='900' w:space='9'/><w:col w:w='800'/>"
                               "</w:cols></w:sectPr>";
    Docx docx(Paragraph("a", sectPr) + "<w:tbl><w:tr><w:tc>" + Paragraph("b") + "</w:tc></w:tr></w:tbl>" +
              Paragraph("c"));
    docx.Header("h", "<w:p/>").Settings("<w:evenAndOddHeaders/>").Title("t");
    docx.Styles("<w:style w:type='paragraph' w:styleId='N'><w:name w:val='Normal'/></w:style>");
    const Block imported = Import(docx);
    const ByteSpan block = imported.bytes.View();

    // Damage may leave a block that still exports, so ZQ_OK is allowed as well. ZQ_ERROR_WRITE is
    // not, as the output isn't at fault.
    const auto isDocumented =
        AnyOf(ZQ_OK, ZQ_ERROR_UNUSABLE_INPUT, ZQ_ERROR_INCONSISTENT_CONTENT, ZQ_ERROR_OTHER, ZQ_ERROR_VERSION);
    // Each offset is tried twice: with the block cut there, from the empty block on, and with two
    // bytes set to 0xff. The minimum keeps the fill inside a block of odd length.
    for (size_t offset = 0; offset < block.size(); offset += 2) {
        EXPECT_THAT(TryExport(block.first(offset)).result, isDocumented) << offset;
        Bytes damaged(block.begin(), block.end());
        std::fill_n(&damaged[offset], std::min<size_t>(2, block.size() - offset), 0xff);
        EXPECT_THAT(TryExport(damaged).result, isDocumented) << offset;
    }
}
