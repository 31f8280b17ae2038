/*
 * Holds the tables that say which elements, attributes and values of a content control survive
 * into the export. Small tests judge single values, attribute tables pair names with those tests,
 * and element tables nest attribute and child tables until they all join in kSdtFilter.
 * FilterSdtElement walks them from that root beside the parsed markup, so what is not listed here
 * is dropped. The order of the rows matters where children have a fixed order, since they are
 * written in the order of their rows.
 */
#include "sdt/filters.h"

#include "xml/color_parsers.h"
#include "xml/simple_types.h"
#include "xml/value_parsers.h"

namespace fltexp {
namespace {

// clang-format off
ZQ_WORD_TABLE(Calendar,
    gregorian, gregorianArabic, gregorianMeFrench, gregorianUs, gregorianXlitEnglish, gregorianXlitFrench, hebrew,
    hijri, japan, korea, none, saka, taiwan, thai);
// OneOf compares with the unknown member of such an enum, so a word added here passes at once in
// each filter that names the enum.
ZQ_WORD_TABLE(DateStorage, date, dateTime, text);
ZQ_WORD_TABLE(Appearance, boundingBox, hidden, tags);
ZQ_WORD_TABLE(Brackets, angle, curly, none, round, square);
ZQ_WORD_TABLE(TextEffect, antsBlack, antsRed, blinkBackground, lights, none, shimmer, sparkle);
ZQ_WORD_TABLE(Emphasis, circle, comma, dot, none, underDot);
// clang-format on

// The tests of a value

using Accepted = std::optional<std::u16string_view>;

// Nullopt means refused, which is not the same as an accepted empty string. The view still points
// at the caller's characters, so whoever keeps it has to copy it.
Accepted AcceptIf(bool passes, std::u16string_view value)
{
    return passes ? Accepted(value) : std::nullopt;
}

// For free text, where an empty string is a value too. Together with kRequired it asks only that
// the attribute is there, as for storeItemID.
Accepted Any(std::u16string_view value)
{
    return value;
}

Accepted Text(std::u16string_view value)
{
    return AcceptIf(!value.empty(), value);
}

// The check is a template argument so that each instance is a plain function, which is what the
// function pointer SdtAttributeFilter::Test can hold.
template <auto IsValid>
Accepted Valid(std::u16string_view value)
{
    return AcceptIf(IsValid(value), value);
}

template <class Word>
Accepted OneOf(std::u16string_view value)
{
    return AcceptIf(FindWord<Word>(value) != Word::unknown, value);
}

// Takes "none" as well as the colour names, because ParseHighlightColor answers it with
// kAutoColor. The colour is thrown away and the word goes on as it came.
Accepted Highlight(std::u16string_view value)
{
    return AcceptIf(ParseHighlightColor(value).has_value(), value);
}

// Art borders are for pages only.
Accepted TextBorder(std::u16string_view value)
{
    const BorderStyle style = FindWord<BorderStyle>(value);
    // The values none and nil are let in by name beside the line styles, so that the markup can
    // still say that there is no border.
    return AcceptIf(IsLineBorderStyle(style) || style == BorderStyle::none || style == BorderStyle::nil, value);
}

using enum SdtRole;

// Names the last argument of SdtAttributeFilter, which is false when left out.
constexpr bool kRequired = true;

// A variable template gives each test its own array with static storage. The spans in SdtFilter
// need that, as they only point to the rows.
template <auto Test>
constexpr SdtAttributeFilter kVal[] = {{at::val, Test, kRequired}};
// Here a missing or refused value costs only the attribute, and the element stays without it.
template <auto Test>
constexpr SdtAttributeFilter kOptionalVal[] = {{at::val, Test}};

// Run properties

// clang-format off
constexpr SdtAttributeFilter kBorder[] = {
    {at::val, TextBorder, kRequired}, {at::color, Valid<IsHexColor>}, {at::space, Valid<IsUnsignedNumber>},
    {at::sz, Valid<IsUnsignedNumber>}, {at::themeColor, OneOf<ThemeColorName>}, {at::themeShade, Valid<IsHexByte>},
    {at::themeTint, Valid<IsHexByte>}, {at::frame, NormalizeOnOff}, {at::shadow, NormalizeOnOff}};
// Serves both w:color of a run and w15:color of the control.
constexpr SdtAttributeFilter kColor[] = {
    {at::val, Valid<IsHexColor>, kRequired}, {at::themeColor, OneOf<ThemeColorName>},
    {at::themeShade, Valid<IsHexByte>}, {at::themeTint, Valid<IsHexByte>}};
constexpr SdtAttributeFilter kEastAsianLayout[] = {
    {at::id, Valid<IsNumber>}, {at::combine, NormalizeOnOff}, {at::combineBrackets, OneOf<Brackets>},
    {at::vert, NormalizeOnOff}, {at::vertCompress, NormalizeOnOff}};
constexpr SdtAttributeFilter kFitText[] = {{at::val, Valid<IsUnsignedMeasure>, kRequired}, {at::id, Valid<IsNumber>}};
// Nothing is required here or in kFonts, so an element whose values are all refused is still
// written, without attributes.
constexpr SdtAttributeFilter kLanguages[] = {{at::val, Text}, {at::bidi, Text}, {at::eastAsia, Text}};
constexpr SdtAttributeFilter kFonts[] = {
    {at::ascii, Text}, {at::cs, Text}, {at::eastAsia, Text}, {at::hAnsi, Text}, {at::asciiTheme, OneOf<ThemeFont>},
    {at::cstheme, OneOf<ThemeFont>}, {at::eastAsiaTheme, OneOf<ThemeFont>}, {at::hAnsiTheme, OneOf<ThemeFont>}};
constexpr SdtAttributeFilter kShading[] = {
    {at::val, OneOf<ShadingPattern>, kRequired}, {at::color, Valid<IsHexColor>}, {at::fill, Valid<IsHexColor>},
    {at::themeColor, OneOf<ThemeColorName>}, {at::themeShade, Valid<IsHexByte>}, {at::themeTint, Valid<IsHexByte>},
    {at::themeFill, OneOf<ThemeColorName>}, {at::themeFillShade, Valid<IsHexByte>},
    {at::themeFillTint, Valid<IsHexByte>}};
constexpr SdtAttributeFilter kUnderline[] = {
    {at::val, OneOf<Underline>}, {at::color, Valid<IsHexColor>}, {at::themeColor, OneOf<ThemeColorName>},
    {at::themeShade, Valid<IsHexByte>}, {at::themeTint, Valid<IsHexByte>}};
// A change without a usable author or id is dropped as a whole, while a bad date only costs the
// date.
constexpr SdtAttributeFilter kRevision[] = {
    {at::author, Text, kRequired}, {at::date, Valid<IsDateTime>}, {at::id, Valid<IsNumber>, kRequired}};
// clang-format on

constexpr SdtFilter Toggle(el name)
{
    return {ns::w, name, repeated, kOptionalVal<NormalizeOnOff>};
}

// All rows are repeated, so PlaceOf gives them one shared place. The properties keep the order of
// the source, duplicates included, and the order of the rows here does not show in the output.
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
    {ns::w, el::bdr, repeated, kBorder},
    {ns::w, el::color, repeated, kColor},
    {ns::w, el::eastAsianLayout, repeated, kEastAsianLayout},
    {ns::w, el::effect, repeated, kVal<OneOf<TextEffect>>},
    {ns::w, el::em, repeated, kVal<OneOf<Emphasis>>},
    {ns::w, el::fitText, repeated, kFitText},
    {ns::w, el::highlight, repeated, kVal<Highlight>},
    {ns::w, el::kern, repeated, kVal<Valid<IsUnsignedMeasure>>},
    {ns::w, el::lang, repeated, kLanguages},
    {ns::w, el::position, repeated, kVal<Valid<IsMeasure>>},
    {ns::w, el::rFonts, repeated, kFonts},
    {ns::w, el::rStyle, repeated, kVal<Text>},
    {ns::w, el::shd, repeated, kShading},
    {ns::w, el::spacing, repeated, kVal<Valid<IsMeasure>>},
    {ns::w, el::sz, repeated, kVal<Valid<IsUnsignedMeasure>>},
    {ns::w, el::szCs, repeated, kVal<Valid<IsUnsignedMeasure>>},
    {ns::w, el::u, repeated, kUnderline},
    {ns::w, el::vertAlign, repeated, kVal<OneOf<VerticalAlignment>>},
    {ns::w, el::w, repeated, kOptionalVal<Valid<IsTextScale>>},
};

// A revision holds the earlier properties, which have no revision of their own.
constexpr SdtFilter kEarlierRunProperties[] = {{ns::w, el::rPr, required, {}, kRunProperties}};
// Copies the 39 run properties and puts rPrChange behind them at index 39. The properties share
// place 0, so the change is written last wherever it stood in the source. Its own rPr uses the
// plain list without rPrChange, which ends the nesting there.
constexpr auto kRevisedRunProperties = [] {
    std::array<SdtFilter, std::size(kRunProperties) + 1> filters{};
    std::ranges::copy(kRunProperties, filters.begin());
    filters.back() = {ns::w, el::rPrChange, single, kRevision, kEarlierRunProperties};
    return filters;
}();

// The properties of the control

constexpr SdtAttributeFilter kDataBinding[] = {
    {at::prefixMappings, Any}, {at::storeItemID, Any, kRequired}, {at::xpath, Any, kRequired}};
constexpr SdtAttributeFilter kLastValue[] = {{at::lastValue, Any}};
// An entry stays even when it has only one of the two attributes, or none.
constexpr SdtAttributeFilter kListItem[] = {{at::displayText, Any}, {at::value, Any}};
// A date that fails the test costs only the attribute; the control is still a date control.
constexpr SdtAttributeFilter kFullDate[] = {{at::fullDate, Valid<IsDateTime>}};
constexpr SdtAttributeFilter kSymbol[] = {{at::val, Any}, {at::font, Any}};
constexpr SdtAttributeFilter kMultiLine[] = {{at::multiLine, NormalizeOnOff}};

// Without a docPart that has a val, the placeholder itself is left out.
constexpr SdtFilter kPlaceholder[] = {{ns::w, el::docPart, required, kVal<Any>}};
// Entries are repeated, so they keep their order and equal ones are not merged.
constexpr SdtFilter kList[] = {{ns::w, el::listItem, repeated, kListItem}};

// The rows set the written order: a calendar (place 3) that comes first in the markup still ends
// up behind dateFormat (place 0).
constexpr SdtFilter kDate[] = {
    {ns::w, el::dateFormat, single, kVal<Any>},
    {ns::w, el::lid, single, kVal<Any>},
    {ns::w, el::storeMappedDataAs, single, kOptionalVal<OneOf<DateStorage>>},
    {ns::w, el::calendar, single, kOptionalVal<OneOf<Calendar>>},
};

// The flag docPartUnique takes any value because FilterSdtElement has to see it to tell on from
// off. If a test refused the value here, the flag would be left bare, which means on.
constexpr SdtFilter kGallery[] = {
    {ns::w, el::docPartGallery, single, kVal<Any>},
    {ns::w, el::docPartCategory, single, kVal<Any>},
    {ns::w, el::docPartUnique, flag, kOptionalVal<Any>},
};

constexpr SdtFilter kCheckBox[] = {
    {ns::w14, el::checked, single, kOptionalVal<Valid<IsStrictBool>>},
    {ns::w14, el::checkedState, single, kSymbol},
    {ns::w14, el::uncheckedState, single, kSymbol},
};

// These elements lie in w15, but their val is written in w, as AttributeNamespaceOf makes an
// exception only for appearance.
constexpr SdtFilter kRepeatingSection[] = {
    {ns::w15, el::sectionTitle, single, kVal<Any>},
    {ns::w15, el::doNotAllowInsertDeleteSection, single, kOptionalVal<Valid<IsStrictBool>>},
};

// A dataBinding without a namespace is the first of the two.
constexpr SdtFilter kSdtPr[] = {
    {ns::w, el::rPr, single, {}, kRevisedRunProperties},
    {ns::w, el::alias, single, kVal<Any>},
    {ns::w, el::tag, single, kVal<Any>},
    {ns::w, el::id, single, kVal<Valid<IsNumber>>},
    {ns::w, el::lock, single, kOptionalVal<OneOf<SdtLock>>},
    {ns::w, el::placeholder, single, {}, kPlaceholder},
    {ns::w, el::temporary, flag, kOptionalVal<Any>},
    {ns::w, el::showingPlcHdr, flag, kOptionalVal<Any>},
    {ns::w, el::dataBinding, single, kDataBinding},
    {ns::w, el::label, single, kVal<Valid<IsNumber>>},
    {ns::w, el::tabIndex, single, kVal<Valid<IsUnsignedNumber>>},
    {ns::w15, el::dataBinding, single, kDataBinding},
    {ns::w15, el::color, single, kColor},
    {ns::w15, el::appearance, single, kOptionalVal<OneOf<Appearance>>},
    {ns::w15, el::webExtensionCreated, single, kOptionalVal<Valid<IsStrictBool>>},
    {ns::w15, el::webExtensionLinked, single, kOptionalVal<Valid<IsStrictBool>>},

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
    {ns::w, el::text, type, kMultiLine},
    {ns::w14, el::checkbox, type, {}, kCheckBox},
    {ns::w14, el::entityPicker, type},
    {ns::w15, el::repeatingSection, type, {}, kRepeatingSection},
    {ns::w15, el::repeatingSectionItem, type},
};

// Keeps each valid rPr, where kSdtPr takes only the first.
constexpr SdtFilter kSdtEndPr[] = {{ns::w, el::rPr, repeated, {}, kRevisedRunProperties}};

// As sdtContent is not listed, content inside the markup is dropped; OpenContentControl adds a new
// sdtContent behind these two. Neither is marked as required, but CompileContentControl refuses a
// control that has neither.
constexpr SdtFilter kSdt[] = {
    {ns::w, el::sdtPr, single, {}, kSdtPr},
    {ns::w, el::sdtEndPr, single, {}, kSdtEndPr},
};

}  // namespace

// A constexpr variable would be local to its file, but the extern declaration in filters.h comes
// first and gives it external linkage. That include must therefore stay.
constexpr SdtFilter kSdtFilter{ns::w, el::sdt, single, {}, kSdt};

}  // namespace fltexp
