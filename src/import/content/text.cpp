/*
 * Turns the content of a run into story text and the character runs that format it. Text, breaks
 * and symbols gather in builder_.text, and FlushCharRun closes what was added since the last flush
 * into one run, with the look that run_.current and fonts_.choice have at that moment. So text
 * must be flushed before the properties or the font change. AppendParagraphMark(true) ends the
 * story, and no character run is added after it.
 */
#include "import/content/text.h"

#include "frame/strings.h"
#include "frame/units.h"
#include "import/cf_import.h"
#include "xml/value_parsers.h"

using fltimp::FI_RUN_PROPS;

namespace {

// NeedsFiltering asks first for control characters or surrogates; a reserved character from 0x20
// up would slip past that test and reach the story.
static_assert(kStoryEnd < 0x20 && kObjectAnchor < 0x20 && kParagraphEnd < 0x20);

bool NeedsFiltering(std::u16string_view text)
{
    return HasControlOrSurrogate(text) &&
           std::ranges::any_of(text, [](char16_t unit) { return IsReservedCharacter(unit) || IsSurrogate(unit); });
}

// Drops reserved characters and unpaired surrogates.
std::u16string FilterText(std::u16string_view text, bool upperCase)
{
    std::u16string filtered;
    filtered.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A pair is copied whole, without a change of case. A high surrogate at the very end has
        // no partner to look at, so it falls through and is dropped.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            filtered += {unit, text[++i]};
        else if (!IsReservedCharacter(unit) && !IsSurrogate(unit))
            filtered += upperCase ? ToUpperWideChar(unit) : unit;
    }
    return filtered;
}

bool IsComplex(const FI_RUN_PROPS& props)
{
    return props.complexScript || props.rightToLeft;
}

int64_t SizeInTwips(const FI_RUN_PROPS& props)
{
    return int64_t{IsComplex(props) ? props.complexSize : props.size} * kTwipsPerHalfPoint;
}

// The host has no raised or lowered script of its own, so such text gets the smaller size that readers draw it in:
// two thirds, in whole half-points, so that it stays the same from trip to trip.
int64_t ShownSizeInTwips(const FI_RUN_PROPS& props)
{
    if (props.vertAlign != VerticalAlignment::superscript && props.vertAlign != VerticalAlignment::subscript)
        return SizeInTwips(props);
    const int64_t halfPoints = IsComplex(props) ? props.complexSize : props.size;
    // Adding 1 before the division rounds to the nearest: 22 half-points give 45 / 3 = 15, and 20
    // give 41 / 3 = 13. Size 0 would give 0, so 1 is the least.
    return std::max<int64_t>(1, (halfPoints * 2 + 1) / 3) * kTwipsPerHalfPoint;
}

uint8_t HostUnderline(Underline underline)
{
    switch (underline) {
    case Underline::single:
    case Underline::thick:
        return HD_FONT::kUnderlineSingle;
    case Underline::double_:
        return HD_FONT::kUnderlineDouble;
    case Underline::words:
        return HD_FONT::kUnderlineSingle | HD_FONT::kUnderlineWordsOnly;
    default:
        return 0;
    }
}

// A Mac charset becomes ANSI and stays so; the chosen charset replaces only one that was ANSI from
// the start.
void StyleFont(HD_FONT& font, const FI_RUN_PROPS& props, uint8_t chosenCharset)
{
    if (font.charset == charset::kMac)
        font.charset = charset::kAnsi;
    else if (font.charset == charset::kAnsi && chosenCharset != fltimp::FI_CHAR_FONT_STATE::kNotChosen)
        font.charset = chosenCharset;

    const bool bold = IsComplex(props) ? props.complexBold : props.bold;
    // Saturating comes before the sign change, so the largest height is 32767, whose negative
    // still fits. A size of 24 half-points, at 10 twips each, gives -240.
    font.height = static_cast<int16_t>(-Saturate<int16_t>(ShownSizeInTwips(props)));
    font.weight = bold ? HD_FONT::kBoldWeight : HD_FONT::kNormalWeight;
    font.italic = IsComplex(props) ? props.complexItalic : props.italic;
    font.underline = HostUnderline(props.underline);
    font.strike = props.strike || props.doubleStrike;
}

