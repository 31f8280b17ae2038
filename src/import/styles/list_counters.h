#pragma once

#include "import/styles/list_level.h"

struct LevelCounter {
    int32_t number = 1;
    // The highest level, counted from 1, that was used since this one's last label; 0 for none.
    int32_t restartTrigger = 0;
    bool produced = false;    // a label has held the number
    bool shown = false;       // the next use increments it
    bool passedOver = false;  // a deeper level came first, and implied this one's number

    void StartAt(int32_t start);
    // Whether the level starts again, at `start`.
    bool RestartIfTriggered(int32_t restartLevel, int32_t start);
    // The number for a label; `counts` is false for one that does not show it.
    int32_t Next(bool counts);
};

// The counters of one definition, which all its nums share. A paragraph calls the three steps in their order.
class ListCounters {
public:
    explicit ListCounters(const ListLevels& levels);

    // `replacement` is the level that the paragraph's num has in place of the definition's, or null.
    LevelCounter& Enter(int32_t level, const fltimp::FI_LIST_LEVEL* replacement);
    void ResumePassedOver(int32_t level, bool numbered);
    void Leave(int32_t level, bool tookNumber);

    // The replacement that the last paragraph of the level above had, or null.
    const fltimp::FI_LIST_LEVEL* ReplacedParent(int32_t level) const { return replacements_.at(level - 1); }

private:
    void PassOverLevelsAbove(int32_t level);

    const ListLevels& levels_;
    std::array<LevelCounter, kListLevels> counters_;
    std::array<const fltimp::FI_LIST_LEVEL*, kListLevels> replacements_ = {};
    std::optional<int32_t> lastLevel_;
    int32_t deepestLevel_ = 0;
};

// The host counts for itself, for each level and kind of number. It is told the first number of a sequence in each of
// its labels, and where another sequence begins.
class ListContinuity {
public:
    // `list` is the id of the label's definition.
    void Join(HD_PARA_FORMAT_EXT& label, int32_t list);

private:
    struct Sequence {
        std::optional<int32_t> list;
        uint16_t first = 0;
        uint16_t last = 0;  // 0 after a label of a higher level
    };

    static constexpr size_t kKinds = static_cast<size_t>(NumberKind::lowerRoman) + 1;

    std::array<std::array<Sequence, kKinds>, kListLevels> sequences_;
    size_t levelsUsed_ = 0;  // the deeper levels hold only sequences as they began
};
