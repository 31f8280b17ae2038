#include "package/export_package.h"

#include "frame/error.h"
#include "frame/strings.h"

#include <atomic>

namespace {

constexpr size_t kRelationshipIdDigits = 5;
constexpr size_t kShortestSplitName = 5;
constexpr std::u16string_view kPackageRoot = u"/";

constexpr struct {
    std::string_view extension;
    ContentType type;
} kContentTypeDefaults[] = {
    {"rels", ContentType::relationships},
    {"xml", ContentType::xml},
    {"jpeg", ContentType::jpeg},
    {"jpg", ContentType::jpeg},
    {"bmp", ContentType::xBmp},
    {"gif", ContentType::gif},
    {"png", ContentType::png},
    {"tiff", ContentType::tiff},
    {"tif", ContentType::tiff},
    {"wmf", ContentType::wmf},
    {"emf", ContentType::emf},
    {"bin", ContentType::oleObject},
};

// The WordprocessingML and package types, which stand together in the table, and the extended properties.
bool IsWrittenAsTree(ContentType type)
{
    return type == ContentType::extendedProperties ||
           (type >= ContentType::comments && type <= ContentType::relationships);
}

// Their own compression leaves deflating a few per cent at most, for all the time it takes.
bool IsCompressedImage(ContentType type)
{
    return type == ContentType::png || type == ContentType::jpeg || type == ContentType::gif;
}

// Such as "www.example.com/a.png", whose first segment names a host. A relative path ("a.png", "pics/a.png",
// "../a.png") is left as it is.
bool IsBareHostAndPath(std::u16string_view link)
{
    if (link.find_first_of(u"\\@") != link.npos || link.find(u"://") != link.npos)
        return false;
    const size_t slash = link.find(u'/');
    const std::u16string_view host = link.substr(0, slash);
    return slash != link.npos && host.find(u'.') != host.npos && host != u"." && host != u"..";
}

std::u16string_view MissingSchemeOf(std::u16string_view link)
{
    if (link.find(u':') == 1)
        return u"file:///";
    return IsBareHostAndPath(link) ? u"http://" : u"";
}

std::u16string_view AfterLeadingSlash(std::u16string_view name)
{
    return name.starts_with(u'/') ? name.substr(1) : std::u16string_view();
}

const CExportRelationship* AppendRelationship(ExportRelationships& relationships, CPartName target, TargetMode mode,
                                              RelationshipType type, int32_t id)
{
    if (mode == TargetMode::unknown || type == RelationshipType::unknown)
        return nullptr;
    relationships.push_back({id != 0 ? id : NextRelationshipId(), type, mode, std::move(target)});
    return &relationships.back();
}

// A part in or below the source's directory is named relative to it, and any other by its whole name.
std::u16string MakeRelationshipTarget(const CPartName& source, const CPartName& target, TargetMode mode)
{
    const std::u16string_view base = source.Whole() == kPackageRoot ? kPackageRoot : source.Directory();
    std::u16string_view text = target.Whole();
    if (mode == TargetMode::Internal && text.starts_with(base))
        text.remove_prefix(base.size());
    return ReplaceAll(text, u' ', u"%20");
}

void AddContentTypeDefaults(CXmlElementWriter types)
{
    for (const auto& entry : kContentTypeDefaults)
        types.AddChild(el::Default)
            .SetAttribute(at::Extension, entry.extension)
            .SetAttribute(at::ContentType, TextOf(entry.type));
}

}  // namespace

int32_t NextRelationshipId()
{
    static std::atomic<int32_t> counter = 0;
    return ++counter;
}

std::u16string FormatRelationshipId(int32_t id)
{
    return u"rId" + IntToWideString(id, 10, kRelationshipIdDigits);
}

CFRIdOwner::CFRIdOwner(int32_t count)
{
    if (count <= 0)
        throw ErrBadIDCount{};
    ids_.resize(count);
}

size_t CFRIdOwner::Checked(int32_t index) const
{
    if (index < 0 || index >= std::ssize(ids_))
        throw ErrBadIDIndex{};
    return index;
}

CPartName::CPartName(std::u16string_view text, Kind kind) : whole_(kind == Kind::link ? MissingSchemeOf(text) : u"")
{
    whole_ += text;

    const size_t slash = text.rfind(u'/');
    const size_t dot = text.rfind(u'.');
    if (text.size() < kShortestSplitName || slash == text.npos || (dot != text.npos && dot < slash))
        return;
    directory_ = text.substr(0, slash + 1);
    fileName_ = text.substr(slash + 1);
}

std::u16string_view CPartName::GetZipName() const
{
    return AfterLeadingSlash(whole_);
}

std::u16string_view CPartName::GetZipDirectory() const
{
    return AfterLeadingSlash(directory_);
}

CExportPart::CExportPart(CPartName name, ContentType type) : name_(std::move(name)), type_(type)
{
    if (IsWrittenAsTree(type))
        tree_.emplace(this);
}

bool CExportPart::IsDefaultCovered() const
{
    return type_ == ContentType::oleObject || (IsImageType(type_) && type_ != ContentType::unknownImage);
}

bool CExportPart::IsRawXml() const
{
    return type_ == ContentType::xml || type_ == ContentType::textXml;
}

CXmlElementWriter CExportPart::GetXmlRoot()
{
    return tree_ ? tree_->Root() : CXmlElementWriter();
}

