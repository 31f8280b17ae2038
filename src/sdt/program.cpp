#include "sdt/program.h"

#include "sdt/filters.h"
#include "xml/value_parsers.h"
#include "xml/xml_document.h"

#include <algorithm>
#include <utility>

namespace fltexp {
namespace {

// A name without a namespace passes for one of any.
bool LiesIn(const XmlName& name, ns space)
{
    return name.space == ns::none || Transitional(name.space) == space;
}

bool Matches(const SdtFilter& filter, XmlNode node)
{
    return !node.IsText() && node.Name().element == filter.name && LiesIn(node.Name(), filter.space);
}

// The elements of w15 take their attributes from w, though some writers put them in w15.
ns AttributeNamespaceOf(const SdtFilter& filter)
{
    return filter.space == ns::w15 && filter.name != el::appearance ? ns::w : filter.space;
}

std::vector<FE_SDT_ATTRIBUTE> ReadSdtAttributes(XmlNode element, const SdtFilter& filter)
{
    const ns space = AttributeNamespaceOf(filter);
    std::vector<FE_SDT_ATTRIBUTE> kept;
    WideningBuffer buffer;
    for (const XmlDocument::Attribute& attribute : element.Attributes()) {
        const XmlName& name = element.NameOf(attribute);
        const auto listed = std::ranges::find(filter.attributes, name.attribute, &SdtAttributeFilter::name);
        if (listed == filter.attributes.end() || !(LiesIn(name, space) || LiesIn(name, filter.space)))
            continue;
        if (const auto value = listed->test(buffer.Widen(element.ValueOf(attribute))))
            kept.push_back({space, name.attribute, std::u16string(*value)});
    }
    return kept;
}

// False when the element is to be left out.
bool ApplyRole(SdtRole role, std::vector<FE_SDT_ATTRIBUTE>& attributes)
{
    const auto val = std::ranges::find(attributes, at::val, &FE_SDT_ATTRIBUTE::name);
    if (val == attributes.end())
        return role != SdtRole::value;
    if (role != SdtRole::flag)
        return true;
    const bool isOn = ParseOnOff(val->value).value_or(true);
    attributes.clear();
    return isOn;
}

std::optional<FE_SDT_PROGRAM> FilterSdtElement(XmlNode element, const SdtFilter& filter)
{
    FE_SDT_PROGRAM program{filter.space, filter.name, ReadSdtAttributes(element, filter)};
    if (!ApplyRole(filter.role, program.attributes))
        return std::nullopt;

    bool hasType = false;
    for (const XmlNode child : element.Children()) {
        const auto listed = std::ranges::find_if(filter.children, [child](auto& each) { return Matches(each, child); });
        if (listed == filter.children.end() || (listed->role == SdtRole::type && std::exchange(hasType, true)))
            continue;
        if (auto kept = FilterSdtElement(child, *listed))
            program.children.push_back(std::move(*kept));
    }
    return program;
}

}  // namespace

std::optional<FE_SDT_PROGRAM> CompileContentControl(std::u16string_view markup)
{
    const auto document = XmlDocument::Parse(markup);
    if (!document || !Matches(kSdtFilter, document->Root()))
        return std::nullopt;
    auto program = FilterSdtElement(document->Root(), kSdtFilter);
    if (program && program->children.empty())
        program.reset();
    return program;
}

CXmlElementWriter ReplaySdtProgram(const FE_SDT_PROGRAM& program, CXmlElementWriter parent)
{
    const CXmlElementWriter element = parent.AddChild(program.space, program.name);
    for (const FE_SDT_ATTRIBUTE& attribute : program.attributes)
        element.SetAttribute(attribute.space, attribute.name, attribute.value);
    for (const FE_SDT_PROGRAM& child : program.children)
        ReplaySdtProgram(child, element);
    return element;
}

}  // namespace fltexp
