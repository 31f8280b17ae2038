/*
 * Builds the payloads of pictures, links, charts or barcodes and embedded objects as a head, a
 * shared body and a tail. The small records go into head and tail and the bulk is moved into the
 * body, so a caller can ask for the length before the three parts are appended in that order.
 */
#include "hostdoc/payload_writer.h"

#include "frame/checked.h"
#include "frame/units.h"
#include "hostdoc/object_payloads.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

uint32_t LengthOf(size_t bytes)
{
    return Narrow<uint32_t>(bytes, ZQ_ERROR_OUT_OF_MEMORY);
}

std::string AnsiLink(std::u16string_view link)
{
    return platform::WideToMultiByte(link, platform::kAnsiCodePage);
}

}  // namespace

uint32_t ObjectPayload::Length() const
{
    return LengthOf(head.size() + body.Size() + tail.size());
}

void ObjectPayload::AppendTo(Bytes& out) const
{
    AppendBytes(out, head);
    AppendBytes(out, body.View());
    AppendBytes(out, tail);
}

ObjectPayload MakePicturePayload(std::string_view tag, ByteSpan imageHeader, CSharedByteBuffer image)
{
    // The size covers this head, the image header and the image, so 26 + 14 + 1000 gives 1040. It
    // is taken before the image is moved away below.
    HD_PICTURE picture{.size = LengthOf(sizeof picture + imageHeader.size() + image.Size()), .scaleX = kUnscaled};
    // Copies at most 6 characters and no NUL; zeros fill the rest.
    tag.copy(picture.tag, sizeof picture.tag);

    ObjectPayload payload{.body = std::move(image)};
    AppendRecord(payload.head, picture);
    AppendBytes(payload.head, imageHeader);
    return payload;
}

bool FitsLinkPayload(std::u16string_view link)
{
    // Counts bytes of the ANSI form, not characters; 32767 is the last length that fits.
    return std::in_range<int16_t>(AnsiLink(link).size());
}

ObjectPayload MakeLinkPayload(std::u16string_view link)
{
    const std::string ansi = AnsiLink(link);
    ObjectPayload payload;
    AppendBytes(payload.tail, BytesOfText(ansi));
    AppendRecord(payload.tail, uint16_t{0});
    AppendRecord(payload.tail, HD_WIDE_LINK{.bytes = LengthOf((link.size() + 1) * sizeof(char16_t))});
    AppendWideString(payload.tail, link);
    payload.tail.resize(payload.tail.size() + HD_WIDE_LINK::kTrailerSize);

    const HD_PICTURE picture{.size = LengthOf(HD_PICTURE::kLinkOffset + payload.tail.size()),
                             .scaleX = kUnscaled,
                             .linkBytes = Narrow<uint16_t>(ansi.size())};
    // Only the first 24 bytes are written, as the link takes the place of the tag's last two.
    AppendBytes(payload.head, BytesOf(picture).first(HD_PICTURE::kLinkOffset));
    return payload;
}

ObjectPayload MakeOwnObjectPayload(ByteSpan customXml, ObjectPayload preview)
{
    ObjectPayload payload{.body = std::move(preview.body), .tail = std::move(preview.tail)};
    AppendRecord(payload.head, HD_OWN_OBJECT{.xmlLength = LengthOf(customXml.size())});
    AppendBytes(payload.head, customXml);
    // The preview's head comes last here, so that its body and tail follow it directly.
    AppendBytes(payload.head, preview.head);
    return payload;
}

ObjectPayload MakeWrappedOlePayload(CSharedByteBuffer storage, uint32_t number, int32_t width, int32_t height)
{
    constexpr platform::ScreenDpi kDpi = platform::GetScreenDpi();
    ObjectPayload payload{.body = std::move(storage)};
    // The storage has been moved, so its size is read from the body. The length leaves out the
    // extent: 1000 bytes of storage give 1042.
    AppendRecord(payload.head, HD_WRAPPED_OLE{.length = LengthOf(sizeof(HD_WRAPPED_OLE) + payload.body.Size()),
                                              .number = number,
                                              .storageLength = LengthOf(payload.body.Size())});
    // At 96 dpi, 1440 twips become 96 pixels.
    AppendRecord(payload.tail, HD_OLE_EXTENT{.width = platform::MulDiv(width, kDpi.horizontal, kTwipsPerInch),
                                             .height = platform::MulDiv(height, kDpi.vertical, kTwipsPerInch)});
    return payload;
}
