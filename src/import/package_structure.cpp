/*
 * Finds the parts that the import reads, and tells a part's content type and where a relationship
 * leads. Content types are read first, since they may name the main document and the extension of
 * relationships parts; the package's relationships follow, then those of the main document, which
 * lead to most other parts. package_.directory and package_.relationships describe one part at a
 * time: ReadPartRelationships replaces both, and ids and relative targets are resolved against the
 * part read last.
 */
#include "import/cf_import.h"
#include "package/image_types.h"
#include "package/uri.h"

using fltimp::FI_CONTENT_TYPE_ENTRY;

namespace {

// One row gives the ways to find a part. Where there is no strict form, `unknown` stands for it
// and finds nothing, since HandleRelationshipsChild stores no relationship of that type.
struct StandardPartKind {
    StandardPart part;
    ContentType contentType;
    RelationshipType transitional;
    RelationshipType strict;
    bool belongsToPackage;  // else to the main document
};

constexpr StandardPartKind kMainDocument = {StandardPart::mainDocument, ContentType::mainDocument,
                                            RelationshipType::officeDocument, RelationshipType::strictOfficeDocument,
                                            true};

constexpr StandardPartKind kOtherStandardParts[] = {
    {StandardPart::styles, ContentType::styles, RelationshipType::styles, RelationshipType::strictStyles, false},
    {StandardPart::theme, ContentType::theme, RelationshipType::theme, RelationshipType::strictTheme, false},
    {StandardPart::settings, ContentType::settings, RelationshipType::settings, RelationshipType::strictSettings,
     false},
    {StandardPart::fontTable, ContentType::fontTable, RelationshipType::fontTable, RelationshipType::strictFontTable,
     false},
    {StandardPart::coreProperties, ContentType::coreProperties, RelationshipType::coreProperties,
     RelationshipType::unknown, true},
    {StandardPart::extendedProperties, ContentType::extendedProperties, RelationshipType::extendedProperties,
     RelationshipType::strictExtendedProperties, true},
    {StandardPart::customProperties, ContentType::customProperties, RelationshipType::customProperties,
     RelationshipType::strictCustomProperties, true},
    {StandardPart::numbering, ContentType::numbering, RelationshipType::numbering, RelationshipType::strictNumbering,
     false},
};

// The directory must end in a slash, as the target is simply appended: `/word/` and
// `../media/a.png` give `/word/../media/a.png` to normalize. An empty target stays empty, so that
// a missing part isn't mistaken for the directory.
std::u16string ResolveTarget(std::u16string_view directory, std::u16string_view target)
{
    if (target.empty() || target.starts_with(u'/'))
        return std::u16string(target);
    return NormalizePartPath(std::u16string(directory).append(target));
}

// Of each form of the type only the first relationship counts.
std::u16string RelatedPartName(const PackageState& package, const StandardPartKind& kind)
{
    const auto& relationships = kind.belongsToPackage ? package.packageRelationships : package.relationships;
    for (const RelationshipType type : {kind.transitional, kind.strict}) {
        const std::optional<Relationship> found = relationships.FindType(type);
        if (found && found->Is(kind.transitional, TargetMode::Internal))
            return ResolveTarget(kind.belongsToPackage ? u"/" : package.directory, found->target);
    }
    return {};
}

std::u16string MainDocumentName(const PackageState& package)
{
    // The order is one of preference: a declared main document wins over a template, and
    // relationships are asked only if no override names either. For the other parts
    // ResolveStandardParts asks the relationships first.
    for (const auto type : {ContentType::mainDocument, ContentType::templateMain, ContentType::macroTemplateMain}) {
        if (const FI_CONTENT_TYPE_ENTRY* entry = package.overrides.FindType(type))
            return entry->name;
    }
    return RelatedPartName(package, kMainDocument);
}

}  // namespace

void CFImport::ReadContentTypes()
{
    Require(ParsePart(u"[Content_Types].xml", FI_PHASE::contentTypes, &CFImport::HandleContentTypesRoot),
            ZQ_ERROR_UNUSABLE_INPUT);
}

