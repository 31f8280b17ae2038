#include "import/content/fields.h"

#include "import/cf_import.h"
#include "import/content/field_instruction.h"
#include "platform/host_memory.h"

using fltimp::FI_FIELD_FRAME;

namespace {

// Page marks, symbols, links and pictures stand for these, unless the host lists them.
constexpr FieldType kNotKeptByDefault[] = {
    FieldType::none,  FieldType::pageCount,      FieldType::page,      FieldType::symbol,
    FieldType::embed, FieldType::includePicture, FieldType::hyperlink,
};

// The result of these is the value given to a bookmark, which a word processor does not show.
bool HasHiddenResult(FieldType type)
{
    return type == FieldType::set || type == FieldType::ask;
}

std::bitset<kFieldTypes> ReadKeywordList(const char16_t* list)
{
    std::bitset<kFieldTypes> types;
    for (std::u16string entry; !(entry = platform::ReadHostString(list).value_or(u"")).empty();) {
        list += entry.size() + 1;
        const FieldType type = FieldTypeOfWord(entry);
        if (type != FieldType::none && type != FieldType::embed)
            types.set(static_cast<size_t>(type));
    }
    return types;
}

}  // namespace

void CFImport::InitFieldFilter()
{
    if (!host_.Has(ZQ_OPTION_KEEP_FIELDS))
        return;
    if (host_.record->fieldKeywords) {
        fields_.kept = ReadKeywordList(host_.record->fieldKeywords);
        return;
    }
    fields_.kept.set();
    for (const FieldType type : kNotKeptByDefault)
        fields_.kept.reset(static_cast<size_t>(type));
}

bool CFImport::IsFieldKept(FieldType type) const
{
    // Only a header or footer can hold a page-count mark.
    if (type == FieldType::pageCount && stories_.kind != StoryKind::headerFooter)
        return host_.Has(ZQ_OPTION_KEEP_FIELDS);
    return fields_.kept[static_cast<size_t>(type)];
}

void CFImport::HandleFldChar()
{
    switch (FindWord<FieldCharKind>(FindWordAttribute(at::fldCharType).value_or(u""))) {
    case FieldCharKind::begin:
        if (PushFieldFrame(FieldPart::instruction))
            fields_.Innermost().toInterpret = true;
        return PushChildHandler(&CFImport::HandleFldCharChild);
    case FieldCharKind::separate:
        return BeginFieldResult();
    case FieldCharKind::end:
        return EndComplexField();
    default:
        return;
    }
}

void CFImport::BeginFieldResult()
{
    if (fields_.open.empty() || fields_.Innermost().state != FieldPart::instruction)
        return;
    fields_.Innermost().state = FieldPart::result;
    fields_.Innermost().textPosition = builder_.TextLength();
    InterpretFieldInstruction();
}

void CFImport::EndComplexField()
{
    if (fields_.open.empty() || fields_.Innermost().simple)
        return;
    fields_.Innermost().state = FieldPart::ended;
    InterpretFieldInstruction();
    EndField();
}

// A field that begins in deleted text is never interpreted, and only field characters deleted with it end it.
void CFImport::HandleDeletedFldChar()
{
    const FieldCharKind kind = FindWord<FieldCharKind>(FindWordAttribute(at::fldCharType).value_or(u""));
    if (kind == FieldCharKind::begin) {
        PushFieldFrame(FieldPart::instruction);
        fields_.Innermost().deleted = true;
        fields_.Innermost().keepCandidate = false;
        return;
    }
    const std::optional<size_t> field = InnermostDeletedField();
    if (!field || (kind != FieldCharKind::separate && kind != FieldCharKind::end))
        return;
    if (*field + 1 == fields_.open.size())
        return kind == FieldCharKind::end ? EndComplexField() : BeginFieldResult();
    // A link or simple field that stands in its instruction keeps hiding its own content; the deleted field, which owns
    // no mark, ends or goes on beneath it.
    if (kind == FieldCharKind::end)
        fields_.open.erase(fields_.open.begin() + static_cast<std::ptrdiff_t>(*field));
    else if (fields_.open[*field].state == FieldPart::instruction)
        fields_.open[*field].state = FieldPart::result;
}

