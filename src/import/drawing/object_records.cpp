/*
 * Turns the inline pictures of a story into the bytes of an object record. WriteInlineObjects
 * takes each picture, shrinks its size to 16 bits and has MakePictureObject build the payload,
 * which is a wrapped OLE storage, a link or the image itself. Heads and payloads are then written
 * one after the other into a single buffer, and the names become indexes into the record's own
 * list. CountPayload adds every payload built here to a running total, so huge results fail before
 * they are written.
 */
#include "frame/units.h"
#include "import/cf_import.h"
#include "platform/metafile.h"
#include "platform/ole_object.h"
#include "platform/system.h"

using fltimp::FI_PICTURE;

namespace {

struct ShortSize {
    int16_t width;
    int16_t height;
};

// Inline objects and metafiles have 16-bit sides, which a photograph at its native size exceeds.
ShortSize ShrinkToFit(const FI_PICTURE& picture)
{
    // Never below INT16_MAX, so sides that fit stay as they are. A picture of 65534 by 1000
    // becomes 32767 by 500, which keeps its proportions.
    const int32_t longest = std::max({picture.width, picture.height, int32_t{INT16_MAX}});
    const auto shrink = [longest](int32_t side) {
        // A thin side must not vanish: 1 beside 100000 would round to 0 and is raised to 1. Zero
        // and negative sides are not scaled, only clamped.
        return Saturate<int16_t>(side > 0 ? std::max(platform::MulDiv(side, INT16_MAX, longest), 1) : side);
    };
    return {shrink(picture.width), shrink(picture.height)};
}

std::string_view ImageTag(ContentType type)
{
    switch (type) {
    case ContentType::bmp:
        return "bmp";
    case ContentType::gif:
        return "gif";
    case ContentType::jpeg:
        return "jpg";
    case ContentType::pict:
        return "pct";
    case ContentType::png:
        return "png";
    case ContentType::tiff:
        return "tif";
    case ContentType::emf:
        return "emf";
    case ContentType::wmf:
        return "wmf";
    // An unlisted type is not refused here; its tag is just empty.
    default:
        return {};
    }
}

std::optional<Bytes> MetafileOf(std::optional<platform::ConvertedPicture> converted)
{
    return converted ? std::optional(std::move(converted->metafile)) : std::nullopt;
}

// An embedded object caches its preview as a Windows metafile.
std::optional<Bytes> MakePreviewMetafile(const Image& image)
{
    ByteSpan bytes = image.bytes.View();
    switch (image.type) {
    case ContentType::png:
        return MetafileOf(platform::PngToMetafile(bytes));
    case ContentType::emf:
        return MetafileOf(platform::EmfToWmf(bytes));
    case ContentType::wmf:
        // The preview is stored without this header, so the check below looks at the bytes that
        // follow it.
        if (platform::ReadPlaceableHeader(bytes))
            bytes = bytes.subspan(sizeof(platform::PlaceableHeader));
        return platform::IsWindowsMetafile(bytes) ? std::optional(Bytes(bytes.begin(), bytes.end())) : std::nullopt;
    default:
        return std::nullopt;
    }
}

uint16_t LockFlags(const FI_PICTURE& picture)
{
    return (picture.noMove ? ObjectFlags::kNoMove : 0) | (picture.noResize ? ObjectFlags::kNoResize : 0);
}

struct InlinePicture {
    HD_OBJECT head;
    ObjectPayload payload;
};

InlinePicture MakeInline(PictureObject object, ShortSize size)
{
    // The head is initialized before the payload, so the length is read before the payload is
    // moved away.
    return {{.kind = object.kind,
             .flags = object.flags,
             .scaleX = kUnscaled,
             .scaleY = kUnscaled,
             .width = size.width,
             .height = size.height,
             .payloadLength = object.payload.Length()},
            std::move(object.payload)};
}

// Must count exactly what WriteObjectRecords appends, which reserves and charges its memory by
// this result.
size_t MeasureObjectRecords(std::span<const InlinePicture> objects)
{
    size_t size = 0;
    for (const InlinePicture& object : objects)
        size += sizeof object.head + object.head.payloadLength;
    return size;
}

RecordList WriteObjectRecords(std::span<const InlinePicture> objects)
{
    RecordList records;
    const size_t size = MeasureObjectRecords(objects);
    // The memory is charged before it is reserved, so a refused charge comes before the
    // allocation.
    records.charge = CMemoryCharge(size);
    records.bytes.reserve(size);
    for (const InlinePicture& object : objects) {
        records.Append(object.head, {});
        object.payload.AppendTo(records.bytes);
    }
    return records;
}

// Gives the number that each name has in the record's own list, and 0 for an empty one.
std::vector<uint16_t> RegisterObjectNames(std::span<const std::u16string_view> names, CStringPool& recordNames)
{
    std::vector<uint16_t> indexes;
    // Keeps the order of the objects, since an extension belongs to its object only by position.
    for (const std::u16string_view name : names)
        indexes.push_back(Narrow<uint16_t>(recordNames.Add(name)));
    return indexes;
}

// Either every object of a record has an extension or none has.
std::vector<HD_OBJECT_EXT> CopyObjectNameIndexes(std::span<const uint16_t> indexes)
{
    std::vector<HD_OBJECT_EXT> extensions;
    // Indexes 0, 3, 0 give three extensions, and 0, 0 gives none. An empty list gives none either.
    if (std::ranges::all_of(indexes, [](uint16_t index) { return index == 0; }))
        return extensions;
    for (const uint16_t index : indexes)
        extensions.push_back({.name = index});
    return extensions;
}

}  // namespace

