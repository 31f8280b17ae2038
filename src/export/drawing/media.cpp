/*
 * Turns the payload of a picture, chart or barcode object into package parts and names those
 * parts. ReadPicture and ReadOwnObject take the payload apart without touching the package, and
 * CollectPicture then creates the parts and reserves the relationship ids. The relationships
 * themselves are added through Relate, once the part that holds the element is known. The part
 * numbers come from counters in the export's object state, so the names depend on the order in
 * which objects are collected.
 */
#include "export/drawing/media.h"

#include "export/cf_export.h"
#include "frame/strings.h"
#include "frame/units.h"
#include "hostdoc/object_payloads.h"
#include "package/image_types.h"
#include "platform/metafile.h"
#include "platform/text.h"

#include <algorithm>

using fltexp::FE_PICTURE_OBJECT;

namespace {

struct ImageType {
    // Compared without regard to ASCII case, so "PNG" finds the png row.
    std::u16string_view tag;
    std::u16string_view extension;
    ContentType contentType;
};

// A search by content type stops at the first row that fits. Rows that share a type therefore have
// to agree on the extension: jpeg and jpg both give "jpg", tif and tiff both give "tif".
constexpr ImageType kImageTypes[] = {
    {u"bmp", u"bmp", ContentType::xBmp},  {u"emf", u"emf", ContentType::emf},   {u"gif", u"gif", ContentType::gif},
    {u"jpeg", u"jpg", ContentType::jpeg}, {u"jpg", u"jpg", ContentType::jpeg},  {u"png", u"png", ContentType::png},
    {u"tif", u"tif", ContentType::tiff},  {u"tiff", u"tif", ContentType::tiff}, {u"wmf", u"wmf", ContentType::wmf},
};

// A payload taken apart. What is absent, or does not lie within the payload, is empty.
struct PictureSource {
    ByteSpan customXml;
    uint32_t ownVersion = 0;
    std::u16string link;
    ByteSpan image;
    const ImageType* type = nullptr;  // null when a package cannot hold the image
};

const ImageType* FindImageType(std::u16string_view tag)
{
    const auto found =
        std::ranges::find_if(kImageTypes, [&](const ImageType& type) { return EqualsIgnoreAsciiCase(type.tag, tag); });
    // Points into the constant table, so the result stays valid for the whole run and nobody owns
    // it.
    return found == std::end(kImageTypes) ? nullptr : found;
}

// The bytes say bmp where a package names the type image/x-bmp.
const ImageType* FindImageType(ContentType type)
{
    const ContentType packaged = type == ContentType::bmp ? ContentType::xBmp : type;
    const auto found =
        std::ranges::find_if(kImageTypes, [&](const ImageType& entry) { return entry.contentType == packaged; });
    return found == std::end(kImageTypes) ? nullptr : found;
}

// A tag that a package cannot hold, or none, leaves it to the image's own bytes.
const ImageType* FindImageType(const HD_PICTURE& head, ByteSpan image)
{
    // The tag ends at its first NUL, or fills the whole field when it has none.
    const std::u16string tag(std::begin(head.tag), std::ranges::find(head.tag, '\0'));
    const ImageType* type = FindImageType(tag);
    return type ? type : FindImageType(ImageTypeOfBytes(image));
}

// `cursor` stands behind the link's 8-bit form.
std::u16string ReadWideLink(ByteCursor cursor)
{
    // The check covers the two skipped bytes and the head together, so that neither the skip nor
    // the read below can pass the end.
    if (cursor.Remaining() < sizeof(uint16_t) + sizeof(HD_WIDE_LINK))
        return {};
    cursor.Skip(sizeof(uint16_t));
    const auto head = cursor.Read<HD_WIDE_LINK>();
    if (head.present != HD_WIDE_LINK::kPresent || head.bytes > cursor.Remaining())
        return {};
    return std::u16string(UpToNul(WideTextOfBytes(cursor.ReadBytes(head.bytes))));
}

std::u16string ReadLink(ByteSpan payload, size_t ansiLength)
{
    // ReadPicture has made sure before this call that the payload holds a whole HD_PICTURE.
    ByteCursor cursor(payload.subspan(HD_PICTURE::kLinkOffset));
    if (ansiLength > cursor.Remaining())
        return {};
    const std::string_view ansi = TextOfBytes(cursor.ReadBytes(ansiLength));
    const std::u16string wide = ReadWideLink(cursor);
    // The wide form wins. The 8-bit form, converted from the ANSI code page, serves only when the
    // wide one is missing, damaged or empty.
    return !wide.empty() ? wide : std::u16string(UpToNul(platform::MultiByteToWide(ansi, platform::kAnsiCodePage)));
}

PictureSource ReadPicture(ByteSpan payload)
{
    if (payload.size() < sizeof(HD_PICTURE))
        return {};
    const auto head = ByteCursor(payload).Read<HD_PICTURE>();
    // A linked picture ends here: its image and type stay empty even if image bytes follow the
    // link.
    if (head.linkBytes != 0)
        return {.link = ReadLink(payload, head.linkBytes)};
    // The size counts from the start of the payload, head and gap included. If the head took 40
    // bytes and the gap 8, a size of 100 would leave 52 image bytes from offset 48. Bytes beyond
    // the size are ignored.
    const size_t start = sizeof head + head.gap;
    if (head.size <= start || head.size > payload.size())
        return {};
    const ByteSpan image = payload.first(head.size).subspan(start);
    return {.image = image, .type = FindImageType(head, image)};
}

PictureSource ReadOwnObject(ByteSpan payload)
{
    if (payload.size() < sizeof(HD_OWN_OBJECT))
        return {};
    const auto head = ByteCursor(payload).Read<HD_OWN_OBJECT>();
    // Added in 64 bits, so that two large lengths cannot wrap round and pass the check below. A
    // start exactly at the payload's end is accepted: ReadPicture then gives an empty picture, and
    // the custom XML is still kept.
    const uint64_t pictureStart = uint64_t{head.headSize} + head.xmlLength;
    if (head.headSize < sizeof head || pictureStart > payload.size())
        return {};
    PictureSource source = ReadPicture(payload.subspan(pictureStart));
    source.customXml = payload.subspan(head.headSize, head.xmlLength);
    source.ownVersion = head.version;
    return source;
}

}  // namespace

