/*
 * Finds the document's page-level text frame among the extra records and turns it into an anchored
 * object of the main text. The record's geometry is converted to the common object head, fitted to
 * the first section's page and reduced by the frame's line. Since a damaged frame must not end the
 * conversion, the text is first written on trial by a separate export. The object then takes the
 * same route as other anchored ones, until WritePageObject gives it a text box of its own.
 */
#include "export/cf_export.h"

#include <algorithm>
#include <limits>

using fltexp::FE_OBJECT;

namespace {

// In twips: 1440 / 2.54 is about 567.
constexpr int32_t kCentimeter = 567;

// The first one that has any text.
std::optional<PayloadView<HD_EXTRA_RECORD>> FindPageFrame(const fltexp::DocumentState& document)
{
    if (document.header.extraRecords == 0)
        return {};
    ByteCursor cursor(document.block);
    cursor.Skip(document.header.extraOffset);
    for (uint32_t i = 0; i < document.header.extraRecords; ++i) {
        const auto record = ReadWithPayload<HD_EXTRA_RECORD>(cursor);
        // The size is tested first, so that reading the header stays within the payload.
        if (record.head.kind == ObjectKind::pageFrame && record.payload.size() > sizeof(HD_HEADER) &&
            ByteCursor(record.payload).Read<HD_HEADER>().textRecords != 0)
            return record;
    }
    return {};
}

// The limit itself is already out of range: an x equal to the page width falls back to the left
// margin.
int32_t InRangeOr(int32_t value, int32_t limit, int32_t fallback)
{
    return value >= 0 && value < limit ? value : fallback;
}

void FitToPage(HD_FRAME_OBJECT& head, const fltexp::FE_SECTION& page)
{
    // The height between the margins: a page of 16838 with margins of 1134 above and below leaves
    // 14570.
    const int32_t textHeight = page.pageHeight - page.margins.top - page.margins.bottom;
    head.x = InRangeOr(head.x, page.pageWidth, page.margins.left);
    head.y = InRangeOr(head.y, page.pageHeight, kCentimeter);
    head.width = InRangeOr(head.width, page.textWidth, page.textWidth);
    head.height = InRangeOr(head.height, textHeight, textHeight);
}

void ShrinkByLine(HD_FRAME_OBJECT& head, int32_t lineWidth)
{
    // With a line of 15, the position moves by 7 and the size shrinks by 8, as one half is rounded
    // down and the other up.
    head.x = Saturate<int32_t>(int64_t{head.x} + lineWidth / 2);
    head.y = Saturate<int32_t>(int64_t{head.y} + lineWidth / 2);
    head.width = std::max(+head.width, 0) - (lineWidth + 1) / 2;
    head.height = std::max(+head.height, 0) - (lineWidth + 1) / 2;
}

}  // namespace

void FE_OBJECT::SetGeometryFromExtraRecord(const HD_EXTRA_RECORD& record, ByteSpan trailer)
{
    // An absolute y is read as an unsigned 16-bit number. Any other is reduced by one centimeter,
    // so 1000 becomes 433.
    const bool hasAbsoluteY = record.flags & ObjectFlags::kAbsoluteY;
    head = {.kind = record.kind,
            .wrap = record.wrap,
            .x = record.x,
            .y = hasAbsoluteY ? static_cast<uint16_t>(record.y) : static_cast<int32_t>(record.y - kCentimeter),
            .width = record.width,
            .height = record.height,
            .scaleX = record.scaleX,
            .scaleY = record.scaleY,
            .flags = record.flags};
    // Without a full trailer, order and transparency keep the defaults of the head just assigned.
    if (trailer.size() >= sizeof(HD_EXTRA_TRAILER)) {
        const auto values = ByteCursor(trailer).Read<HD_EXTRA_TRAILER>();
        head.zOrder = values.zOrder;
        head.transparency = values.transparency;
    }
}

// Its place lies before the first character, so it is the first to be written. A damaged one is left out.
void CFExport::CollectPageObject(fltexp::StoryObjects& mainText)
{
    const auto record = FindPageFrame(document_);
    // A trailer larger than the payload would make the subtraction below wrap round.
    if (!record || record->head.trailerSize > record->payload.size())
        return;
    const size_t blockSize = record->payload.size() - record->head.trailerSize;

    FE_OBJECT object{.isAnchored = true, .isPageLevel = true};
    // The trial has to come before CollectFrame, which takes names, numbers and parts in the real
    // export. A block that fails the trial thus leaves no trace there.
    if (const ByteSpan block = record->payload.first(blockSize);
        !CanWritePageText(block) || !CollectFrame(object, block))
        return;
    object.SetGeometryFromExtraRecord(record->head, record->payload.subspan(blockSize));
    // Fitting comes before shrinking, so that values replaced by page defaults are reduced by the
    // line as well.
    FitToPage(object.head, sections_.table.front());
    ShrinkByLine(object.head, std::get<fltexp::FE_FRAME_OBJECT>(object.content).info.lineWidth);

    // Order 0 would get no level in AssignStackingValues. The largest positive value sorts behind
    // the other positive orders but ahead of the negative ones, which are compared as unsigned.
    // The document still does not count as having a stacking order because of it.
    if (object.head.zOrder != 0)
        objects_.hasStackingOrder = true;
    else
        object.head.zOrder = std::numeric_limits<int32_t>::max();
    mainText.anchored.push_back(std::move(object));
}

// Only writing a story finds all that can be wrong with it, so it is written once for an export that is thrown away.
bool CFExport::CanWritePageText(ByteSpan block)
{
    CFExport trial{ExportArguments()};
    // With an empty list every request for an object gives null, so the trial covers the text
    // alone.
    fltexp::StoryObjects noObjects;
    XmlTree markup;
    try {
        CFExport nested(trial, {.block = block, .hasVersion = false, .objects = &noObjects});
        nested.RunNested(markup.Root().CreateRootElement(ns::w, el::txbxContent));
        return true;
    } catch (const CFError&) {
        return false;
    }
}

void CFExport::WritePageObject(Writer run, const FE_OBJECT& object, fltexp::FE_FRAME_OBJECT& frame)
{
    // The box is filled with the page color and has the line width by which the geometry was
    // reduced.
    ExportFrameContent(WriteVmlTextBox(run, object, frame.info.lineWidth, document_.pageColor), object, frame);
}
