#include "export/cf_export.h"

#include "export/format_values.h"
#include "export/styles/run_props.h"
#include "frame/string_map.h"
#include "frame/units.h"
#include "hostdoc/builtin_styles.h"
#include "hostdoc/font_face.h"

#include <algorithm>

using fltexp::FE_STYLE;

namespace {

constexpr size_t kNoStyle = SIZE_MAX;
constexpr int32_t kDefaultFontSize = 24;  // half-points

bool IsParagraphStyle(const FE_STYLE& style)
{
    return style.record.type == HD_STYLE::kParagraphStyle;
}

bool IsNamedNormal(const FE_STYLE& style)
{
    return FindBuiltinStyleIndex(style.name) == kNormalStyle;
}

bool IsOfKind(const FE_STYLE& style, BuiltinStyleKind kind)
{
    return kind == (IsParagraphStyle(style) ? BuiltinStyleKind::paragraph : BuiltinStyleKind::character);
}

// A built-in number of another kind than the style's is no built-in style.
std::optional<std::u16string_view> BuiltinIdOf(const FE_STYLE& style)
{
    const uint16_t number = style.record.builtInNumber;
    if (!style.record.isBuiltIn || !IsOfKind(style, KindOfBuiltinStyle(number)))
        return std::nullopt;
    return BuiltinStyleId(number);
}

// The paragraph style that a reader is to take for "Normal": the built-in one, else the first of that name, as a block
// may hold a "Normal" that is not marked built-in.
size_t IndexOfNormal(std::span<const FE_STYLE> styles)
{
    const auto isBuiltinNormal = [](const FE_STYLE& style) { return BuiltinIdOf(style) == u"Normal"; };
    const auto isNamedNormal = [](const FE_STYLE& style) { return IsParagraphStyle(style) && IsNamedNormal(style); };
    auto normal = std::ranges::find_if(styles, isBuiltinNormal);
    if (normal == styles.end())
        normal = std::ranges::find_if(styles, isNamedNormal);
    return normal == styles.end() ? kNoStyle : static_cast<size_t>(normal - styles.begin());
}

// As word processors make an id of a name: without spaces, and each word begun with a capital.
std::u16string IdFromName(std::u16string_view name)
{
    std::u16string id;
    bool startsWord = true;
    for (const char16_t unit : name) {
        if (unit == u' ') {
            startsWord = true;
            continue;
        }
        id += startsWord ? ToUpperAscii(unit) : unit;
        startsWord = false;
    }
    return id;
}

// A style that the block does not take for built-in, but whose id or name would make a reader take it for one.
bool NeedsCustomMark(const FE_STYLE& style, bool isNormal)
{
    if (BuiltinIdOf(style) || isNormal)
        return false;
    return FindBuiltinStyleIndex(style.id) || FindBuiltinStyleByName(style.name);
}

// A built-in style takes the id that word processors give it; any other takes one made of its name, lengthened by "1"
// until it is unique.
void AssignStyleIds(std::span<FE_STYLE> styles)
{
    // Past this many, the style's number is appended instead, or ids would be as long as a name is frequent.
    constexpr size_t kMaxOnes = 8;
    // Every paragraph repeats its style's id.
    constexpr size_t kMaxStem = 255;

    WideStringSet taken = {u""};
    const auto assign = [&](FE_STYLE& style, size_t index) {
        const auto builtin = BuiltinIdOf(style);
        style.id = builtin ? std::u16string(*builtin) : IdFromName(style.name).substr(0, kMaxStem);
        const size_t stem = style.id.size();
        // A reader would take the id of a built-in style of another kind for that style: a character style is never
        // "Normal", a paragraph style never "Strong".
        if (const auto number = FindBuiltinStyleIndex(style.id);
            number && !IsOfKind(style, KindOfBuiltinStyle(*number)))
            style.id += u'1';
        while (!taken.insert(style.id).second)
            style.id += style.id.size() < stem + kMaxOnes ? u"1" : IntToWideString(Narrow<int64_t>(index));
    };
    // Built-in styles first, so that another style of a similar name cannot take their ids.
    for (size_t index = 0; index < styles.size(); ++index) {
        if (BuiltinIdOf(styles[index]))
            assign(styles[index], index);
    }
    for (size_t index = 0; index < styles.size(); ++index) {
        if (!BuiltinIdOf(styles[index]))
            assign(styles[index], index);
    }
}

// A number that names no style stands for the first.
size_t IndexOfStyle(std::span<const FE_STYLE> styles, size_t number)
{
    return number >= 1 && number <= styles.size() ? number - 1 : 0;
}

// The last style of a ring, which is the one that closes it, loses its base.
void BreakCycles(std::vector<size_t>& bases)
{
    std::vector<size_t> reachedFrom(bases.size(), kNoStyle);
    for (size_t start = 0; start < bases.size(); ++start) {
        size_t style = start;
        for (; style != kNoStyle && reachedFrom[style] == kNoStyle; style = bases[style])
            reachedFrom[style] = start;
        if (style == kNoStyle || reachedFrom[style] != start)
            continue;
        size_t last = style;
        for (size_t member = bases[style]; member != style; member = bases[member])
            last = std::max(last, member);
        bases[last] = kNoStyle;
    }
}

// For each style the index of its base, or kNoStyle.
std::vector<size_t> ChooseBases(std::span<const FE_STYLE> styles)
{
    std::vector<size_t> bases;
    for (const FE_STYLE& style : styles) {
        const size_t base = IndexOfStyle(styles, style.record.base);
        const bool isRoot = IsNamedNormal(style) && IsParagraphStyle(style);
        bases.push_back(isRoot || styles[base].record.type != style.record.type ? kNoStyle : base);
    }
    BreakCycles(bases);
    return bases;
}

// A character style of its own that sets nothing holds what the document gives every text, and writes nothing: the
// defaults give it that look again when it is read.
void WriteDocumentDefaults(CXmlElementWriter root, std::span<const FE_STYLE> styles, std::span<const size_t> bases)
{
    const auto rPr = root.AddChild(el::docDefaults).AddChild(el::rPrDefault).AddChild(el::rPr);
    for (size_t index = 0; index < styles.size(); ++index) {
        const HD_STYLE& style = styles[index].record;
        if (style.type != HD_STYLE::kCharacterStyle || style.characterMask != 0 || bases[index] != kNoStyle)
            continue;
        const std::u16string face = WideFace(style.font);
        if (face.empty() || style.font.head.height >= 0)
            break;
        rPr.AddChild(el::rFonts).SetAttribute(at::ascii, face);
        if (!IsColorMarker(style.color))
            rPr.AddValue(el::color, FormatColor(style.color));
        rPr.AddValue(el::sz, RoundedHalfPoints(-style.font.head.height));
        return;
    }
    rPr.AddChild(el::rFonts).SetAttribute(at::ascii, "Arial");
    rPr.AddValue(el::sz, kDefaultFontSize);
}

// The w:style element, up to its properties.
CXmlElementWriter WriteStyleStart(CXmlElementWriter root, std::span<const FE_STYLE> styles, size_t index,
                                  const FE_STYLE* base, size_t normal)
{
    const FE_STYLE& style = styles[index];
    const auto element = root.AddChild(el::style);
    element.SetAttribute(at::type, IsParagraphStyle(style) ? "paragraph" : "character");
    element.SetAttribute(at::styleId, style.id);
    if (index == 0)
        element.SetAttributeInt(at::default_, 1);
    if (NeedsCustomMark(style, index == normal))
        element.SetAttributeInt(at::customStyle, 1);

    element.AddValue(el::name, style.name.empty() ? style.id : style.name);
    if (base)
        element.AddValue(el::basedOn, base->id);
    if (IsParagraphStyle(style))
        element.AddValue(el::next, styles[style.record.next == 0 ? index : IndexOfStyle(styles, style.record.next)].id);
    element.AddChild(el::qFormat);
    return element;
}

}  // namespace

