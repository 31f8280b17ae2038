/*
 * Builds small documents with floating pictures, text boxes and tables, imports them and checks
 * where the frames end up. The layout tests compare positions, stacking numbers and wrapping with
 * values worked out from the page and cell sizes. The inline text box tests compare a box with a
 * picture in the same place, since both must take up the same room in the text. The last tests
 * register a window procedure, pass it in the parameters and unregister it after the import; one
 * answers the importer's messages and the other faults.
 */
#include "frame/units.h"
#include "support/drawings.h"

#include <csetjmp>
#include <csignal>

using testing::ElementsAre;

namespace {

// The text area is 12240 - 2 * 1800 = 8640 wide and 15840 - 2 * 1440 = 12960 high; the expected
// positions below follow from these numbers.
const std::string kPage = "<w:sectPr><w:pgSz w:w='12240' w:h='15840'/>"
                          "<w:pgMar w:left='1800' w:right='1800' w:top='1440' w:bottom='1440'/></w:sectPr>";

// 2000 by 1000, with 180 free on either side.
std::string FloatingPicture(const std::string& placement, const std::string& attributes = "")
{
    // 114300 EMU are 180 twips, at 635 EMU to the twip.
    return AnchoredDrawing(2000, 1000, Graphic(Pic()), placement, "distL='114300' distR='114300' " + attributes);
}

std::string InlineBox(const std::string& text, const std::string& docPr = "<wp:docPr id='1'/>")
{
    return InlineDrawing(1000, 500, Graphic(WordTextBox(Paragraph(text))), docPr);
}

std::string InRun(const std::string& content)
{
    return "<w:r>" + content + "</w:r>";
}

// Makes a single row in which each cell has the same width, given both in the grid and in the cell
// itself. A cell must be complete block content, such as a paragraph.
std::string Table(const std::vector<std::string>& cells, int width)
{
    std::string grid;
    std::string row;
    for (const std::string& cell : cells) {
        grid += "<w:gridCol w:w='" + std::to_string(width) + "'/>";
        row += "<w:tc><w:tcPr><w:tcW w:type='dxa' w:w='" + std::to_string(width) + "'/></w:tcPr>" + cell + "</w:tc>";
    }
    return "<w:tbl><w:tblGrid>" + grid + "</w:tblGrid><w:tr>" + row + "</w:tr></w:tbl>";
}

// Collects one value of each frame in the order of the record, which lets a test compare all
// frames at once and notice a missing or an extra one.
template <class Value>
std::vector<int32_t> OfEachFrame(const Block& block, Value value)
{
    std::vector<int32_t> values;
    for (const FrameObjectView& object : block.First().frameObjects)
        values.push_back(value(object.head));
    return values;
}

}  // namespace

TEST(FrameLayout, HorizontalPositionsCountFromTheColumn)
{
    // Page positions lose the left margin: 1440 - 1800 = -360, and centred (12240 - 2000) / 2 -
    // 1800 = 3320. Right alignment keeps the 180 of wrapping distance free: 8640 - 2000 - 180 =
    // 6460. An offset from the column ignores the paragraph's indents, but inside and outside
    // respect them: 300 on the left and 8640 - 200 - 2000 = 6440 on the right.
    const struct {
        const char* from;
        std::string position;
        int32_t x;
        uint16_t flags = 0;
    } cases[] = {
        {"page", PosOffset(1440), -360},
        {"page", PosAlign("center"), 3320},
        {"margin", PosAlign("right"), 6460},
        {"column", PosOffset(100), 100},
        {"column", PosAlign("inside"), 300, ObjectFlags::kAlignLeft},
        {"column", PosAlign("center"), 3120, ObjectFlags::kAlignCenter},
        {"column", PosAlign("outside"), 6440, ObjectFlags::kAlignRight},
        {"character", PosOffset(100), 300},
    };
    for (const auto& c : cases) {
        const Block block =
            Import(DrawingDocx("", "<w:p><w:pPr><w:ind w:left='300' w:right='200'/></w:pPr>" +
                                       InRun(FloatingPicture(PositionH(c.from, c.position))) + "</w:p>" + kPage));
        const FrameObjectView& object = block.First().frameObjects.at(0);
        EXPECT_EQ(PlaceOf(object)[0], c.x) << c.from << c.position;
        EXPECT_EQ(+object.head.flags, c.flags) << c.from << c.position;
    }
}

