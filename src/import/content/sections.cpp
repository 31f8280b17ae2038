/*
 * Turns each w:sectPr into an FI_SECTION and the blocks the host expects, then moves through those
 * sections as text is inserted. In the prepass, NewSection appends an entry and makes it current,
 * HandleSectPrChild and its readers fill it, and NormalizeSection repairs its values and builds
 * the blocks from them. BeginSection, NextSection and EndSection later walk the same list and
 * record in the builder where each section's text starts and ends. The readers and the walk share
 * sections_.current, so it must point at the right entry before any of them runs.
 */
#include "import/content/sections.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

#include <cstdlib>

using fltimp::FI_SECTION;

namespace {

// The host's sides and the indexes of a border set are separate enumerations, so they are paired
// here by name and not by value.
constexpr std::pair<Side, fltimp::BorderSide> kPageSides[] = {{Side::left, fltimp::kLeftBorder},
                                                              {Side::top, fltimp::kTopBorder},
                                                              {Side::right, fltimp::kRightBorder},
                                                              {Side::bottom, fltimp::kBottomBorder}};

// A negative top or bottom margin puts the text at its distance from the edge, whatever the header or footer needs. The
// host's margins have no sign, so the text keeps its place; 0 would move it to the edge of the paper.
void UnsignMargin(HD_SIDES<int32_t>& margins, Side side)
{
    // The absolute value is taken in 64 bits because that of INT32_MIN does not fit in 32; it
    // saturates to INT32_MAX. A margin of -1440 becomes 1440.
    margins.Set(side, Saturate<int32_t>(std::abs(int64_t{margins.Get(side)})));
}

// Two opposite margins must leave room for text.
void FitMargins(HD_SIDES<int32_t>& margins, Side one, Side opposite, int32_t pageSize)
{
    // A margin that is still negative counts as 0.
    const int32_t first = std::max(0, margins.Get(one));
    const int32_t second = std::max(0, margins.Get(opposite));
    // The sum is taken in 64 bits so that two huge margins cannot overflow. On a page 12240 wide,
    // 1440 + 1440 fits, while 7000 + 6000 does not and both become 0. A sum equal to the page size
    // leaves no room either.
    const bool fit = int64_t{first} + second < pageSize;
    margins.Set(one, fit ? first : 0);
    margins.Set(opposite, fit ? second : 0);
}

// A header or footer must start in its own half of the page.
int32_t FitDistance(int32_t distance, int32_t pageHeight)
{
    // On a page 15840 high, a distance of 720 stays, while 8000 reaches past the half at 7920 and
    // gives way to the default. On a page so small that the default does not fit in its half, 0 is
    // used.
    const int32_t half = pageHeight / 2;
    if (distance < half)
        return distance;
    return half > FI_SECTION::kDefaultDistance ? FI_SECTION::kDefaultDistance : 0;
}

// Expects a section whose columns Normalize has already settled: a column count of 0 would ask for
// widths and gaps that do not exist.
HD_SECTION HeadOf(const FI_SECTION& section)
{
    HD_SECTION head{
        .parts = HD_SECTION::kPageBorders, .pageWidth = section.pageWidth, .pageHeight = section.pageHeight};
    // The host keeps separate distances for the first page; they get the same value as the others.
    head.headerDistance = head.firstHeaderDistance = Saturate<int16_t>(section.headerDistance);
    head.footerDistance = head.firstFooterDistance = Saturate<int16_t>(section.footerDistance);
    // These fields have 16 bits, so a margin of 40000 is held at 32767 and does not wrap to a
    // negative number.
    for (const Side side : kSides)
        head.margins.Set(side, Saturate<int16_t>(section.margins.Get(side)));

    // A section that starts in the next column starts no new page, so it counts as continuous.
    const bool continuous = section.type == SectionType::continuous || section.type == SectionType::nextColumn;
    head.flags = continuous ? HD_SECTION::kContinuous : HD_SECTION::kNewPage;
    head.flags |= section.orientation == PageOrientation::landscape ? HD_SECTION::kLandscape : HD_SECTION::kPortrait;
    head.flags |= section.restartsNumbering ? HD_SECTION::kRestartsNumbering : HD_SECTION::kContinuesNumbering;
    // A single column is equal to itself even when w:cols lists it as unequal. Only several
    // unequal columns need the lists of widths and gaps.
    if (section.equalColumns || section.columnCount == 1)
        head.flags |= HD_SECTION::kEqualColumns;
    else
        head.parts |= HD_SECTION::kColumnWidths | HD_SECTION::kColumnGaps;
    return head;
}

HD_COLUMNS ColumnsOf(const FI_SECTION& section)
{
    HD_COLUMNS columns{.count = Narrow<uint16_t>(section.columnCount)};
    if (section.columnCount > 1 && section.columnSeparator)
        columns.separator = HD_COLUMNS::kSeparatorLine;
    // Equal columns share the one gap that ReadColumns keeps in the first entry. Unequal ones have
    // a gap each, which the header block announces through its parts.
    if (section.columnCount > 1 && section.equalColumns)
        columns.gap = section.columnGaps.front();
    return columns;
}

HD_PAGE_BORDERS PageBordersOf(const FI_SECTION& section, uint32_t options)
{
    HD_PAGE_BORDERS borders{.options = options};
    // Widths are converted to twips and, like the distances, held within 16 bits. A colour that is
    // not a real one is replaced by the host's own value for automatic.
    for (const auto& [side, borderSide] : kPageSides) {
        const fltimp::FI_BORDER& border = section.pageBorders[borderSide];
        borders.widths.Set(side, Saturate<int16_t>(BorderWidthInTwips(border.style, border.size, true)));
        borders.distances.Set(side, Saturate<int16_t>(border.space));
        borders.colors.Set(side, IsRealColor(border.color) ? border.color : kHostAutoColor);
    }
    // Borders on all pages set neither of the two display bits.
    if (section.pageBorderDisplay == PageBorderDisplay::firstPage)
        borders.options |= HD_PAGE_BORDERS::kFirstPageOnly;
    if (section.pageBorderDisplay == PageBorderDisplay::notFirstPage)
        borders.options |= HD_PAGE_BORDERS::kNotFirstPage;
    if (section.pageBorderOffsetFrom == PageBorderOffset::text)
        borders.options |= HD_PAGE_BORDERS::kFromText;
    return borders;
}

// An unknown kind has no slot, so a reference without a readable w:type is dropped by the caller.
std::optional<Slot> SlotOf(HeaderFooterKind kind, bool isHeader)
{
    switch (kind) {
    case HeaderFooterKind::default_:
        return isHeader ? kDefaultHeader : kDefaultFooter;
    case HeaderFooterKind::even:
        return isHeader ? kEvenHeader : kEvenFooter;
    case HeaderFooterKind::first:
        return isHeader ? kFirstHeader : kFirstFooter;
    default:
        return std::nullopt;
    }
}

std::optional<Side> MarginSideOf(at attribute)
{
    switch (attribute) {
    case at::left:
        return Side::left;
    case at::top:
        return Side::top;
    case at::right:
        return Side::right;
    case at::bottom:
        return Side::bottom;
    default:
        return std::nullopt;
    }
}

int32_t PageSizeOr(std::u16string_view text, int32_t previous)
{
    // Zero stands for unreadable text as well as a written 0, and neither replaces the size the
    // section already has.
    const int32_t size = ParseIntOrMeasure(text).value_or(0);
    return size != 0 ? size : previous;
}

}  // namespace

