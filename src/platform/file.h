#pragma once

#include "zq_host.h"

#include <cstdint>
#include <optional>
#include <span>

// The host's file handles. Interrupted and partial calls are continued.
namespace platform {

std::optional<uint64_t> FileSize(ZQ_HFILE file);
std::optional<uint64_t> FilePosition(ZQ_HFILE file);

// False unless all the bytes were transferred.
bool ReadFile(ZQ_HFILE file, std::span<uint8_t> bytes);
bool WriteFile(ZQ_HFILE file, std::span<const uint8_t> bytes);

// Cuts the file at its position.
bool SetEndOfFile(ZQ_HFILE file);

}  // namespace platform
