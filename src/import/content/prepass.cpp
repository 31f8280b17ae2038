#include "import/content/prepass.h"

#include "import/cf_import.h"

// The structure pass must reach exactly the paragraphs, tables, rows and cells that the content pass reaches.

namespace {

// Most runs hold nothing that HandleRunChildPrepass notes, and a look at their children's names is cheaper than
// visiting each. Markup compatibility may wrap anything, so its elements are visited.
bool HoldsFieldMarkup(XmlNode run)
{
    for (const XmlNode child : run.Children()) {
        if (child.IsText())
            continue;
        const el name = child.NameIn(ns::w);
        if (name == el::instrText || name == el::fldChar || child.Name().space == ns::mc)
            return true;
    }
    return false;
}

}  // namespace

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

    bookmarks_.ids.Reserve(prepass_.bookmarks);
    bookmarks_.names.Reserve(prepass_.bookmarks);
    builder_.ReserveMarks(prepass_.bookmarks + prepass_.links);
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
    default:
        return HandleInlinePrepass();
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
    case el::sym:
        sections_.Current().breakParagraphHasContent = true;
        return;
    case el::t:
        return SetTextSink(&CFImport::NoteBreakParagraphText);
    case el::ruby:
        return PushChildHandler(&CFImport::HandleBreakRubyChild);
    default:
        return HandleRunChildPrepass();
    }
}

// As in the content pass, only the base text of a ruby counts.
void CFImport::HandleBreakRubyChild()
{
    if (WordElement() == el::rubyBase)
        PushChildHandler(&CFImport::HandleInlinePrepass);
}

void CFImport::NoteBreakParagraphText(std::u16string_view text)
{
    sections_.Current().breakParagraphHasContent |= !text.empty();
}

// The bookmarks that word processors generate are kept only where a field or a link names them, and those may come
// first: the main text's names them all before its content is read. What a section-break paragraph shows is read here
// too, in runs at any depth of these containers, as the content pass reads it.
void CFImport::HandleInlinePrepass()
{
    if (stories_.kind != StoryKind::mainText)
        return SkipElement();
    switch (WordElement()) {
    case el::r:
        if (prepass_.paragraphEndsSection)
            return PushChildHandler(&CFImport::HandleBreakRunChild);
        if (parse_.textSink || IsCapturing() || HoldsFieldMarkup(Element().node))
            return PushChildHandler(&CFImport::HandleRunChildPrepass);
        return SkipElement();
    case el::bookmarkStart:
        ++prepass_.bookmarks;
        return SkipElement();
    case el::hyperlink:
        ++prepass_.links;
        if (const auto anchor = FindWordAttribute(at::anchor))
            bookmarks_.referenced.emplace(*anchor);
        return PushChildHandler(&CFImport::HandleInlinePrepass);
    case el::fldSimple:
        NoteReference(FindWordAttribute(at::instr).value_or(u""));
        return PushChildHandler(&CFImport::HandleInlinePrepass);
    case el::ins:
    case el::moveTo:
    case el::smartTag:
    case el::customXml:
    case el::sdt:
    case el::sdtContent:
    case el::dir:
    case el::bdo:
        return PushChildHandler(&CFImport::HandleInlinePrepass);
    default:
        return SkipElement();
    }
}

void CFImport::HandleRunChildPrepass()
{
    if (stories_.kind != StoryKind::mainText)
        return SkipElement();
    switch (WordElement()) {
    case el::instrText:
        return SetTextSink(&CFImport::NoteInstructionText);
    case el::fldChar:
        // A field's instruction ends where its result or a field nested in it begins.
        NoteInstruction();
        return SkipElement();
    default:
        return SkipElement();
    }
}

void CFImport::NoteInstructionText(std::u16string_view text)
{
    bookmarks_.instruction.append(text);
}

// Most paragraphs hold no field, and an empty instruction names nothing.
void CFImport::NoteInstruction()
{
    if (bookmarks_.instruction.empty())
        return;
    NoteReference(bookmarks_.instruction);
    bookmarks_.instruction.clear();
}

void CFImport::NoteReference(std::u16string_view instruction)
{
    std::u16string name = BookmarkNamedBy(instruction);
    if (!name.empty())
        bookmarks_.referenced.insert(std::move(name));
}

void CFImport::EndParagraphPrepass()
{
    NoteInstruction();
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
