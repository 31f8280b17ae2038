/*
 * Reads a DrawingML colour element into theme_.colorTarget, then applies its children to it as
 * transforms, one after the other. HandleColorElement takes the base colour and, only if there is
 * one, registers HandleColorTransform for the children. A colour is held both as rgb and as hsl:
 * the setters here change one form and recompute the other, so that the next transform can work in
 * either. The attributes of a:hslClr and a:scrgbClr go through the same Transform as child
 * elements do.
 */
#include "import/cf_import.h"
#include "platform/system.h"
#include "xml/value_parsers.h"

using fltimp::FI_THEME_COLOR;

namespace {

// DrawingML's names for the theme's colours, in the order of ThemeColorName.
// clang-format off
ZQ_WORD_TABLE(SchemeColorName,
    accent1, accent2, accent3, accent4, accent5, accent6, bg1, bg2, dk1, dk2, folHlink, hlink, lt1, lt2, phClr, tx1,
    tx2);
// clang-format on
static_assert(kWordsOfSchemeColorName.size() == kWordsOfThemeColorName.size());

using Parser = std::optional<int32_t> (*)(std::u16string_view);

struct HslTransform {
    el element;
    Parser parse;
    double whole;  // the value that stands for 1
    void (FI_THEME_COLOR::*apply)(double);
};

// An element's parser also sets its limits: shade and lumMod share ScaleLightness, but shade goes
// through the parser that stops at 100%.
constexpr HslTransform kHslTransforms[] = {
    {el::hue, ParsePositiveFixedAngle, kFullCircleAngle, &FI_THEME_COLOR::SetHue},
    {el::hueOff, ParseInt32, kFullCircleAngle, &FI_THEME_COLOR::AddHue},
    {el::hueMod, ParsePercentageNonNegative, kHundredPercent, &FI_THEME_COLOR::ScaleHue},
    {el::sat, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::SetSaturation},
    {el::satOff, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::AddSaturation},
    {el::satMod, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::ScaleSaturation},
    {el::lum, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::SetLightness},
    {el::lumOff, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::AddLightness},
    {el::lumMod, ParsePercentage, kHundredPercent, &FI_THEME_COLOR::ScaleLightness},
    {el::tint, ParsePercentageUpTo100, kHundredPercent, &FI_THEME_COLOR::Tint},
    {el::shade, ParsePercentageUpTo100, kHundredPercent, &FI_THEME_COLOR::ScaleLightness},
};

enum Channel : uint8_t { kRed, kGreen, kBlue };
enum class Change : uint8_t { set, add, scale };

struct ChannelTransform {
    el element;
    Channel channel;
    Change change;
};

constexpr ChannelTransform kChannelTransforms[] = {
    {el::red, kRed, Change::set},     {el::redOff, kRed, Change::add},     {el::redMod, kRed, Change::scale},
    {el::green, kGreen, Change::set}, {el::greenOff, kGreen, Change::add}, {el::greenMod, kGreen, Change::scale},
    {el::blue, kBlue, Change::set},   {el::blueOff, kBlue, Change::add},   {el::blueMod, kBlue, Change::scale},
};

int32_t ShareOf(int32_t whole, int32_t percentage)
{
    return platform::MulDiv(whole, percentage, kHundredPercent);
}

void TransformAlpha(FI_THEME_COLOR& color, el element, std::u16string_view value)
{
    // A value that cannot be read leaves alpha as it was: the set falls back to the present alpha,
    // the offset to 0 and the factor to 100%.
    if (element == el::alpha)
        color.alpha = ParsePercentageUpTo100(value).value_or(color.alpha);
    else if (element == el::alphaOff)
        color.alpha += ParseSignedPercentage(value).value_or(0);
    else if (element == el::alphaMod)
        color.alpha = ShareOf(color.alpha, ParsePercentageNonNegative(value).value_or(kHundredPercent));
    // Clamping after every step keeps an excess from carrying over: 80% with an offset of 50%
    // becomes 100%, and a factor of 50% then gives 50%, not 65%.
    color.alpha = std::clamp(color.alpha, 0, kHundredPercent);
}

void TransformHsl(FI_THEME_COLOR& color, el element, std::u16string_view value)
{
    const auto* transform = std::ranges::find(kHslTransforms, element, &HslTransform::element);
    if (transform == std::end(kHslTransforms))
        return;
    if (const auto number = transform->parse(value))
        (color.*transform->apply)(*number / transform->whole);
}

void TransformChannel(FI_THEME_COLOR& color, el element, std::u16string_view value)
{
    const auto* transform = std::ranges::find(kChannelTransforms, element, &ChannelTransform::element);
    const auto percentage = transform == std::end(kChannelTransforms) ? std::nullopt : ParsePercentage(value);
    // The percentage is also empty when no row matched, so `transform` is not dereferenced past
    // the table's end. A negative factor is ignored, while a negative offset darkens the channel.
    if (!percentage || (transform->change == Change::scale && *percentage < 0))
        return;
    uint32_t channels[] = {RedOf(color.rgb), GreenOf(color.rgb), BlueOf(color.rgb)};
    const auto before = static_cast<int32_t>(channels[transform->channel]);
    // Set and add take their share of the full 255, scale takes it of the channel itself. For a
    // red of 100, red at 20% gives 51, redOff at 20% gives 151 and redMod at 50% gives 50.
    const int32_t share = ShareOf(transform->change == Change::scale ? before : UINT8_MAX, *percentage);
    channels[transform->channel] = Saturate<uint8_t>(transform->change == Change::add ? before + share : share);
    color.SetRgb(MakeColor(channels[kRed], channels[kGreen], channels[kBlue]));
}

// An attribute of a:hslClr or a:scrgbClr does what the transform of that component does.
el ComponentOf(el element, at attribute)
{
    constexpr struct {
        el element;
        at attribute;
        el component;
    } kComponents[] = {
        {el::hslClr, at::hue, el::hue}, {el::hslClr, at::sat, el::sat},   {el::hslClr, at::lum, el::lum},
        {el::scrgbClr, at::r, el::red}, {el::scrgbClr, at::g, el::green}, {el::scrgbClr, at::b, el::blue},
    };
    for (const auto& row : kComponents) {
        if (row.element == element && row.attribute == attribute)
            return row.component;
    }
    // No transform table has a row for this, so other attributes change nothing.
    return el::unknown;
}

// An element belongs to at most one of the three groups, so the order of these calls does not
// matter.
void Transform(FI_THEME_COLOR& color, el element, std::u16string_view value)
{
    TransformAlpha(color, element, value);
    TransformHsl(color, element, value);
    TransformChannel(color, element, value);
}

// Without a value the colour stays untouched, and the false result keeps the children from being
// walked.
bool TakeRgb(FI_THEME_COLOR& color, std::optional<Color> rgb)
{
    if (rgb)
        color.SetRgb(*rgb);
    return rgb.has_value();
}

}  // namespace