// The shift is a quarter of the full size, not of the reduced one that is shown. At 24 half-points
// that is 240 / 4 = 60 twips, so a superscript raised by 2 half-points gets 20 + 60 = 80, and a
// subscript with the same position gets 20 - 60 = -40.
int16_t BaselineOffset(const FI_RUN_PROPS& props)
{
    const int64_t quarterSize = SizeInTwips(props) / 4;
    int64_t offset = int64_t{props.position} * kTwipsPerHalfPoint;
    if (props.vertAlign == VerticalAlignment::superscript)
        offset += quarterSize;
    else if (props.vertAlign == VerticalAlignment::subscript)
        offset -= quarterSize;
    return static_cast<int16_t>(std::clamp<int64_t>(offset, -HD_CHAR_RUN::kMaxOffset, HD_CHAR_RUN::kMaxOffset));
}

uint16_t HostLanguage(uint16_t language)
{
    return language == kUnsetLanguage || language == UINT16_MAX ? 0 : language;
}

}  // namespace

void CFImport::HandleRunChild()
{
    switch (WordElement()) {
    case el::t:
        // Without a sink the walk does not enter w:t, so hidden field text is passed over.
        if (IsFieldTextVisible())
            SetTextSink(&CFImport::AppendText);
        return;
    case el::rPr:
        return PushChildHandlerWithEnd(&CFImport::HandleRunProperties, &CFImport::EndRunProperties);
    case el::br:
        return HandleBreak();
    case el::cr:
        return AppendCharacter(kLineBreak);
    case el::tab:
    case el::ptab:
        // The host has no tab that is placed against the margin, so the nearest tab stop must do.
        return AppendCharacter(kTab);
    case el::noBreakHyphen:
        return AppendCharacter(u'-');
    case el::softHyphen:
        return AppendCharacter(kSoftHyphen);
    case el::sym:
        return HandleSym();
    case el::ruby:
        return StartRuby();
    case el::fldChar:
        return HandleFldChar();
    case el::instrText:
        return BeginInstrText();
    case el::drawing:
        if (IsFieldTextVisible())
            HandleDrawing();
        return;
    case el::object:
        if (IsFieldTextVisible())
            HandleObjectStart();
        return;
    case el::pict:
        if (!IsStrictElement() && IsFieldTextVisible())
            HandlePictStart();
        return;
    default:
        return SkipElement();
    }
}

void CFImport::HandleBreak()
{
    const auto type = FindWordAttribute(at::type);
    switch (type ? FindWord<BreakKind>(*type) : BreakKind::textWrapping) {
    case BreakKind::textWrapping:
        return AppendCharacter(kLineBreak);
    case BreakKind::page:
        AppendCharacter(kPageBreak);
        return UpdateTextWidth();
    case BreakKind::column:
        AppendCharacter(kColumnBreak);
        return UpdateTextWidth();
    default:
        return;
    }
}

// The runs of the base text have properties of their own; the run that holds the ruby goes on with its own after it.
void CFImport::StartRuby()
{
    // A stack, because the base text can hold runs with ruby of their own.
    run_.aroundRuby.push_back(run_.current);
    PushChildHandlerWithEnd(&CFImport::HandleRubyChild, &CFImport::EndRuby);
}

// The block has no place for the annotation above the text, so only the text itself arrives.
void CFImport::HandleRubyChild()
{
    if (WordElement() == el::rubyBase)
        PushChildHandler(&CFImport::HandleInlineContent);
}

void CFImport::EndRuby()
{
    run_.current = run_.aroundRuby.back();
    run_.aroundRuby.pop_back();
    // The font choice is still that of the base text. It is made again from the restored
    // properties, so the restore comes first; no text is at hand, so any ASCII character will do.
    SelectCharFont(kAnyAsciiCharacter);
}

void CFImport::HandleSym()
{
    char16_t character = 0;
    std::u16string font;
    // The attributes can come in either order, so the symbol waits for both. A code that cannot be
    // parsed counts as 0, and then nothing is inserted.
    while (NextAttribute()) {
        if (WordAttribute() == at::char_)
            character = static_cast<char16_t>(ParseHexDigits(AttributeValue(), 4).value_or(0));
        else if (WordAttribute() == at::font)
            font = AttributeValue();
    }
    if (character != 0 && !font.empty())
        InsertSymbolChar(character, FindOrAddSymbolFont(font), 0);
}

