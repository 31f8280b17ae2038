/*
 * Runs the exported import and export functions on memory blocks and turns their results into
 * values that tests can compare. TryImport and TryExport copy the input into a global block, make
 * the call and let Take check the handles and collect the output. The functions built on them pass
 * the result through Succeeded, which throws on any other result than ZQ_OK. The rest reads
 * exported packages, scanning their XML as plain text from tag to tag.
 */
#include "support/convert.h"

#include "package/zip.h"
#include "platform/text.h"

namespace {

// Output must exist exactly when the result is ZQ_OK, so a failure that leaves a handle behind
// throws too. The output is copied before its handle is freed.
Conversion Take(uint16_t result, ZQ_HGLOBAL output, ZQ_HGLOBAL input)
{
    if ((output != nullptr) != (result == ZQ_OK))
        throw std::runtime_error("the output does not go with the result " + std::to_string(result));
    // Nonzero flags stand for an invalid handle or a lock still held. CopyInto unlocks the block
    // before the call, so a lock found here was left by the conversion.
    if (input && ZQ_GlobalFlags(input) != 0)
        throw std::runtime_error("the host's block was freed or left locked");
    Conversion conversion{result, {}};
    AppendBytes(conversion.output, CGlobalMemory(output).Lock());
    ZQ_GlobalFree(output);
    return conversion;
}

Bytes Succeeded(Conversion conversion)
{
    if (conversion.result != ZQ_OK)
        throw std::runtime_error("the conversion gave " + std::to_string(conversion.result));
    // A member of a local is not moved implicitly, so without the move the output would be copied.
    return std::move(conversion.output);
}

// An archive that does not open and a part that is not there both give nullopt: Has then says
// false and Raw throws. The part is unpacked while its package still exists.
std::optional<Bytes> Unzip(ByteSpan archive, const std::string& name)
{
    ZipPackage zip;
    const Part* part =
        zip.Open(archive) ? zip.GetPart(platform::MultiByteToWide(name, platform::kUtf8CodePage)) : nullptr;
    return part ? std::optional(Unpacked(*part)) : std::nullopt;
}

// The tag with both its brackets. It ends at the first '>', so attribute values must not contain
// one.
std::string_view TagAt(std::string_view xml, size_t start)
{
    return xml.substr(start, xml.find('>', start) + 1 - start);
}

bool Opens(std::string_view tag, std::string_view name)
{
    // The name is compared whole, so "<w:tab/>" does not pass for "w:t". An end tag yields an
    // empty name because its '/' comes first, and so never counts as opening.
    return tag.substr(1, tag.find_first_of(" />", 1) - 1) == name;
}

}  // namespace

Bytes Unpacked(const Part& part)
{
    Bytes bytes;
    UnpackPart(part, [&bytes](ByteSpan piece) { AppendBytes(bytes, piece); });
    return bytes;
}

HD_PARAM_RECORD Params(uint32_t options)
{
    HD_PARAM_RECORD params{};
    params.version = ZQ_BLOCK_VERSION;
    params.options = options;
    params.marginLeft = params.marginTop = params.marginRight = params.marginBottom = -1;
    params.pageColor = kNoPageColor;
    return params;
}

void CopyInto(CGlobalMemory& block, ByteSpan bytes)
{
    block.Allocate(bytes.size());
    std::ranges::copy(bytes, block.Lock().begin());
    block.Unlock();
}

Conversion TryImport(ByteSpan package, HD_PARAM_RECORD* params)
{
    CGlobalMemory source;
    CopyInto(source, package);
    // One variable serves both ways: it carries the block version in and the output handle out.
    // Take expects it to be null after a failure, so the version must not remain in it.
    uint64_t slot = ZQ_BLOCK_VERSION;
    const uint16_t result = ZQ_Import(source.Handle(), ZQ_INVALID_FILE, nullptr, &slot, params, nullptr);
    return Take(result, reinterpret_cast<ZQ_HGLOBAL>(slot), source.Handle());
}

Conversion TryExport(ByteSpan block, const HD_PARAM_RECORD* params)
{
    CGlobalMemory source;
    CopyInto(source, block);
    // Starts as null so that a failed export that leaves it alone meets Take's check.
    ZQ_HGLOBAL package = nullptr;
    const uint16_t result = ZQ_Export(source.Handle(), ZQ_INVALID_FILE, &package, params, nullptr);
    return Take(result, package, source.Handle());
}

