/*
 * Converts property elements into the flat lists of numbers that styles and list levels keep. A
 * handler for each kind of properties chooses by element whether to write a single value, a group
 * or a container, and appends it to recorder_.list in document order. The list carries no lengths
 * or types, so a reader depends on each element keeping its form and on groups and containers
 * being closed by kEndOfGroup. Run properties also collect in recorder_.runMask what a character
 * style sets.
 */
#include "import/cf_import.h"
#include "xml/color_parsers.h"
#include "xml/value_parsers.h"

namespace {

struct PairRecorder {
    fltimp::FI_PROP_LIST& list;

    void Set(at attribute, int32_t value) { list.insert(list.end(), {Token(ns::w, attribute), value}); }
};

// In a style or a list level, a hanging indent with a minus sign counts by its amount.
PropValue ParseRecordedIndentAttribute(at attribute, std::u16string_view text)
{
    // "-360" is recorded as 360. For other attributes the sign is left to ParseIndentAttribute.
    if (attribute == at::hanging && text.starts_with(u'-'))
        text.remove_prefix(1);
    return ParseIndentAttribute(attribute, text);
}

PropValue ParseRunColorAttribute(at attribute, std::u16string_view text)
{
    return attribute == at::val ? ToPropValue(ParseColorOrAuto(text)) : ParseThemeColorAttribute(attribute, text);
}

PropValue ParseLanguageAttribute(at attribute, std::u16string_view text)
{
    // A language that cannot be read is still recorded, as kUnsetLanguage, while an attribute
    // without a language slot gives nothing.
    return LanguageSlotOf(attribute) ? ToPropValue(ParseLanguageId(text).value_or(kUnsetLanguage)) : std::nullopt;
}

PropValue ParseUnderlineAttribute(at attribute, std::u16string_view text)
{
    // A w:u without w:val leaves an empty group, for which RecordGroup returns false, so
    // kSetsUnderline is not set.
    return attribute == at::val ? ToPropValue(FindWord(text, Underline::single)) : std::nullopt;
}

PropValue ParseRowHeightAttribute(at attribute, std::u16string_view text)
{
    if (attribute == at::hRule)
        return ToPropValue(FindWord<HeightRule>(text));
    return attribute == at::val ? ParseIntOrMeasure(text) : std::nullopt;
}

// What a recorded child of w:rPr makes a character style set in the host.
uint32_t RunMaskOf(el element)
{
    // szCs has no bit and is recorded without one; rFonts is missing because RecordRunFonts sets
    // its bit itself.
    switch (element) {
    case el::sz:
        return HD_STYLE::kSetsSize;
    case el::b:
        return HD_STYLE::kSetsWeight;
    case el::i:
        return HD_STYLE::kSetsItalic;
    case el::u:
        return HD_STYLE::kSetsUnderline;
    case el::strike:
    case el::dstrike:
        return HD_STYLE::kSetsStrike;
    case el::position:
    case el::vertAlign:
        return HD_STYLE::kSetsOffset;
    case el::color:
        return HD_STYLE::kSetsColor;
    case el::highlight:
    case el::shd:
        return HD_STYLE::kSetsBackground;
    default:
        return 0;
    }
}

}  // namespace

void CFImport::RecordParagraphProperties()
{
    switch (WordElement()) {
    case el::ind:
        RecordGroup(ParseRecordedIndentAttribute);
        return;
    case el::spacing:
        RecordGroup(ParseSpacingAttribute);
        return;
    case el::shd:
        RecordShading();
        return;
    case el::numPr:
        // w:numPr writes no key of its own: its children stand in the list as singles.
        return PushChildHandler(&CFImport::RecordNumPrChild);
    case el::pBdr:
        return BeginRecordedContainer(&CFImport::RecordBorderSide);
    case el::tabs:
        return BeginRecordedContainer(&CFImport::RecordTabStop);
    case el::jc:
        // An empty value passes this test too, but RecordSingle writes nothing for it.
        if (const PropValue value = ReadParagraphValue(); value != ToPropValue(Justification::unknown))
            RecordSingle(value);
        return;
    default:
        RecordSingle(ReadParagraphValue());
    }
}

