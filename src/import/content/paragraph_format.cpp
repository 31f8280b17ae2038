#include "import/cf_import.h"

#include <algorithm>
#include <cstring>
#include <utility>

using fltimp::FI_PARA_PROPS;

namespace {

using Format = HD_PARA_FORMAT;

uint16_t AlignmentOf(const FI_PARA_PROPS& props)
{
    switch (props.jc) {
    case Justification::both:
    case Justification::distribute:
    case Justification::thaiDistribute:
        return Format::kAlignJustified;
    case Justification::highKashida:
    case Justification::lowKashida:
    case Justification::mediumKashida:
        return Format::kAlignJustified | Format::kKashida;
    case Justification::center:
        return Format::kAlignCenter;
    case Justification::end:
    case Justification::right:
        return props.bidi ? Format::kAlignLeft : Format::kAlignRight;
    default:
        return props.bidi ? Format::kAlignRight : Format::kAlignLeft;
    }
}

// False when the frame leaves the paragraph its own alignment.
bool AlignAsFrame(const FrameProps& frame, Format& format)
{
    if (frame.xAlign == FrameXAlign::unknown || frame.xAlign == FrameXAlign::left)
        return false;
    format.flags &= static_cast<uint16_t>(~(Format::kAlignmentMask | Format::kKashida));
    if (frame.xAlign == FrameXAlign::center)
        format.flags |= Format::kAlignCenter;
    else if (frame.xAlign != FrameXAlign::inside)
        format.flags |= Format::kAlignRight;
    return true;
}

void ConvertFlags(const FI_PARA_PROPS& props, Format& format)
{
    format.flags = AlignmentOf(props);
    if (props.keepLines)
        format.flags |= Format::kKeepLines;
    if (props.keepNext)
        format.flags |= Format::kKeepNext;
    if (props.pageBreakBefore)
        format.flags |= Format::kPageBreakBefore;
    if (props.widowControl)
        format.flags |= Format::kWidowControl;
    if (props.bidi)
        format.flags |= Format::kRightToLeft;
}

// The host lets no line reach into the margins.
void ConvertIndents(const FI_PARA_PROPS& props, Format& format)
{
    format.leftIndent = Saturate<int16_t>(std::max(props.indStart, 0));
    format.rightIndent = Saturate<int16_t>(std::max(props.indEnd, 0));
    const int64_t first = props.indFirstLine != 0 ? props.indFirstLine : -int64_t{props.indHanging};
    format.firstLineIndent = Saturate<int16_t>(std::max<int64_t>(first, -format.leftIndent));
}

void ConvertSpacing(const FI_PARA_PROPS& props, bool honoursAutoSpacing, Format& format)
{
    if (!(props.beforeAutospacing && honoursAutoSpacing))
        format.spaceBefore = Saturate<uint16_t>(props.spaceBefore);
    if (!(props.afterAutospacing && honoursAutoSpacing))
        format.spaceAfter = Saturate<uint16_t>(props.spaceAfter);
}

void ConvertLineSpacing(const FI_PARA_PROPS& props, Format& format)
{
    constexpr int64_t kSingleLine = FI_PARA_PROPS::kSingleLine;
    const auto cut = [](int64_t value) {
        return static_cast<uint16_t>(std::min<int64_t>(value, Format::kSpacingInTwips - 1));
    };
    const int64_t line = props.line;
    if (line < 0 || props.lineRule == LineRule::exact) {
        format.lineSpacing = Format::kSpacingInTwips | cut(std::abs(line));
        format.flags |= Format::kExactLineSpacing;
    } else if (props.lineRule == LineRule::auto_) {
        format.lineSpacing = cut((line * Format::kSingleSpacing + kSingleLine / 2) / kSingleLine);
    } else if (line > 0) {
        format.lineSpacing = Format::kSpacingInTwips | cut(line);
    }
}

// The width of one line, as the host draws a double border from its flag. A thick line is twice as wide as its size
// says.
uint16_t BorderWidthOf(const fltimp::FI_BORDER& border)
{
    const int64_t eighths = int64_t{border.size} * (border.style == BorderStyle::thick ? 2 : 1);
    return Saturate<uint16_t>(EighthPointsToTwips(eighths));
}

// The host draws all sides alike; the first one that is drawn says how.
void ConvertBorders(const fltimp::FI_BORDER_SET& borders, Format& format)
{
    constexpr std::pair<fltimp::BorderSide, uint16_t> kSideBits[] = {{fltimp::kTopBorder, Format::kBorderTop},
                                                                     {fltimp::kLeftBorder, Format::kBorderLeft},
                                                                     {fltimp::kBottomBorder, Format::kBorderBottom},
                                                                     {fltimp::kRightBorder, Format::kBorderRight}};
    bool isFirst = true;
    for (const auto& [side, bit] : kSideBits) {
        const fltimp::FI_BORDER& border = borders[side];
        if (border.style == BorderStyle::none || border.style == BorderStyle::nil)
            continue;
        if (std::exchange(isFirst, false)) {
            const bool isDouble = border.style == BorderStyle::double_ || border.style == BorderStyle::triple;
            format.borders = isDouble ? Format::kBorderDouble : Format::kBorderSingle;
            format.borderWidth = BorderWidthOf(border);
            format.borderDistance = Saturate<uint16_t>(border.space);
        }
        format.borders |= bit;
    }
    if (borders[fltimp::kInsideHBorder].style == BorderStyle::none)
        format.borders |= Format::kNoBorderBetween;
}

// A right-aligned stop this close to the right edge follows that edge.
constexpr int32_t kRightEdgeTolerance = 4;

// Where a paragraph's own stops may lie. A limit that is not positive does not apply.
struct TabLimits {
    int32_t first = 0;      // stops before it are left out
    int32_t overflow = 0;   // the first stop that reaches it is pulled back, and the rest left out
    int32_t rightEdge = 0;  // a right-aligned stop there becomes the stop at the margin
};

// Fills the slots of a format whose indents are set. The host knows no default stops, so they are written out too.
class TabSlots {
public:
    TabSlots(Format& format, bool rightToLeft) : format_(format), rightToLeft_(rightToLeft) {}

