#include "hostdoc/empty_story.h"
#include "import/cf_import.h"

#include <numeric>

using fltimp::FI_SECTION;

namespace {

// A view of some of the block's bytes, and the record that holds them where it is given up once they are copied.
struct Piece {
    Piece(ByteSpan view) : bytes(view) {}
    explicit Piece(CSharedByteBuffer& holder) : bytes(holder.View()), record(&holder) {}

    ByteSpan bytes;
    CSharedByteBuffer* record = nullptr;
};

// The block's bytes in their order, so that each is copied only once.
using Pieces = std::vector<Piece>;

size_t SizeOf(std::span<const Piece> pieces)
{
    return std::transform_reduce(pieces.begin(), pieces.end(), size_t{0}, std::plus<>(),
                                 [](const Piece& piece) { return piece.bytes.size(); });
}

// It has the stops of every other story, as it has when it is read again.
void GenerateEmptyStory(SectionSlot& slot, const DefaultTabs& tabs)
{
    slot.stories.push_back({.record = CSharedByteBuffer(EmptyStoryWithTabs(tabs))});
    slot.generated = true;
}

// In a document a section without a reference inherits silently; the host must be told.
void InheritFromPreviousSection(std::span<FI_SECTION> sections, Slot slot)
{
    for (size_t i = 1; i < sections.size(); ++i) {
        if (!sections[i].slots[slot].IsPresent())
            sections[i].slots[slot].linked = sections[i - 1].slots[slot].IsPresent();
    }
}

// Where one of the two is missing its pages are blank, whereas the host would show the other.
void PairWithEvenSlot(std::span<FI_SECTION> sections, Slot odd, Slot even, const DefaultTabs& tabs)
{
    InheritFromPreviousSection(sections, even);
    for (FI_SECTION& section : sections) {
        if (section.slots[odd].IsPresent() != section.slots[even].IsPresent())
            GenerateEmptyStory(section.slots[section.slots[odd].IsPresent() ? even : odd], tabs);
    }
}

bool HasOrdinaryHeaderOrFooter(const FI_SECTION& section)
{
    return std::ranges::any_of(std::array{kDefaultHeader, kDefaultFooter, kEvenHeader, kEvenFooter},
                               [&](Slot slot) { return section.slots[slot].IsPresent(); });
}

// A title page inherits from the latest section that has one. With nothing to inherit it is blank, whereas the host
// would show the ordinary header or footer.
void CompleteFirstPageSlot(std::span<FI_SECTION> sections, Slot first, const DefaultTabs& tabs)
{
    size_t source = 0;  // a section's number
    for (size_t number = 1; number <= sections.size(); ++number) {
        FI_SECTION& section = Numbered(sections, number);
        if (!section.titlePage)
            continue;
        SectionSlot& slot = section.slots[first];
        if (!slot.IsPresent()) {
            if (source == 0 && !HasOrdinaryHeaderOrFooter(section))
                continue;
            if (source != 0 && source + 1 == number)
                slot.linked = true;
            else if (source == 0 || Numbered(sections, source).slots[first].generated)
                GenerateEmptyStory(slot, tabs);
            else
                slot.source = Narrow<uint16_t>(source);
        }
        source = slot.source != 0 ? slot.source : number;
    }
}

void CompleteSlots(std::span<FI_SECTION> sections, bool evenAndOddHeaders, const DefaultTabs& tabs)
{
    InheritFromPreviousSection(sections, kDefaultHeader);
    InheritFromPreviousSection(sections, kDefaultFooter);
    if (evenAndOddHeaders) {
        PairWithEvenSlot(sections, kDefaultHeader, kEvenHeader, tabs);
        PairWithEvenSlot(sections, kDefaultFooter, kEvenFooter, tabs);
    }
    CompleteFirstPageSlot(sections, kFirstHeader, tabs);
    CompleteFirstPageSlot(sections, kFirstFooter, tabs);
}

void AddSlot(Pieces& pieces, FI_SECTION& section, Slot slot)
{
    if (section.slots[slot].linked)
        section.sectionHead.flags |= kSlots[slot].linkBit;
    if (section.slots[slot].HasOwnStory()) {
        section.sectionHead.parts |= kSlots[slot].storyBit;
        pieces.push_back(section.slots[slot].stories.front().record.View());
    }
}

// Completes the section's head while it lists what follows it.
void AddSection(Pieces& pieces, FI_SECTION& section)
{
    const size_t start = pieces.size();
    HD_SECTION& head = section.sectionHead;
    pieces.push_back(BytesOf(head));
    for (size_t i = 0; i < std::size(kLeadingSlots); ++i) {
        head.sources[i] = section.slots[kLeadingSlots[i]].source;
        AddSlot(pieces, section, kLeadingSlots[i]);
    }

    pieces.push_back(BytesOf(section.columnBlock));
    if (head.parts & HD_SECTION::kColumnWidths) {
        pieces.push_back(BytesOfArray(std::span(section.columnWidths).first(section.columnCount)));
        pieces.push_back(BytesOfArray(std::span(section.columnGaps).first(section.columnCount - 1)));
    }
    pieces.push_back(BytesOf(section.pageBorderBlock));

    for (const Slot even : kEvenSlots) {
        const SectionSlot& slot = section.slots[even];
        if (slot.HasOwnStory() || slot.source != 0) {
            head.parts |= kSlots[even].storyBit;
            pieces.push_back(BytesOf(slot.source));
        }
        AddSlot(pieces, section, even);
    }
    head.size = Narrow<uint32_t>(SizeOf(std::span(pieces).subspan(start)));
}

// A record is given up as soon as it is copied, so that the text is not held twice at the end. For the same reason the
// block keeps small pages, each mapped a stretch ahead of the copy: a huge page would be resident whole while most of
// the records that it is to hold still are.
void Join(const Pieces& pieces, CGlobalMemory& block)
{
    block.Allocate(SizeOf(pieces), ZQ_GMEM_MOVEABLE);
    const std::span<uint8_t> bytes = block.Lock();
    platform::KeepSmallPages(bytes.data(), bytes.size());
    size_t written = 0;
    size_t mapped = platform::HugePageBytes(bytes.size()) == 0 ? bytes.size() : 0;  // a smaller block has small pages
    for (const Piece& piece : pieces) {
        const size_t end = written + piece.bytes.size();
        if (end > mapped) {
            const size_t next = std::min(bytes.size(), end + platform::kMemoryStep);
            platform::PrepareToWrite(bytes.data() + mapped, next - mapped);
            mapped = next;
        }
        std::copy_n(piece.bytes.data(), piece.bytes.size(), bytes.data() + written);
        written = end;
        if (piece.record)
            piece.record->Discard();
    }
    block.Unlock();
}

}  // namespace

void CFImport::WriteHostBlock()
{
    WriteAnchoredObjects(stories_.mainText);
    PrepareSections();
    ClearDrawingObjects();

    const HD_HEADER header{.textRecords = Narrow<uint16_t>(stories_.mainText.size())};
    Pieces pieces = {BytesOf(header)};
    for (fltimp::FI_STORY& story : stories_.mainText)
        pieces.emplace_back(story.record);

    Bytes middle;
    AppendRecord(middle, uint32_t{0});
    docInfo_.Write(middle);
    AppendRecord(middle, Narrow<uint16_t>(sections_.list.size()));
    pieces.push_back(ByteSpan(middle));

    for (FI_SECTION& section : sections_.list)
        AddSection(pieces, section);
    Join(pieces, result_);
}

void CFImport::PrepareSections()
{
    for (size_t index = 0; index < sections_.list.size(); ++index) {
        for (SectionSlot& slot : sections_.list[index].slots) {
            sections_.current = index;
            if (slot.HasOwnStory())
                WriteAnchoredObjects(slot.stories);
        }
    }
    CompleteSlots(sections_.list, settings_.evenAndOddHeaders, paragraph_.defaultTabs);
}
