/*
 * Turns the section table into markup: header and footer parts, the main document part and the
 * w:sectPr elements. WriteHeadersFooters has to run before WriteDocumentPart, because it stores
 * the relationship ids that WriteStoryReferences puts into a w:sectPr. While the body is written,
 * the story writer asks IsSectionBreakDue at the end of a paragraph and calls WriteSectionBreak,
 * which moves sections_.current on; WriteDocumentPart itself adds the properties of the last
 * section. WriteSectPr also feeds sections_.borderReach, which the settings part depends on.
 */
#include "export/cf_export.h"
#include "export/format_values.h"
#include "frame/checked.h"
#include "frame/strings.h"

#include <algorithm>
#include <numeric>

using fltexp::FE_SECTION;
using fltexp::FE_SECTION_SOURCE;

namespace {

using Writer = CXmlElementWriter;

constexpr size_t kMaxColumns = 45;
constexpr size_t kPartNumberDigits = 4;

Writer CreateStoryRoot(Writer root, el name)
{
    constexpr ns kDeclared[] = {ns::r, ns::wp, ns::v, ns::o, ns::w10, ns::mc, ns::w14, ns::w15, ns::zq19};
    return root.CreateRootElement(ns::w, name, kDeclared, "w14 w15 zq19");
}

std::u16string_view PageTypeOf(Slot slot)
{
    switch (slot) {
    case kEvenHeader:
    case kEvenFooter:
        return u"even";
    case kFirstHeader:
    case kFirstFooter:
        return u"first";
    default:
        return u"default";
    }
}

// Such as "/word/header0001_even.xml".
std::u16string PartNameOf(fltexp::StoryPlace place)
{
    std::u16string name = kSlots[place.slot].isHeader ? u"/word/header" : u"/word/footer";
    name += IntToWideString(place.section, 10, kPartNumberDigits);
    // The default slots get no suffix: the default footer of section 12 is "/word/footer0012.xml".
    // Section and slot together keep the names distinct.
    if (place.slot != kDefaultHeader && place.slot != kDefaultFooter)
        name.append(u"_").append(PageTypeOf(place.slot));
    return name + u".xml";
}

void WriteStoryReferences(Writer sectPr, const FE_SECTION& section)
{
    for (const SlotInfo& info : kSlots) {
        // An id of 0 means that the slot has no story to write. Leaving the reference out makes
        // the section inherit that header or footer from the one before.
        if (const int32_t id = section.relationshipIds[info.slot]) {
            sectPr.AddChild(info.isHeader ? el::headerReference : el::footerReference)
                .SetAttribute(at::type, PageTypeOf(info.slot))
                .SetAttribute(ns::r, at::id, FormatRelationshipId(id));
        }
    }
}

void WritePageSize(Writer sectPr, const FE_SECTION& section, bool isLandscape)
{
    const Writer size = sectPr.AddChild(el::pgSz);
    size.SetAttributeInt(at::w, section.pageWidth).SetAttributeInt(at::h, section.pageHeight);
    if (isLandscape)
        size.SetAttribute(at::orient, "landscape");
}

void WritePageMargins(Writer sectPr, const FE_SECTION& section)
{
    sectPr.AddChild(el::pgMar)
        .SetAttributeInt(at::top, section.margins.top)
        .SetAttributeInt(at::right, section.margins.right)
        .SetAttributeInt(at::bottom, section.margins.bottom)
        .SetAttributeInt(at::left, section.margins.left)
        .SetAttributeInt(at::header, section.headerDistance)
        .SetAttributeInt(at::footer, section.footerDistance)
        .SetAttributeInt(at::gutter, 0);
}

std::string_view BorderedPages(const HD_PAGE_BORDERS& borders)
{
    // The first-page bit wins if both bits are set.
    if (borders.options & HD_PAGE_BORDERS::kFirstPageOnly)
        return "firstPage";
    return borders.options & HD_PAGE_BORDERS::kNotFirstPage ? "notFirstPage" : "allPages";
}

void WritePageBorders(Writer sectPr, const HD_PAGE_BORDERS& borders)
{
    const bool hasLine = !SameBytes(borders.widths, HD_SIDES<uint16_t>());
    const bool isFromText = borders.options & HD_PAGE_BORDERS::kFromText;
    const bool skipsPages = borders.options & (HD_PAGE_BORDERS::kFirstPageOnly | HD_PAGE_BORDERS::kNotFirstPage);
    // Without lines, the element is still needed when it says something other than the markup's
    // defaults, which are all pages and distances measured from the text.
    if (!hasLine && isFromText && !skipsPages)
        return;

    const Writer pgBorders = sectPr.AddChild(el::pgBorders);
    pgBorders.SetAttribute(at::display, BorderedPages(borders));
    pgBorders.SetAttribute(at::offsetFrom, isFromText ? "text" : "page");
    for (const auto& [side, name] : kSideElements) {
        if (borders.widths.Get(side) != 0) {
            WriteSingleBorder(pgBorders, name, BorderWidthToEighths(borders.widths.Get(side)),
                              BorderDistanceToPoints(borders.distances.Get(side)), borders.colors.Get(side));
        }
    }
}

// The last column takes the width of those that a package has no room for.
void WriteUnequalColumns(Writer cols, const FE_SECTION_SOURCE& source, size_t count)
{
    const auto writeColumn = [cols](int64_t width, int32_t gap) {
        cols.AddChild(el::col).SetAttributeInt(at::w, width).SetAttributeInt(at::space, gap);
    };
    // Writing i + 1 < count leaves the last column to the code below. The widths must number at
    // least count, and the gaps count - 1.
    for (size_t i = 0; i + 1 < count; ++i)
        writeColumn(source.columnWidths[i], source.columnGaps[i]);
    // With 47 columns and count cut to 45, the first 44 keep their widths, and the 45th gets the
    // sum of the widths at indexes 44 to 46. The sum is built in 64 bits and saturated, so large
    // widths cannot wrap.
    const auto last = std::span(source.columnWidths).subspan(count - 1);
    writeColumn(Saturate<int32_t>(std::accumulate(last.begin(), last.end(), int64_t{0})), 0);
}

void WriteColumns(Writer sectPr, const FE_SECTION_SOURCE& source)
{
    const size_t count = std::min(size_t{source.columns.count}, kMaxColumns);
    // A section without w:cols has a single column, so 0 and 1 need no element.
    if (count <= 1)
        return;

    const Writer cols = sectPr.AddChild(el::cols);
    const bool areEqual = source.head.flags & HD_SECTION::kEqualColumns;
    // Equal columns need just the common gap, with a negative one raised to 0. The plus promotes a
    // narrower gap to int, so that both arguments of std::max have the same type.
    if (areEqual)
        cols.SetAttributeInt(at::space, std::max(+source.columns.gap, 0));
    else
        cols.SetAttribute(at::equalWidth, "0");
    cols.SetAttributeInt(at::num, static_cast<int64_t>(count));
    if (source.columns.separator != 0)
        cols.SetAttribute(at::sep, "1");
    if (!areEqual)
        WriteUnequalColumns(cols, source, count);
}

}  // namespace