    size_t Count() const { return count_; }
    bool StartsWithDecimal() const { return count_ > 0 && format_.tabs[0].kind == TabKind::decimal; }

    void AddOwnStops(std::span<const TabStop> stops, TabLimits limits)
    {
        auto stop = std::ranges::lower_bound(stops, limits.first, {}, &TabStop::position);
        for (bool isLast = false; stop != stops.end() && !IsFull() && !isLast; ++stop) {
            int32_t position = stop->position;
            // A header's line ends at the edge: the first stop past it is pulled back, those behind it are out of
            // reach.
            if (limits.overflow > 0 && position >= limits.overflow && position > format_.leftIndent) {
                position = limits.overflow - 1;
                isLast = true;
            }

            TabKind kind = KindOf(stop->kind);
            if (kind == TabKind::right && limits.rightEdge > 0 &&
                std::abs(position - limits.rightEdge) <= kRightEdgeTolerance) {
                kind = TabKind::rightMargin;
                limits.rightEdge = 0;
            }
            format_.tabs[count_++] = {kind, static_cast<uint16_t>(position)};
        }
    }

    // When all slots are taken, the last stop gives way.
    void AddStopAtLeftIndent()
    {
        const auto position = static_cast<uint16_t>(std::min<int32_t>(format_.leftIndent, kMaxTabPosition));
        size_t slot = 0;
        while (slot < count_ && format_.tabs[slot].position < position)
            ++slot;
        if (slot == Format::kTabStops || (slot < count_ && format_.tabs[slot].position == position))
            return;
        if (!IsFull())
            ++count_;
        std::shift_right(format_.tabs + slot, format_.tabs + count_, 1);
        format_.tabs[slot] = {LeadingKind(), position};
    }

    void AddDefaultStopsAfter(int32_t start, int64_t interval)
    {
        if (interval == 0)
            return;
        int64_t position = FirstDefaultStopAfter(start, interval);
        for (; !IsFull() && position <= kMaxTabPosition; position += interval)
            format_.tabs[count_++] = {LeadingKind(), static_cast<uint16_t>(position)};
    }