void FI_SECTION::SetPageNumberFormat(NumberFormat format)
{
    // Bullet and none give no number to show, so page numbers fall back to decimal for them, as
    // for an unknown format.
    const bool counts =
        format != NumberFormat::unknown && format != NumberFormat::bullet && format != NumberFormat::none;
    pageNumberFormat = counts ? format : NumberFormat::decimal;
}

// Repairs the values first and builds the blocks last, because the blocks are copies and would
// miss a later repair.
void FI_SECTION::Normalize(uint32_t pageBorderOptions)
{
    FitMargins(margins, Side::left, Side::right, pageWidth);
    // The signs must go before the vertical margins are fitted: FitMargins would turn a top margin
    // of -1440 into 0 instead of 1440. The left and right margins keep no such meaning, so a
    // negative one does become 0.
    UnsignMargin(margins, Side::top);
    UnsignMargin(margins, Side::bottom);
    FitMargins(margins, Side::top, Side::bottom, pageHeight);
    headerDistance = FitDistance(headerDistance, pageHeight);
    footerDistance = FitDistance(footerDistance, pageHeight);
    // The count is 0 when w:cols asked for unequal columns but no w:col had a usable width.
    if (columnCount == 0) {
        columnCount = 1;
        equalColumns = true;
    }
    sectionHead = HeadOf(*this);
    columnBlock = ColumnsOf(*this);
    pageBorderBlock = PageBordersOf(*this, pageBorderOptions);
}