// A field that shows nothing may hold the deleted end of a field that a deletion began; one that shows its content
// keeps that end to itself. Gives the index of that field.
std::optional<size_t> CFImport::InnermostDeletedField() const
{
    for (size_t field = fields_.open.size(); field > 0; --field) {
        const FI_FIELD_FRAME& frame = fields_.open[field - 1];
        if (frame.deleted)
            return field - 1;
        if (!frame.hidden)
            return std::nullopt;
    }
    return std::nullopt;
}

void CFImport::BeginInstrText()
{
    const bool inInstruction = !fields_.open.empty() && fields_.Innermost().state == FieldPart::instruction;
    if (inInstruction)
        SetTextSink(&CFImport::AppendInstruction);
    else if (fields_.open.empty() || !fields_.Innermost().hidden)
        SetTextSink(&CFImport::AppendText);
}

void CFImport::AppendInstruction(std::u16string_view text)
{
    fields_.Innermost().instruction += text;
}

void CFImport::HandleFldSimple()
{
    if (PushFieldFrame(FieldPart::result)) {
        FI_FIELD_FRAME& field = fields_.Innermost();
        field.simple = true;
        field.toInterpret = true;
        field.instruction = FindWordAttribute(at::instr).value_or(u"");
        InterpretFieldInstruction();
    }
    PushFieldContent(&CFImport::HandleFldSimpleChild);
}

void CFImport::HandleFldSimpleChild()
{
    if (WordElement() != el::fldData)
        HandleInlineContent();
}

void CFImport::PushFieldContent(FI_HANDLER children)
{
    if (fields_.Innermost().hidden)
        children = InnermostDeletedField().has_value() ? &CFImport::HandleHiddenContent : nullptr;
    PushChildHandlerWithEnd(children, &CFImport::EndField);
}

bool CFImport::PushFieldFrame(FieldPart state)
{
    const bool hidden =
        !fields_.open.empty() && (fields_.Innermost().hidden || fields_.Innermost().state == FieldPart::instruction);
    FI_FIELD_FRAME& field = fields_.open.emplace_back();
    field.state = state;
    field.hidden = hidden;
    field.keepCandidate = marks_.current.id == 0;
    field.textPosition = builder_.TextLength();
    return !hidden;
}

void CFImport::InterpretFieldInstruction()
{
    FI_FIELD_FRAME& field = fields_.Innermost();
    if (!std::exchange(field.toInterpret, false))
        return;
    const auto [type, arguments] = SplitFieldInstruction(field.instruction, host_.Has(ZQ_OPTION_KEEP_FIELDS));
    field.type = type;
    field.hidden = HasHiddenResult(type);
    if (ShouldKeepField()) {
        field.hidden |= ShowsNoResult(type);
        return TokenizeFieldInstruction(type, arguments);
    }

    switch (type) {
    case FieldType::pageCount:
        return InsertPageCountMark(NumberFormatOfSwitch(arguments, NumberFormat::decimal));
    case FieldType::page:
        return InsertPageNumberMark(NumberFormatOfSwitch(arguments, sections_.Current().pageNumberFormat));
    case FieldType::symbol:
        return InsertSymbolField(arguments);
    case FieldType::hyperlink:
        return HyperlinkFieldToMark(arguments);
    default:
        return;
    }
}

bool CFImport::ShouldKeepField() const
{
    // The export would take a kept instruction with a content control's keyword for that control's markup.
    const FI_FIELD_FRAME& field = fields_.open.back();
    return field.keepCandidate && marks_.current.id == 0 && IsFieldKept(field.type) && !IsContentControl(field.type);
}

void CFImport::TokenizeFieldInstruction(FieldType type, std::u16string_view arguments)
{
    std::u16string tokens(KeywordOf(type));
    tokens += u'\0';
    if (IsFormField(type))
        WriteFormFieldPayload(type, tokens);
    else
        AppendArgumentTokens(tokens, arguments);
    OpenFieldMark(MarkKind::field, tokens);
}

void CFImport::OpenFieldMark(MarkKind kind, std::u16string_view payload)
{
    builder_.AddMark(OpenMark(kind), kind, payload);
    fields_.Innermost().ownsMark = true;
    NoteMarkedReference(kind, payload);
}