void fltexp::BorderReach::Consider(const HD_PAGE_BORDERS& borders)
{
    const DecidedBy candidate =
        borders.options & HD_PAGE_BORDERS::kFromText ? DecidedBy::borderFromText : DecidedBy::borderFromEdge;
    // This relies on the order of the enumerators: nothing, borderFromEdge, borderFromText. For
    // borders measured from edge, text and text, the first is taken, the second replaces it and
    // the third is ignored, since an equal rank does not replace. Calls must therefore come in
    // section order.
    if (candidate <= decidedBy)
        return;
    decidedBy = candidate;
    surroundsHeader = borders.options & HD_PAGE_BORDERS::kSurroundsHeader;
    surroundsFooter = borders.options & HD_PAGE_BORDERS::kSurroundsFooter;
}

void CFExport::WriteHeadersFooters()
{
    story_.kind = StoryKind::headerFooter;
    for (uint32_t number = 1; number <= sections_.table.size(); ++number) {
        for (const SlotInfo& info : kSlots)
            WriteHeaderOrFooter({number, info.slot});
    }
    // The body is written with the same state. If the kind stayed headerFooter, IsSectionBreakDue
    // would refuse every break.
    story_.kind = StoryKind::mainText;
    story_.place = {};
}

void CFExport::WriteHeaderOrFooter(fltexp::StoryPlace place)
{
    FE_SECTION& section = Numbered(sections_.table, place.section);
    if (section.stories[place.slot].empty())
        return;

    const bool isHeader = kSlots[place.slot].isHeader;
    // The key is the address of the story's bytes plus header or footer, not the slot. If sections
    // 1 and 3 use the same header record, section 1 creates the part and section 3 just takes over
    // its id. The 0 is a placeholder until the id is assigned below.
    const auto [part, isNew] =
        sections_.storyParts.try_emplace(fltexp::PartKeyOf(section.stories[place.slot], place.slot), 0);
    if (!isNew) {
        section.relationshipIds[place.slot] = part->second;
        return;
    }
    const int32_t id = section.relationshipIds[place.slot] = part->second = NextRelationshipId();
    const Writer root = AddPart(PartNameOf(place), isHeader ? ContentType::header : ContentType::footer, id);
    story_.place = place;
    // A shared part is written once, so its right-margin tab stops follow the text width of the
    // first section that shows it.
    story_.textWidth = section.textWidth;
    WriteStory(CreateStoryRoot(root, isHeader ? el::hdr : el::ftr), section.stories[place.slot], 1);
    root.Close();
}