TEST(FrameLayout, FramesAnchoredTogetherKeepTheirVerticalDistances)
{
    const auto at = [](const std::string& from, const std::string& position) {
        return FloatingPicture(PositionH("page", PosOffset(1440)) + PositionV(from, position) + "<wp:wrapSquare/>");
    };
    const Block block =
        Import(DrawingDocx("", "<w:p>" +
                                   InRun("<w:t>a</w:t>" + at("page", PosOffset(5000)) + at("paragraph", PosOffset(70)) +
                                         at("page", PosOffset(3000)) + at("margin", PosAlign("bottom")) +
                                         "<w:t>b</w:t>" + at("page", PosOffset(9000))) +
                                   "</w:p>" + kPage));
    // Page and margin positions between the same two letters are counted from the topmost of them,
    // at 3000. That gives 5000 - 3000 = 2000 and, for the bottom margin, 15840 - 1440 - 1000 -
    // 3000 = 10400. The paragraph offset of 70 stays as it is. The picture behind the b starts a
    // new group and so gets 0, although its anchor position is the same.
    EXPECT_THAT(OfEachFrame(block, [](auto head) { return head.y; }), ElementsAre(2000, 70, 0, 10400, 0));
    // The wrapping distance is part of the frame here: 1440 - 1800 - 180 = -540.
    EXPECT_THAT(OfEachFrame(block, [](auto head) { return head.x; }), testing::Each(-540));
    EXPECT_THAT(OfEachFrame(block, [](auto head) { return head.anchorPosition; }), testing::Each(2));
    EXPECT_EQ(block.First().frameObjects.at(0).head.wrap, WrapCode::square);
}

TEST(FrameLayout, AShapeWithoutTextOrPictureMovesNoOtherFrame)
{
    // The empty shape lies at 1000, above the picture at 5000. If it took part in the layout, the
    // picture would get 4000 instead of 0.
    const std::string placement =
        PositionH("page", PosOffset(1440)) + PositionV("page", PosOffset(1000)) + "<wp:wrapSquare/>";
    const Block block = Import(DrawingDocx(
        FloatingPicture(PositionH("page", PosOffset(1440)) + PositionV("page", PosOffset(5000)) + "<wp:wrapSquare/>") +
            AnchoredDrawing(2000, 1000, Graphic("<wps:wsp><wps:spPr/></wps:wsp>"), placement),
        kPage));
    EXPECT_THAT(OfEachFrame(block, [](auto head) { return head.y; }), ElementsAre(0));
}

TEST(FrameLayout, StackingNumbersAreConsecutiveAndOnlyUnwrappedFramesLieBehind)
{
    const Block block = Import(DrawingDocx(FloatingPicture("<wp:wrapNone/>", "relativeHeight='5'") +
                                           FloatingPicture("<wp:wrapNone/>", "relativeHeight='3'") +
                                           FloatingPicture("<wp:wrapNone/>", "relativeHeight='9' behindDoc='1'") +
                                           FloatingPicture("<wp:wrapSquare/>", "relativeHeight='8' behindDoc='1'") +
                                           FloatingPicture("<wp:wrapNone/>", "relativeHeight='7' behindDoc='1'")));
    // In front of the text the wrapped picture comes lowest with 1, in spite of its behindDoc and
    // its height of 8; the unwrapped ones follow by height, 3 before 5. Behind the text the
    // numbers run down from -1, with the higher picture, 9, nearest to the text.
    EXPECT_THAT(OfEachFrame(block, [](auto head) { return head.zOrder; }), ElementsAre(3, 2, -1, 1, -2));
}