// Hue is clamped, not wrapped around the circle. The hsl form is not read back from rgb here, so a
// hue set while the lightness is 0 survives until the lightness is set.
void FI_THEME_COLOR::SetHue(double value)
{
    hsl.hue = std::clamp(value, 0.0, 1.0);
    SyncRgbFromHsl();
}

void FI_THEME_COLOR::SetSaturation(double value)
{
    hsl.saturation = std::clamp(value, 0.0, 1.0);
    SyncRgbFromHsl();
}

void FI_THEME_COLOR::SetLightness(double value)
{
    hsl.luminance = std::clamp(value, 0.0, 1.0);
    SyncRgbFromHsl();
}

void FI_THEME_COLOR::SetRgb(Color color)
{
    rgb = color;
    SyncHslFromRgb();
}

void FI_THEME_COLOR::SyncHslFromRgb()
{
    // The unset colour has no components to convert, so it gets the default ones.
    hsl = rgb == kAutoColor ? Hsl() : RgbToHsl(rgb);
}

// Black and a colour that is not set have the same components, and neither becomes the other.
void FI_THEME_COLOR::SyncRgbFromHsl()
{
    // Setting the lightness of an unset colour to 0 thus leaves it unset, while any component
    // above 0 turns it into a real colour.
    if (rgb != kAutoColor || hsl.hue != 0 || hsl.saturation != 0 || hsl.luminance != 0)
        rgb = HslToRgb(hsl);
}

void CFImport::HandleColorElement()
{
    // HandleColorTransform dereferences the target without a test, so the target has to stay set
    // until the children have been walked.
    if (theme_.colorTarget && ReadBaseColor(*theme_.colorTarget))
        PushChildHandler(&CFImport::HandleColorTransform);
}

// False when the element gives nothing that its children could transform.
bool CFImport::ReadBaseColor(FI_THEME_COLOR& color)
{
    switch (ElementIn(ns::a)) {
    case el::srgbClr:
        return TakeRgb(color, ReadValColor());
    case el::prstClr:
        return TakeRgb(color, ParsePresetColor(ReadVal()));
    case el::sysClr:
        // An unknown system colour keeps the present rgb and still counts as a base, so its
        // transforms are applied.
        color.SetRgb(ParseSystemColor(ReadVal()).value_or(color.rgb));
        return true;
    case el::schemeClr: {
        const auto name = FindWord<SchemeColorName>(ReadVal());
        // The cast relies on both word tables having the same order; the assertion above compares
        // only their sizes. The slot is copied whole, so its alpha comes along and the theme's own
        // colour is not altered by the transforms.
        if (name != SchemeColorName::unknown)
            color = theme_.Slot(static_cast<ThemeColorName>(name));
        return name != SchemeColorName::unknown;
    }
    case el::hslClr:
        // Assigned directly, past the test in SyncRgbFromHsl: an unset colour becomes black first,
        // so that components that are all 0 give black and not an unset colour.
        color.rgb = HslToRgb(color.hsl);
        [[fallthrough]];
    case el::scrgbClr:
        // Components are set one at a time, and those without an attribute keep what the target
        // held before.
        while (NextAttribute())
            Transform(color, ComponentOf(Element().name, AttributeName()), AttributeValue());
        return true;
    default:
        return false;
    }
}

void CFImport::HandleColorTransform()
{
    // Each transform starts from the last one's result, so order counts: a red of 100 with redMod
    // 50% then redOff 40% gives 152, the other way round 101.
    Transform(*theme_.colorTarget, ElementIn(ns::a), ReadVal());
}