void CFImport::NewSection()
{
    // The block numbers sections from 1 in 16 bits.
    Require(sections_.list.size() < UINT16_MAX, ZQ_ERROR_OUT_OF_MEMORY);
    // The ordinal is that of the paragraph begun last, which for a w:sectPr in paragraph
    // properties is the paragraph that ends the section.
    FI_SECTION section{.paragraphOrdinal = parse_.paragraphOrdinal};
    if (!sections_.list.empty())
        section.CopyPageNumberStart(sections_.list.back());
    // Taken before the entry is added, the size is the index of the new entry; taken after, it
    // would point past the end.
    sections_.current = sections_.list.size();
    sections_.list.push_back(std::move(section));
}

// Runs when a w:sectPr ends and its children have been read, or directly after NewSection for a
// main text that has no section of its own.
void CFImport::NormalizeSection()
{
    sections_.Current().Normalize(settings_.pageBorderOptions);
}

void CFImport::HandleSectPrChild()
{
    FI_SECTION& section = sections_.Current();
    switch (WordElement()) {
    case el::cols:
        return ReadColumns();
    case el::footerReference:
    case el::headerReference:
        return ReadHeaderFooterReference();
    case el::pgBorders:
        return StartPageBorders();
    case el::pgMar:
        return ReadPageMargins();
    case el::pgNumType:
        return ReadPageNumbering();
    case el::pgSz:
        return ReadPageSize();
    case el::titlePg:
        section.titlePage = ReadValOnOff();
        return;
    case el::type:
        return section.SetType(FindWordAttribute(at::val).value_or(u""));
    default:
        return SkipElement();
    }
}

void CFImport::ReadPageSize()
{
    FI_SECTION& section = sections_.Current();
    // Landscape only sets a flag. The width and height are not swapped, since w:w and w:h already
    // describe the page as it is turned.
    while (NextAttribute()) {
        if (WordAttribute() == at::w)
            section.pageWidth = PageSizeOr(AttributeValue(), section.pageWidth);
        else if (WordAttribute() == at::h)
            section.pageHeight = PageSizeOr(AttributeValue(), section.pageHeight);
        else if (WordAttribute() == at::orient)
            section.orientation = FindWord(AttributeValue(), section.orientation);
    }
}

void CFImport::ReadPageMargins()
{
    FI_SECTION& section = sections_.Current();
    while (NextAttribute()) {
        // The four margins may be negative, which Normalize interprets later; the header and
        // footer distances are read without a sign. An attribute that is present but unreadable
        // gives 0, an absent one leaves the value alone.
        if (const auto side = MarginSideOf(WordAttribute()))
            section.margins.Set(*side, ParseSignedIntOrMeasure(AttributeValue()).value_or(0));
        else if (WordAttribute() == at::header)
            section.headerDistance = ParseIntOrMeasure(AttributeValue()).value_or(0);
        else if (WordAttribute() == at::footer)
            section.footerDistance = ParseIntOrMeasure(AttributeValue()).value_or(0);
    }
}

void CFImport::ReadColumns()
{
    FI_SECTION& section = sections_.Current();
    while (NextAttribute()) {
        if (WordAttribute() == at::equalWidth)
            section.equalColumns = ParseOnOff(AttributeValue()).value_or(true);
        else if (WordAttribute() == at::num)
            section.columnCount = std::clamp(ParseInt32(AttributeValue()).value_or(0), 1, FI_SECTION::kMaxColumns);
        else if (WordAttribute() == at::sep)
            section.columnSeparator = ParseOnOff(AttributeValue()).value_or(section.columnSeparator);
        else if (WordAttribute() == at::space)
            section.columnGaps.front() = ParseIntOrMeasure(AttributeValue()).value_or(0);
    }
    // This waits for the last attribute because w:equalWidth may follow w:num. Unequal columns are
    // counted from their w:col elements, so the number in w:num is discarded and the count starts
    // again at 0.
    if (!section.equalColumns) {
        section.columnCount = 0;
        PushChildHandler(&CFImport::HandleColChild);
    }
}

void CFImport::HandleColChild()
{
    if (WordElement() != el::col)
        return;
    int32_t width = 0;
    int32_t gap = 0;
    while (NextAttribute()) {
        if (WordAttribute() == at::w)
            width = ParseIntOrMeasure(AttributeValue()).value_or(0);
        else if (WordAttribute() == at::space)
            gap = ParseIntOrMeasure(AttributeValue()).value_or(0);
    }
    FI_SECTION& section = sections_.Current();
    // Columns without a width take no place: widths of 3000, 0 and 5000 give two columns, with
    // 5000 at index 1. The limit keeps the index inside the arrays, and further columns are
    // ignored.
    if (width != 0 && section.columnCount < FI_SECTION::kMaxColumns) {
        const size_t column = section.columnCount++;
        section.columnWidths[column] = width;
        section.columnGaps[column] = gap;
    }
}