TEST(FrameLayout, AFrameInANestedCellCountsFromThatCellOrStaysInsideIt)
{
    // 9000 lies to the right of either cell, so the picture that must stay inside its cell has to
    // be moved back.
    const std::string placement = PositionH("margin", PosOffset(9000)) + "<wp:wrapSquare/>";
    const std::string frames =
        "<w:p>" +
        InRun(FloatingPicture(placement, "layoutInCell='0'") + FloatingPicture(placement, "layoutInCell='1'")) +
        "</w:p>";
    const std::string inner = Table({Paragraph("b"), frames}, 2500);
    const Block block = Import(DrawingDocx("", Table({Paragraph("a"), inner + frames}, 5500) + "<w:p/>"));

    const CTextRecordView& record = block.First();
    // Takes two neighbouring frames, the one with layoutInCell='0' first. That one keeps its place
    // on the page, so all that lies left of the cell's text is subtracted. The other is pushed
    // back until its right edge, 2000 further on, meets the cell's right border.
    const auto check = [&](size_t object, HD_TABLE_CELL cell, int32_t outerLeft) {
        const HD_CELL_FORMAT format = record.CellFormat(cell.format).head;
        const int32_t textLeft = format.borderWidths.left + format.margins.left;
        EXPECT_EQ(PlaceOf(record.frameObjects.at(object))[0], 9000 - outerLeft - cell.left - textLeft);
        EXPECT_EQ(PlaceOf(record.frameObjects.at(object + 1))[0],
                  cell.width - 2000 - textLeft - format.borderWidths.right);
    };
    const HD_TABLE_CELL outer = record.tables.at(0).cells[1];
    // The inner table comes first in the cell, so its frames are objects 0 and 1 and those of the
    // outer cell 2 and 3. The left edge of an inner cell counts from the outer cell, whose own
    // left edge must be subtracted as well.
    check(0, record.tables.at(1).cells[1], outer.left);
    check(2, outer, 0);
}

TEST(FrameLayout, AFrameLaidOutInACellTakesTheCellForItsPage)
{
    const std::string properties =
        "<w:tcPr><w:tcW w:type='dxa' w:w='6000'/><w:tcMar><w:top w:type='dxa' w:w='50'/>"
        "<w:left w:type='dxa' w:w='100'/><w:right w:type='dxa' w:w='300'/></w:tcMar></w:tcPr>";
    // Results count from the cell's text, which is 6000 - 100 - 300 = 5600 wide. "margin" means
    // this text and "page" the whole cell: centred, (5600 - 2000) / 2 = 1800 against (6000 - 2000)
    // / 2 - 100 = 1900. On the right the 180 of distance stays free: 5600 - 2000 - 180 = 3420 and
    // 6000 - 2000 - 100 - 180 = 3720. Centre and bottom give 0 vertically.
    const struct {
        const char* from;
        std::string horizontal, vertical;
        int32_t x, y;
    } cases[] = {
        {"margin", PosOffset(700), PosOffset(400), 700, 400},
        {"page", PosOffset(700), PosOffset(400), 600, 350},
        {"margin", PosAlign("center"), PosAlign("center"), 1800, 0},
        {"page", PosAlign("center"), PosAlign("top"), 1900, -50},
        {"margin", PosAlign("right"), PosAlign("bottom"), 3420, 0},
        {"page", PosAlign("right"), PosAlign("bottom"), 3720, 0},
        {"page", PosAlign("left"), PosAlign("center"), -100, 0},
    };
    for (const auto& c : cases) {
        const std::string picture = FloatingPicture(
            PositionH(c.from, c.horizontal) + PositionV(c.from, c.vertical) + "<wp:wrapSquare/>", "layoutInCell='1'");
        const Block block =
            Import(DrawingDocx("", "<w:tbl><w:tblGrid><w:gridCol w:w='6000'/></w:tblGrid><w:tr><w:tc>" + properties +
                                       "<w:p>" + InRun(picture) + "</w:p></w:tc></w:tr></w:tbl><w:p/>" + kPage));
        EXPECT_THAT(PlaceOf(block.First().frameObjects.at(0)), ElementsAre(c.x, c.y, 2000, 1000))
            << c.from << c.horizontal << c.vertical;
    }
}

