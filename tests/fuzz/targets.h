#pragma once

#include "frame/bytes.h"
#include "support/convert.h"

// Each target converts whatever it is given, and throws std::runtime_error when the filter breaks a promise: a block of
// its own is refused, an exported part is not well-formed, or the host's memory is freed or left locked.
struct FuzzTarget {
    std::string_view name;  // also that of its folder in cases/
    void (*run)(ByteSpan input, uint32_t options);
};

void FuzzPackage(ByteSpan package, uint32_t options);
// For the inputs of these two, see inputs.h.
void FuzzParts(ByteSpan listing, uint32_t options);
void FuzzStorage(ByteSpan previewAndStorage, uint32_t options);
void FuzzBlock(ByteSpan block, uint32_t options);

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"package", FuzzPackage},
    {"parts", FuzzParts},
    {"block", FuzzBlock},
    {"storage", FuzzStorage},
};

inline constexpr uint32_t kFuzzOptions[] = {
    kKeepEverything, kKeepEverything | ZQ_OPTION_OLE_AS_PICTURE, ZQ_OPTION_KEEP_FIELDS, ZQ_OPTION_HYPERLINK_FIELDS, 0,
};
