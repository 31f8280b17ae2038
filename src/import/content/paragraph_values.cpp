#include "import/content/paragraph_props.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

#include <algorithm>

using fltimp::FI_PARA_PROPS;

namespace {

// The stops are copied for every paragraph. The host takes only the first few, so the farthest can be forgotten.
constexpr size_t kMaxTabStops = 256;

// The property that an on/off element of w:pPr sets; null for any other element.
bool FI_PARA_PROPS::*SwitchOf(el element)
{
    static constexpr std::pair<el, bool FI_PARA_PROPS::*> kSwitches[] = {
        {el::keepNext, &FI_PARA_PROPS::keepNext},
        {el::keepLines, &FI_PARA_PROPS::keepLines},
        {el::pageBreakBefore, &FI_PARA_PROPS::pageBreakBefore},
        {el::widowControl, &FI_PARA_PROPS::widowControl},
        {el::bidi, &FI_PARA_PROPS::bidi},
        {el::suppressLineNumbers, &FI_PARA_PROPS::suppressLineNumbers},
        {el::suppressAutoHyphens, &FI_PARA_PROPS::suppressAutoHyphens},
        {el::kinsoku, &FI_PARA_PROPS::kinsoku},
        {el::wordWrap, &FI_PARA_PROPS::wordWrap},
        {el::overflowPunct, &FI_PARA_PROPS::overflowPunct},
        {el::topLinePunct, &FI_PARA_PROPS::topLinePunct},
        {el::autoSpaceDE, &FI_PARA_PROPS::autoSpaceDE},
        {el::autoSpaceDN, &FI_PARA_PROPS::autoSpaceDN},
        {el::adjustRightInd, &FI_PARA_PROPS::adjustRightInd},
        {el::snapToGrid, &FI_PARA_PROPS::snapToGrid},
        {el::contextualSpacing, &FI_PARA_PROPS::contextualSpacing},
        {el::mirrorIndents, &FI_PARA_PROPS::mirrorIndents},
        {el::suppressOverlap, &FI_PARA_PROPS::suppressOverlap},
    };
    for (const auto& [name, property] : kSwitches) {
        if (name == element)
            return property;
    }
    return nullptr;
}

template <class Word>
void SetIfKnown(Word& field, int32_t value)
{
    if (static_cast<Word>(value) != Word::unknown)
        field = static_cast<Word>(value);
}

}  // namespace

void FrameProps::Read(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::dropCap:
        dropCap = FindWord(text, DropCap::none);
        return;
    case at::lines:
        lines = ParseInt32(text).value_or(0);
        return;
    case at::w:
        width = ParseIntOrMeasure(text).value_or(width);
        return;
    case at::h:
        height = ParseIntOrMeasure(text).value_or(height);
        return;
    case at::vSpace:
        vSpace = ParseIntOrMeasure(text).value_or(vSpace);
        return;
    case at::hSpace:
        hSpace = ParseIntOrMeasure(text).value_or(hSpace);
        return;
    case at::wrap:
        wrap = FindWord(text, FrameWrap::none);
        return;
    case at::hAnchor:
        hAnchor = FindWord(text, FrameAnchor::text);
        return;
    case at::vAnchor:
        vAnchor = FindWord(text, FrameAnchor::text);
        return;
    case at::x:
        x = ParseSignedIntOrMeasure(text).value_or(x);
        return;
    case at::xAlign:
        xAlign = FindWord(text, FrameXAlign::center);
        return;
    case at::y:
        y = ParseSignedIntOrMeasure(text).value_or(y);
        return;
    case at::yAlign:
        yAlign = FindWord(text, FrameYAlign::center);
        return;
    case at::hRule:
        hRule = FindWord(text, HeightRule::auto_);
        return;
    case at::anchorLock:
        anchorLock = ParseOnOff(text).value_or(true);
        return;
    default:
        return;
    }
}

void FI_PARA_PROPS::Set(el element, int32_t value)
{
    switch (element) {
    case el::ilvl:
        ilvl = value;
        return;
    case el::numId:
        numId = value;
        return;
    case el::jc:
        jc = Justification::left;
        return SetIfKnown(jc, value);
    case el::textDirection:
        return SetIfKnown(textDirection, value);
    case el::textAlignment:
        return SetIfKnown(textAlignment, value);
    case el::textboxTightWrap:
        return SetIfKnown(textboxTightWrap, value);
    case el::outlineLvl:
        if (value >= 0 && value <= kBodyTextLevel)
            outlineLevel = value;
        return;
    case el::divId:
        divId = value;
        return;
    case el::cnfStyle:
        cnfBits = static_cast<uint32_t>(value);
        return;
    default:
        if (const auto property = SwitchOf(element))
            this->*property = value != 0;
    }
}