TEST(FrameLayout, TheFirstMemberOfAGroupKeepsTheTextOffAllOfIt)
{
    // One child unit is ten twips, so the first picture covers 500 to 1500 across and 100 to 600
    // down in the group of 2000 by 1000.
    const std::string group = WordGroup(
        Transform(0, 0, TwipsToEmu(2000), TwipsToEmu(1000), "<a:chOff x='0' y='0'/><a:chExt cx='200' cy='100'/>"),
        Pic(Transform(50, 10, 100, 50)) + Pic(Transform(0, 0, 10, 10)));
    const Block block = Import(
        DrawingDocx(AnchoredDrawing(2000, 1000, Graphic(group), "<wp:wrapTopAndBottom/>", "distL='0' distR='6350'")));
    const HD_FRAME_OBJECT first = block.First().frameObjects.at(0).head;
    EXPECT_EQ(first.wrap, WrapCode::topAndBottom);
    // The distances reach from the first picture to the edges of the group. On the right this is
    // 2000 - 1500 = 500, plus 10 for the 6350 EMU of distR; below it is 1000 - 600 = 400.
    EXPECT_TRUE(SameBytes(first.distances, HD_SIDES<int16_t>{500, 100, 510, 400}));
    EXPECT_EQ(block.First().frameObjects.at(1).head.wrap, WrapCode::none);
}

TEST(InlineTextBox, MovesEverythingAfterIt)
{
    const auto document = [](const std::string& object) {
        // Two objects side by side shift what follows by more than one position. After them comes
        // one of each thing that stores text positions: a link, an anchor, table cells and a
        // section end. The object in the first cell also shifts the second cell.
        return DrawingDocx("<w:t>a</w:t>" + object + object + "<w:t>b</w:t>",
                           "<w:p><w:hyperlink w:anchor='x'>" + TextRun("link") + "</w:hyperlink>" +
                               InRun(FloatingPicture("")) + "</w:p>" +
                               Table({"<w:p>" + InRun(object) + "</w:p>", Paragraph("c")}, 2000) +
                               Paragraph("d", "<w:sectPr/>") + Paragraph("e"));
    };
    // A picture enters the text at once, and must leave the same positions.
    const Block boxes = Import(document(InlineBox("box")));
    const Block pictures = Import(document(InlineDrawing(10, 10, Graphic(Pic()))));
    // Flattens the stored positions into one list, so that a single comparison covers them all.
    // Both documents have the same structure, hence lists of the same length.
    const auto positions = [](const CTextRecordView& record) {
        std::vector<int> all = {record.frameObjects.at(0).head.anchorPosition};
        for (const RunInfo& marked : MarkedRunsOf(record))
            all.insert(all.end(), {marked.run.start, marked.run.length});
        for (const HD_PARA_RUN& paragraph : record.paragraphs)
            all.insert(all.end(), {paragraph.start, paragraph.end});
        for (const HD_TABLE_CELL& cell : record.tables.at(0).cells)
            all.insert(all.end(), {cell.start, cell.end});
        for (const HD_SECTION_START& section : record.sectionStarts)
            all.insert(all.end(), {section.start, section.end});
        return all;
    };
    EXPECT_EQ(boxes.Text(), pictures.Text());
    EXPECT_EQ(positions(boxes.First()), positions(pictures.First()));
    EXPECT_EQ(TryExport(boxes.bytes.View()).result, ZQ_OK);
}

