/*
 * Builds packages for the fuzz targets from compact inputs and reads archives back into named
 * entries. PackageOfListing lays the parts of a text listing over a supplied set, and ListingOf
 * writes entries in that same form. PackageOfStorage wraps a preview picture and a compound file
 * in a document with an embedded object. EntriesOf unpacks an archive, and EntriesWithoutIds also
 * blanks relationship ids, so that archives differing only in those give equal entries.
 */
#include "fuzz/inputs.h"

#include "package/zip.h"
#include "platform/metafile.h"
#include "platform/text.h"
#include "support/docx.h"
#include "support/embedded_files.h"

#include <zlib.h>

#include <fstream>

namespace {

constexpr std::string_view kPartLine = "--- ";

Entries MakeSuppliedEntries()
{
    Bytes wmf;
    AppendRecord(wmf, platform::MakePlaceableHeader(1440, 720));
    AppendBytes(wmf, platform::MakeFrameMetafile(1440, 720));

    Docx docx;
    docx.Styles("").Numbering("").Settings("").FontTable("").Theme("").Title("");
    docx.Header("header", "").Footer("footer", "").Link("link", "https://example.org/a%20b#c");
    docx.Image("png", "image.png", MakePng()).Image("wmf", "image.wmf", wmf);
    docx.Add("word/object.bin", std::string(TextOfBytes(MakeCompoundFile())));
    docx.Relate("object", "oleObject", "object.bin");
    docx.Add("word/data.txt", "<data/>").Relate("data", "customXml", "data.txt");

    Entries entries = docx.Entries();
    // The empty XML parts were added only for the relationships that come with them. They go
    // again, while names starting with a bracket, .rels files, pictures and the other binaries
    // stay, so a listing can supply such a part already linked.
    std::erase_if(entries, [](const auto& entry) { return entry.first.ends_with(".xml") && entry.first[0] != '['; });
    return entries;
}

std::string WithDeclarations(std::string_view xml)
{
    const size_t rootEnd = xml.find('>');
    std::string declared(xml);
    // Declarations go right behind the root's name, before its first space, slash or closing
    // bracket. Text that starts with <? or whose root has an xmlns is left as it is.
    if (rootEnd != xml.npos && !xml.starts_with("<?") && xml.substr(0, rootEnd).find("xmlns") == xml.npos)
        declared.insert(xml.find_first_of(" />"), kDeclarations);
    return declared;
}

// libpng would refuse nearly every mutation for its checksum.
void RepairChecksums(std::span<uint8_t> png)
{
    constexpr size_t kSignatureSize = 8;
    constexpr size_t kWordSize = 4;  // of a chunk's length, its type and its checksum
    for (png = png.subspan(std::min(kSignatureSize, png.size())); png.size() >= 3 * kWordSize;) {
        size_t length = 0;
        for (const uint8_t byte : png.first(kWordSize))
            length = length << 8 | byte;
        // Compared by subtraction, which cannot wrap because the loop guarantees 12 bytes. A chunk
        // that claims more than is left ends the repair.
        if (length > png.size() - 3 * kWordSize)
            return;
        // The checksum covers the type and the data but not the length. For 13 bytes of data it
        // runs over 17 bytes from offset 4 and is stored at offset 21, highest byte first.
        const uLong checksum = crc32_z(0, &png[kWordSize], kWordSize + length);
        png = png.subspan(2 * kWordSize + length);
        for (size_t index = 0; index < kWordSize; ++index)
            png[index] = static_cast<uint8_t>(checksum >> (24 - 8 * index));
        png = png.subspan(kWordSize);
    }
}

}  // namespace

Bytes ReadWholeFile(const std::filesystem::path& path)
{
    Bytes bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
    return bytes;
}

