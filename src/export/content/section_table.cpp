#include "export/cf_export.h"
#include "frame/checked.h"
#include "hostdoc/empty_story.h"

#include <algorithm>

using fltexp::FE_SECTION;
using fltexp::FE_SECTION_SOURCE;

namespace {

using SectionTable = std::vector<FE_SECTION>;

constexpr int32_t kDefaultHeaderDistance = 567;

// The three headers, or the three footers.
struct SlotFamily {
    Slot even;
    Slot normal;
    Slot first;
};

constexpr SlotFamily kHeaders = {kEvenHeader, kDefaultHeader, kFirstHeader};
constexpr SlotFamily kFooters = {kEvenFooter, kDefaultFooter, kFirstFooter};

// One entry for each stretch of a section, with its source and its end. Empty when the text names no sections.
SectionTable ReadSectionStarts(const fltexp::DocumentState& document, size_t sourceCount)
{
    SectionTable table;
    ByteSpan rest = document.TextRecords();
    for (uint32_t index = 0; index < document.header.textRecords; ++index) {
        const auto record = CTextRecordView::Parse(rest);
        rest = record.rest;
        const auto starts = record.sectionStarts;
        if (starts.empty() && table.empty())
            break;
        Require(!starts.empty() && starts[0].start == 1 && starts[0].end >= 1, ZQ_ERROR_INCONSISTENT_CONTENT);
        for (const HD_SECTION_START& start : starts) {
            Require(start.section >= 1 && start.section <= sourceCount, ZQ_ERROR_INCONSISTENT_CONTENT);
            const bool continues = &start == &starts[0] && !table.empty() && table.back().source == start.section;
            if (!continues)
                table.emplace_back().source = start.section;
            table.back().end = {index, start.end};
        }
    }
    return table;
}

// For each section, the one whose story it would lend: itself, or, for a section that only takes the story of the
// section before it, the first of that row.
std::vector<size_t> LinkedLenders(const std::vector<FE_SECTION_SOURCE>& sources, Slot slot)
{
    std::vector<size_t> lenders(sources.size());
    for (size_t index = 0; index < sources.size(); ++index) {
        const FE_SECTION_SOURCE& source = sources[index];
        const bool onlyLinks =
            source.lenders[slot] == 0 && source.stories[slot].empty() && (source.head.flags & kSlots[slot].linkBit);
        lenders[index] = index > 0 && onlyLinks ? lenders[index - 1] : index;
    }
    return lenders;
}

// Gives each slot that names another section the story at the end of that chain, and none when the chain runs in a
// circle or out of the list. Every link is followed once.
void ResolveLentStories(std::vector<FE_SECTION_SOURCE>& sources, Slot slot)
{
    const std::vector<size_t> linkedLenders = LinkedLenders(sources, slot);
    std::vector<bool> visited(sources.size());
    std::vector<size_t> chain;
    for (size_t first = 0; first < sources.size(); ++first) {
        size_t next = first;
        for (chain.clear(); next < sources.size() && !visited[next] && sources[next].lenders[slot] != 0;) {
            visited[next] = true;
            chain.push_back(next);
            sources[next].stories[slot] = {};
            next = sources[next].lenders[slot] - 1u;
            if (next < sources.size())
                next = linkedLenders[next];
        }
        const ByteSpan story = next < sources.size() ? sources[next].stories[slot] : ByteSpan();
        for (const size_t borrower : chain)
            sources[borrower].stories[slot] = story;
    }
}

int32_t DistanceFromEdge(const HD_SECTION& head, SlotFamily family, int16_t normal, int16_t first)
{
    const auto has = [&head](Slot slot) { return (head.parts & kSlots[slot].storyBit) != 0; };
    const int16_t distance = has(family.first) && !has(family.normal) && !has(family.even) ? first : normal;
    return distance < 0 ? kDefaultHeaderDistance : distance;
}

void SetPage(FE_SECTION& section, const HD_SECTION& head, const fltexp::DocumentState& document)
{
    section.pageWidth = std::max(head.pageWidth != 0 ? +head.pageWidth : document.pageWidth, 0);
    section.pageHeight = std::max(head.pageHeight != 0 ? +head.pageHeight : document.pageHeight, 0);
    for (const Side side : kSides)
        section.margins.Set(side, (head.margins.Get(side) < 0 ? document.margins : head.margins).Get(side));
    section.margins = fltexp::FittingMargins(section.margins, section.pageWidth, section.pageHeight);
    section.textWidth = section.pageWidth - section.margins.left - section.margins.right;
    section.headerDistance = DistanceFromEdge(head, kHeaders, head.headerDistance, head.firstHeaderDistance);
    section.footerDistance = DistanceFromEdge(head, kFooters, head.footerDistance, head.firstFooterDistance);
    section.restartsNumbering = head.flags & HD_SECTION::kRestartsNumbering;
}

void SetStories(FE_SECTION& section, const FE_SECTION_SOURCE& source, const FE_SECTION* previous)
{
    section.stories = source.stories;
    for (const SlotInfo& info : kSlots) {
        const bool isLinked = source.lenders[info.slot] == 0 && (source.head.flags & info.linkBit);
        if (previous && isLinked && section.stories[info.slot].empty())
            section.stories[info.slot] = previous->stories[info.slot];
    }
    section.hasTitlePage = !section.stories[kFirstHeader].empty() || !section.stories[kFirstFooter].empty();
}

bool HasEvenPageStory(const FE_SECTION& section)
{
    return !section.stories[kEvenHeader].empty() || !section.stories[kEvenFooter].empty();
}

// In the host a missing even-page or first-page story means the default one. True when that was taken.
bool FallBackToDefault(FE_SECTION& section, Slot slot, Slot normal)
{
    if (!IsEmptyStory(section.stories[slot]) || IsEmptyStory(section.stories[normal]))
        return false;
    section.stories[slot] = section.stories[normal];
    return true;
}

// In a package a missing story means the one of the section before, so "none" must be an empty story.
void StopInheritance(const FE_SECTION& section, FE_SECTION& next, Slot slot)
{
    if (!IsEmptyStory(section.stories[slot]) && next.stories[slot].empty())
        next.stories[slot] = EmptyParagraphRecord();
}

// Makes the headers, or the footers, say in a package's terms what they say in the host's.
void SpellOutStories(SectionTable& table, SlotFamily family, bool evenAndOddHeaders)
{
    const auto inheritsTitlePage = [family](const FE_SECTION& section) {
        return section.hasTitlePage && section.stories[family.first].empty();
    };
    auto heir = table.begin();
    for (auto section = table.begin(), next = section; section != table.end(); section = next) {
        // Of several entries for one source, the first has the stories.
        for (++next; next != table.end() && next->source == section->source; ++next)
            next->stories[family.even] = next->stories[family.normal] = next->stories[family.first] = {};

        if (evenAndOddHeaders)
            FallBackToDefault(*section, family.even, family.normal);
        if (next != table.end()) {
            StopInheritance(*section, *next, family.normal);
            StopInheritance(*section, *next, family.even);
        }
        if (!section->hasTitlePage) {
            section->stories[family.first] = {};
        } else if (FallBackToDefault(*section, family.first, family.normal)) {
            heir = std::find_if(std::max(heir, next), table.end(), inheritsTitlePage);
            if (heir != table.end())
                heir->stories[family.first] = EmptyParagraphRecord();
        }
    }
}

void DropInheritedStories(SectionTable& table, Slot slot)
{
    const uint8_t* inherited = nullptr;
    for (FE_SECTION& section : table) {
        ByteSpan& story = section.stories[slot];
        if (story.data() == inherited)
            story = {};
        else if (!story.empty())
            inherited = story.data();
    }
}

std::optional<uint16_t> FirstPageNumberOf(const FE_SECTION& section)
{
    for (const ByteSpan story : section.stories) {
        if (IsEmptyStory(story))
            continue;
        const auto record = CTextRecordView::Parse(story);
        for (const MarkView& mark : record.marks) {
            if (mark.head.kind == MarkKind::pageNumber)
                return FirstPageOfPageMark(mark.head.value);
        }
    }
    return std::nullopt;
}

// The host keeps the number of a first page in the page-number marks of headers and footers, those that a section
// takes from the one before it included. The first such mark counts for all the sections that are numbered through.
void TakePageNumbers(SectionTable& table)
{
    FE_SECTION* unnumbered = &table.front();
    for (FE_SECTION& section : table) {
        if (section.restartsNumbering)
            unnumbered = &section;
        const auto number = unnumbered ? FirstPageNumberOf(section) : std::nullopt;
        if (!number)
            continue;
        unnumbered->restartsNumbering |= *number != unnumbered->firstPageNumber;
        unnumbered->firstPageNumber = *number;
        unnumbered = nullptr;
    }
}

}  // namespace

