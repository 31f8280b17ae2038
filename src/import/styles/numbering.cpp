/*
 * Reads the numbering part into lists_ through a chain of element handlers, each level of the
 * markup pushing the handlers for the next. The record being read is kept as a pointer in lists_,
 * set when its element starts and cleared when it ends, and HandleLvl tells by the override
 * pointer where a level belongs. A level that is no bullet is analysed when it ends, and a
 * definition's levels against their parents when the definition ends. Borrowing levels and linking
 * nums to definitions wait for the end of the part, when the definitions have been read.
 */
#include "import/styles/numbering.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

using fltimp::FI_ABSTRACT_NUM;
using fltimp::FI_LEVEL_OVERRIDE;
using fltimp::FI_LIST_LEVEL;

namespace {

FI_LIST_LEVEL NewLevel(int32_t number)
{
    FI_LIST_LEVEL level;
    // restartLevel counts from 1, so the same number names the parent: the third level, number 2,
    // restarts after the second, while the first gets 0 and never restarts.
    level.level = level.restartLevel = number;
    return level;
}

std::shared_ptr<ListLevels> NewLevels()
{
    auto levels = std::make_shared<ListLevels>();
    for (int32_t number = 0; number < kListLevels; ++number)
        (*levels)[number] = NewLevel(number);
    return levels;
}

uint8_t FollowerOf(std::u16string_view word)
{
    if (word == u"tab")
        return kTab;
    // A word other than these two means no follower. Without the element, the level keeps its
    // default tab.
    return word == u"space" ? u' ' : kNoFollower;
}

int32_t IntOrZero(std::u16string_view text)
{
    return ParseInt32(text).value_or(0);
}

// A definition that only links to a numbering style has no levels, but the template of the one that holds them.
void BorrowLevels(std::map<int32_t, FI_ABSTRACT_NUM>& definitions)
{
    // Of several definitions with the same template code, the one with the lowest id lends. Only
    // definitions without levels are overwritten below, so the lenders pointed to do not change.
    std::map<uint32_t, const FI_ABSTRACT_NUM*> lenders;
    for (const auto& [id, definition] : definitions) {
        if (definition.levels)
            lenders.emplace(definition.templateCode, &definition);
    }
    const auto defaultLevels = NewLevels();
    for (auto& [id, definition] : definitions) {
        if (definition.levels)
            continue;
        if (const auto lender = lenders.find(definition.templateCode); lender != lenders.end())
            definition = *lender->second;
        else
            definition.levels = defaultLevels;
    }
}

}  // namespace

FI_LEVEL_OVERRIDE* fltimp::FI_NUM::AddOverride(int32_t level)
{
    if (!IsListLevel(level) || overrides.contains(level))
        return nullptr;
    FI_LEVEL_OVERRIDE& added = overrides[level];
    added.level = level;
    return &added;
}

const FI_LEVEL_OVERRIDE* fltimp::FI_NUM::FindOverride(int32_t level) const
{
    const auto found = overrides.find(level);
    return found == overrides.end() ? nullptr : &found->second;
}

void CFImport::ImportNumbering()
{
    ParsePart(StandardPart::numbering, FI_PHASE::numbering, &CFImport::HandleNumberingRoot);
}

void CFImport::HandleNumberingRoot()
{
    if (WordElement() == el::numbering)
        PushChildHandlerWithEnd(&CFImport::HandleNumberingChild, &CFImport::EndNumbering);
}

void CFImport::HandleNumberingChild()
{
    if (WordElement() == el::abstractNum)
        HandleAbstractNum();
    else if (WordElement() == el::num)
        HandleNum();
}

void CFImport::HandleAbstractNum()
{
    const auto [entry, isNew] =
        lists_.definitions.try_emplace(IntOrZero(FindAttribute(at::abstractNumId).value_or(u"")));
    // The first definition with an id stays. Nothing is pushed for a later one, so its children do
    // not reach HandleAbstractNumChild.
    if (!isNew)
        return;
    lists_.definition = &entry->second;
    PushChildHandlerWithEnd(&CFImport::HandleAbstractNumChild, &CFImport::EndAbstractNum);
}

void CFImport::HandleAbstractNumChild()
{
    if (WordElement() == el::lvl)
        HandleLvl();
    else if (WordElement() == el::tmpl)
        lists_.definition->templateCode = ParseHexDigits(ReadVal(), 8).value_or(0);
}

void CFImport::EndAbstractNum()
{
    // This waits for the end of the definition because levels may come in any order, and a prefix
    // needs the parent's suffix.
    FI_ABSTRACT_NUM& definition = *std::exchange(lists_.definition, nullptr);
    if (definition.levels)
        definition.showsParentNumbers = AnalyzeAbstractLevels(*definition.levels, names_);
}

