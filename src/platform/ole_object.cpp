/*
 * Finds the ProgID and a preview picture in an embedded object's compound file, and stores a
 * preview in such a file. For reading, the root's class identifier is tried before the class
 * stream, and a ready metafile is preferred to a bitmap, which has to be converted. The
 * presentations collected on the way are views into the parsed file, which must outlive them. For
 * writing, a presentation stream is built in the layout that ReadPresentation parses, and the
 * whole file is written anew.
 */
#include "platform/ole_object.h"

#include "platform/compound_file.h"
#include "platform/metafile.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

constexpr std::u16string_view kClassStream = u"\1CompObj";
constexpr std::u16string_view kFirstPresentationStream = u"\2OlePres000";
constexpr size_t kPresentationNumberLength = 3;

// A clipboard format is one of these markers and a number, or else a name after its length.
constexpr uint32_t kWindowsFormatMarker = 0xffffffff;
constexpr uint32_t kMacFormatMarker = 0xfffffffe;

constexpr uint32_t kMetafileFormat = 3;
constexpr uint32_t kDibFormat = 8;
constexpr uint32_t kContentAspect = 1;
constexpr uint32_t kNoTargetDevice = sizeof(uint32_t);
constexpr uint32_t kForceBuiltInCache = 16;

// A presentation stream is a format, its target device, a description and the picture.
struct PresentationFormat {
    uint32_t marker = kWindowsFormatMarker;
    uint32_t format = kMetafileFormat;
    uint32_t targetDeviceSize = kNoTargetDevice;  // counts itself
};

struct PresentationDescription {
    uint32_t aspect = kContentAspect;
    int32_t index = -1;
    uint32_t adviseFlags = kForceBuiltInCache;
    uint32_t reserved = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t size = 0;
};

#pragma pack(push, 1)
// Follows a metafile.
struct PresentationTrailer {
    uint8_t reserved[18]{};
    uint32_t contentsSignature = 0x494e414e;  // "NANI"
    uint32_t contentsCount = 0;
};
#pragma pack(pop)

// `picture` points into the compound file's bytes and is empty when the stream ends before the
// size it declares.
struct Presentation {
    uint32_t format;
    bool showsContentOnScreen;
    ByteSpan picture;
};

