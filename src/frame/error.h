#pragma once

#include "zq_dox.h"

// The filter's one exception. The frame around the exported functions catches it, and its code is their result; a few
// places that lose only one object by it catch it and go on.
struct CFError {
    ZQ_RESULT code;
};

[[noreturn]] inline void ThrowCFError(ZQ_RESULT code)
{
    throw CFError{code};
}

// Ends the conversion with `code` unless the condition holds.
inline void Require(bool condition, ZQ_RESULT code = ZQ_ERROR_OTHER)
{
    if (!condition)
        ThrowCFError(code);
}
