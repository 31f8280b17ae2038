#pragma once

#include "import/styles/list_counters.h"

#include <map>
#include <memory>

namespace fltimp {

struct FI_ABSTRACT_NUM {
    uint32_t templateCode = 0;
    // Null while the part is read and no w:lvl was. A definition without levels borrows those of another.
    std::shared_ptr<ListLevels> levels;
    bool showsParentNumbers = false;
};

struct FI_LEVEL_OVERRIDE {
    int32_t level = 0;
    std::optional<FI_LIST_LEVEL> replacement;
    std::optional<int32_t> start;
};

struct FI_NUM {
    int32_t abstractId = 0;
    const FI_ABSTRACT_NUM* definition = nullptr;
    std::map<int32_t, FI_LEVEL_OVERRIDE> overrides;  // by level

    // Null for a level that does not exist or has its override already.
    FI_LEVEL_OVERRIDE* AddOverride(int32_t level);
    const FI_LEVEL_OVERRIDE* FindOverride(int32_t level) const;
};

}  // namespace fltimp

struct OverrideCounter {
    LevelCounter counter;  // for a num without a definition
    bool startApplied = false;
};

struct LabelledLevel {
    int32_t list = 0;  // the id of the definition
    const fltimp::FI_LIST_LEVEL* level = nullptr;
};

// What one paragraph's numbering refers to.
struct ListItem {
    const fltimp::FI_NUM& num;
    const fltimp::FI_LIST_LEVEL& level;  // the num's own, or else the definition's
    const fltimp::FI_LEVEL_OVERRIDE* levelOverride;
    ListCounters* counters;  // null without a definition
};

// The records stay where they are, so they are held by pointer. None changes once the part is read.
struct ListState {
    std::map<int32_t, fltimp::FI_ABSTRACT_NUM> definitions;  // by id
    std::map<int32_t, fltimp::FI_NUM> nums;

    // Those being read.
    fltimp::FI_ABSTRACT_NUM* definition = nullptr;
    fltimp::FI_NUM* num = nullptr;
    fltimp::FI_LEVEL_OVERRIDE* levelOverride = nullptr;
    fltimp::FI_LIST_LEVEL* level = nullptr;

    // Made on first use, so that a reset costs no more than the story before it.
    std::map<int32_t, ListCounters> counters;  // by the id of the definition
    std::map<const fltimp::FI_LEVEL_OVERRIDE*, OverrideCounter> overrideCounters;

    std::array<LabelledLevel, kListLevels> lastLabelled;
    ListContinuity continuity;
};