// The folder carries its own slashes and the extension comes without a dot: "/customXML/",
// "chart", 3 and "xml" give "/customXML/chart3.xml".
CPartName fltexp::NumberedPartName(std::u16string_view folder, std::u16string_view stem, uint32_t number,
                                   std::u16string_view extension)
{
    return CPartName(
        std::u16string(folder).append(stem).append(IntToWideString(number)).append(u".").append(extension));
}

CPartName fltexp::MediaPartName(std::u16string_view stem, uint32_t number, std::u16string_view extension)
{
    return NumberedPartName(u"/word/media/", stem, number, extension);
}

Bytes fltexp::MakePlaceholder(const HD_FRAME_OBJECT& object)
{
    // Negative extents count as 0, and what is too large for 32 bits is capped.
    const auto extent = [](int32_t twips) { return Saturate<int32_t>(TwipsToHimetric(std::max(twips, 0))); };
    return platform::MakeFrameMetafile(extent(object.width), extent(object.height));
}

void fltexp::Relate(CXmlElementWriter element, int32_t id, RelationshipType type, const CPartName& target,
                    TargetMode mode)
{
    CExportPart& part = *element.Owner();
    // Only the id is compared. A second call with an id that the part already has adds nothing,
    // whatever its target.
    if (!part.HasRelationshipId(id))
        part.AddRelationship(target, mode, type, id);
}

std::optional<FE_PICTURE_OBJECT> CFExport::CollectPicture(const FrameObjectView& object)
{
    const bool isBarcode = object.head.kind == ObjectKind::barcode;
    const bool isOwn = isBarcode || object.head.kind == ObjectKind::chart;
    const PictureSource source = isOwn ? ReadOwnObject(object.payload) : ReadPicture(object.payload);
    // Leaves before a counter is raised or a part created, so an image of unknown type takes no
    // number. The caller then keeps the object without content.
    if (!source.image.empty() && !source.type)
        return {};

    FE_PICTURE_OBJECT picture{.link = source.link, .ownVersion = source.ownVersion};
    if (!source.customXml.empty()) {
        picture.ownKind = isBarcode ? u"barcode" : u"chart";
        // Charts and barcodes share this counter. It is raised here and only read for the
        // preview's name below, so the two parts match: "chart3.xml" goes with "chart3.png".
        picture.customXml =
            fltexp::NumberedPartName(u"/customXML/", picture.ownKind, ++objects_.customXmlParts, u"xml");
        package_.CreatePart(picture.customXml, ContentType::textXml)->SetRawData(source.customXml);
        picture.ids.SetId(FE_PICTURE_OBJECT::kCustomXml, NextRelationshipId());
    }

    // A link needs no part. Otherwise the image is embedded, and an object with neither gets a
    // placeholder, which is numbered as an ordinary image even for a chart or barcode.
    if (!source.link.empty()) {
        picture.image = CPartName(source.link, CPartName::Kind::link);
    } else if (source.type) {
        picture.image = picture.ownKind.empty()
                            ? fltexp::MediaPartName(u"image", ++objects_.images, source.type->extension)
                            : fltexp::MediaPartName(picture.ownKind, objects_.customXmlParts, source.type->extension);
        package_.CreatePart(picture.image, source.type->contentType)->SetRawData(source.image);
    } else {
        picture.image = fltexp::MediaPartName(u"image", ++objects_.images, u"wmf");
        package_.CreatePart(picture.image, ContentType::wmf)
            ->SetRawDataFromBuffer(CSharedByteBuffer(fltexp::MakePlaceholder(object.head)));
    }
    picture.ids.SetId(FE_PICTURE_OBJECT::kImage, NextRelationshipId());
    return picture;
}
