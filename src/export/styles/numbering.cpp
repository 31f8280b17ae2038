#include "export/styles/numbering.h"

#include "export/cf_export.h"
#include "export/format_values.h"
#include "export/styles/run_props.h"

#include <algorithm>

using fltexp::FE_LIST_DEF;
using fltexp::FE_LIST_LEVEL;
using fltexp::LabelFollower;
using fltexp::LabelLook;

namespace {

// Every restart of a list makes a definition, so there may be thousands.
constexpr uint32_t kDefinitionsPerBatch = 32;

std::string_view NumberFormatName(NumberKind kind)
{
    switch (kind) {
    case NumberKind::bullet:
        return "bullet";
    case NumberKind::decimal:
        return "decimal";
    case NumberKind::lowerLetter:
        return "lowerLetter";
    case NumberKind::upperLetter:
        return "upperLetter";
    case NumberKind::upperRoman:
        return "upperRoman";
    case NumberKind::lowerRoman:
        return "lowerRoman";
    default:
        return "none";
    }
}

std::string_view FollowerName(LabelFollower follower)
{
    if (follower == LabelFollower::tab)
        return "tab";
    return follower == LabelFollower::space ? "space" : "nothing";
}

void WriteLevelIndents(CXmlElementWriter lvl, const FE_LIST_LEVEL& level)
{
    const LabelLook& look = level.look;
    if (look.leftIndent == 0 && look.firstLineIndent == 0)
        return;
    const auto pPr = lvl.AddChild(el::pPr);
    if (look.firstLineIndent < 0 && look.leftIndent != 0 && look.follower == LabelFollower::tab && level.hasLabelStop)
        pPr.AddChild(el::tabs).AddValue(el::tab, "num").SetAttributeInt(at::pos, look.leftIndent);
    fltexp::SetFirstLineIndent(pPr.AddChild(el::ind).SetAttributeInt(at::left, look.leftIndent), look.firstLineIndent);
}

// A label takes the look of its paragraph's mark, which every reader gives it, and the level's over it. So the level
// holds only what the label does not take from the mark: a bullet's font, its size where it has one of its own, and
// the emphasis that a bullet never has; and for every label that it stays on the base line. A look that the level
// held would be that of the first label of its list, and an override for another look is not read everywhere.
void WriteLabelFormat(CXmlElementWriter lvl, const FE_LIST_LEVEL& level, const fltexp::FontList& fonts)
{
    const auto rPr = lvl.AddChild(el::rPr);
    if (level.IsBullet()) {
        if (level.fontIndex != 0) {
            fltexp::SetFontFaces(rPr.AddChild(el::rFonts).SetAttribute(at::hint, "default"),
                                 Numbered(fonts.Fonts(), level.fontIndex).face);
        }
        rPr.AddValue(el::i, "off");
        rPr.AddValue(el::strike, "off");
    }
    rPr.AddValue(el::position, int64_t{0});
    if (level.hasOwnSize)
        rPr.AddValue(el::sz, level.look.size);
    if (level.IsBullet())
        rPr.AddValue(el::u, "none");
}

}  // namespace

fltexp::ListReference CFExport::ApplyParagraphList(const fltexp::FE_LIST_INPUT& input)
{
    std::optional<FE_LIST_LEVEL> level = FE_LIST_LEVEL::BuildFromInput(input);
    if (!level)
        return {};

    fltexp::ListTable& table = Outermost().lists_.table;
    const bool isStyle = input.styleNumber != 0;
    if (level->IsBullet())
        level->fontIndex = Outermost().fonts_.list.Find(u"Symbol");
    else
        level->ResolveAffixText(input.format.ext, isStyle ? document_.strings : Record().names, table.texts);

    uint32_t instance = 0;
    if (isStyle) {
        // No paragraph joins the style's list, which holds only the style's own label.
        level->start = input.format.ext.number;
        instance = table.AddStyleLevel(*level);
    } else if (level->IsBullet()) {
        instance = table.AddBulletLevel(*level);
    } else {
        fltexp::FE_LIST_COUNTERS& counters = level->showsHigherLevels ? lists_.outlineCounters : lists_.counters;
        counters.Count(*level, input.format.ext.number);
        // Those lists show only their own numbers, so one of their own loses nothing.
        if (level->showsHigherLevels)
            lists_.counters.EndDeeperLevels(level->look.level);
        instance = table.AddNumberedLevel(*level, counters);
        counters.Enter(level->look.level, instance);
    }
    return {Narrow<int32_t>(instance), level->look.level};
}

void CFExport::ResetListCounters()
{
    lists_.counters = {};
    lists_.outlineCounters = {};
}

void CFExport::WriteNumbering()
{
    const auto definitions = lists_.table.Definitions();
    if (definitions.empty())
        return;
    const Writer root = AddPart(u"/word/numbering.xml", ContentType::numbering).CreateRootElement(ns::w, el::numbering);

    for (int64_t id = 0; const FE_LIST_DEF& definition : definitions) {
        const Writer abstractNum = root.AddChild(el::abstractNum).SetAttributeInt(at::abstractNumId, id++);
        abstractNum.AddValue(el::multiLevelType, definition.isMultilevel ? "multilevel" : "singleLevel");
        for (const auto& level : std::span(definition.levels).first(definition.isMultilevel ? fltexp::kListLevels : 1))
            WriteListLevel(abstractNum, level, definition);
        if (root.ChildCount() == kDefinitionsPerBatch)
            root.Owner()->PackChildrenOf(root);
    }
    for (int64_t id = 1; const fltexp::FE_LIST_NUM& instance : lists_.table.Instances()) {
        const Writer num = root.AddChild(el::num).SetAttributeInt(at::numId, id++);
        num.AddValue(el::abstractNumId, instance.definition - 1);
        for (const auto& [number, level] : instance.overrides) {
            WriteListLevel(num.AddChild(el::lvlOverride).SetAttributeInt(at::ilvl, number), level,
                           Numbered(definitions, instance.definition));
        }
    }
    root.Close();
}

void CFExport::WriteListLevel(Writer parent, const FE_LIST_LEVEL& level, const FE_LIST_DEF& definition)
{
    const Writer lvl = parent.AddChild(el::lvl).SetAttributeInt(at::ilvl, level.look.level);
    lvl.AddValue(el::start, level.inUse ? std::max(level.start, 1) : 1);
    lvl.AddValue(el::numFmt, NumberFormatName(level.look.kind));
    if (level.styleNumber != 0)
        lvl.AddValue(el::pStyle, Numbered(styles_.list, level.styleNumber).id);
    lvl.AddValue(el::suff, FollowerName(level.look.follower));
    lvl.AddValue(el::lvlText, definition.BuildLevelTexts(level, lists_.table.texts));
    WriteLevelIndents(lvl, level);
    if (level.inUse)
        WriteLabelFormat(lvl, level, fonts_.list);
}
