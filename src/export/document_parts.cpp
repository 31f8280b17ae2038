/*
 * Writes the two document property parts and the settings part from state that was gathered
 * earlier. WriteSettings must come after the document part, because the w:sectPr elements written
 * there decide sections_.borderReach, and after the default tab interval has been determined.
 */
#include "export/cf_export.h"
#include "platform/system.h"

namespace {

// What a reader takes when the settings do not say.
constexpr int32_t kImpliedTabInterval = 720;

}  // namespace

void CFExport::WriteCoreProperties()
{
    constexpr ns kDeclared[] = {ns::dc, ns::dcterms, ns::dcmitype, ns::xsi};
    const Writer root = AddPart(u"/docProps/core.xml", ContentType::coreProperties);
    root.CreateRootElement(ns::cp, el::coreProperties, kDeclared);
    root.AddChild(ns::dc, el::title).SetText(document_.title);
    root.Close();
}

void CFExport::WriteExtendedProperties()
{
    constexpr ns kDeclared[] = {ns::vt};
    const Writer root = AddPart(u"/docProps/app.xml", ContentType::extendedProperties);
    root.CreateRootElement(ns::extendedProperties, el::Properties, kDeclared);
    root.AddChild(el::Application).SetText(platform::kApplicationName);
    // The base is written only when the document's path has a local form.
    if (const std::u16string base = document_.path.LocalForm(); !base.empty())
        root.AddChild(el::HyperlinkBase).SetText(base);
    root.Close();
}

void CFExport::WriteSettings()
{
    const fltexp::BorderReach& borders = sections_.borderReach;
    // The part is left out when its values are the ones a reader assumes anyway. An interval of
    // 720 with no other setting gives no part, while an interval of 0 does, since it differs from
    // 720.
    if (document_.defaultTabInterval == kImpliedTabInterval && borders.surroundsHeader && borders.surroundsFooter &&
        !sections_.evenAndOddHeaders && document_.compatibilityMode == 0)
        return;

    const Writer root = AddPart(u"/word/settings.xml", ContentType::settings).CreateRootElement(ns::w, el::settings);
    // The schema fixes the order of the children, from the border elements down to w:compat.
    if (!borders.surroundsHeader)
        root.AddChild(el::bordersDoNotSurroundHeader);
    if (!borders.surroundsFooter)
        root.AddChild(el::bordersDoNotSurroundFooter);
    root.AddValue(el::defaultTabStop, document_.defaultTabInterval);
    if (sections_.evenAndOddHeaders)
        root.AddChild(el::evenAndOddHeaders);
    const Writer compat = root.AddChild(el::compat);
    compat.AddChild(el::noExtraLineSpacing);
    // A mode of 0 means that the block named none.
    if (document_.compatibilityMode != 0) {
        compat.AddChild(el::compatSetting)
            .SetAttribute(at::name, "compatibilityMode")
            .SetAttribute(at::uri, kWordSettingsUri)
            .SetAttributeInt(at::val, document_.compatibilityMode);
    }
    root.Close();
}