// Cutting the position to what the host can hold also bounds the length of the list.
void FI_PARA_PROPS::SetTabStop(TabStop stop)
{
    if (stop.position < 1 || stop.kind == TabAlignment::unknown || stop.kind == TabAlignment::bar)
        return;
    stop.position = std::min(stop.position, kMaxTabPosition);
    const auto place = std::ranges::lower_bound(tabs, stop.position, {}, &TabStop::position);
    const bool isTaken = place != tabs.end() && place->position == stop.position;
    if (stop.kind == TabAlignment::clear) {
        if (isTaken)
            tabs.erase(place);
    } else if (isTaken) {
        *place = stop;
    } else {
        tabs.insert(place, stop);
        if (tabs.size() > kMaxTabStops)
            tabs.pop_back();
    }
}

PropValue ParseSpacingAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::before:
    case at::after:
        return ParseIntOrMeasure(text);
    case at::beforeLines:
    case at::afterLines:
        return ParseInt32(text).value_or(0);
    case at::beforeAutospacing:
    case at::afterAutospacing:
        return ParseOnOff(text).value_or(true);
    case at::line:
        return ParseSignedIntOrMeasure(text);
    case at::lineRule:
        return ToPropValue(FindWord(text, LineRule::auto_));
    default:
        return std::nullopt;
    }
}

void SpacingTarget::Set(at attribute, int32_t value)
{
    switch (attribute) {
    case at::before:
        props.spaceBefore = value;
        return;
    case at::after:
        props.spaceAfter = value;
        return;
    case at::beforeLines:
        props.spaceBeforeLines = value;
        return;
    case at::afterLines:
        props.spaceAfterLines = value;
        return;
    case at::beforeAutospacing:
        props.beforeAutospacing = value != 0;
        return;
    case at::afterAutospacing:
        props.afterAutospacing = value != 0;
        return;
    case at::line:
        props.line = value;
        return;
    case at::lineRule:
        props.lineRule = static_cast<LineRule>(value);
        return;
    default:
        return;
    }
}

PropValue ParseIndentAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::start:
    case at::left:
    case at::end:
    case at::right:
        return ParseSignedIntOrMeasure(text);
    case at::hanging:
    case at::firstLine:
        return ParseIntOrMeasure(text);
    case at::startChars:
    case at::leftChars:
    case at::endChars:
    case at::rightChars:
    case at::hangingChars:
    case at::firstLineChars:
        return ParseInt32(text);
    default:
        return std::nullopt;
    }
}

void IndentTarget::Set(at attribute, int32_t value)
{
    switch (attribute) {
    case at::start:
    case at::left:
        props.indStart = value;
        return;
    case at::end:
    case at::right:
        props.indEnd = value;
        return;
    case at::hanging:
        props.indHanging = value;
        props.indFirstLine = 0;
        hangs = true;
        return;
    case at::firstLine:
        if (!hangs) {
            props.indFirstLine = value;
            props.indHanging = 0;
        }
        return;
    case at::startChars:
    case at::leftChars:
        props.indStartChars = value;
        return;
    case at::endChars:
    case at::rightChars:
        props.indEndChars = value;
        return;
    case at::hangingChars:
        props.indHangingChars = value;
        return;
    case at::firstLineChars:
        props.indFirstLineChars = value;
        return;
    default:
        return;
    }
}

PropValue ParseTabAttribute(at attribute, std::u16string_view text)
{
    switch (attribute) {
    case at::pos:
        return ParseSignedIntOrMeasure(text);
    case at::val:
        return ToPropValue(FindWord<TabAlignment>(text));
    default:
        return std::nullopt;
    }
}

void TabStop::Set(at attribute, int32_t value)
{
    if (attribute == at::pos)
        position = value;
    else if (attribute == at::val)
        kind = static_cast<TabAlignment>(value);
}

PropValue CFImport::ReadParagraphValue()
{
    const auto ownVal = [this] {
        const auto text = FindWordAttribute(at::val);
        return IsStrictAttribute() == IsStrictElement() ? text : std::nullopt;
    };
    switch (WordElement()) {
    case el::jc:
        return WordValue<Justification>(ownVal());
    case el::textDirection:
        return WordValue<TextDirection>(ownVal());
    case el::textAlignment:
        return WordValue<TextAlignment>(ownVal());
    case el::textboxTightWrap:
        return WordValue<TightWrap>(ownVal());
    case el::outlineLvl:
    case el::divId:
        return ReadValInt();
    case el::cnfStyle:
        return ToPropValue(ReadCnfStyle());
    default:
        return SwitchOf(WordElement()) ? ToPropValue(ReadValOnOff()) : std::nullopt;
    }
}
