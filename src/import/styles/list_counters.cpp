/*
 * Counts the numbers of list labels and decides where a level starts over. A paragraph enters its
 * level, which deals with the higher levels that it skipped, then takes its number, then leaves,
 * which marks the deeper levels that were in use. Such a mark is acted on only when the deeper
 * level is next used. Apart from this, each numbered label is compared with the last one of its
 * level and kind, and flagged where the host's own count would go wrong.
 */
#include "import/styles/list_counters.h"

#include "frame/checked.h"

#include <algorithm>

namespace {

// As a trigger it lies below every level, and restarts nothing.
constexpr int32_t kNoRestart = INT32_MAX;

}  // namespace

void LevelCounter::StartAt(int32_t start)
{
    *this = {.number = start};
}

bool LevelCounter::RestartIfTriggered(int32_t restartLevel, int32_t start)
{
    // The trigger is spent even when it restarts nothing. Levels count from 1 here: with a restart
    // level of 2, the use of level 1 or 2 restarts this one and that of level 3 does not; a
    // restart level of 0 rules out any restart.
    const int32_t trigger = std::exchange(restartTrigger, 0);
    if (trigger == 0 || trigger > restartLevel)
        return false;
    number = start;
    shown = false;
    return true;
}

int32_t LevelCounter::Next(bool counts)
{
    // The first label shows the start value itself, and later ones go up: a start of 1 gives 1,
    // then 2. Until some label has shown the number, it stands still.
    if (shown)
        number = Saturate<int32_t>(int64_t{number} + 1);
    produced |= counts;
    shown |= produced;
    return number;
}

ListCounters::ListCounters(const ListLevels& levels) : levels_(levels)
{
    for (size_t level = 0; level < levels.size(); ++level)
        counters_[level].StartAt(levels[level].start);
}

LevelCounter& ListCounters::Enter(int32_t level, const fltimp::FI_LIST_LEVEL* replacement)
{
    // This needs the level of the previous paragraph, so it comes before `lastLevel_` is set.
    PassOverLevelsAbove(level);
    lastLevel_ = level;
    std::fill(replacements_.begin() + level, replacements_.end(), nullptr);
    replacements_[level] = replacement;
    if (replacement)
        counters_[level].produced = false;
    return counters_[level];
}

void ListCounters::PassOverLevelsAbove(int32_t level)
{
    // After level 0, a paragraph of level 3 passes over levels 1 and 2. Before the first paragraph
    // the count begins at level 0, and a step to the same or a higher level passes over none.
    for (int32_t above = lastLevel_ ? *lastLevel_ + 1 : 0; above < level; ++above) {
        LevelCounter& counter = counters_[above];
        const int32_t restartLevel = levels_[above].restartLevel;
        if (!lastLevel_) {
            counter.passedOver = true;
        } else if (restartLevel != 0 && restartLevel >= counter.restartTrigger) {
            // The restart is carried out here, so the trigger gets a value that no ordinary
            // restart level reaches, lest the number start again at the next use.
            counter.restartTrigger = kNoRestart;
            counter.number = levels_[above].start;
            counter.passedOver = true;
        }
    }
}

void ListCounters::ResumePassedOver(int32_t level, bool numbered)
{
    LevelCounter& counter = counters_[level];
    if (!counter.passedOver)
        return;
    if (numbered) {
        // The implied number counts as shown: a level that starts at 1 and was passed over gives
        // its first own label 2.
        counter.shown = true;
        counter.restartTrigger = 0;
    }
    for (LevelCounter& fromHere : std::span(counters_).subspan(level))
        fromHere.passedOver = false;
}

void ListCounters::Leave(int32_t level, bool tookNumber)
{
    if (tookNumber)
        deepestLevel_ = std::max(deepestLevel_, level);
    for (int32_t below = level + 1; below <= deepestLevel_; ++below) {
        LevelCounter& counter = counters_[below];
        // Keeps the highest level used: a trigger of 3 becomes 1 after a paragraph of level 0, and
        // a trigger of 1 stays after one of level 1.
        if (counter.restartTrigger == 0 || counter.restartTrigger > level)
            counter.restartTrigger = level + 1;
        counter.passedOver = false;
    }
}

void ListContinuity::Join(HD_PARA_FORMAT_EXT& label, int32_t list)
{
    Sequence& sequence = Numbered(sequences_, label.level)[static_cast<size_t>(label.kind)];
    // After 3, a 4 of the same list goes on. A 6 does not: it gets the restart flag and becomes
    // the first number of a new sequence.
    const bool goesOn = sequence.list == list && !(label.flags & HD_PARA_FORMAT_EXT::kRestarts) &&
                        (sequence.last == 0 || sequence.last + 1 == label.number);
    // A list that numbered in another kind in between goes on at a number that the host would not count to.
    const bool skipsAhead = sequence.list == list && sequence.last != 0 && label.number > sequence.last + 1;
    if ((sequence.list && sequence.list != list) || skipsAhead)
        label.flags |= HD_PARA_FORMAT_EXT::kRestarts;
    if (!goesOn || sequence.last == 0)
        sequence.first = label.number;
    sequence.list = list;
    sequence.last = label.number;
    label.number = sequence.first;

    levelsUsed_ = std::max<size_t>(levelsUsed_, label.level);
    // `label.level` counts from 1, so as an index it is the first deeper level. Their last numbers
    // are cleared, so that any number may follow; the list is kept while this sequence goes on, so
    // that a change of list there is still noticed.
    for (auto& deeperLevel : std::span(sequences_).first(levelsUsed_).subspan(label.level)) {
        for (Sequence& deeper : deeperLevel)
            deeper = {.list = goesOn ? deeper.list : std::nullopt};
    }
}
