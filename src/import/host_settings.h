#pragma once

#include "package/link_targets.h"
#include "zq_dox.h"

#include <string>

// What the host's parameter record asks for.
struct HostSettings {
    HD_PARAM_RECORD* record = nullptr;  // null when there is none, or it cannot be written
    uint16_t version = 0;
    uint32_t options = 0;
    ZQ_HWND window = nullptr;
    std::u16string location;
    std::u16string documentLocation;
    std::u16string furtherLocation;
    DocumentLocation chosenLocation;

    bool Has(uint32_t option) const { return (options & option) != 0; }
};