void CFExport::WriteStyles()
{
    std::vector<FE_STYLE>& styles = styles_.list;
    if (styles.empty())
        return;
    for (FE_STYLE& style : styles) {
        Require(IsParagraphStyle(style) || style.record.type == HD_STYLE::kCharacterStyle);
        style.record.font = MakeFontEntry(style.record.font.head, style.record.font.ext);
    }
    AssignStyleIds(styles);
    const std::vector<size_t> bases = ChooseBases(styles);
    const size_t normal = IndexOfNormal(styles);
    for (const FE_STYLE& style : styles) {
        if (!IsParagraphStyle(style))
            styles_.characterIds.insert(style.id);
    }

    const Writer root = AddPart(u"/word/styles.xml", ContentType::styles).CreateRootElement(ns::w, el::styles);
    WriteDocumentDefaults(root, styles, bases);
    root.AddChild(el::latentStyles);
    for (size_t index = 0; index < styles.size(); ++index) {
        const FE_STYLE* base = bases[index] == kNoStyle ? nullptr : &styles[bases[index]];
        WriteStyleProperties(WriteStyleStart(root, styles, index, base, normal), Narrow<uint32_t>(index + 1),
                             base ? &base->record : nullptr);
    }
    root.Close();
}

void CFExport::WriteStyleProperties(Writer element, uint32_t number, const HD_STYLE* base)
{
    const HD_STYLE& style = Numbered(styles_.list, number).record;
    const uint32_t fontIndex = AddHostFont(style.font);
    if (style.type == HD_STYLE::kParagraphStyle) {
        const fltexp::ListReference list = ApplyParagraphList({
            .styleNumber = number,
            .format = style.format,
            .font = style.font,
            .fontIndex = fontIndex,
            .color = style.color,
            .background = style.background,
        });
        fltexp::WriteParagraphFormat(element.AddChild(el::pPr), {style.format, list}, base ? &base->format : nullptr,
                                     std::nullopt);
    }
    fltexp::WriteStyleRunProperties(element.AddChild(el::rPr), style, base);
}
