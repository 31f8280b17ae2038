/*
 * Turns w:hyperlink elements and HYPERLINK fields into link marks, or the element into a kept
 * field if the host wants those. An element is treated as a field that starts in its result: it
 * pushes a frame, may open a mark that the frame owns, and EndField closes both after its content.
 * Elements and fields meet in OpenLinkMark, which chooses between a local and an outside link.
 */
#include "import/content/links.h"

#include "frame/strings.h"
#include "import/cf_import.h"
#include "import/content/field_instruction.h"
#include "xml/value_parsers.h"

namespace {

// The arguments of the HYPERLINK field that says the same as the element.
std::u16string FieldArgumentsOf(std::u16string_view target, const HyperlinkAttributes& link)
{
    const std::pair<std::u16string_view, std::u16string_view> parts[] = {
        {u"", target},
        {u" \\l ", link.anchor},
        {u" \\o ", link.tooltip},
        {u" \\t ", link.targetFrame},
        {u" \\s ", link.docLocation},
    };
    // Target a.htm with anchor b gives "a.htm" \l "b"; an anchor alone gives just the \l switch
    // with its leading space.
    std::u16string arguments;
    for (const auto& [introduction, value] : parts) {
        if (!value.empty())
            arguments.append(introduction).append(QuotedArgument(value));
    }
    if (!link.history)
        arguments += u" \\h";
    return arguments;
}

}  // namespace

void CFImport::HandleHyperlink()
{
    // The frame is pushed in every case, as EndField pops one at the end of the element. Inside
    // another mark the text stays, but gets no link of its own.
    if (PushFieldFrame(FieldPart::result) && marks_.current.id == 0) {
        fields_.Innermost().type = FieldType::hyperlink;
        OpenHyperlink(ReadHyperlinkAttributes());
    }
    PushFieldContent(&CFImport::HandleInlineContent);
}

HyperlinkAttributes CFImport::ReadHyperlinkAttributes()
{
    HyperlinkAttributes link;
    while (NextAttribute()) {
        if (AttributeIn(ns::r) == at::id)
            link.relationshipId = AttributeValue();
        switch (WordAttribute()) {
        case at::anchor:
            link.anchor = AttributeValue();
            break;
        case at::docLocation:
            link.docLocation = AttributeValue();
            break;
        case at::history:
            link.history = ParseOnOff(AttributeValue()).value_or(false);
            break;
        case at::tgtFrame:
            link.targetFrame = AttributeValue();
            break;
        case at::tooltip:
            link.tooltip = AttributeValue();
            break;
        default:
            break;
        }
    }
    return link;
}

void CFImport::OpenHyperlink(const HyperlinkAttributes& link)
{
    std::u16string_view target;
    if (!link.relationshipId.empty()) {
        const std::optional<Relationship> relationship = FindRelationshipById(link.relationshipId);
        // Without a usable relationship there is no link at all, even if an anchor is given.
        if (!relationship || !relationship->Is(RelationshipType::hyperlink, TargetMode::External))
            return;
        target = relationship->target;
    }

    // ShouldKeepField looks at the type in the frame, which HandleHyperlink has to set first.
    if (ShouldKeepField())
        TokenizeFieldInstruction(FieldType::hyperlink, FieldArgumentsOf(target, link));
    else if (FindUnit(target, u'#') != target.npos)
        OpenLinkMark(target, {});
    else if (!target.empty() || !IsHiddenBookmarkName(link.anchor))
        OpenLinkMark(target, link.anchor);
}

void CFImport::HyperlinkFieldToMark(std::u16string_view arguments)
{
    // A field that ends without a separate character is interpreted in the state `ended`, and has
    // no result to carry a link.
    if (marks_.current.id != 0 || !host_.Has(ZQ_OPTION_HYPERLINK_FIELDS) ||
        fields_.Innermost().state != FieldPart::result)
        return;
    const LinkArguments link = ParseHyperlinkArguments(arguments);
    OpenLinkMark(link.target, link.anchor);
}

void CFImport::OpenLinkMark(std::u16string_view target, std::u16string_view anchor)
{
    if (target.empty()) {
        if (!anchor.empty())
            OpenFieldMark(MarkKind::localLink, anchor);
        return;
    }
    std::u16string reference;
    // a.htm and b become a.htm#b.
    if (!anchor.empty())
        reference.append(target).append(u"#").append(anchor);
    const std::u16string_view written = anchor.empty() ? target : reference;
    // Such a target needs no copy of its own.
    if (host_.chosenLocation.KeepsAsWritten(written, kHyperlinkOptions)) {
        package_.expansion.CountCopy(written);
        return OpenFieldMark(MarkKind::link, written);
    }
    const std::u16string resolved = ResolveLinkTarget(written, kHyperlinkOptions);
    // A target that resolves to nothing leaves the text without a mark.
    if (!resolved.empty())
        OpenFieldMark(MarkKind::link, resolved);
}
