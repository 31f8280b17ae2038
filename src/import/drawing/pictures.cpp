#include "import/cf_import.h"
#include "package/image_types.h"
#include "platform/metafile.h"

using fltimp::FI_PICTURE;

namespace {

bool MayBeMetafile(ContentType type)
{
    return type == ContentType::wmf || type == ContentType::unknownImage;
}

// A PNG or a bitmap is known by its bytes whatever the part claims, and so is any kind in a part that claims a
// metafile, which would otherwise get a metafile's header. Other kinds are only looked for where the part claims none.
ContentType SniffImageType(ByteSpan image, ContentType declared)
{
    const ContentType found = ImageTypeOfBytes(image);
    if (found == ContentType::png || found == ContentType::bmp)
        return found;
    if (declared == ContentType::wmf && found != ContentType::unknown)
        return found;
    if (declared == ContentType::unknown || declared == ContentType::unknownImage)
        return found == ContentType::unknown ? declared : found;
    return declared;
}

}  // namespace

void FI_PICTURE::MakePlaceholder()
{
    if (width != 0 && height != 0)
        placeholder = CSharedByteBuffer(platform::MakeFrameMetafile(width, height));
    else
        link = kUnknownFormatLink;
}

void InlinePictureList::Add(FI_PICTURE picture)
{
    if (size_ % kStretch == 0) {
        auto stretch = std::make_unique<Stretch>();
        stretch->pictures.reserve(kStretch);
        stretches_.push_back(std::move(stretch));
    }
    stretches_.back()->pictures.push_back(std::move(picture));
    ++size_;
}

FI_PICTURE& InlinePictureList::operator[](size_t index)
{
    Require(index < size_);
    Stretch* stretch = stretches_[index / kStretch].get();
    Require(stretch != nullptr && !stretch->taken[index % kStretch]);
    return stretch->pictures[index % kStretch];
}

FI_PICTURE InlinePictureList::Take(size_t index)
{
    Require(index < size_);
    std::unique_ptr<Stretch>& stretch = stretches_[index / kStretch];
    if (!stretch || stretch->taken[index % kStretch])
        return {};
    stretch->taken.set(index % kStretch);
    FI_PICTURE picture = std::move(stretch->pictures[index % kStretch]);
    if (stretch->taken.all())
        stretch.reset();
    return picture;
}

std::optional<Bytes> ReadIntactPart(const Part& part, ExpansionLimit& expansion)
{
    expansion.Count(part.PlausibleSize());
    // A part can be far larger than the package: it counts while it is unpacked, and whatever keeps it counts it after.
    const CMemoryCharge charge(part.PlausibleSize());
    Bytes bytes;
    const ZipResult result = part.GetData(bytes);
    Require(result != ZipResult::outOfMemory, ZQ_ERROR_OUT_OF_MEMORY);
    return result == ZipResult::ok ? std::optional(std::move(bytes)) : std::nullopt;
}

std::optional<Image> ImageCache::Read(const Part& part, ContentType declared, ExpansionLimit& expansion)
{
    const auto [entry, isNew] = parts_.try_emplace(&part);
    std::optional<CSharedByteBuffer>& bytes = entry->second;
    if (isNew)
        bytes = std::optional<CSharedByteBuffer>(ReadIntactPart(part, expansion));
    if (!bytes)
        return std::nullopt;
    return Image{*bytes, SniffImageType(bytes->View(), declared)};
}

// A damaged metafile counts as missing. Any other image is only unpacked when it is written.
void CFImport::LoadPictureInfo(FI_PICTURE& picture)
{
    const Part* part = package_.zip.GetPart(picture.partName);
    if (part && part->Size() != 0 && (!MayBeMetafile(picture.contentType) || ReadImage(picture))) {
        picture.link.clear();
        return;
    }
    picture.partName.clear();
    if (picture.link.empty())
        picture.MakePlaceholder();
}

ContentType CFImport::ImageTypeOfPart(std::u16string_view partName)
{
    const ContentType declared = GetPartContentType(partName);
    if (IsImageType(declared) && declared != ContentType::unknownImage)
        return declared;
    const Part* part = package_.zip.GetPart(partName);
    const std::optional<Image> image =
        part ? drawing_.images.Read(*part, ContentType::unknown, package_.expansion) : std::nullopt;
    if (image && image->type != ContentType::unknown)
        return image->type;
    return IsImageType(declared) ? declared : ContentType::unknown;
}

std::optional<Image> CFImport::ReadImage(const FI_PICTURE& picture)
{
    if (!picture.placeholder.Empty())
        return Image{picture.placeholder, ContentType::wmf};
    const Part* part = package_.zip.GetPart(picture.partName);
    return part ? drawing_.images.Read(*part, picture.contentType, package_.expansion) : std::nullopt;
}
