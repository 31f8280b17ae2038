#include "import/cf_import.h"

// One dispatcher for each level of content. What it does not know goes to the level below, and at last to the markup
// that may stand anywhere.

namespace {

ZQ_WORD_TABLE(Direction, ltr, rtl);

constexpr char16_t kLeftToRightEmbedding = 0x202a;
constexpr char16_t kRightToLeftEmbedding = 0x202b;
constexpr char16_t kPopDirectionalFormatting = 0x202c;
constexpr char16_t kLeftToRightOverride = 0x202d;
constexpr char16_t kRightToLeftOverride = 0x202e;

}  // namespace

void CFImport::HandleBlockContent()
{
    switch (WordElement()) {
    case el::p:
        return HandleParagraphStart();
    case el::tbl:
        return HandleTblStart();
    case el::sdt:
        return BeginContentControl(SdtLevel::block);
    case el::customXml:
        return PushChildHandler(&CFImport::HandleBlockCustomXmlChild);
    default:
        return HandleMarkup();
    }
}

void CFImport::HandleBlockCustomXmlChild()
{
    if (WordElement() != el::customXmlPr)
        HandleBlockContent();
}

void CFImport::HandleParagraphStart()
{
    StartParagraphProps();
    PushChildHandlerWithEnd(&CFImport::HandleParagraphChild, &CFImport::EndParagraph);
}

void CFImport::HandleParagraphChild()
{
    if (WordElement() == el::pPr)
        return PushChildHandlerWithEnd(&CFImport::HandleParagraphProperties, &CFImport::CompleteParagraphProps);
    if (!paragraph_.complete)
        CompleteParagraphProps();
    HandleInlineContent();
}

void CFImport::EndParagraph()
{
    CompleteParagraphProps();
    // Asked first, because a page number whose field is still open takes the format of the last run.
    const bool fieldsShowMark = paragraph_.endsSection || OpenFieldsShowText();
    run_.current = std::exchange(paragraph_.markHasProps, false) ? run_.mark : run_.baseline;
    AddLabelLookToMark();
    SelectCharFont(kAnyAsciiCharacter);

    if (paragraph_.endsSection)
        return EndSectionBreakParagraph();

    // A cell must end in a paragraph mark, hidden or not.
    const bool hidden = run_.current.vanish || !fieldsShowMark;
    if (hidden && IsParagraphEmpty() && !IsLastParagraphOfCell())
        return ClearParagraphLabel();

    // The main text always ends in an empty paragraph of its own, which EndBody adds. An empty last paragraph is that
    // one where an export has to write one: when the text holds nothing else, after a table and as a section's first.
    const std::vector<SectionStart>& starts = builder_.sectionStarts;
    const bool beginsSection = starts.size() > 1 && starts[starts.size() - 2].end == builder_.TextLength();
    const bool closes = builder_.text.empty() || builder_.pendingCellEnd == builder_.TextLength() || beginsSection;
    const bool last =
        IsLastParagraphOfStory() && (stories_.kind != StoryKind::mainText || (IsParagraphEmpty() && closes));
    if (last)
        FlushEmptyMarkRun();
    AppendParagraphMark(last);
}

// An empty paragraph only carries the break, unless its section would be left without text. What it held but text,
// the points of bookmarks and the end of a field, goes before the mark of the paragraph before, so that it stays in
// this section; but not into a table.
void CFImport::EndSectionBreakParagraph()
{
    const std::vector<SectionStart>& starts = builder_.sectionStarts;
    const bool sectionIsEmpty = starts.size() > 1 && starts[starts.size() - 2].end == builder_.TextLength();
    if (builder_.text.empty()) {
        AppendParagraphMark(IsLastParagraphOfStory());
    } else if (!IsParagraphEmpty() || sectionIsEmpty) {
        AppendParagraphMark(false);
    } else {
        if (!IsTableOpen() && builder_.pendingCellEnd != builder_.TextLength())
            builder_.MoveEndBeforeLastCharacter(paragraph_.endedMark, marks_.current.id);
        ClearParagraphLabel();
    }
    NextSection();
}

bool CFImport::IsParagraphEmpty() const
{
    return builder_.TextLength() == builder_.LastParagraphEnd();
}

