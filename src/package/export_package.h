#pragma once

#include "frame/memory.h"
#include "package/part_types.h"
#include "package/zip.h"
#include "xml/element_writer.h"

#include <deque>
#include <list>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// Ids are drawn from one counter for the whole process, so they keep rising from one export to the next.
int32_t NextRelationshipId();
// "rId" and at least five digits.
std::u16string FormatRelationshipId(int32_t id);

// A fixed number of relationship ids, each 0 until it is set.
class CFRIdOwner {
public:
    struct ErrBadIDCount {};
    struct ErrBadIDIndex {};

    explicit CFRIdOwner(int32_t count);

    int32_t GetId(int32_t index = 0) const { return ids_[Checked(index)]; }
    std::u16string GetIdText(int32_t index = 0) const { return FormatRelationshipId(GetId(index)); }
    void SetId(int32_t index, int32_t id) { ids_[Checked(index)] = id; }

private:
    size_t Checked(int32_t index) const;

    std::vector<int32_t> ids_;
};

// The name of a part, such as "/word/document.xml", or the target of a link.
class CPartName {
public:
    enum class Kind { part, link };

    CPartName() = default;
    // A link that is a drive path gets "file:///" in front, one that is a bare host name and path "http://". A
    // relative one stays relative.
    explicit CPartName(std::u16string_view text, Kind kind = Kind::part);

    const std::u16string& Whole() const { return whole_; }
    // With its closing '/'. The directory and the file name are both empty for a text that cannot be split.
    const std::u16string& Directory() const { return directory_; }
    const std::u16string& FileName() const { return fileName_; }

    // Without the leading '/'; empty when there is none.
    std::u16string_view GetZipName() const;
    std::u16string_view GetZipDirectory() const;

private:
    std::u16string whole_;
    std::u16string directory_;
    std::u16string fileName_;
};

struct CExportRelationship {
    int32_t id;
    RelationshipType type;
    TargetMode mode;
    CPartName target;

    std::u16string GetIdText() const { return FormatRelationshipId(id); }
};

// In creation order. Adding to it moves no element.
using ExportRelationships = std::list<CExportRelationship>;

// One part of the package: an XML tree or raw bytes, as its content type decides, and its relationships.
class CExportPart {
public:
    CExportPart(CPartName name, ContentType type);
    CExportPart(const CExportPart&) = delete;
    CExportPart& operator=(const CExportPart&) = delete;

    const CPartName& Name() const { return name_; }
    ContentType Type() const { return type_; }
    // Pictures and embedded objects, which get their content type from their extension.
    bool IsDefaultCovered() const;
    bool IsRawXml() const;

    // To be named with CreateRootElement. Null for a part that carries raw bytes.
    CXmlElementWriter GetXmlRoot();
    // Packs the tree as far as XmlTree::WriteOutChildren takes it, so that a long part is never whole in memory.
    void PackChildrenOf(CXmlElementWriter parent);

    // Both are refused when the part has bytes already. These are not copied, and must live until the package is saved.
    bool SetRawData(ByteSpan bytes);
    bool SetRawDataFromBuffer(CSharedByteBuffer buffer);
    ByteSpan GetRawData() const { return rawData_; }

    // An id of 0 draws the next one. Null when the mode or the type is unknown.
    const CExportRelationship* AddRelationship(CPartName target, TargetMode mode, RelationshipType type,
                                               int32_t id = 0);
    bool HasRelationshipId(int32_t id) const { return relationshipIds_.contains(id); }

private:
    friend class CExportPackage;

    CPartName name_;
    ContentType type_;
    std::optional<XmlTree> tree_;
    std::optional<Deflater> packedSoFar_;
    ByteSpan rawData_;
    CSharedByteBuffer buffer_;
    ExportRelationships relationships_;
    std::unordered_set<int32_t> relationshipIds_;
};

// The whole package in memory, until Save turns it into zip entries. Parts and relationships never move.
class CExportPackage {
public:
    // Null when the content type is unknown.
    CExportPart* CreatePart(CPartName name, ContentType type);
    // As CExportPart::AddRelationship, from the package's root.
    const CExportRelationship* AddPackageRelationship(CPartName target, TargetMode mode, RelationshipType type,
                                                      int32_t id = 0);

    // Packs the content types, the relationships and every part, once. False when anything would be missing.
    bool Save();
    // Allocates the block and gives the archive's size; 0 unless the package is saved and the holder empty.
    uint32_t SaveToHGlobal(CGlobalMemory& block) const;

private:
    bool WriteContentTypes();
    void AddContentTypeOverrides(CXmlElementWriter types) const;
    bool WriteRelationshipParts();
    bool WriteRelationshipsXml(std::u16string_view entryName, const CPartName& source,
                               const ExportRelationships& relationships);
    bool WritePart(CExportPart& part);
    bool AddEntry(std::u16string_view name, ByteSpan bytes, bool store);
    bool AddEntry(std::u16string_view name, XmlTree& tree, Deflater& deflater);

    std::deque<CExportPart> parts_;
    ExportRelationships relationships_;
    Deflater deflater_;
    ZipPackage zip_;
    bool saved_ = false;
};