// Classes of this family differ only in their first number: 0x20820 gives
// 00020820-0000-0000-C000-000000000046.
constexpr ClassId StandardClass(uint32_t number)
{
    return {number, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
}

// For these the identifier alone settles the ProgID, and the class stream is not read.
constexpr struct {
    ClassId classId;
    std::u16string_view progId;
} kCommonClasses[] = {
    {StandardClass(0x20803), u"MSGraph.Chart.8"},
    {StandardClass(0x20820), u"Excel.Sheet.8"},
    {StandardClass(0x20821), u"Excel.Chart.8"},
    {StandardClass(0x20830), u"Excel.Sheet.12"},
    {StandardClass(0x20832), u"Excel.SheetMacroEnabled.12"},
    {StandardClass(0x20833), u"Excel.SheetBinaryMacroEnabled.12"},
    {StandardClass(0x20906), u"Word.Document.8"},
    {StandardClass(0x20907), u"Word.Picture.8"},
    {StandardClass(0x21a14), u"Visio.Drawing.11"},
    {StandardClass(0x2ce02), u"Equation.3"},
    {StandardClass(0x2ce03), u"Equation.DSMT4"},
    {StandardClass(0x3000a), u"PBrush"},
    {StandardClass(0x3000c), u"Package"},
    {{0x64818d10, 0x4f9b, 0x11cf, {0x86, 0xea, 0x00, 0xaa, 0x00, 0xb9, 0x29, 0xe8}}, u"PowerPoint.Show.8"},
    {{0x64818d11, 0x4f9b, 0x11cf, {0x86, 0xea, 0x00, 0xaa, 0x00, 0xb9, 0x29, 0xe8}}, u"PowerPoint.Slide.8"},
    {{0xd3e34b21, 0x9d75, 0x101a, {0x8c, 0x3d, 0x00, 0xaa, 0x00, 0x1a, 0x16, 0x52}}, u"Paint.Picture"},
    {{0xf4754c9b, 0x64f5, 0x4b40, {0x8a, 0xf4, 0x67, 0x97, 0x32, 0xac, 0x06, 0x07}}, u"Word.Document.12"},
};

// The class stream holds a header, the type's name for people, its clipboard format and then the ProgID.
std::u16string ProgIdInClassStream(ByteSpan stream)
{
    constexpr uint64_t kHeaderSize = 28;
    constexpr uint32_t kMaxProgIdSize = 40;
    uint64_t offset = kHeaderSize;
    // Moves on even when the word is missing and then gives 0, so a stream cut short needs no
    // check at each step. The offset has 64 bits, so the 32-bit lengths added to it cannot wrap
    // it.
    const auto readWord = [&] {
        offset += sizeof(uint32_t);
        return RecordAt<uint32_t>(stream, offset - sizeof(uint32_t)).value_or(0);
    };
    const uint32_t typeNameSize = readWord();
    offset += typeNameSize;
    const uint32_t format = readWord();
    // After a marker comes a format number of 4 bytes; any other value is itself the length of the
    // name to skip, and 0 skips nothing.
    offset += format == kWindowsFormatMarker || format == kMacFormatMarker ? sizeof(uint32_t) : format;
    const uint32_t size = readWord();
    const auto text = BytesAt(stream, offset, size);
    if (!text || size > kMaxProgIdSize)
        return {};

    // Ends at the first NUL, whatever the declared size: "Package" stored in 8 bytes with its NUL
    // gives 7 characters.
    std::u16string progId(text->begin(), std::ranges::find(*text, 0));
    // One character outside printable ASCII discards the whole name. An empty name passes and
    // stays empty.
    const bool isPrintable = std::ranges::all_of(progId, [](char16_t c) { return c >= u' ' && c <= u'~'; });
    return isPrintable ? progId : std::u16string();
}

std::u16string ProgIdOf(const CompoundFile& file)
{
    for (const auto& common : kCommonClasses) {
        if (common.classId == file.entries[CompoundFile::kRoot].classId)
            return std::u16string(common.progId);
    }
    // Without a class stream the empty span makes each length 0, and so the ProgID empty.
    return ProgIdInClassStream(file.FindStream(kClassStream).value_or(ByteSpan()));
}

std::optional<Presentation> ReadPresentation(ByteSpan stream)
{
    const auto format = RecordAt<PresentationFormat>(stream);
    // A size below 4 would not even count itself, and the offset below would fall inside the
    // format.
    if (!format || format->marker != kWindowsFormatMarker || format->targetDeviceSize < kNoTargetDevice)
        return std::nullopt;
    // PresentationFormat already includes the 4 bytes of the size field, so they are taken off: a
    // size of 4 gives offset 12, and 20 gives 28.
    const uint64_t offset = sizeof(PresentationFormat) + format->targetDeviceSize - kNoTargetDevice;
    const auto description = RecordAt<PresentationDescription>(stream, offset);
    if (!description)
        return std::nullopt;
    // A picture made for a particular target device does not count as one for the screen. A
    // picture cut short does not fail the stream; its empty span is turned down later, by
    // IsWindowsMetafile or DibToMetafile.
    return Presentation{format->format,
                        description->aspect == kContentAspect && format->targetDeviceSize == kNoTargetDevice,
                        BytesAt(stream, offset + sizeof *description, description->size).value_or(ByteSpan())};
}

// Accepts only streams directly under the root, with the first 8 characters of the name and any 3
// after them; these are not checked to be digits.
bool IsPresentationStream(const CompoundFile::Entry& entry)
{
    constexpr size_t kLength = kFirstPresentationStream.size();
    return entry.parent == CompoundFile::kRoot && entry.name.size() == kLength &&
           entry.name.starts_with(kFirstPresentationStream.substr(0, kLength - kPresentationNumberLength));
}

// By the names of their streams, and so in the order of their numbers.
using Presentations = std::map<std::u16string_view, Presentation>;

Presentations ReadPresentations(const CompoundFile& file)
{
    Presentations presentations;
    for (const CompoundFile::Entry& entry : file.entries) {
        if (const auto presentation = IsPresentationStream(entry) ? ReadPresentation(entry.data) : std::nullopt)
            presentations.emplace(entry.name, *presentation);
    }
    return presentations;
}

// Only the first bitmap is tried.
Bytes DibPresentationToMetafile(const Presentations& presentations)
{
    // Only the format is compared, so a bitmap made for another aspect or target device is
    // accepted too, unlike a metafile.
    const auto dib =
        std::ranges::find(presentations, kDibFormat, [](const auto& named) { return named.second.format; });
    if (dib == presentations.end())
        return {};
    return DibToMetafile(dib->second.picture).value_or(Bytes());
}

// The map is sorted by name, so the usable metafile with the lowest number wins. Empty bytes mean
// that there is no preview.
Bytes PreviewOf(const CompoundFile& file)
{
    const Presentations presentations = ReadPresentations(file);
    for (const auto& [name, presentation] : presentations) {
        if (presentation.format == kMetafileFormat && presentation.showsContentOnScreen &&
            IsWindowsMetafile(presentation.picture))
            return {presentation.picture.begin(), presentation.picture.end()};
    }
    return DibPresentationToMetafile(presentations);
}

Bytes MakePresentation(ByteSpan metafile, int32_t width, int32_t height)
{
    const PresentationDescription description{
        .width = width, .height = height, .size = static_cast<uint32_t>(metafile.size())};
    Bytes stream;
    // The exact length: 12 + 28 bytes before the metafile and 26 after it.
    stream.reserve(sizeof(PresentationFormat) + sizeof description + metafile.size() + sizeof(PresentationTrailer));
    Put(stream, RecordBytes(PresentationFormat{}));
    Put(stream, RecordBytes(description));
    Put(stream, metafile);
    Put(stream, RecordBytes(PresentationTrailer{}));
    return stream;
}

}  // namespace

std::optional<OleObjectInfo> ReadOleObject(ByteSpan storage)
{
    const auto file = ReadCompoundFile(storage);
    if (!file)
        return std::nullopt;
    // Both functions return copies, so nothing in the result points into `file`, which ends here.
    return OleObjectInfo{ProgIdOf(*file), PreviewOf(*file)};
}

std::optional<Bytes> CacheOlePreview(ByteSpan storage, ByteSpan metafile, int32_t width, int32_t height)
{
    auto file = ReadCompoundFile(storage);
    // Number 000 sorts before the other numbers, so PreviewOf comes to this picture first when the
    // new file is read. If SetStream refuses, no file is written.
    if (!file || !file->SetStream(kFirstPresentationStream, MakePresentation(metafile, width, height)))
        return std::nullopt;
    return WriteCompoundFile(*file);
}

}  // namespace platform
