#pragma once

#include <cstddef>

// Stands between the whole program and the C library's heap, so it also serves expat, zlib, libpng, ICU and global
// memory. For one thread only.

// Lets that many allocations succeed and fails the next one.
void FailAllocationAfter(size_t successes);
// Whether an allocation has failed since then; none will from now on.
bool StopFailingAllocations();

ptrdiff_t LiveAllocations();
