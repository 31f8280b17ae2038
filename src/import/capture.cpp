#include "import/cf_import.h"

#include <utility>

// A control's content is imported where it stands, so its copy ends before w:sdtContent. The export replays the copy in
// a Transitional part.
void CFImport::BeginCapture()
{
    if (IsCapturing())
        return;
    const bool isControl = WordElement() == el::sdt;
    parse_.capture.depth = Depth();
    parse_.capture.markup =
        CopyMarkup(Element().node, CollectNamespaceScope(),
                   {.endBefore = isControl ? el::sdtContent : el::unknown, .declareTransitional = isControl});
    package_.expansion.CountCopy(parse_.capture.markup);
}

void CFImport::EndCapture()
{
    CaptureState capture = std::exchange(parse_.capture, {});
    if (parse_.open[capture.depth - 1].name == el::sdt)
        StoreContentControlMark(capture.markup);
    else
        StoreTextBoxContent(std::move(capture.markup));
}

NamespaceScope CFImport::CollectNamespaceScope()
{
    NamespaceScope scope;
    for (const fltimp::FI_ELEMENT_FRAME& frame : parse_.open) {
        package_.expansion.CountCopy(frame.node.Attributes());
        AddDeclarations(scope, frame.node);
    }
    return scope;
}
