#pragma once

#include "export/styles/paragraph_props.h"
#include "hostdoc/string_pool.h"
#include "platform/large_memory.h"

#include <array>
#include <map>

// The host has no list definitions: every paragraph describes its own label. They are rebuilt here from those labels.
namespace fltexp {

constexpr size_t kListLevels = 9;

// The paragraph or style whose list label is to be registered, and the format of that label.
struct FE_LIST_INPUT {
    uint32_t styleNumber = 0;  // 0 for a paragraph of a story
    HD_PARA_FORMAT_ENTRY format;
    HD_FONT_ENTRY font;
    uint32_t fontIndex = 0;  // in the export's font table
    Color color = kAutoColor;
    Color background = kAutoColor;
};

enum class LabelFollower : uint8_t { tab, space, nothing };

// All that tells two labels apart.
struct LabelLook {
    uint8_t level = 0;
    NumberKind kind = NumberKind::decimal;
    char16_t bullet = 0;
    uint32_t prefix = 0;  // in the pool of level texts
    uint32_t suffix = 0;
    LabelFollower follower = LabelFollower::tab;
    int16_t leftIndent = 0;
    int16_t firstLineIndent = 0;
    int32_t size = 0;  // half-points
    Color color = kAutoColor;
    Color background = kAutoColor;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    uint8_t underline = 0;

    auto operator<=>(const LabelLook&) const = default;
};

struct FE_LIST_LEVEL {
    // Nothing when the input has no label, or one that no level can show.
    static std::optional<FE_LIST_LEVEL> BuildFromInput(const FE_LIST_INPUT& input);

    // Puts the texts before and after the number into the pool. `strings` is the list that the label indexes.
    void ResolveAffixText(const HD_PARA_FORMAT_EXT& label, std::span<const std::u16string> strings, CStringPool& texts);

    bool IsBullet() const { return look.kind == NumberKind::bullet; }
    // The indents count only when a tab follows the label.
    LabelLook ComparedLook() const;
    bool SameAs(const FE_LIST_LEVEL& other) const { return other.inUse && ComparedLook() == other.ComparedLook(); }
    std::u16string LevelText(const CStringPool& texts) const;

    LabelLook look;
    int32_t start = 0;
    uint32_t fontIndex = 0;
    uint32_t styleNumber = 0;  // of the style that defines the level
    bool inUse = false;        // else it only fills its place in a definition
    bool restarts = false;
    bool beginsCount = false;  // its number is the label's own, not one counted on from the label before
    bool showsHigherLevels = false;
    bool hasOwnSize = false;  // a bullet's, else the label takes the size of its paragraph's mark
    // The paragraph has a stop at its left indent, where the tab after its label ends. Where the first line hangs,
    // readers end that tab there with or without a stop, but they give a stop of the level to a style that has it.
    bool hasLabelStop = true;
};

// Lists that are handed out level by level: each level goes to the first list that does not have it yet.
class LevelSlots {
public:
    // The list that has a level with this look; 0 when none has.
    uint32_t Find(const LabelLook& look) const;
    // The first list in which the look's level is free; 0 when it is taken in all.
    uint32_t FirstFree(const LabelLook& look) const;
    void AddList(uint32_t list) { lists_.push_back(list); }
    // Gives the level of the first free list to the look.
    void Take(const LabelLook& look) { owners_.emplace(look, lists_[taken_[look.level]++]); }

private:
    std::vector<uint32_t> lists_;
    std::array<uint32_t, kListLevels> taken_{};
    std::map<LabelLook, uint32_t> owners_;
};

// One w:abstractNum.
struct FE_LIST_DEF {
    // The text of a level of this definition or of an override, with those of the higher levels where they are shown.
    std::u16string BuildLevelTexts(const FE_LIST_LEVEL& level, const CStringPool& texts) const;
    // The level's own text within this definition.
    std::u16string TextOf(const FE_LIST_LEVEL& level, const CStringPool& texts) const;

    std::array<FE_LIST_LEVEL, kListLevels> levels;
    uint32_t firstInstance = 0;  // the one without overrides
    LevelSlots variants;         // the instances with overrides
    bool showsHigherLevels = false;
    bool isMultilevel = false;
};

// One w:num.
struct FE_LIST_NUM {
    uint32_t definition = 0;
    std::map<uint8_t, FE_LIST_LEVEL> overrides;  // by level
};

// How far the numbered lists of a story have come.
struct FE_LIST_COUNTERS {
    struct Level {
        int32_t& NumberOf(NumberKind kind) { return numbers[static_cast<size_t>(kind)]; }

        std::array<int32_t, static_cast<size_t>(NumberKind::lowerRoman) + 1> numbers{};
        uint32_t instance = 0;
        bool skipped = false;  // the list went deeper without a paragraph at this level
    };

    // Gives the level the number of the next paragraph at that level; `first` when the count begins.
    void Count(FE_LIST_LEVEL& level, int32_t first);
    void Enter(size_t level, uint32_t instance);
    // The host counts each level across lists, so a label of another list ends the count of the deeper levels here,
    // and the next label of such a level begins a list of its own.
    void EndDeeperLevels(size_t level);

    std::array<Level, kListLevels> levels;
    size_t lastLevel = 0;
};

// The definitions and instances of a document, both numbered from 1. Adding a level gives the instance that shows it.
class ListTable {
public:
    // A style gets a list of its own, which no paragraph joins.
    uint32_t AddStyleLevel(const FE_LIST_LEVEL& level) { return AddDefinition(level); }
    uint32_t AddBulletLevel(const FE_LIST_LEVEL& level);
    uint32_t AddNumberedLevel(const FE_LIST_LEVEL& level, FE_LIST_COUNTERS& counters);

    std::span<const FE_LIST_DEF> Definitions() const { return definitions_; }
    std::span<const FE_LIST_NUM> Instances() const { return instances_; }

    CStringPool texts;  // those before and after the numbers

private:
    FE_LIST_DEF& DefinitionOf(uint32_t instance);
    uint32_t AddInstance(uint32_t definition);
    uint32_t AddDefinition(const FE_LIST_LEVEL& level);
    uint32_t ReplaceDefinition(uint32_t instance, const FE_LIST_LEVEL& level, FE_LIST_COUNTERS& counters);
    uint32_t AddOverride(uint32_t definition, const FE_LIST_LEVEL& level);

    LargeVector<FE_LIST_DEF> definitions_;
    std::vector<FE_LIST_NUM> instances_;
    LevelSlots bulletLists_;  // the first instances of the bullet definitions that paragraphs made
};

}  // namespace fltexp
