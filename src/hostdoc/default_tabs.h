#pragma once

#include "hostdoc/records.h"

#include <array>

using TabStops = std::array<HD_TAB_STOP, HD_PARA_FORMAT::kTabStops>;

constexpr int32_t kDefaultTabInterval = 720;  // of a package that names none
constexpr int32_t kHostTabInterval = 1134;
// A default stop is not set this close behind another stop or the start of the first line.
constexpr int32_t kMinTabGap = 28;
constexpr HD_TAB_STOP kFillerTabStop = {TabKind::left, HD_TAB_STOP::kUnused};

// The first default stop behind a stop, or behind the start of a first line, at `start`.
constexpr int64_t FirstDefaultStopAfter(int64_t start, int64_t interval)
{
    return ((start + kMinTabGap) / interval + 1) * interval;
}

// The stops of a paragraph that has none of its own.
class DefaultTabs {
public:
    explicit constexpr DefaultTabs(uint32_t interval)
    {
        left_.fill(kFillerTabStop);
        right_.fill(kFillerTabStop);
        uint64_t position = interval;
        for (size_t i = 0; i < left_.size() && position != 0 && position < HD_TAB_STOP::kUnused; ++i) {
            left_[i] = {TabKind::left, static_cast<uint16_t>(position)};
            right_[i] = {TabKind::right, static_cast<uint16_t>(position)};
            position += interval;
        }
        interval_ = interval;
    }

    constexpr uint32_t Interval() const { return interval_; }
    constexpr const TabStops& Stops(bool rightToLeft) const { return rightToLeft ? right_ : left_; }

private:
    uint32_t interval_ = 0;
    TabStops left_;
    TabStops right_;
};
