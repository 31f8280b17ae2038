#include "fuzz/targets.h"

#include "fuzz/inputs.h"
#include "platform/xml_reader.h"

namespace {

struct IgnoringHandler final : platform::XmlHandler {
    void NewName(std::string_view /*uri*/, std::string_view /*qualifiedName*/) override {}
    void StartElement(uint32_t /*name*/, std::span<const platform::XmlAttribute> /*attributes*/) override {}
    void EndElement() override {}
    void Text(std::string_view /*text*/) override {}
};

// The data of barcodes and charts are the host's, and pass through unread.
bool IsOwnXml(std::string_view name)
{
    return (name.ends_with(".xml") || name.ends_with(".rels")) && !name.starts_with("customXML/");
}

void CheckExported(ByteSpan package)
{
    const Entries entries = EntriesOf(package);
    if (!entries.contains("word/document.xml"))
        throw std::runtime_error("the exported package has no document");
    IgnoringHandler handler;
    for (const auto& [name, content] : entries) {
        const auto source = [bytes = BytesOfText(content)](const ByteSink& sink) { sink(bytes); };
        if (IsOwnXml(name) && !platform::ReadXml(source, handler))
            throw std::runtime_error(std::string(name).append(" is not well-formed:\n").append(content));
    }
}

HD_PARAM_RECORD LocatedParams(uint32_t options)
{
    HD_PARAM_RECORD params = Params(options);
    if (options & ZQ_OPTION_HYPERLINK_FIELDS)
        params.documentLocation = u"C:\\letters\\";
    return params;
}

}  // namespace

void FuzzPackage(ByteSpan package, uint32_t options)
{
    HD_PARAM_RECORD params = LocatedParams(options);
    const Conversion imported = TryImport(package, &params);
    if (imported.result != ZQ_OK)
        return;
    const Block block(imported.output);
    const Conversion exported = TryExport(block.bytes.View(), &params);
    // The import hands on an embedded object's storage even if it cannot be read.
    if (exported.result == ZQ_ERROR_WRITE && TextOfBytes(imported.output).find("\xd0\xcf\x11\xe0") != std::string::npos)
        return;
    if (exported.result != ZQ_OK)
        throw std::runtime_error("the export of an imported block gave " + std::to_string(exported.result));
    CheckExported(exported.output);
}

void FuzzParts(ByteSpan listing, uint32_t options)
{
    FuzzPackage(PackageOfListing(TextOfBytes(listing)), options);
}

void FuzzStorage(ByteSpan previewAndStorage, uint32_t options)
{
    FuzzPackage(PackageOfStorage(previewAndStorage), options);
}

void FuzzBlock(ByteSpan block, uint32_t options)
{
    const HD_PARAM_RECORD params = LocatedParams(options);
    const Conversion exported = TryExport(block, &params);
    if (exported.result == ZQ_OK)
        CheckExported(exported.output);
}