HD_SIDES<int16_t> fltexp::FittingMargins(HD_SIDES<int16_t> margins, int32_t pageWidth, int32_t pageHeight)
{
    if (margins.left + margins.right >= pageWidth)
        margins.left = margins.right = 0;
    if (margins.top + margins.bottom >= pageHeight)
        margins.top = margins.bottom = 0;
    return margins;
}

void CFExport::BuildSectionTable()
{
    SectionTable& table = sections_.table;
    table = ReadSectionStarts(document_, sections_.sources.size());
    if (table.empty()) {
        sections_.sources.resize(1);
        table.emplace_back().source = 1;
    }

    for (const SlotInfo& info : kSlots)
        ResolveLentStories(sections_.sources, info.slot);
    const FE_SECTION* previous = nullptr;
    for (FE_SECTION& section : table) {
        const FE_SECTION_SOURCE& source = Numbered(sections_.sources, section.source);
        SetPage(section, source.head, document_);
        SetStories(section, source, previous);
        previous = &section;
    }
    sections_.evenAndOddHeaders = std::ranges::any_of(table, HasEvenPageStory);

    SpellOutStories(table, kHeaders, sections_.evenAndOddHeaders);
    SpellOutStories(table, kFooters, sections_.evenAndOddHeaders);
    TakePageNumbers(table);
    for (const SlotInfo& info : kSlots)
        DropInheritedStories(table, info.slot);
}