void CExportPart::PackChildrenOf(CXmlElementWriter parent)
{
    if (!tree_)
        ThrowCFError(ZQ_ERROR_OTHER);
    if (!packedSoFar_)
        packedSoFar_.emplace();
    tree_->WriteOutChildren(parent, [this](ByteSpan piece) { packedSoFar_->Add(piece); });
}

bool CExportPart::SetRawData(ByteSpan bytes)
{
    if (!rawData_.empty() || bytes.empty())
        return false;
    rawData_ = bytes;
    return true;
}

bool CExportPart::SetRawDataFromBuffer(CSharedByteBuffer buffer)
{
    if (!rawData_.empty())
        return false;
    buffer_ = std::move(buffer);
    rawData_ = buffer_.View();
    return true;
}

const CExportRelationship* CExportPart::AddRelationship(CPartName target, TargetMode mode, RelationshipType type,
                                                        int32_t id)
{
    const CExportRelationship* added = AppendRelationship(relationships_, std::move(target), mode, type, id);
    if (added)
        relationshipIds_.insert(added->id);
    return added;
}

CExportPart* CExportPackage::CreatePart(CPartName name, ContentType type)
{
    return type == ContentType::unknown ? nullptr : &parts_.emplace_back(std::move(name), type);
}

const CExportRelationship* CExportPackage::AddPackageRelationship(CPartName target, TargetMode mode,
                                                                  RelationshipType type, int32_t id)
{
    return AppendRelationship(relationships_, std::move(target), mode, type, id);
}

bool CExportPackage::Save()
{
    if (saved_ || parts_.empty() || !WriteContentTypes() || !WriteRelationshipParts())
        return false;
    for (CExportPart& part : parts_) {
        if (!WritePart(part))
            return false;
    }
    saved_ = zip_.GetArchiveSize() != 0;
    return saved_;
}

uint32_t CExportPackage::SaveToHGlobal(CGlobalMemory& block) const
{
    return saved_ && !block.Handle() ? zip_.SaveToHGlobal(block) : 0;
}

bool CExportPackage::WriteContentTypes()
{
    XmlTree tree;
    const CXmlElementWriter types = tree.Root().CreateRootElement(ns::contentTypes, el::Types);
    AddContentTypeDefaults(types);
    AddContentTypeOverrides(types);
    return AddEntry(u"[Content_Types].xml", tree, deflater_);
}

void CExportPackage::AddContentTypeOverrides(CXmlElementWriter types) const
{
    for (const CExportPart& part : parts_) {
        if (!part.IsDefaultCovered())
            types.AddChild(el::Override)
                .SetAttribute(at::PartName, part.Name().Whole())
                .SetAttribute(at::ContentType, TextOf(part.Type()));
    }
}

bool CExportPackage::WriteRelationshipParts()
{
    if (relationships_.empty() || !WriteRelationshipsXml(u"_rels/.rels", CPartName(kPackageRoot), relationships_))
        return false;
    for (const CExportPart& part : parts_) {
        if (part.relationships_.empty())
            continue;
        const CPartName& name = part.Name();
        const std::u16string entryName =
            std::u16string(name.GetZipDirectory()) + u"_rels/" + name.FileName() + u".rels";
        if (name.FileName().empty() || !WriteRelationshipsXml(entryName, name, part.relationships_))
            return false;
    }
    return true;
}

bool CExportPackage::WriteRelationshipsXml(std::u16string_view entryName, const CPartName& source,
                                           const ExportRelationships& relationships)
{
    XmlTree tree;
    const CXmlElementWriter root = tree.Root().CreateRootElement(ns::relationships, el::Relationships);
    for (const CExportRelationship& relationship : relationships) {
        const std::u16string target = MakeRelationshipTarget(source, relationship.target, relationship.mode);
        if (target.empty())
            return false;
        const CXmlElementWriter element = root.AddChild(el::Relationship);
        element.SetAttribute(at::Id, relationship.GetIdText());
        element.SetAttribute(at::Type, TextOf(relationship.type));
        element.SetAttribute(at::Target, target);
        if (relationship.mode == TargetMode::External)
            element.SetAttribute(at::TargetMode, WordOf(TargetMode::External));
    }
    return AddEntry(entryName, tree, deflater_);
}

// A part that is neither a tree nor raw bytes has only its Override.
bool CExportPackage::WritePart(CExportPart& part)
{
    const std::u16string_view name = part.Name().GetZipName();
    if (part.tree_)
        return part.tree_->HasRootElement() &&
               AddEntry(name, *part.tree_, part.packedSoFar_ ? *part.packedSoFar_ : deflater_);
    if (part.IsDefaultCovered() || part.IsRawXml())
        return !part.GetRawData().empty() && AddEntry(name, part.GetRawData(), IsCompressedImage(part.Type()));
    return true;
}

bool CExportPackage::AddEntry(std::u16string_view name, ByteSpan bytes, bool store)
{
    Part entry;
    return entry.SetName(name) &&
           (store ? entry.SetStoredData(bytes) : entry.SetData(bytes, deflater_)) == ZipResult::ok &&
           zip_.AddPart(std::move(entry));
}

bool CExportPackage::AddEntry(std::u16string_view name, XmlTree& tree, Deflater& deflater)
{
    tree.SaveToStream([&deflater](ByteSpan piece) { deflater.Add(piece); });
    Part entry;
    return entry.SetName(name) && entry.TakeData(deflater) == ZipResult::ok && zip_.AddPart(std::move(entry));
}
