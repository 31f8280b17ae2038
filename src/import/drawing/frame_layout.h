#pragma once

#include "hostdoc/story.h"
#include "hostdoc/text_record_view.h"
#include "import/content/sections.h"
#include "import/drawing/frames.h"

// A document places a frame against the page, the margins, a column, a cell or a line. The host knows only the column
// and the anchor's paragraph, and has no groups.

// The anchor's frame, followed by all its descendants.
std::span<fltimp::FI_FRAME> FramesOf(const fltimp::FI_ANCHOR& anchor, std::span<fltimp::FI_FRAME> frames);

// Gives the frames of these stories consecutive stacking numbers, and settles the wrap of their groups.
void NormalizeZOrder(std::span<const fltimp::FI_STORY> stories, std::span<fltimp::FI_FRAME> frames);

// Sets the place of every frame of one record, and moves the anchors of floating ones to their paragraphs' starts.
void PlaceStoryFrames(const CTextRecordView& record, std::span<fltimp::FI_ANCHOR> anchors,
                      std::span<fltimp::FI_FRAME> frames, std::span<const fltimp::FI_SECTION> sections);

// Makes room for the insets and the border, and for `content`, in pixels, where a side of that is positive.
void GrowTextFrameToMinimum(fltimp::FI_FRAME& frame, ZQ_PIXEL_SIZE content);
