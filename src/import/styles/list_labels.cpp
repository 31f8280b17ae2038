/*
 * Makes the label of a list paragraph. The paragraph's num and level select a list level, the
 * counters advance, and the outcome is a number, a bullet or, failing both, literal text put into
 * the paragraph itself. The finished label goes into the paragraph's format, and its level is
 * remembered until the paragraph's mark takes over its look. Styles being converted take the same
 * path, but insert no text and leave no counters behind. The counters and the last labelled levels
 * are shared by all lists, so the order of the paragraphs matters.
 */
#include "hostdoc/font_face.h"
#include "import/cf_import.h"
#include "import/content/format_words.h"
#include "import/styles/symbol_font.h"

using fltimp::FI_LIST_LEVEL;
using Label = HD_PARA_FORMAT_EXT;

namespace {

constexpr uint8_t kRoundBullet = 0xb7;
constexpr int16_t kParagraphSize = -1;

void SetListNumberKind(Label& label, int32_t number, NumberFormat format)
{
    constexpr int32_t kLargestRomanNumber = 3999;
    label.kind = PageNumberStyleOf(format);  // labels and page numbers have the same five kinds
    const bool isRoman = label.kind == NumberKind::upperRoman || label.kind == NumberKind::lowerRoman;
    // A number that cannot be shown becomes 1: 4000 stays as it is in decimal, but turns into 1 in
    // Roman numerals.
    const bool fits = number >= 1 && number <= (isRoman ? kLargestRomanNumber : UINT16_MAX);
    label.number = fits ? static_cast<uint16_t>(number) : 1;
}

// A label holds either the text or the character, and a text only if its id fits the field.
std::pair<char16_t, uint16_t> LabelFieldsOf(LabelAffix affix)
{
    if (affix.text == 0 || affix.text > UINT16_MAX)
        return {affix.character, 0};
    return {0, static_cast<uint16_t>(affix.text)};
}

void SetAffixes(Label& label, LabelAffix prefix, LabelAffix suffix)
{
    const auto [prefixCharacter, prefixText] = LabelFieldsOf(prefix);
    const auto [suffixCharacter, suffixText] = LabelFieldsOf(suffix);
    label.prefixCharacter = prefixCharacter;
    label.prefixText = prefixText;
    label.suffixCharacter = suffixCharacter;
    label.suffixText = suffixText;
}

// Whether a label of this level takes a number. A bullet that comes first ends the label, as does literal text.
bool ReachesOwnNumber(const FI_LIST_LEVEL& level)
{
    // Placeholders are stepped over whole, other characters one at a time. In a text of the
    // placeholder of level 0, a dot and the placeholder of level 1, an item of level 1 finds its
    // number at the third step.
    for (std::u16string_view text = level.text; !text.empty();) {
        const auto placeholder = PlaceholderLevel(text);
        if (placeholder == level.level)
            return true;
        if (!placeholder && level.ShownFormat() == NumberFormat::bullet)
            return false;
        text.remove_prefix(placeholder ? kPlaceholderLength : 1);
    }
    return false;
}

std::optional<char16_t> BulletCharacterOf(const FI_LIST_LEVEL& level)
{
    // The first character outside a placeholder is the bullet, unless the level's own placeholder
    // stands before it. The loop goes on only past a placeholder, so the step has its full length
    // to remove.
    for (std::u16string_view text = level.text; !text.empty(); text.remove_prefix(kPlaceholderLength)) {
        const auto placeholder = PlaceholderLevel(text);
        if (!placeholder)
            return text.front();
        if (placeholder == level.level)
            break;
    }
    return std::nullopt;
}

// The host draws every bullet in the Symbol font. 0 when that has nothing like the character.
uint8_t BulletCode(char16_t character, const HD_FONT_ENTRY& font)
{
    constexpr char16_t kPageMask = 0xff00;
    constexpr char16_t kSymbolPage = 0xf000;
    // In another symbol font the character is a code of that font and says nothing about the
    // Symbol font, hence the 0.
    if (!EqualsIgnoreAsciiCase(WideFace(font), u"Symbol"))
        return font.head.charset == charset::kSymbol ? 0 : SymbolFontCode(character);
    // In Symbol itself, 0x00b7 and 0xf0b7 both mean the code 0xb7, so the low byte is enough. A
    // character of another page has to be looked up.
    const bool isCode = (character & kPageMask) == 0 || (character & kPageMask) == kSymbolPage;
    return isCode ? static_cast<uint8_t>(character) : SymbolFontCode(character);
}

std::optional<ListItem> FindListItem(ListState& lists, int32_t numId, int32_t level)
{
    const auto found = lists.nums.find(numId);
    if (found == lists.nums.end())
        return std::nullopt;
    const fltimp::FI_NUM& num = found->second;
    const fltimp::FI_LEVEL_OVERRIDE* levelOverride = num.FindOverride(level);
    const FI_LIST_LEVEL* own = levelOverride && levelOverride->replacement ? &*levelOverride->replacement : nullptr;
    // Without a definition, only a level that the num itself replaces can make a label, and the
    // item then has no shared counters.
    if (!num.definition)
        return own ? std::optional(ListItem{num, *own, levelOverride, nullptr}) : std::nullopt;
    const ListLevels& levels = *num.definition->levels;
    // The key is the definition's id, not the num's, so two nums of one definition go on counting
    // together. Counters that exist already are kept.
    ListCounters& counters = lists.counters.try_emplace(num.abstractId, levels).first->second;
    return ListItem{num, own ? *own : levels[level], levelOverride, &counters};
}

const FI_LIST_LEVEL* ReplacementOf(const ListItem& item)
{
    return item.levelOverride && item.levelOverride->replacement ? &item.level : nullptr;
}

// The level whose number stands before the item's own, when it may not be the one that the definition expects.
const FI_LIST_LEVEL* ActualParentOf(const ListState& lists, const ListItem& item)
{
    const int32_t level = item.level.level;
    // Needs a level below the top, as level 0 has no parent and at() would throw.
    const LabelledLevel& above = lists.lastLabelled.at(level - 1);
    // A label of another list that stands directly above in level goes before this definition's
    // own levels.
    if (above.level && above.list != item.num.abstractId)
        return above.level;
    if (!item.counters)
        return nullptr;
    if (const FI_LIST_LEVEL* replaced = item.counters->ReplacedParent(level))
        return replaced;
    // A replaced level may have been written for another parent, so the definition's parent is
    // named outright. The definition is there, since an item has counters only with one.
    return ReplacementOf(item) ? &item.num.definition->levels->at(level - 1) : nullptr;
}

LevelCounter& EnterLevel(ListState& lists, const ListItem& item)
{
    if (item.counters)
        return item.counters->Enter(item.level.level, ReplacementOf(item));
    // Without shared counters the number hangs on the override, which FindListItem made sure of.
    // Only a new entry takes the start value, so later paragraphs go on from it.
    const auto [entry, isNew] = lists.overrideCounters.try_emplace(item.levelOverride);
    if (isNew)
        entry->second.counter.StartAt(item.level.start);
    return entry->second.counter;
}

// Once for each override. With a level of its own, the override starts where that level does.
bool ApplyStartOverride(ListState& lists, const ListItem& item, LevelCounter& counter)
{
    // The exchange marks the override as used in the step that tests it, and is reached only for
    // an override that has a start.
    if (!item.levelOverride || !item.levelOverride->start ||
        std::exchange(lists.overrideCounters[item.levelOverride].startApplied, true))
        return false;
    counter.StartAt(ReplacementOf(item) ? item.level.start : *item.levelOverride->start);
    return true;
}

void CountItem(ListState& lists, const ListItem& item, bool takesNumber, Label& label)
{
    const FI_LIST_LEVEL& level = item.level;
    LevelCounter& counter = EnterLevel(lists, item);
    // The override comes before the other two steps because StartAt also clears the trigger and
    // the passed-over mark. Otherwise they could count its number on or start the level a second
    // time.
    bool restarts = ApplyStartOverride(lists, item, counter);
    if (item.counters) {
        item.counters->ResumePassedOver(level.level, level.IsNumbered());
        // The definition says when to restart, even for a replaced level, while the number to
        // start at comes from the level in use.
        restarts |= counter.RestartIfTriggered(item.num.definition->levels->at(level.level).restartLevel, level.start);
    }
    if (restarts)
        label.flags |= Label::kRestarts;
    if (takesNumber) {
        const int32_t number = counter.Next(level.IsNumbered());
        if (level.IsNumbered())
            SetListNumberKind(label, number, level.ShownFormat());
    }
    // A level whose number no label has shown does not count among the deepest, so it sets no need
    // to restart below.
    if (item.counters)
        item.counters->Leave(level.level, takesNumber && counter.produced);
}

}  // namespace

