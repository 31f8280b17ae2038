/*
 * Puts text box content aside as markup and imports it later as stories of its own.
 * HandleTextBoxChild starts the capture, StoreTextBoxContent keeps the markup in the frame, and
 * ImportDeferredTextBoxes later walks the anchored frames and imports their text.
 * drawing_.textBoxHost holds the number of the frame being imported, 0 for none;
 * FileTextBoxStories and TextBoxWidth rely on it.
 */
#include "import/cf_import.h"

using fltimp::FI_FRAME;
using fltimp::FI_SHAPE_TYPE;

namespace {

// The host can only draw rectangles, so other shapes are kept for their text alone.
bool IsKeptWithoutText(FI_SHAPE_TYPE type)
{
    return type == FI_SHAPE_TYPE::rectangle || type == FI_SHAPE_TYPE::textSimple || type == FI_SHAPE_TYPE::textBox;
}

}  // namespace

// The builder holds one story at a time, so the content is put aside. A box inside a box is dropped.
void CFImport::HandleTextBoxChild()
{
    if (IsTextBoxContent() && drawing_.textBoxHost == 0)
        BeginCapture();
}

void CFImport::StoreTextBoxContent(MarkupText markup)
{
    drawing_.Frame().textBoxMarkup = std::move(markup);
}

void CFImport::ImportDeferredTextBoxes(StoryKind kind, std::span<const fltimp::FI_STORY> stories)
{
    const StoryKind outerKind = std::exchange(stories_.kind, kind);
    for (const fltimp::FI_STORY& story : stories) {
        for (const fltimp::FI_ANCHOR& anchor : story.anchors) {
            const size_t end = Numbered(drawing_.frames, anchor.frame).end;
            // A group's anchor covers its members too: frame 4 with end 6 imports 4, 5 and 6.
            for (auto frame = static_cast<size_t>(anchor.frame); frame <= end; ++frame)
                ImportFrameText(frame);
        }
    }
    stories_.kind = outerKind;
}

bool CFImport::HasDeferredTextBoxes() const
{
    return std::ranges::any_of(drawing_.frames, [](const FI_FRAME& frame) { return !frame.textBoxMarkup.empty(); });
}

void CFImport::ImportFrameText(size_t number)
{
    FI_FRAME& frame = Numbered(drawing_.frames, number);
    // Taking the markup out makes each box import once and lets HasDeferredTextBoxes turn false.
    const MarkupText markup = std::exchange(frame.textBoxMarkup, {});
    if (markup.empty() || frame.isGroup)
        return;
    drawing_.textBoxHost = number;
    sections_.current = static_cast<size_t>(frame.section);
    UpdateTextWidth();
    ImportTextBoxStory(markup);
    drawing_.textBoxHost = 0;
}

void CFImport::FileTextBoxStories(std::vector<fltimp::FI_STORY> records, size_t textLength)
{
    FI_FRAME& frame = Numbered(drawing_.frames, drawing_.textBoxHost);
    if (records.empty() || (textLength <= 1 && !IsKeptWithoutText(frame.shapeType)))
        return;
    // Stories count from 1, so with 2 filed already the first new one is 3.
    frame.firstStory = drawing_.textFrameStories.size() + 1;
    frame.storyCount = records.size();
    std::ranges::move(records, std::back_inserter(drawing_.textFrameStories));
}

std::optional<int32_t> CFImport::TextBoxWidth() const
{
    if (drawing_.textBoxHost == 0)
        return std::nullopt;
    const FI_FRAME& frame = Numbered(drawing_.frames, drawing_.textBoxHost);
    // Worked out in 64 bits so that extreme insets cannot overflow; 3000 less a line of 15 and
    // insets of 144 each gives 2697.
    const int64_t width = int64_t{frame.bounds.width} - frame.lineWidth - frame.insets.left - frame.insets.right;
    return Saturate<int32_t>(std::max<int64_t>(width, 0));
}