TEST(InlineTextBox, TakesItsPlaceAmongThePicturesAndAddsExtensionsForItsName)
{
    const std::string picture = InlineDrawing(10, 10, Graphic(Pic()), "<wp:docPr id='2'/>");
    // Without a name the box needs no extension, so the record has none at all.
    EXPECT_TRUE(Import(DrawingDocx(picture + InlineBox("a"))).First().objectExtensions.empty());

    const Block block = Import(DrawingDocx(picture + InlineBox("a", "<wp:docPr id='1' name='Box'/>") + picture));
    const CTextRecordView& record = block.First();
    ASSERT_EQ(record.objects.size(), 3);
    // The box is found under number 2 here, while its payload is at index 1 of the objects.
    EXPECT_EQ(record.Name(record.InlineObject(2).head.name), u"Box");
    EXPECT_EQ(Block(record.objects[1].payload).FirstParagraph(), u"a");
    EXPECT_EQ(record.objects[2].head.kind, ObjectKind::picture);
}

TEST(TextFrame, GrowsToWhatTheHostWindowAsks)
{
    // Copies the header during the call, so that the test need not touch the block after the
    // import. Any other message is taken for the question about the minimum size.
    const ZQ_WINDOW_PROC answer = [](void* context, uint32_t message, uintptr_t, void* record) -> intptr_t {
        if (message == ZQ_MESSAGE_LOAD_FRAME)
            std::memcpy(context, static_cast<HD_LOAD_FRAME*>(record)->block, sizeof(HD_HEADER));
        else
            static_cast<ZQ_MIN_MAX_INFO*>(record)->minTrackSize = {100, 0};
        return 1;
    };
    HD_HEADER seen;
    HD_PARAM_RECORD params = Params();
    params.window = ZQ_RegisterWindow(answer, &seen);
    // With its line the frame is 1000 by 115, and too low for its insets.
    const Block block = Import(DrawingDocx(AnchoredDrawing(985, 100, Graphic(WordTextBox(Paragraph("a"))))), params);
    ZQ_UnregisterWindow(params.window);

    const HD_FRAME_OBJECT head = block.First().frameObjects.at(0).head;
    // What the window was given to load is a block with a text record of its own.
    EXPECT_EQ(+seen.textRecords, 1);
    EXPECT_THAT((std::array<int, 3>{head.width, head.height, head.distances.right}), ElementsAre(1834, 174, 0));
}

// A host resumes after a fault as Linux lets it.
#if !defined(ZQ_SANITIZED) && !defined(_WIN32)

sigjmp_buf hostRecovery;
// The pointer is volatile as well as its target, so the compiler can neither assume that it is
// null nor drop the write that has to fault.
volatile int* volatile nowhere = nullptr;

// A fault in the host's own callback goes to the host's handler, and the import goes on without the answer.
TEST(TextFrame, AFaultInTheHostWindowIsTheHosts)
{
    // Static, because a lambda that becomes a plain function pointer cannot capture a local
    // variable.
    static int faultsSeen = 0;
    struct sigaction host {};
    host.sa_handler = [](int) {
        ++faultsSeen;
        siglongjmp(hostRecovery, 1);
    };
    struct sigaction usual {};
    // Installed before the import, so that this is the handler the importer finds; the usual one
    // is put back after it.
    sigaction(SIGSEGV, &host, &usual);
    const ZQ_WINDOW_PROC faulting = [](void*, uint32_t, uintptr_t, void*) -> intptr_t {
        // The second argument saves the signal mask. Jumping out of the handler then unblocks
        // SIGSEGV again, which returning from it would otherwise have done.
        if (sigsetjmp(hostRecovery, 1) == 0)
            *nowhere = 1;
        return 0;
    };
    HD_PARAM_RECORD params = Params();
    params.window = ZQ_RegisterWindow(faulting, nullptr);
    const Docx docx = DrawingDocx(AnchoredDrawing(985, 100, Graphic(WordTextBox(Paragraph("a")))));
    const Conversion conversion = TryImport(Zip(docx.Entries()), &params);
    ZQ_UnregisterWindow(params.window);
    sigaction(SIGSEGV, &usual, nullptr);

    EXPECT_EQ(conversion.result, ZQ_OK);
    // The procedure faults on each message, so one fault means that the window was called only
    // once.
    EXPECT_EQ(faultsSeen, 1);
}

#endif