void CFImport::InsertPageNumberMark(NumberFormat format)
{
    if (!MakeRoomForPageMark())
        return;
    AlignParagraphForPageNumber();
    InsertPageMark(MarkKind::pageNumber, format, static_cast<uint16_t>(sections_.Current().pageNumberStart));
}

void CFImport::InsertPageCountMark(NumberFormat format)
{
    if (MakeRoomForPageMark())
        InsertPageMark(MarkKind::pageCount, format, 0);
}

// The host shows page marks only in headers and footers; elsewhere the field leaves nothing. A bookmark at this point
// keeps its own empty run beside the number's; an open content control gives way, as the number matters more. Under
// any other mark the result stays as text.
bool CFImport::MakeRoomForPageMark()
{
    if (stories_.kind != StoryKind::headerFooter) {
        fields_.Innermost().hidden = true;
        return false;
    }
    FlushCharRun(false);
    const CurrentMark open = marks_.current;
    const CurrentMark point = PointMarkHere();
    if ((open.id != 0 && !open.ofContentControl) || (point.id != 0 && point.kind != MarkKind::bookmark))
        return false;
    if (open.id != 0)
        RemoveMarkById(open.id);
    return true;
}

void CFImport::InsertPageMark(MarkKind kind, NumberFormat format, uint16_t firstPage)
{
    const uint32_t value = PageMarkValue(PageNumberStyleOf(format), firstPage);
    builder_.AddMark({.id = OpenMark(kind), .kind = kind, .value = value});
    PutMarkOnEmptyRun();
    CloseMark();
    fields_.Innermost().hidden = true;
    fields_.Innermost().carriesMark = true;
}

// The page mark was made in the run of the w:fldChar, but should look like the result that it replaces.
void CFImport::CarryFieldMark()
{
    fields_.Innermost().carriesMark = false;
    const CurrentMark pageMark = PointMarkHere();
    const bool isPageMark = pageMark.kind == MarkKind::pageNumber || pageMark.kind == MarkKind::pageCount;
    if (marks_.current.id != 0 || !isPageMark || builder_.lastFlushEnd != builder_.TextLength())
        return;
    marks_.current = pageMark;
    FlushCharRun(true);
    CloseMark();
    builder_.MergeLastMarkedRuns();
}

void CFImport::InsertSymbolField(std::u16string_view arguments)
{
    const SymbolArguments symbol = ParseSymbolArguments(arguments);
    if (symbol.character == u'\0' || builder_.TextLength() != fields_.Innermost().textPosition)
        return;
    InsertSymbolChar(symbol.character, symbol.font.empty() ? 0 : FindOrAddSymbolFont(symbol.font), symbol.size);
    // The result is the same character again, as the producer last showed it.
    FI_FIELD_FRAME& field = fields_.Innermost();
    field.hidden = builder_.TextLength() != field.textPosition;
}

void CFImport::EndField()
{
    if (fields_.open.empty())
        return;
    const FI_FIELD_FRAME& field = fields_.Innermost();
    if (field.ownsMark) {
        if (field.type == FieldType::hyperlink || IsFormField(field.type))
            KeepMarkOfEmptyResult();
        else
            FlushCharRun(true);
        paragraph_.endedMark = marks_.current.id;
        CloseMark();
    }
    fields_.open.pop_back();
}

// A link or form field must survive without text, even where its position already holds a mark.
void CFImport::KeepMarkOfEmptyResult()
{
    FlushCharRun(false);
    const fltimp::FI_CHAR_RUN* last = builder_.LastCharRun();
    if (builder_.TextLength() != fields_.Innermost().textPosition || (last && last->format.markId == marks_.current.id))
        return;
    if (PointMarkHere().id == 0)
        return PutMarkOnEmptyRun();
    builder_.text += u' ';
    FlushCharRun(true);
}

bool CFImport::IsFieldTextVisible()
{
    return !run_.current.vanish && OpenFieldsShowText();
}

bool CFImport::OpenFieldsShowText()
{
    if (fields_.open.empty())
        return true;
    const FI_FIELD_FRAME& field = fields_.Innermost();
    if (field.state == FieldPart::instruction)
        return false;
    if (field.carriesMark)
        CarryFieldMark();
    return !field.hidden;
}

// A field that the story leaves open ends with it, so that its mark does not take over the text of the next story.
void CFImport::EndOpenFields()
{
    while (!fields_.open.empty())
        EndField();
}