InlineObjects CFImport::WriteInlineObjects(std::span<const StoryPicture> pictures, CStringPool& recordNames)
{
    std::vector<InlinePicture> objects;
    std::vector<std::u16string_view> names;
    for (const StoryPicture& entry : pictures) {
        FI_PICTURE picture = drawing_.inlinePictures.Take(entry.index);
        const ShortSize size = ShrinkToFit(picture);
        // Written back so that the payload is built with the same size as the head.
        picture.width = size.width;
        picture.height = size.height;
        // Has to be read before the picture is moved into its object.
        names.push_back(names_.Get(picture.name));
        objects.push_back(MakeInline(MakePictureObject(std::move(picture)), size));
    }
    return {WriteObjectRecords(objects), CopyObjectNameIndexes(RegisterObjectNames(names, recordNames))};
}

PictureObject CFImport::MakePictureObject(FI_PICTURE picture)
{
    PictureObject object;
    // The OLE storage comes first. If there is none or it is no compound file, the object is
    // written as its image.
    if (std::optional<Bytes> storage = ConvertOleObject(picture)) {
        // The counter is raised before use, so each wrapped object gets a number of its own until
        // the drawing state is cleared.
        object = {ObjectKind::oleObject, ObjectFlags::kWrappedOle,
                  MakeWrappedOlePayload(CSharedByteBuffer(std::move(*storage)), ++drawing_.wrappedOleObjects,
                                        picture.width, picture.height)};
    } else {
        object = {picture.kind, LockFlags(picture), MakeImagePayload(picture)};
        // For the other kinds the image payload becomes the inner part of a payload that also
        // carries their custom XML.
        if (picture.kind != ObjectKind::picture)
            object.payload = MakeOwnObjectPayload(picture.customXml, std::move(object.payload));
    }
    CountPayload(object.payload);
    return object;
}

ObjectPayload CFImport::MakeImagePayload(FI_PICTURE& picture)
{
    // A link that is too long is replaced by a placeholder, which then takes the image path below.
    if (!picture.link.empty() && !FitsLinkPayload(picture.link)) {
        picture.link.clear();
        picture.MakePlaceholder();
    }
    // A link wins over an embedded part when the picture has both.
    if (!picture.link.empty())
        return MakeLinkPayload(picture.link);

    const std::optional<Image> image = ReadImage(picture);
    // An image that cannot be read ends in an error, not in a missing object.
    if (!image)
        ThrowCFError(ZQ_ERROR_READ);
    // A metafile without this header does not tell its size, so one is built from the picture's.
    // Other images are written as they are.
    if (image->type != ContentType::wmf || platform::ReadPlaceableHeader(image->bytes.View()))
        return MakePicturePayload(ImageTag(image->type), {}, image->bytes);
    // Changes nothing for a picture that has been shrunk already.
    const ShortSize size = ShrinkToFit(picture);
    const platform::PlaceableHeader header = platform::MakePlaceableHeader(size.width, size.height);
    return MakePicturePayload(ImageTag(image->type), BytesOf(header), image->bytes);
}

std::optional<Bytes> CFImport::ConvertOleObject(const FI_PICTURE& picture)
{
    const Part* part = package_.zip.GetPart(picture.objectPartName);
    std::optional<Bytes> storage = part ? ReadIntactPart(*part, package_.expansion) : std::nullopt;
    if (!storage || !IsOleCompoundFile(*storage))
        return std::nullopt;

    // A placeholder must not replace the preview that the storage may have of its own.
    if (picture.partName.empty() || drawing_.unusablePreviews.contains(picture.partName))
        return storage;
    // Reached only with a part name that has not failed before. A failure is remembered below, so
    // a preview shared by many objects is tried once.
    const std::optional<Image> image = ReadImage(picture);
    const std::optional<Bytes> preview = image ? MakePreviewMetafile(*image) : std::nullopt;
    if (!preview) {
        drawing_.unusablePreviews.insert(picture.partName);
        return storage;
    }
    package_.expansion.CountCopy(*preview);
    // Twips become hundredths of a millimeter: 1440 turn into 2540.
    return platform::CacheOlePreview(*storage, *preview, Saturate<int32_t>(TwipsToHimetric(picture.width)),
                                     Saturate<int32_t>(TwipsToHimetric(picture.height)));
}

// A small package can show one large image very often. This stops it before the copies are made.
void CFImport::CountPayload(const ObjectPayload& payload)
{
    package_.expansion.Count(payload.Length());
    drawing_.payloadBytes += payload.Length();
    // The sum runs over all payloads since the drawing state was last cleared, not just one
    // record, and must fit in 32 bits.
    Require(std::in_range<uint32_t>(drawing_.payloadBytes), ZQ_ERROR_OUT_OF_MEMORY);
}
