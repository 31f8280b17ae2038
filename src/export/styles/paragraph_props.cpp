/*
 * Writes the paragraph properties of a format as the differences from the style that it is based
 * on; without a base, nearly everything is written. WriteParagraphFormat calls one writer for each
 * group of properties, and each compares the two formats for itself. Tab stops take more work: the
 * host's list can hold default stops behind the paragraph's own, so CountOwnTabStops finds where
 * the own ones end, and TabList turns those into markup terms before they are compared.
 */
#include "export/styles/paragraph_props.h"

#include "export/cf_export.h"
#include "export/format_values.h"
#include "export/styles/run_props.h"
#include "hostdoc/default_tabs.h"
#include "platform/system.h"

#include <algorithm>
#include <cstdlib>

namespace fltexp {
namespace {

using Writer = CXmlElementWriter;
using Format = HD_PARA_FORMAT;

// The bits for a double line or for no line between paragraphs are left out, since they do not
// make a border by themselves.
constexpr uint16_t kBorderSides =
    Format::kBorderLeft | Format::kBorderRight | Format::kBorderTop | Format::kBorderBottom;
constexpr int32_t kSingleLine = 240;  // w:line under the rule "auto"

bool HasFlag(const Format& format, uint16_t flags)
{
    return (format.flags & flags) != 0;
}

bool FlagsDiffer(const Format& format, const Format& base, uint16_t flags)
{
    return ((format.flags ^ base.flags) & flags) != 0;
}

// No base counts as a base with the flag off. A flag that is on only here adds the bare element,
// one that is on only in the base is written as "off", and equal flags write nothing.
void WriteSwitch(Writer pPr, el name, uint16_t flag, const Format& format, const Format* base)
{
    const bool on = HasFlag(format, flag);
    if (on == (base && HasFlag(*base, flag)))
        return;
    if (on)
        pPr.AddChild(name);
    else
        pPr.AddValue(name, "off");
}

// Unlike the other switches, it is on where nothing sets it.
void WriteWidowControl(Writer pPr, const Format& format, const Format* base)
{
    const bool on = HasFlag(format, Format::kAnyWidowControl);
    if (!base || on != HasFlag(*base, Format::kAnyWidowControl))
        pPr.AddValue(el::widowControl, on ? "on" : "off");
}

void WriteListReference(Writer pPr, ListReference list)
{
    const Writer numPr = pPr.AddChild(el::numPr);
    numPr.AddValue(el::ilvl, list.level);
    numPr.AddValue(el::numId, list.number);
}

bool HasBorder(const Format& format)
{
    return (format.borders & kBorderSides) != 0;
}

bool HasBorderBetween(const Format& format)
{
    return HasBorder(format) && !(format.borders & Format::kNoBorderBetween);
}

bool BordersDiffer(const Format& format, const Format* base)
{
    // A base without any side counts as no base, so a width or distance left over in a format
    // without borders makes no difference.
    if (!base || !HasBorder(*base))
        return HasBorder(format);
    return format.borders != base->borders || format.borderWidth != base->borderWidth ||
           format.borderDistance != base->borderDistance;
}

void WriteBorderLine(Writer pBdr, el side, const Format& format)
{
    const Writer line = pBdr.AddValue(side, format.borders & Format::kBorderDouble ? "double" : "single");
    if (format.borderWidth != 0)
        line.SetAttributeInt(at::sz, BorderWidthToEighths(format.borderWidth));
    line.SetAttributeInt(at::space, BorderDistanceToPoints(format.borderDistance));
}

void WriteBorders(Writer pPr, const Format& format, const Format* base)
{
    static constexpr std::pair<el, uint16_t> kSideBits[] = {
        {el::top, Format::kBorderTop},
        {el::left, Format::kBorderLeft},
        {el::bottom, Format::kBorderBottom},
        {el::right, Format::kBorderRight},
    };

    if (!BordersDiffer(format, base))
        return;
    const Writer pBdr = pPr.AddChild(el::pBdr);
    // All four sides are written once the borders differ, with "none" for a missing one, as it
    // would otherwise come through from the base.
    for (const auto& [side, bit] : kSideBits) {
        if (format.borders & bit)
            WriteBorderLine(pBdr, side, format);
        else
            pBdr.AddValue(side, "none");
    }
    // A line between paragraphs needs a top or bottom border here. With only a left border, "nil"
    // is written instead. The base can be read in the last case: when this format has no border,
    // BordersDiffer returned true only because the base has one.
    if (HasBorderBetween(format) && (format.borders & (Format::kBorderTop | Format::kBorderBottom)))
        WriteBorderLine(pBdr, el::between, format);
    else if (HasBorderBetween(HasBorder(format) ? format : *base))
        pBdr.AddValue(el::between, "nil");
}

struct TabStop {
    TabKind kind;
    int64_t position;

