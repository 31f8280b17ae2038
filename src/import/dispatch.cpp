/*
 * Walks a parsed document and calls the import's handlers for its elements. ParseXml sets up one
 * pass, and Dispatch opens and closes elements through startElement and endElement, with a frame
 * in parse_.open for each open one. At its start a handler names a handler for the children, sets
 * a text sink, or does neither, and then the walk passes over the content.
 */
#include "import/cf_import.h"

#include "frame/call_frame.h"

namespace {

XmlDocument WellFormed(std::optional<XmlDocument> document)
{
    if (!document)
        ThrowCFError(ZQ_ERROR_INCONSISTENT_CONTENT);
    return std::move(*document);
}

}  // namespace

XmlDocument CFImport::ReadXml(const Part& part)
{
    package_.expansion.Count(part.PlausibleSize());
    const auto unpack = [&part](const ByteSink& sink) { UnpackPart(part, sink); };
    return WellFormed(XmlDocument::Parse(unpack, part.PlausibleSize()));
}

XmlDocument CFImport::ReadXml(std::u16string_view capturedMarkup)
{
    return WellFormed(XmlDocument::Parse(capturedMarkup));
}

void CFImport::ParseXml(const XmlDocument& document, FI_PHASE phase, FI_HANDLER rootHandler, XmlPageRelease* release)
{
    // Passes cannot nest: a handler that needs another document read has to keep it until this
    // walk is over.
    Require(parse_.phase == FI_PHASE::idle);
    parse_.phase = phase;
    parse_.release = release;
    parse_.rootAccepted = false;
    parse_.bodySeen = false;
    parse_.paragraphOrdinal = 0;
    Dispatch(document.Root(), rootHandler);
    parse_.phase = FI_PHASE::idle;
    parse_.release = nullptr;
}

// An empty name or an absent part is no error here. True says that the part was parsed, not that
// its root was accepted.
bool CFImport::ParsePart(std::u16string_view partName, FI_PHASE phase, FI_HANDLER rootHandler)
{
    const Part* part = partName.empty() ? nullptr : package_.zip.GetPart(partName);
    if (part)
        ParseXml(ReadXml(*part), phase, rootHandler);
    return part != nullptr;
}

bool CFImport::ParsePart(StandardPart part, FI_PHASE phase, FI_HANDLER rootHandler)
{
    return ParsePart(package_.NameOf(part), phase, rootHandler);
}

void CFImport::startElement(XmlNode element, FI_HANDLER handler)
{
    const XmlName& name = element.Name();
    parse_.open.emplace_back(element, name.twin, false, name.element, 0, handler);
    if (WordElement() == el::sdtContent && Depth() == parse_.capture.depth + 1 && IsCapturing())
        EndCapture();
    RestartAttributes();
    if (name.space == ns::mc)
        HandleMcElement();
    else if (name.space != ns::unknown)
        (this->*handler)();
    // With neither, the element is not entered, and Dispatch closes it at once.
    if (Element().decided.children || parse_.textSink) {
        fltimp::FI_ELEMENT_FRAME& frame = parse_.open.back();
        frame.entered = true;
        frame.next = element.Ordinal() + 1;
        if (parse_.release)
            parse_.release->Enter(element);
    }
}

void CFImport::endElement()
{
    if (Depth() == parse_.capture.depth)
        EndCapture();
    if (Depth() == parse_.textSinkDepth)
        ClearTextSink();
    // The sink is cleared by now, and parse_.collected with it, so an end handler reads the
    // collected text from the string itself. Its element's frame is still open.
    if (const FI_HANDLER end = Element().decided.end)
        (this->*end)();
    parse_.open.pop_back();
}

// The walk keeps its place among each open element's children in that element's frame, so it takes no stack for the
// depth of a document, which the reader bounds. Only the walk opens and closes elements, so it counts those that it
// has open. An element's handler decides at its start what its children get.
void CFImport::Dispatch(XmlNode root, FI_HANDLER handler)
{
    RequireStackForNesting();
    XmlPageRelease* const release = parse_.release;
    startElement(root, handler);
    for (size_t open = 1; open != 0;) {
        fltimp::FI_ELEMENT_FRAME& element = parse_.open.back();
        if (!element.entered || element.next == element.node.EndOrdinal()) {
            if (element.entered && release)
                release->Leave();
            endElement();
            if (--open != 0 && release)
                release->Pass(Element().node.At(Element().next));
            continue;
        }
        const XmlNode child = element.node.At(element.next);
        // The place moves past the child's whole subtree: one at 5 with three nodes inside it ends
        // at 9. This comes before startElement, whose new frame may move the others and leave
        // `element` invalid.
        element.next = child.EndOrdinal();
        if (const FI_HANDLER children = element.decided.children; children && !child.IsText()) {
            startElement(child, children);
            ++open;
            continue;
        }
        if (parse_.textSink)
            characters(child);
        if (release)
            release->Pass(child.At(Element().next));
    }
}

// Skipping an element inside w:t does not skip its text.
void CFImport::characters(XmlNode node)
{
    if (node.IsText())
        return (this->*parse_.textSink)(parse_.text.Widen(node.Text()));
    // Unlike Dispatch, this recurses, so each level checks the stack.
    RequireStackForNesting();
    for (const XmlNode child : node.Children())
        characters(child);
}

el CFImport::GetOuterElementId() const
{
    // At depth 4 the search starts with open[2], the parent. Elements of markup compatibility are
    // passed over, so content inside mc:Choice sees what surrounds the alternatives. An element
    // must be open, or the subtraction would wrap.
    for (size_t depth = Depth() - 1; depth > 0; --depth) {
        const fltimp::FI_ELEMENT_FRAME& ancestor = parse_.open[depth - 1];
        if (ancestor.space != ns::mc)
            return ancestor.name;
    }
    return el::unknown;
}

void CFImport::PushRecordingHandlers(FI_HANDLER recorder, FI_HANDLER end)
{
    recorder_.list.clear();
    PushChildHandlerWithEnd(recorder, end);
}

void CFImport::SetTextSink(fltimp::FI_TEXT_HANDLER sink)
{
    parse_.textSink = sink;
    parse_.textSinkDepth = Depth();
}

// The address is kept, so the string must stay in place until the element ends.
void CFImport::CollectInto(std::u16string& text, FI_HANDLER end)
{
    text.clear();
    parse_.collected = &text;
    SetTextSink(&CFImport::CollectText);
    SetEndHandler(end);
}

void CFImport::CollectText(std::u16string_view text)
{
    parse_.collected->append(text);
}

void CFImport::ClearTextSink()
{
    parse_.textSink = nullptr;
    // No open element has depth 0, so endElement finds no sink to clear.
    parse_.textSinkDepth = 0;
    parse_.collected = nullptr;
}