void CFImport::ApplyNumbering()
{
    const int32_t level = paragraph_.current.ilvl;
    Label label;
    builder_.lastFlushEnd = builder_.TextLength();
    if (paragraph_.current.numId != 0 && IsListLevel(level)) {
        // Labels of this level and the deeper ones no longer stand above anything. If this
        // paragraph gets a number, DescribeListNumber enters it again.
        std::fill(lists_.lastLabelled.begin() + level, lists_.lastLabelled.end(), LabelledLevel());
        if (const auto item = FindListItem(lists_, paragraph_.current.numId, level))
            label = MakeListLabel(*item);
    }
    // A style must not use up numbers or start overrides that the paragraphs of the document are
    // still to count.
    if (styles_.converting)
        ResetListOverrides();
    FinishListLabel(label);
    paragraph_.isListParagraph = true;
}

Label CFImport::MakeListLabel(const ListItem& item)
{
    const FI_LIST_LEVEL& level = item.level;
    const bool isLiteral = level.ShownFormat() == NumberFormat::none && !styles_.converting;
    Label label{.level = static_cast<uint16_t>(level.level + 1), .follower = level.follower};
    package_.expansion.CountCopy(level.text);
    // Counting comes first, because it sets the number, the kind and the restart flag that
    // DescribeListNumber builds on.
    CountItem(lists_, item, !isLiteral && ReachesOwnNumber(level), label);
    paragraph_.current.ApplyRecorded(level.paragraphProps);
    if (!styles_.converting)
        paragraph_.labelLevel = &level;

    if (level.IsNumbered()) {
        DescribeListNumber(label, item);
        return label;
    }
    // The level's run properties are those of the label alone.
    const fltimp::FI_RUN_PROPS textProps = run_.current;
    // The level's look is put on for the label only. The bullet's font is chosen, or literal text
    // inserted, while it is in place.
    run_.current.ApplyRecorded(level.runProps, {.toggle = styles_.converting});
    if (isLiteral)
        InsertLevelText(level.text);
    else if (const auto bullet = level.format == NumberFormat::bullet ? BulletCharacterOf(level) : std::nullopt)
        SetListBullet(label, *bullet, textProps.size);
    // Without this, the text behind the label would take on the label's look.
    run_.current = textProps;
    return label;
}

