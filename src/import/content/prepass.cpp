#include "import/content/prepass.h"

#include "import/cf_import.h"

// The structure pass must reach exactly the paragraphs, tables, rows and cells that the content pass reaches.

template <fltimp::FI_HANDLER Level>
void CFImport::HandleContainerPrepass()
{
    if (WordElement() == el::customXml)
        PushChildHandler(Level);
    else if (WordElement() == el::sdt)
        PushChildHandler(&CFImport::HandleSdtChildPrepass<Level>);
}

template <fltimp::FI_HANDLER Level>
void CFImport::HandleSdtChildPrepass()
{
    if (WordElement() == el::sdtContent)
        PushChildHandler(Level);
}

void CFImport::StartBodyPrepass(FI_HANDLER children)
{
    prepass_ = {};
    PushChildHandlerWithEnd(children, &CFImport::EndBodyPrepass);
}

void CFImport::HandleBodyChildPrepass()
{
    if (WordElement() == el::sectPr)
        StartSectionProps();
    else
        HandleBlockPrepass();
}

void CFImport::HandleStoryChildPrepass()
{
    HandleBlockPrepass();
}

void CFImport::EndBodyPrepass()
{
    prepass_.lastParagraphOrdinal = parse_.paragraphOrdinal;
    if (stories_.kind != StoryKind::mainText)
        return;

    if (sections_.list.empty()) {
        NewSection();
        NormalizeSection();
    }
    sections_.Current().paragraphOrdinal = prepass_.lastParagraphOrdinal;

    const HD_SECTION& first = sections_.list.front().sectionHead;
    docInfo_.head.pageWidth = first.pageWidth;
    docInfo_.head.pageHeight = first.pageHeight;
    docInfo_.head.margins = first.margins;
}

void CFImport::HandleBlockPrepass()
{
    switch (WordElement()) {
    case el::p:
        return StartParagraphPrepass();
    case el::tbl:
        return StartTablePrepass();
    default:
        return HandleContainerPrepass<&CFImport::HandleBlockPrepass>();
    }
}

void CFImport::StartParagraphPrepass()
{
    parse_.paragraphOrdinal = ElementOrdinal();
    if (stories_.kind == StoryKind::mainText)
        PushChildHandlerWithEnd(&CFImport::HandleParagraphChildPrepass, &CFImport::EndParagraphPrepass);
}

void CFImport::HandleParagraphChildPrepass()
{
    switch (WordElement()) {
    case el::pPr:
        return PushChildHandler(&CFImport::HandleParagraphPropertyPrepass);
    case el::r:
        if (prepass_.paragraphEndsSection)
            PushChildHandler(&CFImport::HandleBreakRunChild);
        return;
    default:
        return SkipElement();
    }
}

void CFImport::HandleParagraphPropertyPrepass()
{
    if (WordElement() == el::sectPr) {
        prepass_.paragraphEndsSection = true;
        StartSectionProps();
    }
}

void CFImport::HandleBreakRunChild()
{
    switch (WordElement()) {
    case el::cr:
    case el::noBreakHyphen:
    case el::softHyphen:
    case el::tab:
    case el::ptab:
        sections_.Current().breakParagraphHasContent = true;
        return;
    case el::t:
        return SetTextSink(&CFImport::NoteBreakParagraphText);
    default:
        return SkipElement();
    }
}

void CFImport::NoteBreakParagraphText(std::u16string_view text)
{
    sections_.Current().breakParagraphHasContent |= !text.empty();
}

void CFImport::EndParagraphPrepass()
{
    if (std::exchange(prepass_.paragraphEndsSection, false))
        prepass_.endedSections = sections_.list.size();
}

// The content pass moves on by one section for each paragraph that ends one. A w:sectPr that ended none, because it
// stands in the body or its paragraph has another, gives way: it would shift the page setup of all that follow.
void CFImport::StartSectionProps()
{
    sections_.list.resize(prepass_.endedSections);
    NewSection();
    PushChildHandlerWithEnd(&CFImport::HandleSectPrChild, &CFImport::NormalizeSection);
}

void CFImport::StartTablePrepass()
{
    NewTableSkeleton();
    PushChildHandlerWithEnd(&CFImport::HandleTableChildPrepass, &CFImport::EndTablePrepass);
}

void CFImport::NewTableSkeleton()
{
    prepass_.openTables.push_back(prepass_.skeletons.size());
    prepass_.skeletons.push_back({.ordinal = ElementOrdinal()});
}

void CFImport::HandleTableChildPrepass()
{
    if (WordElement() == el::tr)
        StartRowPrepass();
    else
        HandleContainerPrepass<&CFImport::HandleTableChildPrepass>();
}

void CFImport::EndTablePrepass()
{
    prepass_.openTables.pop_back();
}

void CFImport::StartRowPrepass()
{
    fltimp::FI_TABLE_SKELETON& table = prepass_.CurrentTable();
    ++table.rows;
    table.cells = 0;
    PushChildHandlerWithEnd(&CFImport::HandleRowChildPrepass, &CFImport::EndRowPrepass);
}

void CFImport::HandleRowChildPrepass()
{
    if (WordElement() == el::tc)
        StartCellPrepass();
    else
        HandleContainerPrepass<&CFImport::HandleRowChildPrepass>();
}

void CFImport::EndRowPrepass()
{
    fltimp::FI_TABLE_SKELETON& table = prepass_.CurrentTable();
    if (!table.rowGroups.empty() && table.rowGroups.back().cellsPerRow == table.cells)
        table.rowGroups.back().lastRow = table.rows;
    else
        table.rowGroups.push_back({table.rows, table.rows, table.cells});
}

void CFImport::StartCellPrepass()
{
    ++prepass_.CurrentTable().cells;
    PushChildHandlerWithEnd(&CFImport::HandleBlockPrepass, &CFImport::EndCellPrepass);
}

void CFImport::EndCellPrepass()
{
    prepass_.CurrentTable().cellEnds.push_back(parse_.paragraphOrdinal);
}
