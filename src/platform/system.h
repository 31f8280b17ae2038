#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// String resource 101: the writing application that an exported package names.
constexpr std::u16string_view kApplicationName = u"ZQ_DOX 20.0.150.500";

struct ScreenDpi {
    int32_t horizontal;
    int32_t vertical;
};

constexpr ScreenDpi GetScreenDpi()
{
    return {96, 96};
}

// The system colour of that index as 0x00BBGGRR, from a fixed table.
std::optional<uint32_t> SystemColor(int index);

// value * numerator / denominator, halves rounded away from zero; -1 on overflow or a zero denominator.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

}  // namespace platform
