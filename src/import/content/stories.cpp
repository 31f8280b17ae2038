#include "import/content/stories.h"

#include "hostdoc/text_record_view.h"
#include "import/cf_import.h"

#include <algorithm>
#include <cassert>

namespace {

// Every story has its own copy of the labels it shows, and of a field that is still open.
void CountRecords(const StoryList& stories, ExpansionLimit& expansion)
{
    for (const fltimp::FI_STORY& story : stories)
        expansion.Count(story.record.Size());
}

// A page number keeps the first number and the format of the section that read it.
bool NumbersPages(const SectionSlot& slot)
{
    if (!slot.HasOwnStory())
        return false;
    const CTextRecordView record = CTextRecordView::Parse(slot.stories.front().record.View());
    return std::ranges::any_of(record.marks,
                               [](const MarkView& mark) { return mark.head.kind == MarkKind::pageNumber; });
}

}  // namespace

void CFImport::HandleDocumentRoot()
{
    Require(WordElement() == el::document, ZQ_ERROR_UNUSABLE_INPUT);
    parse_.rootAccepted = true;
    PushChildHandler(&CFImport::HandleDocumentChild);
}

void CFImport::HandleDocumentChild()
{
    switch (WordElement()) {
    case el::background:
        if (parse_.phase == FI_PHASE::content)
            HandleBackground();
        return;
    case el::body:
        if (!std::exchange(parse_.bodySeen, true))
            StartBody(&CFImport::HandleBodyChildPrepass, &CFImport::HandleBodyChild);
        return;
    default:
        return SkipElement();
    }
}

void CFImport::HandleHeaderFooterRoot()
{
    if (WordElement() == (kSlots[stories_.slot].isHeader ? el::hdr : el::ftr))
        StartBody(&CFImport::HandleStoryChildPrepass, &CFImport::HandleStoryChild);
}

bool CFImport::IsTextBoxContent() const
{
    return WordElement() == el::txbxContent || ElementIn(ns::wordml2006) == el::txbxContent;
}

void CFImport::HandleTextBoxRoot()
{
    Require(IsTextBoxContent(), ZQ_ERROR_INCONSISTENT_CONTENT);
    StartBody(&CFImport::HandleStoryChildPrepass, &CFImport::HandleStoryChild);
}

void CFImport::StartBody(FI_HANDLER structure, FI_HANDLER content)
{
    if (parse_.phase == FI_PHASE::structure)
        StartBodyPrepass(structure);
    else
        PushChildHandlerWithEnd(content, &CFImport::EndBody);
}

// The structure pass has read w:sectPr.
void CFImport::HandleBodyChild()
{
    if (WordElement() != el::sectPr)
        HandleStoryChild();
}

// The content of w:altChunk is a document in some other format.
void CFImport::HandleStoryChild()
{
    if (WordElement() != el::altChunk)
        HandleBlockContent();
}

void CFImport::EndBody()
{
    EndOpenFields();
    if (!stories_.ended) {
        // The added paragraph is like the last one, but shows neither its label nor its borders.
        HD_PARA_FORMAT_ENTRY& format = paragraph_.format;
        format.ext = {};
        format.head.borders = 0;
        format.head.borderWidth = 0;
        format.head.borderDistance = 0;
        // Without a last one it has the stops that every paragraph of the document has.
        if (builder_.ParaRuns().empty())
            std::ranges::copy(paragraph_.defaultTabs.Stops(false), format.head.tabs);
        AppendParagraphMark(true);
    }
    if (stories_.kind == StoryKind::mainText)
        EndSection();
}

void CFImport::ImportTextBoxStory(std::u16string_view markup)
{
    ImportStory(ReadXml(markup), &CFImport::HandleTextBoxRoot);
}

void CFImport::ImportStory(const XmlDocument& document, FI_HANDLER rootHandler)
{
    ParseXml(document, FI_PHASE::structure, rootHandler);
    ParseXml(document, FI_PHASE::content, rootHandler);
    if (!builder_.text.empty())
        CommitStory();
}

