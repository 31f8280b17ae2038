#pragma once

#include "frame/bytes.h"
#include "hostdoc/default_tabs.h"

// The text record of a story with nothing in it: one empty paragraph in 10-point Arial.
ByteSpan EmptyParagraphRecord();

// A copy of it whose paragraph has a document's default stops, for an empty story that the document itself lacks.
Bytes EmptyStoryWithTabs(const DefaultTabs& tabs);

// True for no record and for that very constant. A copy of its bytes is a real story, which as a header or footer
// keeps a section from inheriting another.
bool IsEmptyStory(ByteSpan record);