void CFExport::WriteDocumentPart()
{
    const Writer root = CreateStoryRoot(documentPart_->GetXmlRoot(), el::document);
    if (document_.pageColor != kNoPageColor)
        root.AddChild(el::background).SetAttribute(at::color, FormatColor(document_.pageColor));

    const Writer body = root.AddChild(el::body);
    // Later widths are set by WriteSectionBreak, but no break comes before the first section. Both
    // front and back need a table that is not empty.
    story_.textWidth = sections_.table.front().textWidth;
    WriteDocumentBody(body);
    // The w:sectPr of the last section has to be the last child of the body, so this follows the
    // whole text.
    WriteSectPr(body, sections_.table.back());
    root.Close();
}

void CFExport::WriteDocumentBody(Writer body)
{
    WriteStory(body, document_.TextRecords(), document_.header.textRecords);
}

// The last section has no break: its properties close the body.
bool CFExport::IsSectionBreakDue() const
{
    // With three sections, a break can be due while current is 0 or 1, never at 2. A paragraph cut
    // by a table is not finished, so its break waits for the remainder.
    if (story_.kind != StoryKind::mainText || story_.cutByTable || sections_.current + 1 >= sections_.table.size())
        return false;
    const fltexp::TextPlace end = sections_.table[sections_.current].end;
    // Places compare by record first, then by position, so an end that was passed in an earlier
    // record is also due. Several sections may end within one paragraph; the caller asks again
    // after each break.
    if (end <= fltexp::TextPlace{story_.recordIndex, story_.paragraph.end})
        return true;
    // The section may end in this record beyond the last paragraph written with it, because the
    // record's final paragraph is left out or goes with the next record. The break then has to
    // come here.
    return story_.isLastParagraph && end.record == story_.recordIndex;
}

// Call this only when IsSectionBreakDue has returned true; otherwise the increment could leave the
// table. The properties written are those of the section that ends, while the text width is that
// of the one that begins.
void CFExport::WriteSectionBreak(Writer pPr)
{
    WriteSectPr(pPr, sections_.table[sections_.current]);
    story_.textWidth = sections_.table[++sections_.current].textWidth;
}

// The children follow the order that the schema prescribes for w:sectPr, so a new one must be
// inserted at its proper place.
void CFExport::WriteSectPr(Writer parent, const FE_SECTION& section)
{
    const FE_SECTION_SOURCE& source = Numbered(sections_.sources, section.source);
    const Writer sectPr = parent.AddChild(el::sectPr);
    WriteStoryReferences(sectPr, section);
    if (source.head.flags & HD_SECTION::kContinuous)
        sectPr.AddValue(el::type, "continuous");
    WritePageSize(sectPr, section, source.head.flags & HD_SECTION::kLandscape);
    WritePageMargins(sectPr, section);
    if (source.borders) {
        // This runs even if WritePageBorders then writes nothing, so borders without a line can
        // still decide the reach.
        sections_.borderReach.Consider(*source.borders);
        WritePageBorders(sectPr, *source.borders);
    }
    if (section.restartsNumbering)
        sectPr.AddChild(el::pgNumType).SetAttributeInt(at::start, section.firstPageNumber);
    WriteColumns(sectPr, source);
    if (section.hasTitlePage)
        sectPr.AddChild(el::titlePg);
}
