#pragma once

#include "frame/error.h"
#include "hostdoc/story_runs.h"

#include <algorithm>
#include <span>
#include <vector>

// Tells where positions lie once some ranges are gone. They are ascending and disjoint, and there is at least one.
class TextDeletion {
public:
    explicit TextDeletion(std::span<const TextRange> ranges) : ranges_(ranges)
    {
        int32_t previousEnd = 0;
        for (const TextRange& range : ranges) {
            Require(previousEnd < range.first && range.first <= range.last);
            previousEnd = range.last;
            deletedBefore_.push_back(deletedBefore_.back() + range.last - range.first + 1);
        }
    }

    std::span<const TextRange> Ranges() const { return ranges_; }
    int32_t First() const { return ranges_.front().first; }

    // Where a stretch that ended or started at this position does so afterwards.
    int32_t End(int32_t position) const
    {
        const size_t begun = std::ranges::upper_bound(ranges_, position, {}, &TextRange::first) - ranges_.begin();
        const int32_t stillToCome = begun == 0 ? 0 : std::max(0, ranges_[begun - 1].last - position);
        return position - (deletedBefore_[begun] - stillToCome);
    }
    int32_t Start(int32_t position) const { return End(position - 1) + 1; }

    bool Covers(int32_t first, int32_t last) const { return End(last) < Start(first); }

private:
    std::span<const TextRange> ranges_;
    std::vector<int32_t> deletedBefore_{0};  // the characters in the ranges before each, and last in all of them
};
