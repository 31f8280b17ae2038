/*
 * Checks that a conversion stops, or gives up a property list, when a little input would grow into
 * far too much. The first test repeats references to one large item, the second repeats properties
 * inside a style, and the third unpacks a part under budgets set by hand.
 */
#include "import/drawing/pictures.h"
#include "platform/call_memory.h"
#include "support/convert.h"

namespace {

std::string Repeated(const std::string& text, size_t count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

}  // namespace

TEST(ExpansionLimit, StopsASmallPackageThatRepeatsSomethingLarge)
{
    constexpr size_t kUses = 1000;
    // One MiB used 1000 times would come to about 1000 MiB, while the package holds it once.
    const std::string large(1 << 20, 'x');
    const auto inRuns = [](const std::string& content) {
        return "<w:p>" + Repeated("<w:r>" + content + "</w:r>", kUses) + "</w:p>";
    };
    const std::string picture =
        "<w:pict><v:shape style='width:9pt;height:9pt'><v:imagedata r:id='large'/></v:shape></w:pict>";

    // Three ways to multiply the same text: an image used in many runs, the target of many links,
    // and the bullet of many list items.
    const Docx cases[] = {
        Docx(inRuns(picture)).Image("large", "large.png", BytesOfText(large)),
        Docx("<w:p>" + Repeated("<w:hyperlink r:id='large'/>", kUses) + "</w:p>").Relate("large", "image", large, true),
        Docx(Repeated(Paragraph("a", "<w:numPr><w:numId w:val='1'/></w:numPr>"), kUses))
            .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/>"
                       "<w:lvlText w:val='" +
                       large +
                       "'/></w:lvl></w:abstractNum>"
                       "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"),
    };
    // The pointer difference gives the index of the case that failed.
    for (const Docx& docx : cases)
        EXPECT_EQ(TryImport(Zip(docx.Entries())).result, ZQ_ERROR_OUT_OF_MEMORY) << &docx - cases;
}

TEST(ExpansionLimit, AnEndlessPropertyListIsGivenUpAndTheTextKept)
{
    // Size 40 is in half-points, so 20pt or 400 twips, which the font height holds as -400. Beyond
    // the limit the run loses that size but must keep its letter.
    const auto runsWith = [](size_t repetitions) {
        Docx docx(Paragraph("a", "", "<w:rStyle w:val='s'/>"));
        docx.Styles("<w:style w:type='character' w:styleId='s'><w:rPr>" + Repeated("<w:sz w:val='40'/>", repetitions) +
                    "</w:rPr></w:style>");
        const RunInfo run = RunsOf(Import(docx).First()).at(0);
        return std::pair(run.text.front(), run.font.height == -400);
    };
    EXPECT_EQ(runsWith(100), std::pair(u'a', true));
    EXPECT_EQ(runsWith(10000), std::pair(u'a', false));
}

// A part that a small package inflates to more than the budget ends the conversion before it is unpacked.
TEST(ExpansionLimit, AnUnpackedPartCountsAgainstTheBudget)
{
    // Unpacks to 2 MiB, which lies between the two budgets used below.
    const Bytes archive = Zip({{"a.png", std::string(2 << 20, 'x')}});
    ZipPackage zip;
    ASSERT_TRUE(zip.Open(archive) && zip.GetPart(u"a.png"));
    const platform::CallMemory call;
    platform::CallMemory::SetBudget(1 << 20);
    ExpansionLimit expansion(archive.size());
    EXPECT_THROW(ReadIntactPart(*zip.GetPart(u"a.png"), expansion), std::bad_alloc);
    // The same part and the same counter are used again, so the failed attempt must leave both fit
    // for another read.
    platform::CallMemory::SetBudget(4 << 20);
    EXPECT_EQ(ReadIntactPart(*zip.GetPart(u"a.png"), expansion)->size(), 2 << 20);
}
