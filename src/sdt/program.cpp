/*
 * Turns the markup of a content control into a filtered tree, and later writes that tree out.
 * CompileContentControl parses the text, lets FilterSdtElement and FilterSdtChildren walk it side
 * by side with the tables under kSdtFilter, and then removes run styles that the package lacks.
 * ReplaySdtProgram needs no checks of its own, because a tree holds only names from the tables and
 * values that passed their tests.
 */
#include "sdt/program.h"

#include "sdt/filters.h"
#include "xml/value_parsers.h"
#include "xml/xml_document.h"

#include <algorithm>
#include <map>

namespace fltexp {
namespace {

// A name without a namespace passes for one of any.
bool LiesIn(const XmlName& name, ns space)
{
    // The name goes through Transitional first, so the tables list each namespace in that one
    // form.
    return name.space == ns::none || Transitional(name.space) == space;
}

bool Matches(const SdtFilter& filter, XmlNode node)
{
    // Text is ruled out before the name is asked for.
    return !node.IsText() && node.Name().element == filter.name && LiesIn(node.Name(), filter.space);
}

// The elements of w15 take their attributes from w, though some writers put them in w15.
ns AttributeNamespaceOf(const SdtFilter& filter)
{
    // So w15:color is written with w:val, but w15:appearance with w15:val.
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
        // The accepted value may be a view into the buffer, which the next attribute fills again,
        // hence the copy.
        if (const auto value = listed->test(buffer.Widen(element.ValueOf(attribute))))
            kept.push_back({space, name.attribute, std::u16string(*value)});
    }
    return kept;
}

bool HasRequiredAttributes(const FE_SDT_PROGRAM& program, const SdtFilter& filter)
{
    // Looks at the attributes that were kept, so a required one with a refused value counts as
    // missing.
    return std::ranges::all_of(filter.attributes, [&](const SdtAttributeFilter& listed) {
        return !listed.isRequired || std::ranges::count(program.attributes, listed.name, &FE_SDT_ATTRIBUTE::name) != 0;
    });
}

bool HasRequiredChildren(const FE_SDT_PROGRAM& program, const SdtFilter& filter)
{
    return std::ranges::all_of(filter.children, [&](const SdtFilter& listed) {
        return listed.role != SdtRole::required ||
               std::ranges::count(program.children, listed.name, &FE_SDT_PROGRAM::name) != 0;
    });
}

// Where the schema wants that child. The types share one place, and so do the repeated elements.
ptrdiff_t PlaceOf(std::span<const SdtFilter> siblings, std::span<const SdtFilter>::iterator child)
{
    // In kSdtPr, w:text is row 27 but gets place 16, that of bibliography, the first type. A
    // second type then finds the place taken.
    if (child->role == SdtRole::type || child->role == SdtRole::repeated)
        child = std::ranges::find(siblings, child->role, &SdtFilter::role);
    return child - siblings.begin();
}

// Declared ahead because the two functions call each other. Each call goes one level down the
// tables, so the depth is bounded by them and not by the markup.
std::optional<FE_SDT_PROGRAM> FilterSdtElement(XmlNode element, const SdtFilter& filter);

std::vector<FE_SDT_PROGRAM> FilterSdtChildren(XmlNode element, std::span<const SdtFilter> filters)
{
    // Sorts by place, while children with the same place stay in the order of their insertion.
    std::multimap<ptrdiff_t, FE_SDT_PROGRAM> byPlace;
    for (const XmlNode child : element.Children()) {
        const auto listed = std::ranges::find_if(filters, [child](auto& each) { return Matches(each, child); });
        if (listed == filters.end())
            continue;
        const ptrdiff_t place = PlaceOf(filters, listed);
        // Only a child that passed its filter takes the place, so an invalid first one does not
        // block a valid second.
        if (listed->role != SdtRole::repeated && byPlace.contains(place))
            continue;
        if (auto kept = FilterSdtElement(child, *listed))
            byPlace.emplace(place, std::move(*kept));
    }

    std::vector<FE_SDT_PROGRAM> children;
    children.reserve(byPlace.size());
    for (auto& [place, child] : byPlace)
        children.push_back(std::move(child));
    return children;
}

// Nothing when the element is to be left out.
std::optional<FE_SDT_PROGRAM> FilterSdtElement(XmlNode element, const SdtFilter& filter)
{
    FE_SDT_PROGRAM program{filter.space, filter.name, ReadSdtAttributes(element, filter),
                           FilterSdtChildren(element, filter.children)};
    if (!HasRequiredAttributes(program, filter) || !HasRequiredChildren(program, filter))
        return std::nullopt;
    // An off value removes the flag; an unreadable one counts as on. The first attribute is the
    // val, the only one that flags list.
    if (filter.role == SdtRole::flag && !program.attributes.empty()) {
        if (!ParseOnOff(program.attributes.front().value).value_or(true))
            return std::nullopt;
        program.attributes.clear();
    }
    return program;
}

// The markup names styles by the ids of the document that it came from. "Default Paragraph Font" above all is never
// written, as it stands for no character style.
void DropUndefinedRunStyles(FE_SDT_PROGRAM& program, const WideStringSet& characterStyles)
{
    // Must run after the filter: at(0) exists because rStyle is dropped there without its required
    // val.
    std::erase_if(program.children, [&](const FE_SDT_PROGRAM& child) {
        return child.name == el::rStyle && !characterStyles.contains(child.attributes.at(0).value);
    });
    // Also reaches the earlier properties inside rPrChange.
    for (FE_SDT_PROGRAM& child : program.children)
        DropUndefinedRunStyles(child, characterStyles);
}

}  // namespace

std::optional<FE_SDT_PROGRAM> CompileContentControl(std::u16string_view markup, const WideStringSet& characterStyles)
{
    const auto document = XmlDocument::Parse(markup);
    if (!document || !Matches(kSdtFilter, document->Root()))
        return std::nullopt;
    auto program = FilterSdtElement(document->Root(), kSdtFilter);
    if (program)
        DropUndefinedRunStyles(*program, characterStyles);
    // Happens when the markup had neither sdtPr nor sdtEndPr, or only sdtContent.
    if (program && program->children.empty())
        program.reset();
    return program;
}

// The caller gets the outermost element back and can add sdtContent behind the children written
// here.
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
