/*
 * Reads the document settings and the two document property parts into the import state. Each part
 * has a root handler that checks the root element and then pushes a handler for its children,
 * which stores single values in settings_, docInfo_ or theme_. The colour mapping rewrites theme
 * slots that ImportTheme fills, so the theme has to be imported before the settings.
 */
#include "import/styles/settings.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

namespace {

// The colours that the theme itself defines; a mapping can name no others.
bool IsSchemeColor(ThemeColorName name)
{
    using enum ThemeColorName;
    // The range tests rely on the order of ThemeColorName: accent1 to accent6 and dark1 to light2
    // must stay contiguous, with no other name between them.
    return (name >= accent1 && name <= accent6) || (name >= dark1 && name <= light2);
}

ThemeColorName MappedSlotOf(at attribute)
{
    using enum ThemeColorName;
    constexpr std::pair<at, ThemeColorName> kSlots[] = {
        {at::accent1, accent1}, {at::accent2, accent2},     {at::accent3, accent3},
        {at::accent4, accent4}, {at::accent5, accent5},     {at::accent6, accent6},
        {at::bg1, background1}, {at::bg2, background2},     {at::t1, text1},
        {at::t2, text2},        {at::hyperlink, hyperlink}, {at::followedHyperlink, followedHyperlink},
    };
    for (const auto& [name, slot] : kSlots) {
        if (name == attribute)
            return slot;
    }
    return unknown;
}

using Version = std::array<int32_t, 4>;

// Four numbers with full stops between them; anything may follow.
std::optional<Version> ParseVersion(std::u16string_view text)
{
    Version version;
    for (int32_t& number : version) {
        const size_t digits = std::ranges::find_if_not(text, IsAsciiDigit) - text.begin();
        const auto value = ParseInt32(text.substr(0, digits));
        text.remove_prefix(digits);
        if (!value || (&number != &version.back() && !text.starts_with(u'.')))
            return std::nullopt;
        number = *value;
        text.remove_prefix(text.empty() ? 0 : 1);
    }
    return version;
}

}  // namespace

void CFImport::ImportSettings()
{
    ParsePart(StandardPart::settings, FI_PHASE::settings, &CFImport::HandleSettingsRoot);
}

void CFImport::HandleSettingsRoot()
{
    if (WordElement() == el::settings)
        PushChildHandler(&CFImport::HandleSettingsChild);
}

void CFImport::HandleSettingsChild()
{
    switch (WordElement()) {
    case el::bordersDoNotSurroundFooter:
        return ReadPageBorderExclusion(HD_PAGE_BORDERS::kSurroundsFooter);
    case el::bordersDoNotSurroundHeader:
        return ReadPageBorderExclusion(HD_PAGE_BORDERS::kSurroundsHeader);
    case el::clrSchemeMapping:
        return ReadColorSchemeMapping();
    case el::compat:
        return PushChildHandler(&CFImport::HandleCompatChild);
    case el::defaultTabStop:
        // A value that cannot be parsed sets the standard interval, but a missing attribute leaves
        // the tabs untouched.
        if (const auto interval = FindWordAttribute(at::val))
            SetDefaultTabs(static_cast<uint32_t>(ParseIntOrMeasure(*interval).value_or(kDefaultTabInterval)));
        return;
    case el::evenAndOddHeaders:
        // Once switched on, the option stays on, even if the element is repeated with an "off"
        // value.
        settings_.evenAndOddHeaders |= ReadValOnOff();
        return;
    default:
        return;
    }
}

void CFImport::ReadPageBorderExclusion(uint32_t surrounds)
{
    // The element states an exclusion while the flag states an inclusion, so "on" clears the bit.
    // Both bits are set by default, which is what a document without these elements gets.
    if (ReadValOnOff())
        settings_.pageBorderOptions &= ~surrounds;
    else
        settings_.pageBorderOptions |= surrounds;
}

void CFImport::ReadColorSchemeMapping()
{
    while (NextAttribute()) {
        const ThemeColorName source = FindWord<ThemeColorName>(AttributeValue());
        const ThemeColorName target = MappedSlotOf(WordAttribute());
        // The target slot receives a copy of the colour, so with bg1 mapped to dark1, background1
        // no longer has the light1 colour that ImportTheme gave it.
        if (IsSchemeColor(source) && target != ThemeColorName::unknown)
            theme_.Slot(target) = theme_.Slot(source);
    }
}

// Strict markup has neither of the two options.
void CFImport::HandleCompatChild()
{
    if (WordElement() == el::compatSetting)
        return ReadCompatSetting();
    if (IsStrictElement())
        return;
    if (WordElement() == el::doNotUseHTMLParagraphAutoSpacing && ReadValOnOff())
        settings_.noHtmlAutoSpacing = true;
    else if (WordElement() == el::noTabHangInd && ReadValOnOff())
        settings_.hangingIndentIsTabStop = false;
}

void CFImport::ReadCompatSetting()
{
    std::u16string name, uri;
    std::optional<int32_t> mode;
    // The attributes may come in any order, so all three are collected before the setting is
    // judged.
    while (NextAttribute()) {
        if (WordAttribute() == at::name)
            name = AttributeValue();
        else if (WordAttribute() == at::uri)
            uri = AttributeValue();
        else if (WordAttribute() == at::val)
            mode = ParseInt32(AttributeValue());
    }
    // The mode is stored in 16 bits. Checking the range 1 to 65535 first keeps the cast from
    // wrapping: 65551 would otherwise be stored as 15.
    if (name == u"compatibilityMode" && uri == kWordSettingsUri && mode && *mode > 0 && *mode <= UINT16_MAX)
        docInfo_.head.compatibilityMode = static_cast<uint16_t>(*mode);
}

void CFImport::ImportDocProperties()
{
    ParsePart(StandardPart::coreProperties, FI_PHASE::coreProperties, &CFImport::HandleCorePropertiesRoot);
    ParsePart(StandardPart::extendedProperties, FI_PHASE::extendedProperties, &CFImport::HandleAppPropertiesRoot);
}

void CFImport::HandleCorePropertiesRoot()
{
    if (ElementIn(ns::cp) == el::coreProperties)
        PushChildHandler(&CFImport::HandleCorePropertiesChild);
}

void CFImport::HandleCorePropertiesChild()
{
    // The title and the application name are both collected into propertyText, so each end handler
    // must use the text before the next property is read.
    if (ElementIn(ns::dc) == el::title)
        CollectInto(settings_.propertyText, &CFImport::EndTitle);
}

void CFImport::EndTitle()
{
    docInfo_.SetTitle(settings_.propertyText);
}

void CFImport::HandleAppPropertiesRoot()
{
    if (ElementIn(ns::extendedProperties) == el::Properties)
        PushChildHandler(&CFImport::HandleAppPropertiesChild);
}

void CFImport::HandleAppPropertiesChild()
{
    if (ElementIn(ns::extendedProperties) == el::Application)
        CollectInto(settings_.propertyText, &CFImport::EndApplication);
    else if (ElementIn(ns::extendedProperties) == el::HyperlinkBase)
        CollectInto(settings_.hyperlinkBase);
}

void CFImport::EndApplication()
{
    constexpr std::u16string_view kFilterName = u"ZQ_DOX ";
    constexpr Version kVersion14 = {14, 0, 100, 500};
    const std::u16string_view application = TrimSpaces(settings_.propertyText);
    if (!application.starts_with(kFilterName))
        return;
    settings_.writtenByThisFilter = true;
    settings_.writtenByVersion14 |= ParseVersion(application.substr(kFilterName.size())) == kVersion14;
}