    bool operator==(const TabStop&) const = default;
};

}  // namespace

// Returns how many leading slots hold the paragraph's own stops; the used slots after them are
// default stops. With an interval of 720 and no indents, a list of 720, 1440, 2160 and so on to
// its end gives 0.
size_t CountOwnTabStops(const Format& format, int64_t interval)
{
    size_t count = 0;
    while (count < Format::kTabStops && format.tabs[count].position != HD_TAB_STOP::kUnused) {
        if (format.tabs[count].kind == TabKind::rightMargin)
            return count + 1;  // nothing follows it
        ++count;
    }
    // Without an interval no stop can be told to be a default one, so all count as own.
    if (interval <= 0)
        return count;

    const TabKind leading = HasFlag(format, Format::kRightToLeft) ? TabKind::right : TabKind::left;
    // True when the slots from `kept` on are nothing but default stops. They must go on until the
    // slots or the positions run out: a row that ends earlier reaches `count` inside the loop and
    // fails, because it was set by hand as far as can be told.
    const auto followsDefaults = [&](size_t kept, int64_t position, int64_t step) {
        size_t slot = kept;
        for (; slot < Format::kTabStops && position < HD_TAB_STOP::kUnused; ++slot, position += step) {
            if (slot == count || format.tabs[slot].kind != leading || format.tabs[slot].position != position)
                return false;
        }
        return slot == count;
    };
    // Without stops of its own, a paragraph without indents gets the default stops from the first on. The host's own
    // interval counts too: its empty paragraph has those stops, whatever the document's interval.
    if (format.leftIndent <= 0 && format.firstLineIndent >= -kMinTabGap &&
        (followsDefaults(0, interval, interval) || followsDefaults(0, kHostTabInterval, kHostTabInterval)))
        return 0;
    // Goes upwards, so the fewest own stops that explain the list win.
    for (size_t kept = 1; kept < count; ++kept) {
        if (followsDefaults(kept, FirstDefaultStopAfter(format.tabs[kept - 1].position, interval), interval))
            return kept;
    }
    return count;
}

// Guesses the interval from the gap between the last two stops, then lets CountOwnTabStops check
// that the stops before them fit it.
std::optional<int32_t> DefaultTabIntervalOf(const Format& format)
{
    // So many default stops at least, lest a few evenly spaced stops of the paragraph's own be taken for them.
    constexpr size_t kEnoughDefaults = 3;
    size_t count = 0;
    while (count < Format::kTabStops && format.tabs[count].position != HD_TAB_STOP::kUnused)
        ++count;
    // The minimum also keeps the two reads at the end of the list below within the used slots.
    if (count < kEnoughDefaults || format.tabs[count - 1].kind == TabKind::rightMargin)
        return std::nullopt;
    const int32_t gap = format.tabs[count - 1].position - format.tabs[count - 2].position;
    // Of ten stops at most seven may be own. If eight are, the two left are too few and there is
    // no result.
    if (gap <= 0 || CountOwnTabStops(format, gap) + kEnoughDefaults > count)
        return std::nullopt;
    return gap;
}

namespace {

// The stops of a format as the markup has them.
class TabList {
public:
    TabList() = default;

    // A stop at the right margin is the last one, and is left out where the margin is not known. It lies where the
    // paragraph's right indent begins.
    TabList(const Format& format, std::optional<int64_t> rightMargin, size_t count = Format::kTabStops,
            size_t leftOut = Format::kTabStops)
    {
        const bool mirrored = HasFlag(format, Format::kRightToLeft);
        for (size_t slot = 0; slot < count; ++slot) {
            const HD_TAB_STOP stop = format.tabs[slot];
            if (slot == leftOut)
                continue;
            // With the margin at 9000 and a right indent of 500 the stop lies at 8500. An indent
            // wider than the margin gives 0.
            if (stop.kind == TabKind::rightMargin && rightMargin)
                stops_[count_++] = {stop.kind, std::max<int64_t>(*rightMargin - format.rightIndent, 0)};
            if (stop.kind == TabKind::rightMargin || stop.position == HD_TAB_STOP::kUnused)
                break;
            stops_[count_++] = {mirrored ? Mirrored(stop.kind) : stop.kind, stop.position};
        }
    }

    // The span points into this object, so the list has to outlive it.
    std::span<const TabStop> Stops() const { return {stops_, count_}; }

private:
    static TabKind Mirrored(TabKind kind)
    {
        if (kind == TabKind::left)
            return TabKind::right;
        return kind == TabKind::right ? TabKind::left : kind;
    }

