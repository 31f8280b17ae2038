#pragma once

#include "zq_dox.h"

// The filter's one exception. Only the exported functions catch it, and its code is their result.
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