void CFImport::HandleNum()
{
    const int32_t id = IntOrZero(FindAttribute(at::numId).value_or(u"1"));
    // Id 0 is passed over, and of two nums with the same id the first stays.
    if (id == 0 || lists_.nums.contains(id))
        return;
    lists_.num = &lists_.nums[id];
    PushChildHandlerWithEnd(&CFImport::HandleNumChild, &CFImport::EndNum);
}

void CFImport::HandleNumChild()
{
    if (WordElement() == el::abstractNumId) {
        lists_.num->abstractId = ReadValInt().value_or(0);
    } else if (WordElement() == el::lvlOverride) {
        const auto level = FindAttribute(at::ilvl);
        lists_.levelOverride = level ? lists_.num->AddOverride(IntOrZero(*level)) : nullptr;
        if (lists_.levelOverride)
            PushChildHandlerWithEnd(&CFImport::HandleLvlOverrideChild, &CFImport::EndLvlOverride);
    }
}

void CFImport::EndNum()
{
    lists_.num = nullptr;
}

void CFImport::HandleLvlOverrideChild()
{
    if (WordElement() == el::lvl)
        HandleLvl();
    else if (WordElement() == el::startOverride)
        lists_.levelOverride->start = ReadValInt().value_or(0);
}

void CFImport::EndLvlOverride()
{
    // If this stayed set, HandleLvl would put the levels of a later definition into this override.
    lists_.levelOverride = nullptr;
}

void CFImport::HandleLvl()
{
    if (FI_LEVEL_OVERRIDE* levelOverride = lists_.levelOverride) {
        // The number comes from the override, not from the ilvl of w:lvl, and a second w:lvl here
        // replaces the first. In a definition the first one stays.
        lists_.level = &levelOverride->replacement.emplace(NewLevel(levelOverride->level));
    } else {
        const int32_t number = IntOrZero(FindAttribute(at::ilvl).value_or(u""));
        std::shared_ptr<ListLevels>& levels = lists_.definition->levels;
        if (!IsListLevel(number) || (levels && (*levels)[number].isDefined))
            return;
        // The levels are made only for the first valid w:lvl, so that a null pointer still tells
        // BorrowLevels that there are none.
        if (!levels)
            levels = NewLevels();
        lists_.level = &(*levels)[number];
    }
    lists_.level->isDefined = true;
    PushChildHandlerWithEnd(&CFImport::HandleLvlChild, &CFImport::EndLvl);
}

void CFImport::HandleLvlChild()
{
    FI_LIST_LEVEL& level = *lists_.level;
    switch (WordElement()) {
    case el::isLgl:
        level.isLegal = ParseOnOff(FindWordAttribute(at::val).value_or(u"")).value_or(true);
        return;
    case el::lvlRestart:
        // An unreadable or negative value leaves the parent as the level to restart after; 0 is
        // kept and means never.
        if (const int32_t restartLevel = ReadValInt().value_or(-1); restartLevel >= 0)
            level.restartLevel = restartLevel;
        return;
    case el::lvlText:
        if (const auto text = FindWordAttribute(at::val))
            level.text = *text;
        return;
    case el::numFmt:
        if (const auto format = FindWordAttribute(at::val))
            level.format = FindWord<NumberFormat>(*format);
        return;
    case el::pPr:
        return PushRecordingHandlers(&CFImport::RecordParagraphProperties, &CFImport::EndLvlPPr);
    case el::rPr:
        return PushRecordingHandlers(&CFImport::RecordRunProperties, &CFImport::EndLvlRPr);
    case el::start:
        level.start = ReadValInt().value_or(level.start);
        return;
    case el::suff:
        if (const auto follower = FindWordAttribute(at::val))
            level.follower = FollowerOf(*follower);
        return;
    default:
        return;
    }
}

void CFImport::EndLvlPPr()
{
    lists_.level->paragraphProps = recorder_.TakeList();
}

void CFImport::EndLvlRPr()
{
    lists_.level->runProps = recorder_.TakeList();
}

void CFImport::EndLvl()
{
    FI_LIST_LEVEL& level = *std::exchange(lists_.level, nullptr);
    // A bullet keeps its text as it is and gets no own placeholder, so AnalyzeAbstractLevels
    // passes it over both as a level and as a parent.
    if (level.format == NumberFormat::bullet)
        return;
    level.start = std::max(level.start, 1);
    AnalyzeLevelText(level, names_);
}

void CFImport::EndNumbering()
{
    BorrowLevels(lists_.definitions);
    for (auto& [id, num] : lists_.nums) {
        // A num whose definition is not found keeps its null pointer.
        if (const auto definition = lists_.definitions.find(num.abstractId); definition != lists_.definitions.end())
            num.definition = &definition->second;
    }
}
