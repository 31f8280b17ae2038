#include "import/cf_import.h"

#include <algorithm>
#include <utility>

namespace {

int64_t WidthBetweenMargins(const fltimp::FI_SECTION& section)
{
    return int64_t{section.pageWidth} - section.margins.left - section.margins.right;
}

// 0 when the columns differ in width.
int64_t ColumnWidth(const fltimp::FI_SECTION& section)
{
    const int64_t width = std::max<int64_t>(WidthBetweenMargins(section), 0);
    if (section.columnCount <= 1)
        return width;
    if (!section.equalColumns)
        return 0;
    const int64_t gap = section.columnGaps.front();
    return (width - (section.columnCount - 1) * gap) / section.columnCount;
}

}  // namespace

// In a table the paragraph's style lies over what the table's style gave the cell, so it is replayed rather than
// copied, and that must wait until w:pStyle has had its turn.
void CFImport::StartParagraphProps()
{
    paragraph_.numberingApplied = false;
    paragraph_.labelLevel = nullptr;
    paragraph_.complete = false;
    paragraph_.endedMark = 0;
    parse_.paragraphOrdinal = ElementOrdinal();

    const uint32_t style = styles_.defaultParagraphStyle;
    if (IsTableOpen()) {
        if (!RestoreCellTextProps())
            UseDocumentDefaults();
        SetParagraphStyleIndex(style);
        paragraph_.current.inTableCell = true;
        paragraph_.styleApplied = false;
    } else {
        if (ApplyStyleProps(style))
            SetParagraphStyleIndex(style);
        else
            UseDocumentDefaults();
        run_.baseline = run_.current;
        paragraph_.styleApplied = true;
    }
    SelectCharFont(kAnyAsciiCharacter);
}

void CFImport::HandleParagraphProperties()
{
    if (WordElement() == el::pStyle)
        return ReadParagraphStyle();
    ApplyCurrentParagraphStyle();

    fltimp::FI_PARA_PROPS& props = paragraph_.current;
    switch (WordElement()) {
    case el::framePr:
        return ReadFramePr();
    case el::numPr:
        return PushChildHandlerWithEnd(&CFImport::HandleNumPrChild, &CFImport::ApplyParagraphNumbering);
    case el::pBdr:
        borders_.sides = InitBorderSet(BorderStyle::none);
        return PushChildHandlerWithEnd(&CFImport::HandleBorderSide, &CFImport::EndParagraphBorders);
    case el::shd:
        props.shading = ReadShading();
        return;
    case el::tabs:
        return PushChildHandler(&CFImport::HandleTabsChild);
    case el::spacing:
        return ReadGroup(ParseSpacingAttribute, SpacingTarget{props});
    case el::ind:
        ApplyParagraphNumbering();  // first, so that the paragraph's own indents override its level's
        return ReadGroup(ParseIndentAttribute, IndentTarget{props});
    case el::cnfStyle:
        if (IsTableOpen())
            props.cnfBits = ReadCnfStyle();
        return;
    case el::rPr:
        run_.baseline = run_.current;
        return PushChildHandlerWithEnd(&CFImport::HandleMarkRunProperties, &CFImport::EndParagraphMarkRunProps);
    case el::sectPr:
        if (parse_.phase == FI_PHASE::content && stories_.kind == StoryKind::mainText && !sections_.CurrentIsLast())
            paragraph_.endsSection = true;
        return;
    default:
        if (const PropValue value = ReadParagraphValue())
            props.Set(WordElement(), *value);
    }
}

void CFImport::ReadParagraphStyle()
{
    const auto id = FindAttribute(at::val);
    const uint32_t style = id ? FindStyleById(*id) : 0;
    if (style == 0)
        return ApplyCurrentParagraphStyle();

    paragraph_.styleApplied = true;
    if (IsTableOpen())
        ReplayParagraphStyle(style, {.toggle = true});
    else if (!ApplyStyleProps(style))
        return;
    SetParagraphStyleIndex(style);
}

