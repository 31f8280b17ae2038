/*
 * Drives an export from the host's arguments to the finished package. RunExport starts the
 * outermost CFExport, whose Run opens the package, writes its parts in a fixed order and delivers
 * the archive to a file or to the caller's slot. Text boxes are written by nested exports, which
 * take their block, width and objects from the frame and their place from the parent. AddPart is
 * the common way to create a part together with the relationship that leads to it.
 */
#include "export/cf_export.h"
#include "frame/call_frame.h"
#include "platform/file.h"
#include "platform/host_memory.h"

namespace {

// A type without a case throws; the main document is one, and StartPackage relates it itself.
RelationshipType RelationshipTo(ContentType part)
{
    switch (part) {
    case ContentType::coreProperties:
        return RelationshipType::coreProperties;
    case ContentType::extendedProperties:
        return RelationshipType::extendedProperties;
    case ContentType::fontTable:
        return RelationshipType::fontTable;
    case ContentType::footer:
        return RelationshipType::footer;
    case ContentType::header:
        return RelationshipType::header;
    case ContentType::numbering:
        return RelationshipType::numbering;
    case ContentType::settings:
        return RelationshipType::settings;
    case ContentType::styles:
        return RelationshipType::styles;
    default:
        ThrowCFError(ZQ_ERROR_OTHER);
    }
}

}  // namespace

void RunExport(const ExportArguments& arguments)
{
    RequireStackToStart();
    // The outermost export lives on the heap, which leaves the stack to the nested ones.
    std::make_unique<CFExport>(arguments)->Run();
}

CFExport::CFExport(const ExportArguments& arguments) : arguments_(arguments), hostBlock_(arguments.block) {}

// The parent's place is not copied here but in RunNested, so a nested export has to be run through
// that.
CFExport::CFExport(CFExport& parent, const fltexp::FrameContent& frame) : parent_(&parent)
{
    OpenNestedBlock(frame);
    objects_.ofFrame = frame.objects;
    story_.textWidth = frame.innerWidth;
}

void CFExport::Run()
{
    // Has to come first: AddPart hangs most parts on the document part created there.
    StartPackage();
    ReadDocumentSettings();
    CheckDefaultTabs();
    BuildSectionTable();
    WriteCoreProperties();
    WriteExtendedProperties();
    WriteStyles();
    CollectObjects();
    WriteHeadersFooters();
    WriteDocumentPart();
    // These three hold what writing the stories has gathered.
    WriteNumbering();
    WriteFontTable();
    WriteSettings();
    DeliverPackage();
}

// Frames nest in frames, each with an export of its own on the stack.
void CFExport::RunNested(Writer textBoxContent)
{
    RequireStackForNesting();
    CopyParentState();
    WriteDocumentBody(textBoxContent);
}

void CFExport::CopyParentState()
{
    story_.place = parent_->story_.place;
    // The kind follows from the copied place and not from the parent's kind, so a box within a box
    // in section 0 is again a mainTextBox.
    story_.kind = story_.place.section == 0 ? StoryKind::mainTextBox : StoryKind::headerFooterTextBox;
}

void CFExport::CheckOutput() const
{
    // One destination is enough: with a file given, the output slot is not looked at.
    Require(arguments_.outputFile != ZQ_INVALID_FILE || platform::IsWritableSlot(arguments_.output), ZQ_ERROR_WRITE);
}

void CFExport::StartPackage()
{
    OpenHostBlock();
    documentPart_ = package_.CreatePart(CPartName(u"/word/document.xml"), ContentType::mainDocument);
    package_.AddPackageRelationship(documentPart_->Name(), TargetMode::Internal, RelationshipType::officeDocument);

    AddStandardFonts();
}

CXmlElementWriter CFExport::AddPart(std::u16string_view name, ContentType type, int32_t relationshipId)
{
    // Looked up before the part is created, so that an unsupported type throws without leaving a
    // part behind.
    const RelationshipType relationship = RelationshipTo(type);
    CExportPart* part = package_.CreatePart(CPartName(name), type);
    if (type == ContentType::coreProperties || type == ContentType::extendedProperties)
        package_.AddPackageRelationship(part->Name(), TargetMode::Internal, relationship, relationshipId);
    else
        documentPart_->AddRelationship(part->Name(), TargetMode::Internal, relationship, relationshipId);
    return part->GetXmlRoot();
}

void CFExport::DeliverPackage()
{
    Require(package_.Save());
    CGlobalMemory archive;
    const uint32_t size = package_.SaveToHGlobal(archive);
    // A size of 0 is how a failed save shows, and it is reported as lack of memory.
    Require(size != 0, ZQ_ERROR_OUT_OF_MEMORY);

    if (arguments_.outputFile == ZQ_INVALID_FILE) {
        platform::WriteSlot(arguments_.output, archive.HandOver());
    } else {
        // A pipe cannot be cut, and takes the package all the same.
        platform::SetEndOfFile(arguments_.outputFile);
        WriteFileChecked(arguments_.outputFile, archive.Lock(), ZQ_ERROR_WRITE);
    }
    // The size is optional, and is written only once the package has been delivered.
    if (platform::IsWritableSlot(arguments_.size))
        platform::WriteSlot(arguments_.size, size);
}
