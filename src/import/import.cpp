#include "import/import.h"

#include "frame/call_frame.h"
#include "import/cf_import.h"
#include "platform/host_memory.h"

#include <memory>

// The slot is cleared before anything can fail, or the host would take its version for a handle.
void RunImport(const ImportArguments& arguments)
{
    Require(platform::IsWritableSlot(arguments.slot));
    uint16_t version = 0;
    std::memcpy(&version, arguments.slot, sizeof version);
    platform::WriteSlot(arguments.slot, 0);
    RequireStackToStart();
    std::make_unique<CFImport>(arguments)->Run(version);
}

CFImport::CFImport(const ImportArguments& arguments)
    : arguments_(arguments), package_{.sourceBlock = CGlobalMemory(arguments.sourceBlock)}, builder_(*this, names_)
{
}

void CFImport::Run(uint16_t version)
{
    BeginImport(version);
    ReadContentTypes();
    ReadPackageRelationships();
    ResolveStandardParts();
    ImportDocProperties();
    ChooseDocumentLocation();
    ImportFontTable();
    ImportTheme();
    ImportSettings();
    {
        // Parsed once for both passes, and released before the text is written out. The content pass reads it last,
        // so it gives back the memory of what it has read as it goes, while the text grows.
        XmlDocument document = ReadMainDocument();
        ImportDocumentPart(document, FI_PHASE::structure);
        ImportNumbering();
        ImportStyles();
        XmlPageRelease release(document);
        ImportDocumentPart(document, FI_PHASE::content, &release);
    }
    FinishMainText();
    ImportHeadersFooters();
    WriteHostBlock();
    WriteBackParamRecord();
    platform::WriteSlot(arguments_.slot, reinterpret_cast<uintptr_t>(result_.HandOver()));
}

void CFImport::BeginImport(uint16_t version)
{
    host_.version = version;
    ReadParamRecord();
    Require(host_.version >= ZQ_BLOCK_VERSION, ZQ_ERROR_VERSION);
    OpenSource();
    builder_.Reserve();
}

XmlDocument CFImport::ReadMainDocument()
{
    const Part* part = package_.zip.GetPart(package_.NameOf(StandardPart::mainDocument));
    Require(part != nullptr);
    builder_.ReserveStory(part->PlausibleSize());
    return ReadXml(*part);
}

void CFImport::ImportDocumentPart(const XmlDocument& document, FI_PHASE phase, XmlPageRelease* release)
{
    if (phase == FI_PHASE::content)
        BeginSection(0);
    ParseXml(document, phase, &CFImport::HandleDocumentRoot, release);
    Require(parse_.rootAccepted && parse_.bodySeen, ZQ_ERROR_UNUSABLE_INPUT);
}

void CFImport::FinishMainText()
{
    // Only the text boxes look up relationships of the main part from here on. Without them, what the relationships
    // held serves the records of the text, which would otherwise grow the heap beyond it.
    if (!HasDeferredTextBoxes())
        package_.relationships = {};
    if (!builder_.text.empty())
        CommitStory();
    builder_.sectionStarts.clear();
    ImportDeferredTextBoxes(StoryKind::mainTextBox, stories_.mainText);
}

void CFImport::SetDefaultTabs(uint32_t interval)
{
    paragraph_.defaultTabs = DefaultTabs(interval);
}
