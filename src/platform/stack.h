#pragma once

#include <cstddef>

namespace platform {

// The bytes of stack that the calling thread has left below the caller's frame; SIZE_MAX when the system cannot tell,
// or when the caller runs on a stack other than its thread's own.
size_t StackLeft();

}  // namespace platform
