#pragma once

#include "frame/bytes.h"

#include <cstdint>

namespace platform {

// The CRC-32 of a zip entry; `before` is that of the bytes that precede these. Where the processor multiplies without
// carries, it folds 64 bytes at a time, many times faster than a table.
uint32_t Crc32(ByteSpan bytes, uint32_t before = 0);

}  // namespace platform