void CFImport::RecordNumPrChild()
{
    if (WordElement() == el::ilvl || WordElement() == el::numId)
        RecordSingle(ReadValInt());
}

void CFImport::RecordTabStop()
{
    if (WordElement() == el::tab)
        RecordGroup(ParseTabAttribute);
}

void CFImport::RecordRunProperties()
{
    bool recorded = false;
    switch (WordElement()) {
    case el::color:
        recorded = RecordGroup(ParseRunColorAttribute);
        break;
    case el::highlight:
        // An unknown colour is recorded as kAutoColor rather than dropped, so the element still
        // sets its bit. An unreadable position is likewise recorded, as 0.
        recorded = RecordSingle(ToPropValue(ParseHighlightColor(ReadVal()).value_or(kAutoColor)));
        break;
    case el::lang:
        recorded = RecordGroup(ParseLanguageAttribute);
        break;
    case el::position:
        recorded = RecordSingle(ParseSignedIntOrMeasureTenths(ReadVal()).value_or(0));
        break;
    case el::rFonts:
        return RecordRunFonts();
    case el::shd:
        recorded = RecordShading();
        break;
    case el::sz:
    case el::szCs:
        recorded = RecordSingle(ReadFontSize());
        break;
    case el::u:
        recorded = RecordGroup(ParseUnderlineAttribute);
        break;
    case el::vertAlign:
        recorded = RecordSingle(ToPropValue(ReadValWord(VerticalAlignment::baseline)));
        break;
    default:
        recorded = run_.current.Switch(WordElement()) && RecordSingle(ReadValOnOff());
    }
    // Only an element that left a value in the list sets its bit. A switch that is off counts as
    // well, since its 0 is a value.
    if (recorded)
        recorder_.runMask |= RunMaskOf(WordElement());
}

void CFImport::RecordRunFonts()
{
    // An AttributeParser gets only the attribute and its text, while a font name has to go through
    // FindOrAddFontByName, so this group is written by hand. The list holds the number which that
    // call returns, not the name.
    RecordKey(ElementToken());
    while (NextAttribute()) {
        const at attribute = WordAttribute();
        if (FontSlotOf(attribute)) {
            RecordKeyValue(AttributeToken(), Narrow<int32_t>(FindOrAddFontByName(AttributeValue())));
        } else if (ThemeFontSlotOf(attribute)) {
            RecordKeyValue(AttributeToken(), static_cast<int32_t>(FindWord<ThemeFont>(AttributeValue())));
        } else if (attribute == at::hint) {
            if (const auto hint = FindWord<FontHint>(AttributeValue()); hint != FontHint::unknown)
                RecordKeyValue(AttributeToken(), static_cast<int32_t>(hint));
        }
        // A w:rFonts with only an eastAsia font is recorded but leaves this bit as it was.
        if (attribute == at::ascii || attribute == at::asciiTheme)
            recorder_.runMask |= HD_STYLE::kSetsFont;
    }
    RecordKey(kEndOfGroup);
}

void CFImport::RecordTableProperties()
{
    switch (WordElement()) {
    case el::bidiVisual:
        RecordSingle(ReadValOnOff());
        return;
    case el::jc:
        RecordSingle(WordValue<Justification>(FindWordAttribute(at::val)));
        return;
    case el::shd:
        RecordShading();
        return;
    case el::tblBorders:
        return BeginRecordedContainer(&CFImport::RecordBorderSide);
    case el::tblCellMar:
        return BeginRecordedContainer(&CFImport::RecordCellMarginSide);
    case el::tblInd:
    case el::tblW:
        return RecordWidthAttributes();
    case el::tblLayout:
        RecordSingle(WordValue<TableLayout>(FindWordAttribute(at::type)));
        return;
    case el::tblLook:
        RecordSingle(ToPropValue(ReadTblLook()));
        return;
    case el::tblStyleColBandSize:
    case el::tblStyleRowBandSize:
        // An empty optional is not greater than 0, so missing, zero and negative sizes leave no
        // entry.
        if (const PropValue size = ReadValInt(); size > 0)
            RecordSingle(size);
        return;
    default:
        return;
    }
}