void CFImport::ReadPageNumbering()
{
    FI_SECTION& section = sections_.Current();
    while (NextAttribute()) {
        if (WordAttribute() == at::fmt) {
            section.SetPageNumberFormat(FindWord<NumberFormat>(AttributeValue()));
        } else if (WordAttribute() == at::start) {
            // The presence of w:start is what restarts the numbering, so an unreadable value
            // restarts it at 0. Without the attribute, what NewSection took over from the section
            // before stays.
            section.pageNumberStart = ParseInt32(AttributeValue()).value_or(0);
            section.restartsNumbering = true;
        }
    }
}

void CFImport::ReadHeaderFooterReference()
{
    std::optional<Relationship> relationship;
    auto kind = HeaderFooterKind::unknown;
    while (NextAttribute()) {
        if (AttributeIn(ns::r) == at::id && !AttributeValue().empty())
            relationship = FindRelationshipById(AttributeValue());
        else if (WordAttribute() == at::type)
            kind = FindWord<HeaderFooterKind>(AttributeValue());
    }
    // Even pages have a header or footer of their own only when the document's settings say so;
    // otherwise the reference must not fill a slot.
    if (kind == HeaderFooterKind::even && !settings_.evenAndOddHeaders)
        return;

    const bool isHeader = WordElement() == el::headerReference;
    const auto slot = SlotOf(kind, isHeader);
    const auto type = isHeader ? RelationshipType::header : RelationshipType::footer;
    // The relationship must match the element: a w:headerReference that leads to a footer part, or
    // to a target outside the package, is ignored. Only the part's name is kept here, and a later
    // reference to the same slot replaces it.
    if (slot && relationship && relationship->Is(type, TargetMode::Internal))
        sections_.Current().slots[*slot].partName = MakeAbsolutePartName(relationship->target);
}

void CFImport::StartPageBorders()
{
    FI_SECTION& section = sections_.Current();
    // A new w:pgBorders replaces an earlier one in full, so a side it leaves out ends up with no
    // border.
    section.pageBorders = InitBorderSet(BorderStyle::none);
    section.pageBorderDisplay = PageBorderDisplay::allPages;
    section.pageBorderOffsetFrom = PageBorderOffset::text;
    while (NextAttribute()) {
        if (WordAttribute() == at::display)
            section.pageBorderDisplay = FindWord(AttributeValue(), section.pageBorderDisplay);
        else if (WordAttribute() == at::offsetFrom)
            section.pageBorderOffsetFrom = FindWord(AttributeValue(), section.pageBorderOffsetFrom);
    }
    // The sides are gathered in borders_ and marked as not given, so that EndPageBorders can tell
    // a side that was left out from one that was written.
    borders_.sides = InitBorderSet(kBorderNotGiven);
    PushChildHandlerWithEnd(&CFImport::HandleBorderSide, &CFImport::EndPageBorders);
}

void CFImport::EndPageBorders()
{
    for (fltimp::FI_BORDER& border : borders_.sides) {
        // Theme colours are resolved before the copy below, which would otherwise carry over the
        // plain colour. If the theme yields no colour, the one written beside it stays.
        if (const Color color = ResolveThemeColor(border.themeColor); color != kAutoColor)
            border.color = color;
    }
    CopyBorderSetSkippingUnset(sections_.Current().pageBorders, borders_.sides);
}

void CFImport::BeginSection(size_t index)
{
    sections_.current = index;
    UpdateTextWidth();
    // Index 0 is section 1, and text positions count from 1 too. With 120 characters inserted so
    // far, the section starts at 121.
    builder_.sectionStarts.push_back({.section = Narrow<int32_t>(index + 1), .start = builder_.TextLength() + 1});
}

void CFImport::EndSection()
{
    paragraph_.endsSection = false;
    // The end is the position of the last character inserted, so a section that ends at 300 is
    // followed by one that starts at 301.
    if (!builder_.sectionStarts.empty())
        builder_.sectionStarts.back().end = builder_.TextLength();
}

// What follows the last w:sectPr stays in the last section.
void CFImport::NextSection()
{
    // The end must be recorded first, because BeginSection adds the entry that EndSection would
    // then find at the back. In the last section no entry is added, so a later EndSection
    // overwrites the end and takes in the text that followed.
    EndSection();
    if (!sections_.CurrentIsLast())
        BeginSection(sections_.current + 1);
}
