/*
 * Builds a compound file or a PNG in memory from a few given values. The PNG is its signature
 * followed by chunks, and its rows go through zlib; a compound file that cannot be written throws.
 */
#include "support/embedded_files.h"

#include <stdexcept>

#include <zlib.h>

namespace {

// Appends the low 32 bits: 258 gives 00 00 01 02.
void AppendBigEndian(Bytes& out, uint64_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(Bytes& png, std::string_view type, ByteSpan data)
{
    AppendBigEndian(png, data.size());
    // The checksum covers the type and the data but not the length, so it starts here.
    const size_t start = png.size();
    AppendBytes(png, BytesOfText(type));
    AppendBytes(png, data);
    AppendBigEndian(png, crc32_z(0, &png[start], png.size() - start));
}

Bytes Compress(ByteSpan bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes compressed(size);
    compress(compressed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
    compressed.resize(size);
    return compressed;
}

}  // namespace

Bytes MakeCompoundFile(const std::map<std::u16string, std::string>& streams, platform::ClassId classId)
{
    platform::CompoundFile file;
    file.entries.front().classId = classId;
    for (const auto& [name, content] : streams)
        file.SetStream(name, Bytes(content.begin(), content.end()));
    std::optional<Bytes> bytes = platform::WriteCompoundFile(file);
    if (!bytes)
        throw std::runtime_error("the compound file cannot be written");
    return std::move(*bytes);
}

Bytes MakePng(const PngImage& image)
{
    Bytes header;
    AppendBigEndian(header, image.width);
    AppendBigEndian(header, image.height);
    AppendBytes(header, Bytes{image.depth, static_cast<uint8_t>(image.colorType), 0, 0, image.interlaced});

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    AppendChunk(png, "IHDR", header);
    // The map yields chunks in the order of their names, which puts PLTE before tRNS, as PNG
    // demands.
    for (const auto& [type, data] : image.chunks)
        AppendChunk(png, type, data);
    // A default row is a filter byte of 0 and three bytes for each pixel, so 2 by 2 pixels take 14
    // zero bytes.
    AppendChunk(png, "IDAT", Compress(image.rows.empty() ? Bytes((1 + 3 * image.width) * image.height) : image.rows));
    AppendChunk(png, "IEND", {});
    return png;
}