// A story cannot end inside a table.
bool CFImport::IsLastParagraphOfStory() const
{
    return parse_.paragraphOrdinal == prepass_.lastParagraphOrdinal && !IsTableOpen();
}

void CFImport::HandleInlineContent()
{
    switch (WordElement()) {
    case el::hyperlink:
        return HandleHyperlink();
    case el::fldSimple:
        return HandleFldSimple();
    case el::subDoc:
        return SkipElement();
    default:
        return HandleRunLevelContent();
    }
}

void CFImport::HandleRunLevelContent()
{
    switch (WordElement()) {
    case el::r:
        return HandleRunStart();
    case el::bdo:
        return StartDirectionalRun(kLeftToRightOverride, kRightToLeftOverride);
    case el::dir:
        return StartDirectionalRun(kLeftToRightEmbedding, kRightToLeftEmbedding);
    case el::ins:
    case el::moveTo:
        // The block has no place for revisions, so they are read as accepted.
        return PushChildHandler(&CFImport::HandleInlineContent);
    case el::smartTag:
        return PushChildHandler(&CFImport::HandleSmartTagChild);
    case el::customXml:
        return PushChildHandler(&CFImport::HandleRunCustomXmlChild);
    case el::sdt:
        return BeginContentControl(SdtLevel::run);
    default:
        return HandleMarkup();
    }
}

void CFImport::HandleRunStart()
{
    run_.current = run_.baseline;
    PushChildHandler(&CFImport::HandleRunChild);
}

void CFImport::StartDirectionalRun(char16_t leftToRight, char16_t rightToLeft)
{
    const Direction direction = ReadValWord<Direction>().value_or(Direction::ltr);
    if (direction == Direction::unknown || !OpenFieldsShowText())
        return PushChildHandler(&CFImport::HandleInlineContent);
    InsertControlChar(direction == Direction::ltr ? leftToRight : rightToLeft);
    PushChildHandlerWithEnd(&CFImport::HandleInlineContent, &CFImport::EndDirectionalRun);
}

void CFImport::EndDirectionalRun()
{
    InsertControlChar(kPopDirectionalFormatting);
}

void CFImport::HandleSmartTagChild()
{
    if (WordElement() != el::smartTagPr)
        HandleInlineContent();
}

void CFImport::HandleRunCustomXmlChild()
{
    if (WordElement() != el::customXmlPr)
        HandleInlineContent();
}

void CFImport::HandleMarkup()
{
    switch (WordElement()) {
    case el::del:
    case el::moveFrom:
        return PushChildHandler(&CFImport::HandleDeletedContent);
    default:
        return HandleRangeMarkup();
    }
}

// Deleted text is dropped, but its field characters still tell which instruction outside it belongs to a deleted field.
void CFImport::HandleDeletedContent()
{
    // A field character may stand in a link, smart tag, content control or other container of runs.
    PushChildHandler(WordElement() == el::r ? &CFImport::HandleDeletedRunChild : &CFImport::HandleDeletedContent);
}

// Of content that is not shown, only what a deletion holds is read, for its field characters.
void CFImport::HandleHiddenContent()
{
    switch (WordElement()) {
    case el::del:
    case el::moveFrom:
        return PushChildHandler(&CFImport::HandleDeletedContent);
    case el::r:
        return;
    default:
        return PushChildHandler(&CFImport::HandleHiddenContent);
    }
}

void CFImport::HandleDeletedRunChild()
{
    if (WordElement() == el::fldChar)
        HandleDeletedFldChar();
}

// The block knows no ranges of comments, revisions or permissions, and its bookmarks are points.
void CFImport::HandleRangeMarkup()
{
    if (WordElement() == el::bookmarkStart)
        HandleBookmarkStart();
}

void CFImport::HandleRowContent()
{
    switch (WordElement()) {
    case el::tc:
        return HandleCellStart();
    case el::customXml:
        return PushChildHandler(&CFImport::HandleRowCustomXmlChild);
    case el::sdt:
        return BeginContentControl(SdtLevel::cell);
    default:
        return HandleMarkup();
    }
}

void CFImport::HandleRowCustomXmlChild()
{
    if (WordElement() != el::customXmlPr)
        HandleRowContent();
}

// Between the rows of a table.
void CFImport::HandleCustomXmlChild()
{
    if (WordElement() != el::customXmlPr)
        HandleTblChild();
}