    TabStop stops_[Format::kTabStops];
    size_t count_ = 0;
};

std::string_view TabKindName(TabKind kind)
{
    switch (kind) {
    case TabKind::right:
    case TabKind::rightMargin:
        return "right";
    case TabKind::center:
        return "center";
    case TabKind::decimal:
        return "decimal";
    default:
        return "left";
    }
}

// The import puts a leading stop at a positive left indent by itself. Written in a right-to-left paragraph, that stop
// would make the import read every trailing stop after it as right-aligned, and a left stop behind it would come back
// as a right one. There it is left for the import to make: the slot of that stop, else `count`.
size_t StopLeftToImport(const Format& format, size_t count)
{
    if (!HasFlag(format, Format::kRightToLeft) || format.leftIndent <= 0)
        return count;
    // A stop cannot lie at kUnused, which marks an empty slot, so a larger indent is looked for at
    // the last position before it.
    const int32_t indent = std::min<int32_t>(format.leftIndent, HD_TAB_STOP::kUnused - 1);
    const auto stops = std::span(format.tabs).first(count);
    const auto atIndent = std::ranges::find_if(
        stops, [&](HD_TAB_STOP stop) { return stop.kind == TabKind::right && stop.position == indent; });
    const auto isLeft = [](HD_TAB_STOP stop) { return stop.kind == TabKind::left; };
    // The stop is left out only if a left one follows it. With an indent of 720, a right stop at
    // 720 and a left one at 2000, the result is the slot of 720. `count` matches no slot that
    // TabList visits, so nothing is left out then.
    if (atIndent == stops.end() || std::none_of(atIndent + 1, stops.end(), isLeft))
        return count;
    return static_cast<size_t>(atIndent - stops.begin());
}

void WriteTabs(Writer pPr, const Format& format, const Format* base, std::optional<int64_t> rightMargin,
               int64_t tabInterval)
{
    const size_t count = CountOwnTabStops(format, tabInterval);
    const TabList ownList(format, rightMargin, count, StopLeftToImport(format, count));
    // Built without a margin, the base's list has no right margin stop, so such a stop of the
    // paragraph's own is written even if the base has one too.
    const TabList baseList = base ? TabList(*base, std::nullopt) : TabList();
    const auto own = ownList.Stops();
    const auto inherited = baseList.Stops();
    if (std::ranges::equal(own, inherited))
        return;

    // The element is made with the first stop that goes into it, so lists that differ only in
    // their order leave no empty one behind.
    Writer tabs;
    const auto addTab = [&](std::string_view kind, int64_t position) {
        if (!tabs)
            tabs = pPr.AddChild(el::tabs);
        tabs.AddValue(el::tab, kind).SetAttributeInt(at::pos, position);
    };
    for (const TabStop& stop : own) {
        if (std::ranges::find(inherited, stop) == inherited.end())
            addTab(TabKindName(stop.kind), stop.position);
    }
    // A stop replaces an inherited one at its position, where a "clear" would remove both.
    for (const TabStop& stop : inherited) {
        // Compared by position alone: a centered stop at 1440 over an inherited left one at 1440
        // is written above and needs no "clear".
        if (std::ranges::find(own, stop.position, &TabStop::position) == own.end())
            addTab("clear", stop.position);
    }
}

void SetLineSpacing(Writer spacing, const Format& format)
{
    // The bit marks the rest of the value as twips and is taken off before writing. Other values
    // are multiples of kSingleSpacing, so twice that gives 480.
    if (format.lineSpacing & Format::kSpacingInTwips) {
        spacing.SetAttributeInt(at::line, format.lineSpacing - Format::kSpacingInTwips);
        spacing.SetAttribute(at::lineRule, HasFlag(format, Format::kExactLineSpacing) ? "exact" : "atLeast");
    } else {
        spacing.SetAttributeInt(at::line, platform::MulDiv(format.lineSpacing, kSingleLine, Format::kSingleSpacing));
        spacing.SetAttribute(at::lineRule, "auto");
    }
}

void WriteSpacing(Writer pPr, const Format& format, const Format* base)
{
    const bool before = !base || format.spaceBefore != base->spaceBefore;
    const bool after = !base || format.spaceAfter != base->spaceAfter;
    // The line value and its rule are written together, so a change of the exact flag alone writes
    // both.
    const bool line =
        !base || format.lineSpacing != base->lineSpacing || FlagsDiffer(format, *base, Format::kExactLineSpacing);
    if (!before && !after && !line)
        return;

    const Writer spacing = pPr.AddChild(el::spacing);
    if (before)
        spacing.SetAttributeInt(at::before, format.spaceBefore);
    if (after)
        spacing.SetAttributeInt(at::after, format.spaceAfter);
    if (line)
        SetLineSpacing(spacing, format);
}

void WriteIndents(Writer pPr, const Format& format, const Format* base)
{
    // Each indent is compared and written separately, so those that are equal stay with the style
    // and follow its later changes.
    const bool left = !base || format.leftIndent != base->leftIndent;
    const bool right = !base || format.rightIndent != base->rightIndent;
    const bool firstLine = !base || format.firstLineIndent != base->firstLineIndent;
    if (!left && !right && !firstLine)
        return;

    const Writer ind = pPr.AddChild(el::ind);
    if (left)
        ind.SetAttributeInt(at::left, format.leftIndent);
    if (right)
        ind.SetAttributeInt(at::right, format.rightIndent);
    if (firstLine)
        SetFirstLineIndent(ind, format.firstLineIndent);
}

// The host names the sides of the page, the markup those of the line: its "left" is where the line starts.
std::string_view AlignmentName(const Format& format)
{
    const bool rightToLeft = HasFlag(format, Format::kRightToLeft);
    switch (format.flags & Format::kAlignmentMask) {
    case Format::kAlignLeft:
        return rightToLeft ? "right" : "left";
    case Format::kAlignRight:
        return rightToLeft ? "left" : "right";
    case Format::kAlignCenter:
        return "center";
    default:
        return HasFlag(format, Format::kKashida) ? "mediumKashida" : "both";
    }
}

void WriteAlignment(Writer pPr, const Format& format, const Format* base)
{
    // The direction is compared too, because the same alignment bits change their name with it:
    // aligned left is "left" in one direction and "right" in the other.
    if (!base || FlagsDiffer(format, *base, Format::kAlignmentMask | Format::kRightToLeft | Format::kKashida))
        pPr.AddValue(el::jc, AlignmentName(format));
}

}  // namespace

void WriteParagraphFormat(Writer pPr, const FE_PARA_FORMAT& format, const HD_PARA_FORMAT_ENTRY* base,
                          std::optional<int64_t> rightMargin, int64_t tabInterval)
{
    const Format& own = format.entry.head;
    const Format* inherited = base ? &base->head : nullptr;

    // The calls follow the order in which the schema of WordprocessingML lists the children of
    // pPr, so a new property has to go in at its place there.
    WriteSwitch(pPr, el::keepNext, Format::kKeepNext, own, inherited);
    WriteSwitch(pPr, el::keepLines, Format::kKeepLines, own, inherited);
    WriteSwitch(pPr, el::pageBreakBefore, Format::kPageBreakBefore, own, inherited);
    WriteWidowControl(pPr, own, inherited);
    // A paragraph in a list writes its reference even if the base has a label too. One without a
    // label writes an empty reference to leave the base's list.
    if (HasListLabel(format.entry))
        WriteListReference(pPr, format.list);
    else if (base && HasListLabel(*base))
        WriteListReference(pPr, {});
    WriteBorders(pPr, own, inherited);
    WriteTabs(pPr, own, inherited, rightMargin, tabInterval);
    WriteSwitch(pPr, el::bidi, Format::kRightToLeft, own, inherited);
    WriteSpacing(pPr, own, inherited);
    WriteIndents(pPr, own, inherited);
    WriteAlignment(pPr, own, inherited);
}

// An indent of -360 becomes a hanging one of 360, as the markup has no negative first line; 0 is
// written as firstLine.
void SetFirstLineIndent(Writer ind, int32_t indent)
{
    ind.SetAttributeInt(indent < 0 ? at::hanging : at::firstLine, std::abs(indent));
}

}  // namespace fltexp

void CFExport::WriteParagraphProperties(Writer pPr, const fltexp::FE_PARA_FORMAT& format, const fltexp::FE_STYLE* base)
{
    // Right margin stops are measured against the width of the cell where there is one, else that
    // of the story. The tab interval is that of the outermost document, also for a nested export.
    fltexp::WriteParagraphFormat(pPr, format, base ? &base->record.format : nullptr,
                                 CellTextWidth().value_or(story_.textWidth), Outermost().document_.defaultTabInterval);
}

// An rPr inside pPr formats the paragraph mark and not the text. The schema puts it behind the
// properties written above, so this call has to come after them.
void CFExport::WriteParagraphMarkSize(Writer pPr, int16_t height)
{
    pPr.AddChild(el::rPr).AddValue(el::sz, fltexp::HalfPointsOf(height));
}
