#include "import/drawing/frame_values.h"

#include "platform/system.h"

using fltimp::FI_ALIGNMENT;
using fltimp::FI_AXIS_POSITION;
using fltimp::FI_FRAME;
using fltimp::FI_REFERENCE;
using fltimp::FI_WRAP;

namespace {

constexpr platform::ScreenDpi kScreen = platform::GetScreenDpi();
constexpr FI_AXIS_POSITION kFromPage = {FI_ALIGNMENT::none, FI_REFERENCE::page};

template <class Value, size_t Count>
std::optional<Value> FindValue(std::u16string_view word, const std::pair<std::u16string_view, Value> (&table)[Count])
{
    const auto found = std::ranges::find(table, word, [](const auto& entry) { return entry.first; });
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

// The text before the first of the separators, which is passed over too.
std::u16string_view TakeUntil(std::u16string_view& text, std::u16string_view separators)
{
    const std::u16string_view taken = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

// Of a list separated by commas or blanks. Blanks beside a comma make no further item.
std::u16string_view TakeItem(std::u16string_view& list)
{
    list = TrimSpaces(list);
    const std::u16string_view item = list.substr(0, list.find_first_of(u", "));
    list = TrimSpaces(list.substr(item.size()));
    if (list.starts_with(u','))
        list.remove_prefix(1);
    return item;
}

std::u16string_view TakeCssValue(std::u16string_view& style)
{
    style.remove_prefix(std::min(style.find_first_not_of(u' '), style.size()));
    if (!style.starts_with(u'"') && !style.starts_with(u'\''))
        return TrimSpaces(TakeUntil(style, u";"));
    const std::u16string_view quote = style.substr(0, 1);
    style.remove_prefix(1);
    const std::u16string_view value = TakeUntil(style, quote);
    TakeUntil(style, u";");
    return TrimSpaces(value);
}

std::optional<FI_REFERENCE> ParseCssReference(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_REFERENCE> kWords[] = {{u"margin", FI_REFERENCE::margin},
                                                                       {u"page", FI_REFERENCE::page},
                                                                       {u"text", FI_REFERENCE::text},
                                                                       {u"char", FI_REFERENCE::character}};
    return FindValue(text, kWords);
}

void ApplyHorizontalPosition(std::u16string_view value, FI_ALIGNMENT& alignment)
{
    if (value == u"absolute")
        alignment = FI_ALIGNMENT::none;
    else
        alignment = value == u"from-left" ? FI_ALIGNMENT::start : ParseHorizontalAlignment(value).value_or(alignment);
}

void ApplyVerticalPosition(std::u16string_view value, FI_ALIGNMENT& alignment)
{
    if (value == u"absolute")
        alignment = FI_ALIGNMENT::none;
    else
        alignment = value == u"from-top" ? FI_ALIGNMENT::start : ParseVerticalAlignment(value).value_or(alignment);
}

// Behind the text, the index is the height that DrawingML would give, less a constant.
void ApplyZIndex(std::u16string_view value, FI_FRAME& frame)
{
    constexpr int32_t kBehindTextOffset = 0x1e000000;
    frame.zOrder = ParseWideDecimal(value, true);
    frame.behindText |= frame.zOrder < 0;
    if (frame.zOrder < 0 && frame.zOrder >= -kBehindTextOffset)
        frame.zOrder += kBehindTextOffset;
}

void ApplyCssProperty(std::u16string_view name, std::u16string_view value, FI_FRAME& frame)
{
    const auto length = [&](int32_t& field, int32_t dpi) {
        if (value != u"auto")
            field = ParseCssLength(value, dpi, 0, frame.IsMember() ? BareNumber::asWritten : BareNumber::refused);
    };
    const auto distance = [&](Side side, int32_t dpi) {
        frame.distances.Set(side, ParseCssLength(value, dpi, 0, BareNumber::emu));
    };

    if (name == u"left" || name == u"margin-left")
        length(frame.bounds.left, kScreen.horizontal);
    else if (name == u"top" || name == u"margin-top")
        length(frame.bounds.top, kScreen.vertical);
    else if (name == u"width")
        length(frame.bounds.width, kScreen.horizontal);
    else if (name == u"height")
        length(frame.bounds.height, kScreen.vertical);
    else if (name == u"position")
        frame.positioned = value == u"absolute";
    else if (name == u"z-index")
        ApplyZIndex(value, frame);
    else if (name == u"mso-position-horizontal")
        ApplyHorizontalPosition(value, frame.horizontal.alignment);
    else if (name == u"mso-position-vertical")
        ApplyVerticalPosition(value, frame.vertical.alignment);
    else if (name == u"mso-position-horizontal-relative")
        frame.horizontal.reference = ParseCssReference(value).value_or(frame.horizontal.reference);
    else if (name == u"mso-position-vertical-relative")
        frame.vertical.reference =
            value == u"line" ? FI_REFERENCE::character : ParseCssReference(value).value_or(frame.vertical.reference);
    else if (name == u"mso-wrap-distance-left")
        distance(Side::left, kScreen.horizontal);
    else if (name == u"mso-wrap-distance-top")
        distance(Side::top, kScreen.vertical);
    else if (name == u"mso-wrap-distance-right")
        distance(Side::right, kScreen.horizontal);
    else if (name == u"mso-wrap-distance-bottom")
        distance(Side::bottom, kScreen.vertical);
    else if (name == u"mso-fit-shape-to-text")
        frame.fitsText = ParseVmlBool(value);
}

}  // namespace

std::optional<FI_ALIGNMENT> ParseHorizontalAlignment(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_ALIGNMENT> kWords[] = {
        {u"left", FI_ALIGNMENT::start},    {u"center", FI_ALIGNMENT::center},   {u"right", FI_ALIGNMENT::end},
        {u"inside", FI_ALIGNMENT::inside}, {u"outside", FI_ALIGNMENT::outside},
    };
    return FindValue(text, kWords);
}

std::optional<FI_ALIGNMENT> ParseVerticalAlignment(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_ALIGNMENT> kWords[] = {
        {u"top", FI_ALIGNMENT::start},     {u"center", FI_ALIGNMENT::center},   {u"bottom", FI_ALIGNMENT::end},
        {u"inside", FI_ALIGNMENT::inside}, {u"outside", FI_ALIGNMENT::outside},
    };
    return FindValue(text, kWords);
}

FI_AXIS_POSITION ParseHorizontalBase(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_AXIS_POSITION> kWords[] = {
        {u"character", {FI_ALIGNMENT::none, FI_REFERENCE::character}},
        {u"column", {FI_ALIGNMENT::none, FI_REFERENCE::text}},
        {u"margin", {FI_ALIGNMENT::none, FI_REFERENCE::margin}},
        {u"leftMargin", {FI_ALIGNMENT::start, FI_REFERENCE::margin}},
        {u"rightMargin", {FI_ALIGNMENT::end, FI_REFERENCE::margin}},
        {u"insideMargin", {FI_ALIGNMENT::inside, FI_REFERENCE::margin}},
        {u"outsideMargin", {FI_ALIGNMENT::outside, FI_REFERENCE::margin}},
    };
    return FindValue(text, kWords).value_or(kFromPage);
}

FI_AXIS_POSITION ParseVerticalBase(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_AXIS_POSITION> kWords[] = {
        {u"line", {FI_ALIGNMENT::none, FI_REFERENCE::character}},
        {u"paragraph", {FI_ALIGNMENT::none, FI_REFERENCE::text}},
        {u"margin", {FI_ALIGNMENT::none, FI_REFERENCE::margin}},
        {u"topMargin", {FI_ALIGNMENT::start, FI_REFERENCE::margin}},
        {u"bottomMargin", {FI_ALIGNMENT::end, FI_REFERENCE::margin}},
        {u"insideMargin", {FI_ALIGNMENT::inside, FI_REFERENCE::margin}},
        {u"outsideMargin", {FI_ALIGNMENT::outside, FI_REFERENCE::margin}},
    };
    return FindValue(text, kWords).value_or(kFromPage);
}

std::optional<FI_WRAP> ParseVmlWrap(std::u16string_view text)
{
    constexpr std::pair<std::u16string_view, FI_WRAP> kWords[] = {
        {u"none", FI_WRAP::none},
        {u"square", FI_WRAP::square},
        {u"through", FI_WRAP::through},
        {u"tight", FI_WRAP::tight},
        {u"topAndBottom", FI_WRAP::topAndBottom},
    };
    return FindValue(text, kWords);
}

bool ParseVmlBool(std::u16string_view text)
{
    return text != u"f" && text != u"false";
}

int32_t ParseVmlLineWidth(std::u16string_view text)
{
    return ParseCssLength(text, kScreen.vertical, 0, BareNumber::emu);
}

void ParseVmlStyle(std::u16string_view style, FI_FRAME& frame)
{
    while (true) {
        const std::u16string_view name = TrimSpaces(TakeUntil(style, u":"));
        const std::u16string_view value = TakeCssValue(style);
        if (name.empty() || value.empty())
            return;
        ApplyCssProperty(name, value, frame);
    }
}

HD_SIDES<int32_t> ParseVmlInset(std::u16string_view text)
{
    HD_SIDES<int32_t> insets = FI_FRAME::kDefaultInsets;
    for (const Side side : {Side::left, Side::top, Side::right, Side::bottom}) {
        if (const std::u16string_view item = TakeItem(text); !item.empty())
            insets.Set(side, std::max(ParseCssLength(item, kScreen.vertical, 0, BareNumber::refused), 0));
    }
    return insets;
}

fltimp::FI_POINT ParseVmlCoordPair(std::u16string_view text)
{
    const int32_t x = ParseWideDecimal(TakeItem(text), true);
    return {x, ParseWideDecimal(TakeItem(text), true)};
}