void CFImport::DescribeListNumber(Label& label, const ListItem& item)
{
    const FI_LIST_LEVEL& level = item.level;
    const bool headsOutline = level.level == 0 && item.num.definition && item.num.definition->showsParentNumbers;
    label.flags |= level.showsHigherLevels || headsOutline ? Label::kShowsHigherLevels : Label::kOwnNumberOnly;

    // The prefix is worked out anew only under a parent that the definition does not expect and
    // that has a placeholder of its own. In other cases the prefix prepared with the level serves.
    const FI_LIST_LEVEL* parent =
        level.showsHigherLevels && !styles_.converting ? ActualParentOf(lists_, item) : nullptr;
    SetAffixes(label, parent && parent->ownPlaceholder ? PrefixUnder(*parent, level, names_) : level.prefix,
               level.suffix);
    // The address is kept beyond this paragraph, so the level has to stay where it is for as long
    // as the list state refers to it.
    lists_.lastLabelled[level.level] = {item.num.abstractId, &level};

    if (!styles_.converting)
        lists_.continuity.Join(label, item.num.abstractId);
    // Decided last, since Join can still set the restart flag, and a label carries just one of the
    // two.
    if (!(label.flags & Label::kRestarts))
        label.flags |= Label::kContinues;
}

void CFImport::SetListBullet(Label& label, char16_t character, int32_t textSize) const
{
    // The current run properties are the level's at this point, so this finds the font that the
    // bullet was written for, while `textSize` is the size of the text around it.
    const uint8_t code = BulletCode(character, fonts_.list.at(FontOfSlot(ChooseFontSlot(character))).entry);
    const bool hasOwnSize = code != 0 && run_.current.size != textSize;
    label.kind = NumberKind::bullet;
    label.bullet = code != 0 ? code : kRoundBullet;
    // Sizes come in half-points: 28 gives 280 twips. A bullet that had to be replaced by the round
    // one keeps the paragraph's size, as its own was meant for another character.
    label.bulletSize = hasOwnSize ? Saturate<int16_t>(int64_t{run_.current.size} * kTwipsPerHalfPoint) : kParagraphSize;
}