void CFImport::HandleContentTypesRoot()
{
    if (ElementIn(ns::contentTypes) == el::Types)
        PushChildHandler(&CFImport::HandleContentTypesChild);
}

void CFImport::HandleContentTypesChild()
{
    const bool isDefault = ElementIn(ns::contentTypes) == el::Default;
    if (!isDefault && ElementIn(ns::contentTypes) != el::Override)
        return;
    FI_CONTENT_TYPE_ENTRY entry;
    while (NextAttribute()) {
        const at name = AttributeIn(ns::contentTypes);
        if (name == at::ContentType) {
            entry.type = FindContentType(AttributeValue());
            if (entry.type == ContentType::unknown)
                entry.type = FindImageTypeAlias(AttributeValue());
        } else if (name == (isDefault ? at::Extension : at::PartName))
            entry.name = AttributeValue();
    }
    // An override of unknown type is dropped, so its part falls back to the default for its
    // extension.
    if (entry.type == ContentType::unknown || entry.name.empty())
        return;
    // Each entry is stored as spelled and with ASCII case folded. Lookups try the exact spelling
    // first, so names that differ only in case stay apart, while a default for `PNG` still serves
    // `a.png`.
    if (isDefault) {
        package_.defaults.Add(entry.name, entry);
        package_.foldedDefaults.Add(FoldAsciiCase(entry.name), entry);
    } else {
        package_.overrides.Add(entry.name, entry);
        package_.foldedOverrides.Add(FoldAsciiCase(entry.name), entry);
    }
}

// The content types may give relationships parts another extension than ".rels".
void CFImport::ReadPackageRelationships()
{
    const auto read = [this](const std::u16string& extension) {
        return ParsePart(u"_rels/" + extension, FI_PHASE::packageRelationships, &CFImport::HandleRelationshipsRoot);
    };
    if (read(package_.relationshipsExtension))
        return;
    // With `xml` declared, `_rels/.xml` is tried. The extension is changed only once a file was
    // read under it, because ReadPartRelationships builds its names with it. Finding neither file
    // is no failure here.
    const FI_CONTENT_TYPE_ENTRY* declared = package_.defaults.FindType(ContentType::relationships);
    if (declared && read(u'.' + declared->name))
        package_.relationshipsExtension = u'.' + declared->name;
}

void CFImport::ReadPartRelationships(std::u16string_view partName)
{
    // For `/word/document.xml` fileStart is 6, the directory `/word/` and the file read, with the
    // usual extension, `/word/_rels/document.xml.rels`. Without a slash, npos + 1 wraps to 0 and
    // the directory is empty.
    const size_t fileStart = partName.rfind(u'/') + 1;
    package_.directory = partName.substr(0, fileStart);
    // Emptied before parsing, or a part without relationships would go on using those of the part
    // before it.
    package_.relationships = {};
    const std::u16string fileName(partName.substr(fileStart));
    ParsePart(package_.directory + u"_rels/" + fileName + package_.relationshipsExtension, FI_PHASE::partRelationships,
              &CFImport::HandleRelationshipsRoot);
}

void CFImport::HandleRelationshipsRoot()
{
    if (ElementIn(ns::relationships) != el::Relationships)
        return;
    size_t relationships = 0;
    for (const XmlNode child : Element().node.Children())
        relationships += child.NameIn(ns::relationships) == el::Relationship;
    RelationshipList().Reserve(relationships);
    PushChildHandler(&CFImport::HandleRelationshipsChild);
}