// EndBody has closed the story.
void CFImport::CommitStory()
{
    // Every field, link and content control has ended with the story, so no mark goes on into the next one.
    assert(marks_.current.id == 0);
    const size_t textLength = builder_.text.size();
    if (stories_.kind == StoryKind::mainText)
        DropUnnamedGeneratedBookmarks();
    builder_.DropEmptyCharRuns();
    Require(!builder_.CharRuns().empty() && !builder_.ParaRuns().empty());

    if (stories_.kind == StoryKind::mainText) {
        builder_.WriteMainStory(stories_.mainText, true);
    } else if (stories_.kind == StoryKind::headerFooter) {
        builder_.TruncateAt(UINT16_MAX);
        StoryList& records = sections_.Current().slots[stories_.slot].stories;
        builder_.WriteTextRecord(records);
        CountRecords(records, package_.expansion);
    } else {
        StoryList records;
        builder_.WriteMainStory(records, false);
        CountRecords(records, package_.expansion);
        FileTextBoxStories(std::move(records), textLength);
    }

    builder_.recordFlags &= ~HD_TEXT_COUNTS::kParaFormatExtensions;
    stories_.ended = false;
    ResetTables();
    marks_.counterAtStoryStart = marks_.counter;
}

void CFImport::ImportHeadersFooters()
{
    stories_.kind = StoryKind::headerFooter;
    std::array<WideStringMap<PartUse>, kSlotCount> uses;
    std::array<std::u16string, kSlotCount> shown;  // the part that a section without a reference inherits
    for (size_t index = 0; index < sections_.list.size(); ++index) {
        stories_.halfPageHeight = sections_.list[index].pageHeight / 2;
        for (const SlotInfo& info : kSlots) {
            sections_.current = index;
            stories_.slot = info.slot;
            NameInheritedPart(uses[info.slot], shown[info.slot]);
            ImportSlot(uses[info.slot]);
        }
    }
}

// A section without a reference shows the part of the section before it. Where it numbers its pages otherwise, that
// part is read again for it, so that its page number has its own start and format.
void CFImport::NameInheritedPart(const WideStringMap<PartUse>& uses, std::u16string& shown)
{
    const bool isEven = stories_.slot == kEvenHeader || stories_.slot == kEvenFooter;
    if (stories_.slot == kFirstHeader || stories_.slot == kFirstFooter || (isEven && !settings_.evenAndOddHeaders))
        return;
    SectionSlot& slot = sections_.Current().slots[stories_.slot];
    if (!slot.partName.empty()) {
        shown = slot.partName;
        return;
    }
    const auto use = uses.find(shown);
    if (use != uses.end() && use->second.numbersPages &&
        !sections_.Current().NumbersPagesAs(sections_.list[use->second.owner]))
        slot.partName = shown;
}

// A part is read once for a slot, and later sections refer to the section that has its story.
void CFImport::ImportSlot(WideStringMap<PartUse>& uses)
{
    const size_t index = sections_.current;
    SectionSlot& slot = sections_.Current().slots[stories_.slot];
    if (slot.partName.empty())
        return;

    const bool isFirstPage = stories_.slot == kFirstHeader || stories_.slot == kFirstFooter;
    if (isFirstPage && !sections_.Current().titlePage) {
        // The section does not show it, but the next one inherits it.
        if (!sections_.CurrentIsLast() && sections_.list[index + 1].slots[stories_.slot].partName.empty())
            sections_.list[index + 1].slots[stories_.slot].partName = slot.partName;
        return;
    }

    const auto [found, isNew] = uses.try_emplace(slot.partName, PartUse{index, index});
    PartUse& use = found->second;
    // A section that numbers its pages otherwise needs a page number of its own.
    if (!isNew && use.numbersPages && !sections_.Current().NumbersPagesAs(sections_.list[use.owner]))
        use = PartUse{index, index};
    if (use.owner == index) {
        ImportHeaderFooterPart(slot);
        use.numbersPages = NumbersPages(slot);
        return;
    }
    if (!sections_.list[use.owner].slots[stories_.slot].HasOwnStory())
        return;
    if (use.lastInRow + 1 == index) {
        slot.linked = true;
        use.lastInRow = index;
    } else {
        slot.source = Narrow<uint16_t>(use.owner + 1);
    }
}

void CFImport::ImportHeaderFooterPart(const SectionSlot& slot)
{
    ResetParagraphState();
    ReadPartRelationships(slot.partName);
    if (const Part* part = package_.zip.GetPart(slot.partName))
        ImportStory(ReadXml(*part), &CFImport::HandleHeaderFooterRoot);
    if (slot.HasOwnStory())
        ImportDeferredTextBoxes(StoryKind::headerFooterTextBox, slot.stories);
}
