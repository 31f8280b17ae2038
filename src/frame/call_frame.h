#pragma once

#include "zq_dox.h"

#include <functional>

// Runs one conversion and turns every way in which it can end, a fault included, into a result for the host.
ZQ_RESULT RunInFrame(const std::function<void()>& conversion) noexcept;

// A host thread may have a small stack, and nesting in a document or block can be deep. Each recursion that the input
// drives asks before every level, and a call that begins with too little stack refuses at once.
// Ends the conversion with ZQ_ERROR_INCONSISTENT_CONTENT, as for too deep a document, when another level could not end
// all the work below it within the stack left.
void RequireStackForNesting();
// Ends the conversion with ZQ_ERROR_OUT_OF_MEMORY when the stack left could not take a plain document.
void RequireStackToStart();
