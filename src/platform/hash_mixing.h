#pragma once

#include <cstdint>

namespace platform {

// The filter's hash tables spread a key over all bits by multiplying it with one odd constant, 2^64 divided by the
// golden ratio: the product carries every bit of the key into the high bits, which the tables index by.
constexpr uint64_t kHashMultiplier = 0x9e3779b97f4a7c15;

}  // namespace platform
