/*
 * Turns table markup into calls on the open table, and sets the paragraph and run properties that
 * the text of each cell starts from. Start handlers open a table, row or cell and push the handler
 * for its children together with the one that closes it. The text properties in force at the first
 * row are saved as the table's, and each cell starts from those plus its style's conditional
 * formatting. Through builder_.pendingCellEnd, EndTable tells EndTableCell where a nested table's
 * text ended.
 */
#include "import/cf_import.h"
#include "xml/value_parsers.h"

namespace {

// An empty one for a table that the pre-pass did not see.
fltimp::FI_TABLE_SKELETON TakeSkeleton(std::vector<fltimp::FI_TABLE_SKELETON>& skeletons, uint32_t ordinal)
{
    // The search needs the skeletons in ascending order of ordinal. The one found is moved out, so
    // it can be taken only once.
    const auto found = std::ranges::lower_bound(skeletons, ordinal, {}, &fltimp::FI_TABLE_SKELETON::ordinal);
    if (found == skeletons.end() || found->ordinal != ordinal)
        return {};
    return std::move(*found);
}

}  // namespace

bool CFImport::IsTableOpen() const
{
    return tables_.stack.IsOpen();
}

void CFImport::ResetTables()
{
    tables_.stack.Reset();
}

void CFImport::AdjustTablesForDeletedText(int32_t first, int32_t last)
{
    const TextRange range{first, last};
    tables_.stack.AdjustForDeletedText({&range, 1});
}

bool CFImport::IsLastParagraphOfCell() const
{
    return IsTableOpen() && Table().IsLastParagraphOfCell(parse_.paragraphOrdinal);
}

bool CFImport::RestoreCellTextProps()
{
    // CellText is filled only for a table with a style. Otherwise this changes nothing, and false
    // tells the caller so.
    if (!IsTableOpen() || !Table().Style() || !Table().HasCell())
        return false;
    RestoreTextProps(Table().CellText());
    return true;
}

void CFImport::SaveTextProps(TextProps& props) const
{
    props.paragraph = paragraph_.current;
    props.run = run_.current;
}

void CFImport::RestoreTextProps(const TextProps& props)
{
    paragraph_.current = props.paragraph;
    run_.current = props.run;
}

void CFImport::HandleTblStart()
{
    builder_.pendingCellEnd = 0;
    tables_.stack.StartTable({.skeleton = TakeSkeleton(prepass_.skeletons, ElementOrdinal()),
                              .availableWidth = paragraph_.textWidth,
                              .hangsByHalfBorder = !settings_.writtenByVersion14});
    paragraph_.current = paragraph_.defaults;
    run_.current = run_.defaults;
    PushChildHandlerWithEnd(&CFImport::HandleTblContent, &CFImport::EndTable);
}

void CFImport::EndTable()
{
    // Asked before the stack closes the table, since Table() no longer means this one afterwards.
    // A table that starts at 41 while the text has 40 characters is empty. The text length is read
    // again below, after the stack has done its work, and 0 stands for no pending end.
    const bool hasText = Table().Start() <= builder_.TextLength();
    tables_.stack.EndTable(paragraph_.textWidth);
    builder_.pendingCellEnd = hasText ? builder_.TextLength() : 0;
}

void CFImport::HandleTblContent()
{
    switch (WordElement()) {
    case el::tblPr:
        return PushChildHandler(&CFImport::HandleTblPrChild);
    case el::tblGrid:
        return PushChildHandler(&CFImport::HandleTblGridChild);
    default:
        return HandleTblChild();
    }
}

void CFImport::HandleTblGridChild()
{
    if (WordElement() != el::gridCol)
        return;
    const auto width = FindWordAttribute(at::w);
    if (!width)
        return;
    // A width that cannot be read still adds a column, of width 0, so that the columns after it
    // keep their indexes.
    const auto digits = ParseShortDigits(AttributeUtf8());
    Table().AddGridColumn(digits ? *digits : ParseIntOrMeasure(*width).value_or(0));
}

void CFImport::HandleTblChild()
{
    switch (WordElement()) {
    case el::tr:
        return HandleTrStart();
    case el::sdt:
        return BeginContentControl(SdtLevel::row);
    case el::customXml:
        return PushChildHandler(&CFImport::HandleCustomXmlChild);
    default:
        return HandleMarkup();
    }
}

void CFImport::HandleTrStart()
{
    // By the first row the table's own properties have been read, so the current text properties
    // are those its cells share. Cell text made from earlier ones must not be used again, hence
    // the reset.
    if (!Table().HasRows()) {
        SaveTextProps(Table().TableText());
        Table().CellTextConditions().reset();
    }
    Table().StartRow();
    PushChildHandlerWithEnd(&CFImport::HandleTrChild, &CFImport::EndTableRow);
}

void CFImport::EndTableRow()
{
    Table().EndRow();
}

void CFImport::HandleTrChild()
{
    switch (WordElement()) {
    case el::tblPrEx:
        return PushChildHandler(&CFImport::HandleTblPrExChild);
    case el::trPr:
        return PushChildHandler(&CFImport::HandleTrPrChild);
    default:
        return HandleRowContent();
    }
}

void CFImport::HandleCellStart()
{
    CTbl& table = Table();
    table.StartCell();
    const fltimp::FI_STYLE* style = table.Style();
    const uint32_t conditions = table.CellProps().conditions;
    // Neighbouring cells often have equal conditions, and then the text properties made for the
    // last such cell are used again. An empty optional equals no value, so the first cell of a
    // styled table takes the other branch, which must restore the table's text properties before
    // the conditional formatting goes on top.
    if (style && table.CellTextConditions() == conditions) {
        RestoreTextProps(table.CellText());
    } else {
        RestoreTextProps(table.TableText());
        if (style) {
            ApplyConditionalFormatting(*style, conditions);
            SaveTextProps(table.CellText());
            table.CellTextConditions() = conditions;
        }
    }
    PushChildHandlerWithEnd(&CFImport::HandleCellChild, &CFImport::EndTableCell);
}

// Markup needs an empty paragraph after a table that ends a cell. The host does not, and would show it.
void CFImport::EndTableCell()
{
    // Cleared at once, so that an enclosing cell does not take this end for its own.
    const int32_t tableEnd = std::exchange(builder_.pendingCellEnd, 0);
    const int32_t end = builder_.TextLength();
    const bool holdsFrame = !builder_.anchors.empty() && builder_.anchors.back().position >= end;
    // With a table that ended at 50, the paragraph goes only if the text ends at 51 and the last
    // paragraph both starts and ends there, so it holds nothing but its mark. An anchor at that
    // position keeps it. The deletion comes before EndCell, which takes the cell's last position
    // from the text length.
    if (tableEnd != 0 && tableEnd + 1 == end && !holdsFrame && builder_.LastParagraphEnd() == end &&
        builder_.ParaRuns().back().start == end)
        builder_.DeleteTextRange(end, end, CDocBuilder::KeptPoints::all);
    Table().EndCell();
}

void CFImport::HandleCellChild()
{
    switch (WordElement()) {
    case el::tcPr:
        return PushChildHandler(&CFImport::HandleTcPrChild);
    case el::altChunk:
        return SkipElement();
    default:
        return HandleBlockContent();
    }
}