Entries EntriesOf(ByteSpan archive)
{
    Entries entries;
    ZipPackage zip;
    if (!zip.Open(archive))
        return entries;
    const std::string_view text = TextOfBytes(archive);
    const std::string_view signature = TextOfBytes(BytesOf(kZipCentralSignature));
    ZipCentralRecord record;
    // Names are collected by searching for central directory signatures. A chance match in
    // compressed data adds nothing unless GetPart knows the name that follows it.
    for (size_t at = text.find(signature); at != text.npos && at + sizeof record < text.size();
         at = text.find(signature, at + 1)) {
        std::memcpy(&record, &text[at], sizeof record);
        const std::string name(text.substr(at + sizeof record, record.entry.nameLength));
        const Part* part = zip.GetPart(platform::MultiByteToWide(name, platform::kUtf8CodePage));
        if (Bytes bytes; part && part->GetData(bytes) == ZipResult::ok)
            entries[name] = TextOfBytes(bytes);
    }
    return entries;
}

Entries EntriesWithoutIds(ByteSpan archive)
{
    constexpr std::string_view kIdStart = "\"rId";
    Entries entries = EntriesOf(archive);
    for (auto& [name, content] : entries) {
        for (size_t at = content.find(kIdStart); at != content.npos; at = content.find(kIdStart, at)) {
            at += kIdStart.size();
            // "rId12" becomes "rId", and the search goes on at the closing quote. Without a
            // closing quote the rest of the content is erased.
            content.erase(at, content.find('"', at) - at);
        }
    }
    return entries;
}

Bytes PackageOfListing(std::string_view listing)
{
    // Built once and copied for each call, because listed parts replace supplied ones of the same
    // name.
    static const Entries supplied = MakeSuppliedEntries();
    // The line break belongs to the separator, so dashes in the middle of a line do not start a
    // new part.
    const std::string separator = "\n" + std::string(kPartLine);

    Entries entries = supplied;
    while (listing.starts_with(kPartLine)) {
        const std::string_view part = listing.substr(0, listing.find(separator));
        // The extra 1 drops the line break before the next part; the last part has none to drop,
        // hence the minimum.
        listing.remove_prefix(std::min(part.size() + 1, listing.size()));
        const size_t nameEnd = part.find('\n');
        // A name without a line break after it has no content and is skipped.
        if (nameEnd != part.npos)
            entries[std::string(part.substr(0, nameEnd).substr(kPartLine.size()))] =
                WithDeclarations(part.substr(nameEnd + 1));
    }
    return Zip(entries);
}

std::string ListingOf(const Entries& entries)
{
    std::string listing;
    for (const auto& [name, content] : entries) {
        if (!name.ends_with(".xml") && !name.ends_with(".rels"))
            continue;
        std::string xml = content;
        // Undoes WithDeclarations, so that a listing stays short and gets them back when it is
        // packed.
        if (const size_t declarations = xml.find(kDeclarations); declarations != xml.npos)
            xml.erase(declarations, kDeclarations.size());
        listing.append(kPartLine).append(name).append("\n").append(xml).append("\n");
    }
    return listing;
}

Bytes PackageOfStorage(ByteSpan input)
{
    const std::string_view text = TextOfBytes(input);
    // What precedes the compound file signature is the preview and the rest is the object. Without
    // a signature the whole input is the preview and the object is empty.
    const size_t start = std::min(text.find("\xd0\xcf\x11\xe0"), text.size());
    Bytes preview(input.begin(), input.begin() + start);
    std::string name = text.substr(0, start).find(" EMF") != text.npos ? "preview.emf" : "preview.wmf";
    if (text.starts_with("\x89PNG")) {
        name = "preview.png";
        RepairChecksums(preview);
    }

    Docx docx("<w:p><w:r><w:object><v:shape id='s' style='width:72pt;height:36pt'><v:imagedata r:id='preview'/>"
              "</v:shape><o:OLEObject ShapeID='s' r:id='object'/></w:object></w:r></w:p>");
    // The ids preview and object must match the r:id values in the body above.
    docx.Image("preview", name, preview);
    docx.Add("word/object.bin", std::string(text.substr(start))).Relate("object", "oleObject", "object.bin");
    return Zip(docx.Entries());
}

Bytes RichPackage()
{
    // The path is joined at compile time, so ZQ_FUZZ_CASES has to be a string literal. The bytes
    // read live until the call returns, which keeps the view of them valid.
    return PackageOfListing(TextOfBytes(ReadWholeFile(ZQ_FUZZ_CASES "/parts/rich_document")));
}