    // Nothing follows the stop at the margin.
    void Complete(const DefaultTabs& defaults)
    {
        if (count_ == 0) {
            const TabStops& stops = defaults.Stops(rightToLeft_);
            static_assert(sizeof stops == sizeof format_.tabs);
            std::memcpy(format_.tabs, stops.data(), sizeof format_.tabs);
            return;
        }
        size_t slot = 0;
        while (slot < count_ && format_.tabs[slot].kind != TabKind::rightMargin)
            ++slot;
        if (slot < count_) {
            format_.tabs[slot].position = 0;
            count_ = slot + 1;
        } else {
            AddDefaultStopsAfter(format_.tabs[count_ - 1].position, defaults.Interval());
        }
        LeaveRestUnused();
    }

    void LeaveRestUnused() { std::fill(format_.tabs + count_, std::end(format_.tabs), kFillerTabStop); }

private:
    bool IsFull() const { return count_ == Format::kTabStops; }
    TabKind LeadingKind() const { return rightToLeft_ ? TabKind::right : TabKind::left; }

    // From right to left the sides are swapped, but the trailing side only until a leading stop has been met.
    TabKind KindOf(TabAlignment alignment)
    {
        switch (alignment) {
        case TabAlignment::center:
            return TabKind::center;
        case TabAlignment::decimal:
            return TabKind::decimal;
        case TabAlignment::end:
        case TabAlignment::right:
            return rightToLeft_ && !metLeadingStop_ ? TabKind::left : TabKind::right;
        default:
            metLeadingStop_ = true;
            return LeadingKind();
        }
    }

    Format& format_;
    const bool rightToLeft_;
    size_t count_ = 0;
    bool metLeadingStop_ = false;
};

}  // namespace

void CFImport::ConvertParagraphFormat()
{
    const FI_PARA_PROPS& props = paragraph_.current;
    Format& format = paragraph_.format.head;
    format = {};
    ConvertFlags(props, format);
    if (paragraph_.alignedForPageNumber)
        AlignAsFrame(props.frame, format);
    ConvertIndents(props, format);
    ConvertSpacing(props, !settings_.noHtmlAutoSpacing, format);
    ConvertLineSpacing(props, format);
    ConvertBorders(props.borders, format);
    ConvertTabStops();
}

void CFImport::ConvertTabStops()
{
    const FI_PARA_PROPS& props = paragraph_.current;
    Format& format = paragraph_.format.head;
    TabSlots slots(format, props.bidi);

    if (!props.tabs.empty()) {
        const auto boxWidth = TextBoxWidth();
        const int32_t edge = std::max(boxWidth.value_or(paragraph_.textWidth), 0) - format.rightIndent;
        const bool inColumns = stories_.kind == StoryKind::mainText && sections_.Current().columnCount > 1;
        slots.AddOwnStops(props.tabs, {.first = paragraph_.isListParagraph ? format.leftIndent : 0,
                                       .overflow = stories_.kind == StoryKind::headerFooter && !boxWidth ? edge : 0,
                                       .rightEdge = props.inTableCell || styles_.converting || inColumns ? 0 : edge});
    }
    if (styles_.converting)
        return slots.LeaveRestUnused();

    // The text of a cell aligns itself on a single decimal stop, without a tab character.
    const auto alignsOnDecimal = [&] { return slots.StartsWithDecimal() && IsTableOpen(); };
    const bool hasOnlyDecimalStop = slots.Count() == 1 && alignsOnDecimal();
    if (format.leftIndent > 0 && settings_.hangingIndentIsTabStop && !hasOnlyDecimalStop)
        slots.AddStopAtLeftIndent();
    if (slots.Count() == 0 && -format.firstLineIndent > kMinTabGap && !paragraph_.isListParagraph)
        slots.AddDefaultStopsAfter(format.leftIndent + format.firstLineIndent, paragraph_.defaultTabs.Interval());

    if (alignsOnDecimal())
        slots.LeaveRestUnused();
    else
        slots.Complete(paragraph_.defaultTabs);
}

void CFImport::AlignParagraphForPageNumber()
{
    const FI_PARA_PROPS& props = paragraph_.current;
    if (props.hasFrame && IsParagraphEmpty() && AlignAsFrame(props.frame, paragraph_.format.head))
        paragraph_.alignedForPageNumber = true;
}
