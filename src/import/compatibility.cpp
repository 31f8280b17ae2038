/*
 * Picks the one branch of an AlternateContent whose children are read. Each open AlternateContent
 * has its own flag on a stack, pushed as false when it starts and popped when it ends. The first
 * Choice accepted sets the flag, or else the Fallback does, and branches after that push no
 * handler.
 */
#include "import/cf_import.h"

namespace {

std::optional<std::string_view> RequiredPrefix(XmlNode choice)
{
    for (const auto& attribute : choice.Attributes()) {
        const XmlName& name = choice.NameOf(attribute);
        if (name.attribute == at::Requires && (name.space == ns::none || name.space == ns::mc))
            return choice.ValueOf(attribute);
    }
    return std::nullopt;
}

}  // namespace

// No handler ever sees these wrappers: the children of the one branch that is taken reach it as if they stood alone.
void CFImport::HandleMcElement()
{
    switch (ElementIn(ns::mc)) {
    case el::AlternateContent:
        parse_.mc.branchTaken.push_back(false);
        return PushChildHandlerWithEnd(Element().handler, &CFImport::EndAlternateContent);
    case el::Choice:
        if (const auto prefix = RequiredPrefix(Element().node); prefix && IsOpenMcBranch())
            AcceptMcChoice(*prefix);
        return;
    case el::Fallback:
        if (IsOpenMcBranch()) {
            parse_.mc.branchTaken.back() = true;
            PassChildrenThrough();
        }
        return;
    default:
        return SkipElement();
    }
}

bool CFImport::IsOpenMcBranch() const
{
    // The depth test guards the index of the parent, and the parent test comes before back(),
    // which needs a stack that is not empty.
    return Depth() >= 2 && parse_.open[Depth() - 2].node.NameIn(ns::mc) == el::AlternateContent &&
           !parse_.mc.branchTaken.back();
}

// Only shapes, groups and VML in a run are understood better than their fallback.
void CFImport::AcceptMcChoice(std::string_view prefix)
{
    if (GetOuterElementId() != el::r)
        return;
    FI_HANDLER children = nullptr;
    switch (DeclaredNamespace(prefix)) {
    case ns::wps:
    case ns::wpg:
    case ns::wps2008:
    case ns::wpg2008:
        children = Element().handler;
        break;
    case ns::v:
        children = &CFImport::HandleChoiceObjectOrPict;
        break;
    default:
        return;
    }
    // Set in every phase, so that a later Fallback is refused even where the children of this
    // Choice get no handler.
    parse_.mc.branchTaken.back() = true;
    if (parse_.phase == FI_PHASE::content)
        PushChildHandler(children);
}

ns CFImport::DeclaredNamespace(std::string_view prefix)
{
    const std::string declaration = "xmlns:" + std::string(prefix);
    // Goes from the innermost element outwards, so the nearest declaration wins: for "wps" it
    // looks for "xmlns:wps".
    for (auto frame = parse_.open.rbegin(); frame != parse_.open.rend(); ++frame) {
        package_.expansion.CountCopy(frame->node.Attributes());
        for (const auto& attribute : frame->node.Attributes()) {
            if (frame->node.NameOf(attribute).qualified != declaration)
                continue;
            const std::string_view uri = frame->node.ValueOf(attribute);
            package_.expansion.CountCopy(uri);
            return FindNamespace(parse_.text.Widen(uri));
        }
    }
    // AcceptMcChoice refuses this value, which leaves the flag false for the next branch.
    return ns::none;
}

void CFImport::EndAlternateContent()
{
    parse_.mc.branchTaken.pop_back();
}
