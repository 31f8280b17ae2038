/*
 * Turns the labels that paragraphs and styles describe one by one into shared list definitions and
 * instances. BuildFromInput makes a level from a label, ResolveAffixText adds the texts around a
 * number, and ListTable finds or makes the instance that shows it. Bullets are matched by look
 * alone. A numbered level also depends on FE_LIST_COUNTERS: Count has to run before
 * AddNumberedLevel, which reads start and beginsCount, and Enter after it with the instance that
 * it gave.
 */
#include "export/styles/list_table.h"

#include "export/styles/run_props.h"

#include <algorithm>

namespace fltexp {
namespace {

constexpr char16_t kSymbolArea = 0xf000;  // where the codes of the Symbol font lie
constexpr char16_t kDefaultBullet = 0xf0b7;
constexpr int32_t kDefaultLabelSize = 24;
constexpr int16_t kIndentStep = 360;
constexpr uint8_t kLabelUnderlines =
    HD_FONT::kUnderlineSingle | HD_FONT::kUnderlineDouble | HD_FONT::kUnderlineWordsOnly;

// Where a label holds a single character, both 0 and 1 mean none.
bool IsCharacter(char16_t unit)
{
    return unit > 1;
}

LabelFollower FollowerOf(uint8_t character)
{
    if (!IsCharacter(character))
        return LabelFollower::nothing;
    return character == ' ' ? LabelFollower::space : LabelFollower::tab;
}

// Expects look.size to hold the font's size already, which stays unless the bullet brings its own.
// A label of another kind gets the default bullet.
void ReadBullet(const HD_PARA_FORMAT_EXT& label, LabelLook& look)
{
    look.kind = NumberKind::bullet;
    look.bullet = kDefaultBullet;
    if (label.kind != NumberKind::bullet)
        return;
    // 0xb7 becomes 0xf0b7, and a code that already lies in the area stays as it is.
    if (label.bullet != 0)
        look.bullet = kSymbolArea | label.bullet;
    if (label.bulletSize > 0)
        look.size = RoundedHalfPoints(label.bulletSize);
}

bool HasStopAt(const HD_PARA_FORMAT& format, int16_t position)
{
    return std::ranges::any_of(format.tabs, [position](const HD_TAB_STOP& stop) {
        return stop.kind != TabKind::rightMargin && stop.position == position;
    });
}

// The number counts from 1. When it is 0 or past the end of the strings, the single character is
// used, and without one the result is 0 for no text.
uint32_t PoolAffix(size_t number, char16_t character, std::span<const std::u16string> strings, CStringPool& texts)
{
    if (number != 0 && number <= strings.size())
        return texts.Add(Numbered(strings, number));
    return IsCharacter(character) ? texts.Add({&character, 1}) : 0;
}

// Level 0 is indented by 360 and level 2 by 1080, each with a first line that hangs by 360. inUse
// stays false, so that a later label can take the place.
FE_LIST_LEVEL UnusedLevel(uint8_t number, bool isBullet, uint32_t dot)
{
    FE_LIST_LEVEL level;
    level.look.level = number;
    level.look.leftIndent = static_cast<int16_t>(kIndentStep * (number + 1));
    level.look.firstLineIndent = -kIndentStep;
    if (isBullet) {
        level.look.kind = NumberKind::bullet;
        level.look.bullet = kDefaultBullet;
    } else {
        level.look.suffix = dot;
    }
    return level;
}

// A level may bring the stop that parts its number from the one above, while every unused level ends with one.
void AppendLevelText(std::u16string& text, std::u16string_view levelText)
{
    // After "%1." the text ".%2" is added as "%2", which gives "%1.%2".
    if (text.ends_with(u'.') && levelText.starts_with(u'.'))
        levelText.remove_prefix(1);
    text += levelText;
}

uint32_t TakeLevel(FE_LIST_DEF& definition, const FE_LIST_LEVEL& level)
{
    definition.levels[level.look.level] = level;
    definition.isMultilevel |= level.look.level > 0;
    return definition.firstInstance;
}

}  // namespace

std::optional<FE_LIST_LEVEL> FE_LIST_LEVEL::BuildFromInput(const FE_LIST_INPUT& input)
{
    const HD_PARA_FORMAT_EXT& label = input.format.ext;
    const HD_FONT& font = input.font.head;
    const bool isNumbered = label.kind >= NumberKind::decimal && label.kind <= NumberKind::lowerRoman;
    // Too deep a level rules out a numbered label only; that of a bullet is clamped below.
    if (!HasListLabel(input.format) || (isNumbered && label.level > kListLevels))
        return std::nullopt;

    FE_LIST_LEVEL level;
    level.fontIndex = input.fontIndex;
    level.styleNumber = input.styleNumber;
    level.inUse = true;

    LabelLook& look = level.look;
    // The label counts levels from 1 and the look from 0: 1 becomes 0, 9 becomes 8, and 0 is taken
    // as 1.
    look.level = static_cast<uint8_t>(std::clamp<size_t>(+label.level, 1, kListLevels) - 1);
    look.follower = FollowerOf(label.follower);
    look.leftIndent = input.format.head.leftIndent;
    look.firstLineIndent = input.format.head.firstLineIndent;
    level.hasLabelStop = HasStopAt(input.format.head, look.leftIndent);
    look.size = font.height < 0 ? RoundedHalfPoints(-font.height) : kDefaultLabelSize;
    look.color = input.color;
    look.background = input.background;
    look.bold = IsBold(font);
    // Bullets leave here with italic, strike and underline at their defaults, so a difference in
    // those alone does not split them into two levels.
    if (!isNumbered) {
        ReadBullet(label, look);
        level.hasOwnSize = label.kind == NumberKind::bullet && label.bulletSize > 0;
        return level;
    }
    look.kind = label.kind;
    look.italic = font.italic != 0;
    look.strike = font.strike != 0;
    look.underline = font.underline & kLabelUnderlines;
    level.restarts = (label.flags & HD_PARA_FORMAT_EXT::kRestarts) != 0;
    level.showsHigherLevels = (label.flags & HD_PARA_FORMAT_EXT::kShowsHigherLevels) != 0;
    return level;
}

// Has to run before the level is compared or added, because the pool numbers that it sets are part
// of the look.
void FE_LIST_LEVEL::ResolveAffixText(const HD_PARA_FORMAT_EXT& label, std::span<const std::u16string> strings,
                                     CStringPool& texts)
{
    look.prefix = PoolAffix(label.prefixText, label.prefixCharacter, strings, texts);
    look.suffix = PoolAffix(label.suffixText, label.suffixCharacter, strings, texts);
}

LabelLook FE_LIST_LEVEL::ComparedLook() const
{
    LabelLook compared = look;
    if (look.follower != LabelFollower::tab)
        compared.leftIndent = compared.firstLineIndent = 0;
    return compared;
}

std::u16string FE_LIST_LEVEL::LevelText(const CStringPool& texts) const
{
    if (IsBullet())
        return {look.bullet};
    std::u16string text(texts.Get(look.prefix));
    // The placeholder has a single digit, "%1" for level 0 to "%9" for level 8, so kListLevels
    // cannot grow past nine without a change here.
    text += {u'%', static_cast<char16_t>(u'1' + look.level)};
    text += texts.Get(look.suffix);
    return text;
}

uint32_t LevelSlots::Find(const LabelLook& look) const
{
    const auto owner = owners_.find(look);
    return owner == owners_.end() ? 0 : owner->second;
}

// Lists fill up in the order in which they were added, so the number of lists taken at a level is
// also the index of the first free one. With lists 4 and 7 and one taken, the answer is 7; with
// both taken it is 0. Take indexes without a check and needs a nonzero answer here first.
uint32_t LevelSlots::FirstFree(const LabelLook& look) const
{
    return taken_[look.level] < lists_.size() ? lists_[taken_[look.level]] : 0;
}

std::u16string FE_LIST_DEF::BuildLevelTexts(const FE_LIST_LEVEL& level, const CStringPool& texts) const
{
    std::u16string text;
    for (const FE_LIST_LEVEL& higher : std::span(levels).first(showsHigherLevels ? level.look.level : 0))
        AppendLevelText(text, TextOf(higher, texts));
    AppendLevelText(text, TextOf(level, texts));
    return text;
}

// A level that only fills its place ends with a stop, unless the level below brings the stop that parts their numbers:
// a reader counts what follows the number of the level above as part of that level's text, and the label below would
// lose it.
std::u16string FE_LIST_DEF::TextOf(const FE_LIST_LEVEL& level, const CStringPool& texts) const
{
    const size_t below = level.look.level + 1u;
    // The test against kListLevels has to come before levels[below] is read, which for the last
    // level would lie outside the array.
    if (level.inUse || !showsHigherLevels || below == kListLevels || !levels[below].inUse ||
        !texts.Get(levels[below].look.prefix).starts_with(u'.'))
        return level.LevelText(texts);
    FE_LIST_LEVEL filler = level;
    filler.look.suffix = 0;
    return filler.LevelText(texts);
}

// Each kind has a count of its own at a level, so decimal labels count on from the last decimal
// one even when letters stood between them. A first number of 5 gives 5, then 6.
void FE_LIST_COUNTERS::Count(FE_LIST_LEVEL& level, int32_t first)
{
    for (Level& deeper : std::span(levels).subspan(level.look.level + 1u))
        deeper.numbers = {};
    int32_t& number = levels[level.look.level].NumberOf(level.look.kind);
    level.beginsCount = level.restarts || number == 0;
    number = level.beginsCount ? first : number + 1;
    level.start = number;
}

// A step from level 0 to level 3 marks levels 1 and 2 as skipped, and a later label at level 1
// then gets a new definition. Level 3 and those below it take the instance, so deeper labels join
// the same list.
void FE_LIST_COUNTERS::Enter(size_t level, uint32_t instance)
{
    for (size_t passed = lastLevel + 1; passed < level; ++passed)
        levels[passed].skipped = true;
    for (Level& entered : std::span(levels).subspan(level)) {
        entered.instance = instance;
        entered.skipped = false;
    }
    lastLevel = level;
}

void FE_LIST_COUNTERS::EndDeeperLevels(size_t level)
{
    for (Level& deeper : std::span(levels).subspan(level + 1)) {
        deeper.numbers = {};
        deeper.instance = 0;
    }
}

// An equal look is shared wherever it occurs, as bullets have no count to keep apart. A new look
// fills a free level of an existing definition before another one is made.
uint32_t ListTable::AddBulletLevel(const FE_LIST_LEVEL& level)
{
    const LabelLook look = level.ComparedLook();
    if (const uint32_t instance = bulletLists_.Find(look))
        return instance;
    if (bulletLists_.FirstFree(look) == 0)
        bulletLists_.AddList(AddDefinition(level));
    const uint32_t instance = bulletLists_.FirstFree(look);
    bulletLists_.Take(look);
    return TakeLevel(DefinitionOf(instance), level);
}

uint32_t ListTable::AddNumberedLevel(const FE_LIST_LEVEL& level, FE_LIST_COUNTERS& counters)
{
    const FE_LIST_COUNTERS::Level& current = counters.levels[level.look.level];
    if (current.instance == 0)
        return AddDefinition(level);
    if (level.restarts || current.skipped)
        return ReplaceDefinition(current.instance, level, counters);

    FE_LIST_DEF& definition = DefinitionOf(current.instance);
    const FE_LIST_LEVEL& defined = definition.levels[level.look.level];
    if (!defined.inUse)
        return TakeLevel(definition, level);

    const FE_LIST_NUM& instance = Numbered(instances_, current.instance);
    const auto overridden = instance.overrides.find(level.look.level);
    // What the current instance shows at this level is its override, if it has one, and else the
    // definition's level.
    const FE_LIST_LEVEL& shown = overridden == instance.overrides.end() ? defined : overridden->second;
    // Where the label's count begins, a reader starts the level again at the start of the level that the label joins.
    const auto startsAlike = [&level](const FE_LIST_LEVEL& other) {
        return !level.beginsCount || level.start == other.start;
    };
    if (!startsAlike(shown))
        return ReplaceDefinition(current.instance, level, counters);
    if (level.SameAs(shown))
        return current.instance;
    // The label looks like the definition again after one that was overridden, so it goes back to
    // the instance without overrides.
    if (level.SameAs(defined) && startsAlike(defined))
        return definition.firstInstance;
    if (level.look.kind != shown.look.kind)
        return ReplaceDefinition(current.instance, level, counters);

    // The instances of one definition share their count, so a label that only looks different keeps its number.
    FE_LIST_LEVEL variant = level;
    // Count has put the label's own number into start. For the fifth label of a list that starts
    // at 1, the override must say 1 and not 5.
    variant.start = shown.start;
    return AddOverride(instance.definition, variant);
}

FE_LIST_DEF& ListTable::DefinitionOf(uint32_t instance)
{
    return Numbered(definitions_, Numbered(instances_, instance).definition);
}

uint32_t ListTable::AddInstance(uint32_t definition)
{
    instances_.emplace_back().definition = definition;
    return Narrow<uint32_t>(instances_.size());
}

uint32_t ListTable::AddDefinition(const FE_LIST_LEVEL& level)
{
    const uint32_t dot = texts.Add(u".");
    FE_LIST_DEF& definition = definitions_.emplace_back();
    for (uint8_t number = 0; number < kListLevels; ++number)
        definition.levels[number] = UnusedLevel(number, level.IsBullet(), dot);
    // The reference to the definition outlives this call because AddInstance adds to instances_
    // and leaves definitions_ alone.
    definition.firstInstance = AddInstance(Narrow<uint32_t>(definitions_.size()));
    definition.showsHigherLevels = definition.isMultilevel = level.showsHigherLevels;
    return TakeLevel(definition, level);
}

// A new definition begins a new count, so the higher levels start at the numbers that they have reached.
uint32_t ListTable::ReplaceDefinition(uint32_t instance, const FE_LIST_LEVEL& level, FE_LIST_COUNTERS& counters)
{
    const uint32_t replacement = AddDefinition(level);
    for (size_t number = 0; number < level.look.level; ++number) {
        // Both definitions are looked up only after AddDefinition has added its element. If the
        // levels above have reached 3 and 2, they start at 3 and 2 here; one without a count
        // starts at 1.
        FE_LIST_LEVEL& higher = DefinitionOf(replacement).levels[number];
        higher = DefinitionOf(instance).levels[number];
        higher.start = std::max(1, counters.levels[number].NumberOf(higher.look.kind));
    }
    return replacement;
}

// An instance can hold overrides for several levels but one for each, so a second look at the same
// level goes to another instance. The definition's first instance is not among the variants and
// stays without overrides.
uint32_t ListTable::AddOverride(uint32_t definition, const FE_LIST_LEVEL& level)
{
    LevelSlots& variants = Numbered(definitions_, definition).variants;
    const LabelLook look = level.ComparedLook();
    if (const uint32_t instance = variants.Find(look))
        return instance;
    if (variants.FirstFree(look) == 0)
        variants.AddList(AddInstance(definition));
    const uint32_t instance = variants.FirstFree(look);
    variants.Take(look);
    Numbered(instances_, instance).overrides.emplace(look.level, level);
    return instance;
}

}  // namespace fltexp