void CFImport::AppendText(std::u16string_view text)
{
    if (!IsFieldTextVisible())
        return;
    std::u16string filtered;
    // `text` then points into `filtered`, which therefore has to outlive the loop below.
    if (run_.current.caps || NeedsFiltering(text))
        text = filtered = FilterText(text, run_.current.caps);

    builder_.PrepareText(text.size());
    // Choosing another font closes the run before it.
    while (!text.empty()) {
        // The font comes before the append: choosing it may flush, and that run must end before
        // this stretch. A font change in the middle of the text thus gives two runs.
        const size_t stretch = SelectStretchFont(text);
        builder_.text.append(text.data(), stretch);
        text.remove_prefix(stretch);
    }
    FlushCharRun(false);
}

void CFImport::InsertControlChar(char16_t code)
{
    builder_.text += code;
    FlushCharRun(false);
}

void CFImport::AppendParagraphMark(bool last)
{
    // The forced flush gives even a story without text its one run, and has to come before the
    // NUL. After `ended` is set, AddCharRunHere adds nothing more.
    if (last) {
        // No character run covers the NUL.
        FlushCharRun(true);
        builder_.text += kStoryEnd;
        stories_.ended = true;
    } else {
        InsertControlChar(kParagraphEnd);
    }
    // The mark is in the text by now. The label goes only after this, as the run takes its format
    // from the same fields.
    FlushParagraphRun();
    ClearParagraphLabel();
}

// The rest of the format stays, and EndBody builds on it when it adds a closing paragraph.
void CFImport::ClearParagraphLabel()
{
    paragraph_.isListParagraph = false;
    paragraph_.alignedForPageNumber = false;
    paragraph_.format.ext = {};
}

void CFImport::FlushParagraphRun()
{
    builder_.AddParagraphRun(styles_.HostNumber(CurrentParagraphStyle()), paragraph_.format);
}

void CFImport::FlushCharRun(bool force)
{
    // An empty run is made only to carry a mark, or because every story needs one run.
    if (builder_.TextLength() == builder_.lastFlushEnd) {
        const bool storyIsEmpty = builder_.text.empty() && builder_.CharRuns().empty();
        if (!force || (marks_.current.id == 0 && !storyIsEmpty))
            return;
    }
    AddCharRunHere();
}

// The mark of a story's last paragraph is the NUL, which no run covers; an empty paragraph there shows the look of its
// mark through an empty run, where it differs from the run before.
void CFImport::FlushEmptyMarkRun()
{
    if (IsParagraphEmpty() && !builder_.CharRuns().empty() && builder_.TextLength() == builder_.lastFlushEnd)
        AddCharRunHere();
}

void CFImport::AddCharRunHere()
{
    if (stories_.ended)
        return;
    builder_.lastFlushEnd = builder_.TextLength();

    // The choice counts from 0 and Numbered from 1. The entry is copied, so styling it leaves the
    // shared list as it was.
    text_.font = Numbered(fonts_.list, fonts_.choice.font + 1).entry;
    StyleFont(text_.font.head, run_.current, fonts_.choice.charset);
    CharFormat& format = text_.format = CurrentCharFormat();
    if (format.language != 0 || format.noProofing)
        builder_.recordFlags |= HD_TEXT_COUNTS::kCharRunExtensions;
    if (!styles_.converting) {
        format.font = builder_.PoolFont(text_.font);
        builder_.AddCharRun(format);
    }
}

CharFormat CFImport::CurrentCharFormat() const
{
    const FI_RUN_PROPS& props = run_.current;
    // The default paragraph font counts as no style, and then the run carries the number of its
    // paragraph's style.
    const bool hasCharacterStyle = props.style != 0 && props.style != styles_.defaultParagraphFont;
    CharFormat format{.color = props.color == kAutoColor ? kHostAutoColor : props.color,
                      .background = props.highlight,
                      .offset = BaselineOffset(props),
                      .style = styles_.HostNumber(hasCharacterStyle ? props.style : CurrentParagraphStyle()),
                      .language = HostLanguage(fonts_.choice.language)};
    // A highlight of its own wins over shading. Automatic text on dark shading turns white so that
    // it can be read, but a character style keeps the automatic color.
    if (props.highlight == kAutoColor) {
        format.background = EffectiveShadingColor(props.shading, kNoBackground);
        if (props.color == kAutoColor && IsDarkColor(format.background) && !styles_.convertingCharacterStyle)
            format.color = kWhite;
    }
    if (const CurrentMark& mark = marks_.current; mark.id != 0) {
        format.markId = mark.id;
        format.markLock = mark.lock;
        format.markKind = mark.kind;
        format.noProofing = props.noProof;
    }
    return format;
}
