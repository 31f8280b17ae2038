#pragma once

#include "frame/memory.h"
#include "hostdoc/payload_writer.h"
#include "hostdoc/records.h"
#include "import/expansion_limit.h"
#include "package/part_types.h"
#include "package/zip.h"

#include <bitset>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fltimp {

// A picture, or the preview of an embedded object, a chart or a barcode.
struct FI_PICTURE {
    // The link of a picture that has neither an image nor a size.
    static constexpr std::u16string_view kUnknownFormatLink = u"Unknown Format";

    std::u16string partName;  // of the image
    ContentType contentType = ContentType::unknown;
    std::u16string link;
    CSharedByteBuffer placeholder;  // a Windows metafile, for want of both

    int32_t width = 0;
    int32_t height = 0;
    uint32_t drawingId = 0;
    uint32_t name = 0;  // in the import's name pool
    bool noMove = false;
    bool noResize = false;

    std::u16string objectPartName;  // of the embedded object that it shows, if any

    ObjectKind kind = ObjectKind::picture;  // or a chart or barcode, with its custom XML
    Bytes customXml;

    // For a picture that has no image and no link.
    void MakePlaceholder();
    size_t SizeOfCopy() const { return (partName.size() + link.size()) * sizeof(char16_t) + customXml.size(); }
};

}  // namespace fltimp

// The inline pictures of all stories by a 0-based index, each taken out once, as its record is written. They are held
// in stretches, and a stretch is freed as soon as all of its pictures are taken: their memory then serves the records
// that they become, and no picture is moved for the list to grow.
class InlinePictureList {
public:
    size_t Size() const { return size_; }
    void Add(fltimp::FI_PICTURE picture);
    // One not taken yet.
    fltimp::FI_PICTURE& operator[](size_t index);
    // One taken before comes back empty.
    fltimp::FI_PICTURE Take(size_t index);

private:
    static constexpr size_t kStretch = 256;
    struct Stretch {
        std::vector<fltimp::FI_PICTURE> pictures;
        std::bitset<kStretch> taken;
    };

    std::vector<std::unique_ptr<Stretch>> stretches_;  // null once taken whole
    size_t size_ = 0;
};

struct Image {
    CSharedByteBuffer bytes;
    ContentType type = ContentType::unknown;
};

// The images of a package, each unpacked once however often it is shown.
class ImageCache {
public:
    // Nothing when the part is damaged. The bytes overrule a declared type that they contradict.
    std::optional<Image> Read(const Part& part, ContentType declared, ExpansionLimit& expansion);

private:
    std::unordered_map<const Part*, std::optional<CSharedByteBuffer>> parts_;
};

// Nothing when the part is damaged; a lack of memory ends the conversion.
std::optional<Bytes> ReadIntactPart(const Part& part, ExpansionLimit& expansion);

// A picture as the host takes it.
struct PictureObject {
    ObjectKind kind = ObjectKind::picture;
    uint16_t flags = 0;
    ObjectPayload payload;
};