// Only what is kept is widened; the type and the mode are read from their bytes.
void CFImport::HandleRelationshipsChild()
{
    if (ElementIn(ns::relationships) != el::Relationship)
        return;
    std::string_view id;
    std::string_view target;
    auto type = RelationshipType::unknown;
    auto mode = TargetMode::Internal;
    while (NextAttribute()) {
        switch (AttributeIn(ns::relationships)) {
        case at::Id:
            id = AttributeUtf8();
            break;
        case at::Type:
            type = package_.typeRead.Read(AttributeUtf8());
            break;
        case at::Target:
            target = AttributeUtf8();
            break;
        case at::TargetMode:
            mode = FindWord<TargetMode>(AttributeUtf8());
            break;
        default:
            break;
        }
    }
    if (type == RelationshipType::unknown || id.empty())
        return;
    // Such a target is kept as an empty one: the id is still found, but ResolveTarget gives no
    // part name for it.
    const bool saysNone = target == "NULL" || target == "null";
    RelationshipList().Add(package_.idRead.Widen(id), type,
                           saysNone ? std::u16string_view() : package_.targetRead.Widen(target), mode);
}

RelationshipTable& CFImport::RelationshipList()
{
    // The same handlers serve both kinds of file, and the phase tells which table they fill.
    return parse_.phase == FI_PHASE::packageRelationships ? package_.packageRelationships : package_.relationships;
}

void CFImport::ResolveStandardParts()
{
    const std::u16string& mainDocument = package_.NameOf(StandardPart::mainDocument) = MainDocumentName(package_);
    Require(!mainDocument.empty(), ZQ_ERROR_UNUSABLE_INPUT);
    ReadPartRelationships(mainDocument);
    for (const StandardPartKind& kind : kOtherStandardParts) {
        std::u16string& name = package_.NameOf(kind.part) = RelatedPartName(package_, kind);
        // A content type override is consulted only where no relationship led to the part. If that
        // fails too, the name stays empty.
        const FI_CONTENT_TYPE_ENTRY* entry = name.empty() ? package_.overrides.FindType(kind.contentType) : nullptr;
        if (entry)
            name = entry->name;
    }
}

const FI_CONTENT_TYPE_ENTRY* CFImport::FindContentTypeOverride(std::u16string_view partName) const
{
    const FI_CONTENT_TYPE_ENTRY* exact = package_.overrides.Find(partName);
    return exact ? exact : package_.foldedOverrides.Find(FoldAsciiCase(partName));
}

const FI_CONTENT_TYPE_ENTRY* CFImport::FindContentTypeDefault(std::u16string_view partName) const
{
    // The dot counts only if no separator follows it: `/a.b/c` stops at the slash and has no
    // extension, `/word/a.png` has `png`.
    const size_t dot = partName.find_last_of(u"./\\:");
    if (dot == partName.npos || partName[dot] != u'.')
        return nullptr;
    const std::u16string_view extension = partName.substr(dot + 1);
    const FI_CONTENT_TYPE_ENTRY* exact = package_.defaults.Find(extension);
    return exact ? exact : package_.foldedDefaults.Find(FoldAsciiCase(extension));
}

ContentType CFImport::GetPartContentType(std::u16string_view partName) const
{
    const FI_CONTENT_TYPE_ENTRY* entry = FindContentTypeOverride(partName);
    if (!entry)
        entry = FindContentTypeDefault(partName);
    if (!entry)
        return ContentType::unknown;
    // Two further bitmap types are reported as bmp, so that callers have one to test for.
    return entry->type == ContentType::xBmp || entry->type == ContentType::msBmp ? ContentType::bmp : entry->type;
}

std::optional<Relationship> CFImport::FindRelationshipById(std::u16string_view id)
{
    const std::optional<Relationship> relationship = package_.relationships.Find(id);
    if (relationship) {
        // Counted at each lookup, since one relationship may be used many times and its target
        // joined to the directory. With `/word/` and `media/a.png` that is 6 + 11 characters, or
        // 34 bytes.
        package_.expansion.CountCopy(relationship->target);
        package_.expansion.CountCopy(package_.directory);
    }
    return relationship;
}

std::u16string CFImport::MakeAbsolutePartName(std::u16string_view target) const
{
    return ResolveTarget(package_.directory, target);
}