Block Import(const Docx& docx, HD_PARAM_RECORD& params)
{
    return Block(Succeeded(TryImport(Zip(docx.Entries()), &params)));
}

Block Import(const Docx& docx, uint32_t options)
{
    HD_PARAM_RECORD params = Params(options);
    return Import(docx, params);
}

Block ImportBody(const std::string& body, uint32_t options)
{
    return Import(Docx(body), options);
}

Block ImportRun(const std::string& runContent)
{
    return ImportBody("<w:p><w:r>" + runContent + "</w:r></w:p>");
}

bool Exported::Has(const std::string& name) const
{
    return Unzip(archive, name).has_value();
}

Bytes Exported::Raw(const std::string& name) const
{
    auto bytes = Unzip(archive, name);
    if (!bytes)
        throw std::runtime_error("the package has no " + name);
    return std::move(*bytes);
}

std::string Exported::Xml(const std::string& name) const
{
    std::string xml;
    bool inTag = false;
    bool inIndentation = false;
    for (const uint8_t byte : Raw(name)) {
        // A newline and the tabs right after it are dropped, in text as well as between tags.
        // Quotes change only inside tags: <a b="1">, a newline, a tab and <c/> become <a
        // b='1'><c/>.
        inIndentation = byte == '\n' || (inIndentation && byte == '\t');
        inTag = byte == '<' || (inTag && byte != '>');
        if (!inIndentation)
            xml += inTag && byte == '"' ? '\'' : static_cast<char>(byte);
    }
    return xml;
}

std::string Exported::Body() const
{
    const std::string body = Elements(Xml("word/document.xml"), "w:body").at(0);
    const size_t start = body.find('>') + 1;
    // Cuts from the end of the opening tag to the start of the last one. Elements yields nothing
    // for a package without w:body, and at(0) then throws.
    return body.substr(start, body.rfind('<') - start);
}

Exported Export(ByteSpan block, const HD_PARAM_RECORD* params)
{
    return Exported(Succeeded(TryExport(block, params)));
}

Exported RoundTrip(const Docx& docx, uint32_t options)
{
    return Export(Import(docx, options).bytes.View());
}

std::vector<Block> Trips(const Docx& docx, size_t trips, uint32_t options)
{
    HD_PARAM_RECORD params = Params(options);
    std::vector<Block> blocks;
    blocks.reserve(trips + 1);
    blocks.push_back(Import(docx, params));
    while (trips-- > 0) {
        // Set anew for each import, so that nothing the previous one wrote there carries over.
        params = Params(options);
        blocks.emplace_back(Succeeded(TryImport(Export(blocks.back().bytes.View()).archive, &params)));
    }
    return blocks;
}

// Depth counts only elements of the given name, and the markup must be balanced. In "<a><a/></a>"
// it goes 1, 2, 1, 0, so only the outer element is added.
std::vector<std::string> Elements(const std::string& xml, const std::string& name)
{
    std::vector<std::string> elements;
    const std::string endTag = "</" + name + ">";
    size_t depth = 0;
    size_t start = 0;
    for (size_t next = xml.find('<'); next != xml.npos; next = xml.find('<', next + 1)) {
        const std::string_view tag = TagAt(xml, next);
        const bool opens = Opens(tag, name);
        if (opens && depth++ == 0)
            start = next;
        // A self-closing tag was counted just above and is closed again here at once. The
        // decrement runs only for tags that close.
        if ((opens ? tag.ends_with("/>") : tag == endTag) && --depth == 0)
            elements.push_back(xml.substr(start, next + tag.size() - start));
    }
    return elements;
}

// Text is taken up to the next '<' and entities stay as written. A paragraph with "a" followed by
// "<w:p/>" gives "a\n\n".
std::string PlainText(const std::string& xml)
{
    std::string text;
    for (size_t next = xml.find('<'); next != xml.npos; next = xml.find('<', next + 1)) {
        const std::string_view tag = TagAt(xml, next);
        const size_t content = next + tag.size();
        if (Opens(tag, "w:t"))
            text += xml.substr(content, xml.find('<', content) - content);
        else if (tag == "</w:p>" || tag == "<w:p/>")
            text += '\n';
    }
    return text;
}
