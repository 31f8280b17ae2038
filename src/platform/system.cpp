#include "platform/system.h"

#include <cstdlib>
#include <iterator>
#include <utility>

namespace platform {
namespace {

constexpr std::optional<uint32_t> kSystemColors[] = {
    0xc8c8c8,      // scroll bar
    0x000000,      // desktop
    0xd1b499,      // active caption
    0xdbcdbf,      // inactive caption
    0xf0f0f0,      // menu
    0xffffff,      // window
    0x646464,      // window frame
    0x000000,      // menu text
    0x000000,      // window text
    0x000000,      // caption text
    0xb4b4b4,      // active border
    0xfcf7f4,      // inactive border
    0xababab,      // application workspace
    0xd77800,      // highlight
    0xffffff,      // highlighted text
    0xf0f0f0,      // button face
    0xa0a0a0,      // button shadow
    0x6d6d6d,      // grey text
    0x000000,      // button text
    0x000000,      // inactive caption text
    0xffffff,      // button highlight
    0x696969,      // dark 3D shadow
    0xe3e3e3,      // 3D light
    0x000000,      // tooltip text
    0xe1ffff,      // tooltip
    std::nullopt,  // no colour has this index
    0xcc6600,      // hot-tracked item
    0xead1b9,      // end of the active caption's gradient
    0xf2e4d7,      // end of the inactive caption's gradient
    0xd77800,      // menu highlight
    0xf0f0f0,      // menu bar
};

}  // namespace

std::optional<uint32_t> SystemColor(int index)
{
    if (index < 0 || index >= std::ssize(kSystemColors))
        return std::nullopt;
    return kSystemColors[index];
}

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = std::abs(int64_t{denominator}) / 2;
    const int64_t quotient = (product < 0 ? product - half : product + half) / denominator;
    return std::in_range<int32_t>(quotient) ? static_cast<int32_t>(quotient) : -1;
}

}  // namespace platform
