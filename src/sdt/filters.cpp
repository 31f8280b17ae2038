#include "sdt/filters.h"

#include "xml/color_parsers.h"
#include "xml/value_parsers.h"

namespace fltexp {
namespace {

// clang-format off
ZQ_WORD_TABLE(Calendar,
    gregorian, gregorianArabic, gregorianMeFrench, gregorianUs, gregorianXlitEnglish, gregorianXlitFrench, hebrew,
    hijri, japan, korea, none, saka, taiwan, thai);
ZQ_WORD_TABLE(DateStorage, date, dateTime, text);
ZQ_WORD_TABLE(Appearance, boundingBox, hidden, tags);
ZQ_WORD_TABLE(Brackets, angle, curly, none, round, square);
ZQ_WORD_TABLE(TextEffect, antsBlack, antsRed, blinkBackground, lights, none, shimmer, sparkle);
ZQ_WORD_TABLE(Emphasis, circle, comma, dot, none, underDot);
// clang-format on

// The tests of a value

using Accepted = std::optional<std::u16string_view>;

Accepted AcceptIf(bool passes, std::u16string_view value)
{
    return passes ? Accepted(value) : std::nullopt;
}

Accepted Any(std::u16string_view value)
{
    return value;
}

Accepted Text(std::u16string_view value)
{
    return AcceptIf(!value.empty(), value);
}

Accepted Boolean(std::u16string_view value)
{
    return AcceptIf(IsStrictBool(value), value);
}

template <class Word>
Accepted OneOf(std::u16string_view value)
{
    return AcceptIf(FindWord<Word>(value) != Word::unknown, value);
}

Accepted Highlight(std::u16string_view value)
{
    return AcceptIf(ParseHighlightColor(value).has_value(), value);
}

// Art borders are for pages only.
Accepted TextBorder(std::u16string_view value)
{
    const BorderStyle style = FindWord<BorderStyle>(value);
    return AcceptIf(IsLineBorderStyle(style) || style == BorderStyle::none || style == BorderStyle::nil, value);
}

using enum SdtRole;

template <auto Test>
constexpr SdtAttributeFilter kVal[] = {{at::val, Test}};

// Run properties

// clang-format off
constexpr SdtAttributeFilter kBorder[] = {
    {at::val, TextBorder}, {at::color, Text}, {at::space, Text}, {at::sz, Text}, {at::themeColor, Text},
    {at::themeShade, Text}, {at::themeTint, Text}, {at::frame, NormalizeOnOff}, {at::shadow, NormalizeOnOff}};
constexpr SdtAttributeFilter kColor[] = {
    {at::val, Text}, {at::themeColor, Text}, {at::themeShade, Text}, {at::themeTint, Text}};
constexpr SdtAttributeFilter kEastAsianLayout[] = {
    {at::id, Text}, {at::combine, NormalizeOnOff}, {at::combineBrackets, OneOf<Brackets>}, {at::vert, NormalizeOnOff},
    {at::vertCompress, NormalizeOnOff}};
constexpr SdtAttributeFilter kFitText[] = {{at::val, Text}, {at::id, Text}};
constexpr SdtAttributeFilter kLanguages[] = {{at::val, Text}, {at::bidi, Text}, {at::eastAsia, Text}};
constexpr SdtAttributeFilter kFonts[] = {
    {at::ascii, Text}, {at::cs, Text}, {at::eastAsia, Text}, {at::hAnsi, Text}, {at::asciiTheme, OneOf<ThemeFont>},
    {at::cstheme, OneOf<ThemeFont>}, {at::eastAsiaTheme, OneOf<ThemeFont>}, {at::hAnsiTheme, OneOf<ThemeFont>}};
constexpr SdtAttributeFilter kShading[] = {
    {at::val, OneOf<ShadingPattern>}, {at::color, Text}, {at::fill, Text}, {at::themeColor, Text},
    {at::themeFill, Text}, {at::themeFillShade, Text}, {at::themeFillTint, Text}, {at::themeShade, Text},
    {at::themeTint, Text}};
constexpr SdtAttributeFilter kUnderline[] = {
    {at::val, OneOf<Underline>}, {at::color, Any}, {at::themeColor, Text}, {at::themeShade, Text},
    {at::themeTint, Text}};
constexpr SdtAttributeFilter kRevision[] = {{at::author, Text}, {at::date, Text}, {at::id, Text}};
// clang-format on

constexpr SdtFilter Toggle(el name)
{
    return {ns::w, name, plain, kVal<NormalizeOnOff>};
}

constexpr SdtFilter kRunProperties[] = {
    Toggle(el::b),
    Toggle(el::bCs),
    Toggle(el::caps),
    Toggle(el::cs),
    Toggle(el::dstrike),
    Toggle(el::emboss),
    Toggle(el::i),
    Toggle(el::iCs),
    Toggle(el::imprint),
    Toggle(el::noProof),
    Toggle(el::oMath),
    Toggle(el::outline),
    Toggle(el::rtl),
    Toggle(el::shadow),
    Toggle(el::smallCaps),
    Toggle(el::snapToGrid),
    Toggle(el::specVanish),
    Toggle(el::strike),
    Toggle(el::vanish),
    Toggle(el::webHidden),
    {ns::w, el::bdr, value, kBorder},
    {ns::w, el::color, value, kColor},
    {ns::w, el::eastAsianLayout, plain, kEastAsianLayout},
    {ns::w, el::effect, value, kVal<OneOf<TextEffect>>},
    {ns::w, el::em, value, kVal<OneOf<Emphasis>>},
    {ns::w, el::fitText, value, kFitText},
    {ns::w, el::highlight, value, kVal<Highlight>},
    {ns::w, el::kern, value, kVal<Text>},
    {ns::w, el::lang, plain, kLanguages},
    {ns::w, el::position, value, kVal<Text>},
    {ns::w, el::rFonts, plain, kFonts},
    {ns::w, el::rStyle, value, kVal<Text>},
    {ns::w, el::shd, value, kShading},
    {ns::w, el::spacing, value, kVal<Text>},
    {ns::w, el::sz, value, kVal<Text>},
    {ns::w, el::szCs, value, kVal<Text>},
    {ns::w, el::u, plain, kUnderline},
    {ns::w, el::vertAlign, value, kVal<OneOf<VerticalAlignment>>},
    {ns::w, el::w, plain, kVal<Text>},
};

// A revision holds the earlier properties, which have no revision of their own.
constexpr SdtFilter kEarlierRunProperties[] = {{ns::w, el::rPr, plain, {}, kRunProperties}};
constexpr auto kRevisedRunProperties = [] {
    std::array<SdtFilter, std::size(kRunProperties) + 1> filters{};
    std::ranges::copy(kRunProperties, filters.begin());
    filters.back() = {ns::w, el::rPrChange, plain, kRevision, kEarlierRunProperties};
    return filters;
}();

// The properties of the control

// clang-format off
constexpr SdtAttributeFilter kDataBinding[] = {{at::prefixMappings, Any}, {at::storeItemID, Any}, {at::xpath, Any}};
constexpr SdtAttributeFilter kLastValue[] = {{at::lastValue, Any}};
constexpr SdtAttributeFilter kListItem[] = {{at::displayText, Any}, {at::value, Any}};
constexpr SdtAttributeFilter kFullDate[] = {{at::fullDate, Text}};
constexpr SdtAttributeFilter kSymbol[] = {{at::val, Any}, {at::font, Any}};
constexpr SdtAttributeFilter kFrameColor[] = {
    {at::val, Any}, {at::themeColor, Any}, {at::themeShade, Any}, {at::themeTint, Any}};
// clang-format on

constexpr SdtFilter kPlaceholder[] = {{ns::w, el::docPart, value, kVal<Any>}};
constexpr SdtFilter kList[] = {{ns::w, el::listItem, plain, kListItem}};

constexpr SdtFilter kDate[] = {
    {ns::w, el::calendar, plain, kVal<OneOf<Calendar>>},
    {ns::w, el::dateFormat, value, kVal<Any>},
    {ns::w, el::lid, value, kVal<Any>},
    {ns::w, el::storeMappedDataAs, plain, kVal<OneOf<DateStorage>>},
};

constexpr SdtFilter kGallery[] = {
    {ns::w, el::docPartCategory, value, kVal<Any>},
    {ns::w, el::docPartGallery, value, kVal<Any>},
    {ns::w, el::docPartUnique, flag, kVal<Any>},
};

constexpr SdtFilter kCheckBox[] = {
    {ns::w14, el::checked, plain, kVal<Boolean>},
    {ns::w14, el::checkedState, plain, kSymbol},
    {ns::w14, el::uncheckedState, plain, kSymbol},
};

constexpr SdtFilter kRepeatingSection[] = {
    {ns::w15, el::doNotAllowInsertDeleteSection, plain, kVal<Boolean>},
    {ns::w15, el::sectionTitle, value, kVal<Any>},
};

// A dataBinding without a namespace is the first of the two.
constexpr SdtFilter kSdtPr[] = {
    {ns::w, el::alias, value, kVal<Any>},
    {ns::w, el::dataBinding, plain, kDataBinding},
    {ns::w, el::id, value, kVal<Text>},
    {ns::w, el::label, value, kVal<Text>},
    {ns::w, el::lock, plain, kVal<OneOf<SdtLock>>},
    {ns::w, el::placeholder, plain, {}, kPlaceholder},
    {ns::w, el::rPr, plain, {}, kRevisedRunProperties},
    {ns::w, el::showingPlcHdr, flag, kVal<Any>},
    {ns::w, el::tabIndex, value, kVal<Text>},
    {ns::w, el::tag, value, kVal<Any>},
    {ns::w, el::temporary, flag, kVal<Any>},
    {ns::w15, el::appearance, plain, kVal<OneOf<Appearance>>},
    {ns::w15, el::color, value, kFrameColor},
    {ns::w15, el::dataBinding, plain, kDataBinding},
    {ns::w15, el::webExtensionCreated, plain, kVal<Boolean>},
    {ns::w15, el::webExtensionLinked, plain, kVal<Boolean>},

    {ns::w, el::bibliography, type},
    {ns::w, el::citation, type},
    {ns::w, el::comboBox, type, kLastValue, kList},
    {ns::w, el::date, type, kFullDate, kDate},
    {ns::w, el::docPartList, type, {}, kGallery},
    {ns::w, el::docPartObj, type, {}, kGallery},
    {ns::w, el::dropDownList, type, kLastValue, kList},
    {ns::w, el::equation, type},
    {ns::w, el::group, type},
    {ns::w, el::picture, type},
    {ns::w, el::richText, type},
    {ns::w, el::text, type},
    {ns::w14, el::checkbox, type, {}, kCheckBox},
    {ns::w14, el::entityPicker, type},
    {ns::w15, el::repeatingSection, type, {}, kRepeatingSection},
    {ns::w15, el::repeatingSectionItem, type},
};

constexpr SdtFilter kSdtEndPr[] = {{ns::w, el::rPr, plain, {}, kRevisedRunProperties}};

constexpr SdtFilter kSdt[] = {
    {ns::w, el::sdtPr, plain, {}, kSdtPr},
    {ns::w, el::sdtEndPr, plain, {}, kSdtEndPr},
};

}  // namespace

constexpr SdtFilter kSdtFilter{ns::w, el::sdt, plain, {}, kSdt};

}  // namespace fltexp