// The host has no label without a number or a bullet, so the text up to the first placeholder joins the paragraph.
void CFImport::InsertLevelText(std::u16string_view text)
{
    // The font choice depends on the characters before, so the label's must not influence the text
    // that follows.
    const fltimp::FI_CHAR_FONT_STATE textChoice = fonts_.choice;
    SelectCharFont(kAnyAsciiCharacter);
    for (; !text.empty() && !PlaceholderLevel(text); text.remove_prefix(1)) {
        const char16_t character = text.front();
        if (IsReservedCharacter(character))
            continue;
        SelectCharFont(character);
        builder_.text += character;
    }
    // Ends the run before the font choice and, in the caller, the run properties go back, so that
    // the inserted text keeps the level's look.
    FlushCharRun(false);
    fonts_.choice = textChoice;
}

void CFImport::FinishListLabel(const Label& label)
{
    if (label.kind != NumberKind::none) {
        paragraph_.format.ext = label;
        builder_.recordFlags |= HD_TEXT_COUNTS::kParaFormatExtensions;
    } else if (!styles_.converting && label.follower > kNoFollower) {
        // A label with a number or bullet carries its follower in the format. Without one, the
        // follower has to become text of the paragraph.
        SelectCharFont(label.follower);
        builder_.text += label.follower;
    }
}

// The host draws a label in the look of its paragraph's mark, so the mark takes what the level gives the label over it:
// a number all that the host shows of a label, a bullet, which keeps to its own font and size, its weight and colours.
void CFImport::AddLabelLookToMark()
{
    // Taken out as it is read, so that the level cannot reach the mark of a later paragraph.
    const FI_LIST_LEVEL* level = std::exchange(paragraph_.labelLevel, nullptr);
    const NumberKind kind = paragraph_.format.ext.kind;
    if (!level || kind == NumberKind::none)
        return;
    fltimp::FI_RUN_PROPS& mark = run_.current;
    // The level is applied to a copy of the mark, so a property that the level does not set comes
    // back from the copy unchanged.
    fltimp::FI_RUN_PROPS label = mark;
    label.ApplyRecorded(level->runProps);
    mark.bold = label.bold;
    mark.complexBold = label.complexBold;
    mark.color = label.color;
    mark.colorTheme = label.colorTheme;
    mark.highlight = label.highlight;
    mark.shading = label.shading;
    if (kind == NumberKind::bullet)
        return;
    mark.fonts = label.fonts;
    mark.themeFonts = label.themeFonts;
    mark.hint = label.hint;
    mark.size = label.size;
    mark.complexSize = label.complexSize;
    mark.italic = label.italic;
    mark.complexItalic = label.complexItalic;
    mark.strike = label.strike;
    mark.underline = label.underline;
}

void CFImport::ResetListContinuity()
{
    // The counters stay, so numbers go on from where they were; only the next labels have nothing
    // earlier to be compared with.
    lists_.lastLabelled = {};
    lists_.continuity = {};
}

void CFImport::ResetListOverrides()
{
    // Both go together: the second map also records which start overrides were applied, and fresh
    // counters need those to apply again.
    lists_.counters.clear();
    lists_.overrideCounters.clear();
}