void CFImport::ReadFramePr()
{
    paragraph_.current.hasFrame = true;
    while (NextAttribute())
        paragraph_.current.frame.Read(WordAttribute(), AttributeValue());
}

void CFImport::HandleNumPrChild()
{
    if (WordElement() != el::ilvl && WordElement() != el::numId)
        return;
    if (const PropValue value = ReadValInt())
        paragraph_.current.Set(WordElement(), *value);
}

void CFImport::HandleTabsChild()
{
    if (WordElement() != el::tab)
        return;
    TabStop stop;
    ReadGroup(ParseTabAttribute, stop);
    paragraph_.current.SetTabStop(stop);
}

void CFImport::EndParagraphBorders()
{
    paragraph_.current.borders = borders_.sides;
}

void CFImport::EndParagraphMarkRunProps()
{
    run_.mark = run_.current;
    run_.current = run_.baseline;
    paragraph_.markHasProps = true;
}

void CFImport::SetParagraphStyleIndex(uint32_t style)
{
    paragraph_.current.styleIndex = style;
    run_.current.style = style;
}

void CFImport::UseDocumentDefaults()
{
    paragraph_.current = paragraph_.defaults;
    run_.current = run_.defaults;
}

void CFImport::ReplayParagraphStyle(uint32_t style, ReplayOptions options)
{
    const RecordedProperties& recorded = styles_.At(style).recorded;
    paragraph_.current.ApplyRecorded(recorded.paragraph);
    run_.current.ApplyRecorded(recorded.run, options);
}

void CFImport::ApplyCurrentParagraphStyle()
{
    if (std::exchange(paragraph_.styleApplied, true))
        return;
    const uint32_t style = paragraph_.current.styleIndex;
    if (style != 0 && IsTableOpen())
        ReplayParagraphStyle(style, {.toggle = true, .keepSize = style == styles_.defaultParagraphStyle});
}

void CFImport::ApplyParagraphNumbering()
{
    if (std::exchange(paragraph_.numberingApplied, true) || paragraph_.current.numId == 0 || IsEmptySectionBreak())
        return;
    SelectCharFont(kAnyAsciiCharacter);
    ApplyCurrentParagraphStyle();
    ApplyNumbering();
}

// Such a paragraph only carries the break, and must not use up a number.
bool CFImport::IsEmptySectionBreak() const
{
    return stories_.kind == StoryKind::mainText && !sections_.CurrentIsLast() &&
           sections_.Current().paragraphOrdinal == parse_.paragraphOrdinal &&
           !sections_.Current().breakParagraphHasContent;
}

void CFImport::CompleteParagraphProps()
{
    if (std::exchange(paragraph_.complete, true))
        return;
    ApplyCurrentParagraphStyle();
    SelectCharFont(kAnyAsciiCharacter);

    // The host has no paragraph shading, so the runs carry it.
    fltimp::FI_SHADING& shading = run_.current.shading;
    if (shading.color == kAutoColor && shading.fill == kAutoColor)
        shading = paragraph_.current.shading;
    run_.baseline = run_.current;

    ApplyParagraphNumbering();
    ConvertParagraphFormat();
}

uint32_t CFImport::CurrentParagraphStyle() const
{
    return paragraph_.current.styleIndex != 0 ? paragraph_.current.styleIndex : styles_.defaultParagraphStyle;
}

void CFImport::UpdateTextWidth()
{
    int64_t width = 0;
    if (!sections_.list.empty()) {
        if (stories_.kind == StoryKind::mainText)
            width = ColumnWidth(sections_.Current());
        else if (stories_.kind == StoryKind::headerFooter)
            width = WidthBetweenMargins(sections_.Current());
        else
            width = TextBoxWidth().value_or(0);
    }
    paragraph_.textWidth = std::max(Saturate<int32_t>(width), 0);
}

void CFImport::ResetParagraphState()
{
    fonts_.choice = {};
    paragraph_.isListParagraph = false;
    paragraph_.alignedForPageNumber = false;
    UpdateTextWidth();
    ResetListContinuity();
    if (!styles_.converting)
        ResetListOverrides();
}