void CFImport::RecordRowProperties()
{
    switch (WordElement()) {
    case el::cantSplit:
    case el::tblHeader:
        RecordSingle(ReadValOnOff());
        return;
    case el::gridAfter:
    case el::gridBefore:
        RecordSingle(ReadValInt());
        return;
    case el::jc:
        RecordSingle(ToPropValue(ReadValWord<Justification>()));
        return;
    case el::trHeight:
        RecordGroup(ParseRowHeightAttribute);
        return;
    case el::wAfter:
    case el::wBefore:
        return RecordWidthAttributes();
    default:
        return;
    }
}

void CFImport::RecordCellProperties()
{
    switch (WordElement()) {
    case el::gridSpan:
        RecordSingle(ReadValInt());
        return;
    case el::hMerge:
    case el::vMerge:
        RecordSingle(ToPropValue(ReadValWord<MergeKind>()));
        return;
    case el::shd:
        RecordShading();
        return;
    case el::tcBorders:
        return BeginRecordedContainer(&CFImport::RecordBorderSide);
    case el::tcMar:
        return BeginRecordedContainer(&CFImport::RecordCellMarginSide);
    case el::tcW:
        return RecordWidthAttributes();
    case el::vAlign:
        RecordSingle(ToPropValue(ReadValWord<CellAlignment>()));
        return;
    default:
        return;
    }
}

void CFImport::RecordBorderSide()
{
    if (BorderSideOf(WordElement()))
        RecordGroup(ParseBorderAttribute);
}

void CFImport::RecordCellMarginSide()
{
    if (MarginSide())
        RecordWidthAttributes();
}

void CFImport::RecordKey(int32_t key)
{
    recorder_.list.push_back(key);
}

void CFImport::RecordKeyValue(fltimp::FI_TOKEN token, int32_t value)
{
    // The value may be -1 without ending a group, because PropListCursor compares only keys with
    // the end marker.
    RecordKey(token);
    RecordKey(value);
}

bool CFImport::RecordSingle(PropValue value)
{
    // Without a value the key is left out too; otherwise a reader would take the next element's
    // token for the value.
    if (value)
        RecordKeyValue(ElementToken(), *value);
    return value.has_value();
}

bool CFImport::RecordGroup(AttributeParser parse)
{
    RecordKey(ElementToken());
    const size_t firstPair = recorder_.list.size();
    ReadGroup(parse, PairRecorder{recorder_.list});
    // This has to be worked out before the end marker is added, or an empty group would seem to
    // have a pair. Such a group stays in the list as its key and the end marker.
    const bool hasPair = recorder_.list.size() > firstPair;
    RecordKey(kEndOfGroup);
    return hasPair;
}

// An empty group would reset the inherited shading, so it is taken back.
bool CFImport::RecordShading()
{
    // Taken before the key is written, so that cutting back to it removes the key as well as the
    // end marker.
    const size_t start = recorder_.list.size();
    const bool hasPair = RecordGroup(ParseShadingAttribute);
    if (!hasPair)
        recorder_.list.resize(start);
    return hasPair;
}

void CFImport::RecordWidthAttributes()
{
    const fltimp::FI_WIDTH width = ReadWidth();
    RecordKey(ElementToken());
    // Both pairs are written whichever attributes the element had, so a width takes six numbers:
    // the key, two pairs and the end marker.
    RecordKeyValue(Token(ns::w, at::type), static_cast<int32_t>(width.type));
    RecordKeyValue(Token(ns::w, at::w), width.value);
    RecordKey(kEndOfGroup);
}

void CFImport::BeginRecordedContainer(FI_HANDLER recordGroup)
{
    // The children's groups follow this key as they are read. A w:tcMar with two sides takes 14
    // numbers: its key, twice six, and its own end marker.
    RecordKey(ElementToken());
    PushChildHandlerWithEnd(recordGroup, &CFImport::EndRecordedContainer);
}

void CFImport::EndRecordedContainer()
{
    // After a last group this makes two end markers in a row, and a reader needs both: one ends
    // the group, the other the container.
    RecordKey(kEndOfGroup);
}
