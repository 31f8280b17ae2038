/*
 * Works out an image's content type in two independent ways: from the text that declares it, or
 * from its bytes. The text search tries a table of aliases and then the texts in the enum's image
 * range; the byte search tests one format after another. Both end in `unknown` when nothing
 * matches.
 */
#include "package/image_types.h"

#include "frame/strings.h"
#include "platform/metafile.h"

#include <utility>

namespace {

constexpr std::pair<std::u16string_view, ContentType> kAliases[] = {
    {u"application/x-msmetafile", ContentType::wmf},
    {u"image/emf", ContentType::emf},
    {u"image/jpg", ContentType::jpeg},
    {u"image/pjpeg", ContentType::jpeg},
    {u"image/tif", ContentType::tiff},
    {u"image/wmf", ContentType::wmf},
    {u"image/x-citrix-jpeg", ContentType::jpeg},
    {u"image/x-citrix-png", ContentType::png},
    {u"image/x-jpeg", ContentType::jpeg},
    {u"image/x-png", ContentType::png},
    {u"image/x-tiff", ContentType::tiff},
    {u"image/x-windows-bmp", ContentType::bmp},
};

}  // namespace

ContentType FindImageTypeAlias(std::u16string_view text)
{
    // The alias "image/emf" gives `emf`, whose own text is "image/x-emf".
    for (const auto& [alias, type] : kAliases) {
        if (EqualsIgnoreAsciiCase(text, alias))
            return type;
    }
    // "image/unknown" names no type.
    for (auto type = ContentType::bmp; IsImageType(type); type = static_cast<ContentType>(static_cast<int>(type) + 1)) {
        if (type != ContentType::unknownImage && EqualsIgnoreAsciiCase(text, TextOf(type)))
            return type;
    }
    return ContentType::unknown;
}

ContentType ImageTypeOfBytes(ByteSpan image)
{
    constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    const std::string_view bytes = TextOfBytes(image);
    // A bare eight-byte signature with nothing after it is not taken for a PNG.
    if (bytes.size() > kPng.size() && bytes.starts_with(kPng))
        return ContentType::png;
    if (bytes.starts_with("BM"))
        return ContentType::bmp;
    if (bytes.starts_with("\xff\xd8\xff"))
        return ContentType::jpeg;
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return ContentType::gif;
    // Without the explicit length the zero byte would end the literal, and "MM\0*" would shrink to
    // "MM".
    if (bytes.starts_with(std::string_view("II*\0", 4)) || bytes.starts_with(std::string_view("MM\0*", 4)))
        return ContentType::tiff;
    if (platform::ReadPlaceableHeader(image) || platform::IsWindowsMetafile(image))
        return ContentType::wmf;
    return platform::IsEnhancedMetafile(image) ? ContentType::emf : ContentType::unknown;
}
