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

// The reader bounds the depth of a document, and the stack that the host gives bounds this recursion.
void CFImport::Dispatch(XmlNode element, FI_HANDLER handler)
{
    RequireStackForNesting();
    startElement(element, handler);
    const FI_HANDLER children = Element().decided.children;
    if (children || parse_.textSink) {
        XmlPageRelease* const release = parse_.release;
        if (release)
            release->Enter(element);
        const auto [first, last] = element.Children();
        for (XmlNode child = first; child != last;) {
            if (children && !child.IsText())
                Dispatch(child, children);
            else if (parse_.textSink)
                characters(child);
            ++child;
            if (release)
                release->Pass(child);
        }
        if (release)
            release->Leave();
    }
    endElement();
}

void CFImport::startElement(XmlNode element, FI_HANDLER handler)
{
    const XmlName& name = element.Name();
    parse_.open.push_back({element, Transitional(name.space), name.element, handler, {}});
    if (WordElement() == el::sdtContent && Depth() == parse_.capture.depth + 1 && IsCapturing())
        EndCapture();
    RestartAttributes();
    if (name.space == ns::mc)
        HandleMcElement();
    else if (name.space != ns::unknown)
        (this->*handler)();
}

// Skipping an element inside w:t does not skip its text.
void CFImport::characters(XmlNode node)
{
    if (node.IsText())
        return (this->*parse_.textSink)(parse_.text.Widen(node.Text()));
    RequireStackForNesting();
    for (const XmlNode child : node.Children())
        characters(child);
}

void CFImport::endElement()
{
    if (Depth() == parse_.capture.depth)
        EndCapture();
    if (Depth() == parse_.textSinkDepth)
        ClearTextSink();
    if (const FI_HANDLER end = Element().decided.end)
        (this->*end)();
    parse_.open.pop_back();
}

el CFImport::GetOuterElementId() const
{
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
    parse_.textSinkDepth = 0;
    parse_.collected = nullptr;
}
