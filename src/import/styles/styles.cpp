/*
 * Reads the styles part, resolves inheritance between the styles and starts their conversion for
 * the host. Each new style begins as a copy of the document defaults read so far, and its property
 * elements are recorded as lists instead of being applied at once. When the root element ends, the
 * basedOn links are followed, base lists are put in front of each style's own, and the lists are
 * replayed into complete properties. The handlers share the last style of the list, the recorder
 * and conditionalPart, so they depend on running in document order.
 */
#include "import/styles/styles.h"

#include "hostdoc/builtin_styles.h"
#include "import/cf_import.h"
#include "xml/value_parsers.h"

using fltimp::FI_STYLE;

namespace {

// Every style holds the lists of all its bases, so a chain must not be endless.
constexpr uint32_t kMaxBases = 256;
// Compared with the paragraph and run lists of the base together, after its own bases have been
// merged into them.
constexpr size_t kMaxInheritedLength = 16384;

// `element` is one of the five property elements that a style records.
fltimp::FI_PROP_LIST& ListOf(RecordedProperties& recorded, el element)
{
    switch (element) {
    case el::pPr:
        return recorded.paragraph;
    case el::rPr:
        return recorded.run;
    case el::tblPr:
        return recorded.table;
    case el::trPr:
        return recorded.row;
    default:
        return recorded.cell;
    }
}

bool MayBeBasedOn(StyleType type, StyleType baseType)
{
    // Numbering styles never inherit, not even from each other. A style of unknown type accepts a
    // base of any type.
    return type == StyleType::unknown || (type == baseType && type != StyleType::numbering);
}

bool IsOfKind(StyleType type, BuiltinStyleKind kind)
{
    switch (kind) {
    case BuiltinStyleKind::paragraph:
        return type == StyleType::paragraph;
    case BuiltinStyleKind::character:
        return type == StyleType::character;
    case BuiltinStyleKind::table:
        return type == StyleType::table;
    case BuiltinStyleKind::numbering:
        return type == StyleType::numbering;
    }
    return false;
}

// Merges the lists of each style's bases into it, dropping the links that close a cycle or lie too deep.
class Inheritance {
public:
    Inheritance(std::vector<FI_STYLE>& styles, ExpansionLimit& expansion)
        : styles_(styles), progress_(styles.size()), expansion_(expansion)
    {
    }

    void ResolveStyleBase(uint32_t index)
    {
        std::vector<uint32_t> chain;
        // Walks towards the root and stops at the end of the chain or at a style reached before.
        // Marking styles on the way is what ends the walk in a cycle. An explicit vector is used,
        // so a long chain does not consume call stack.
        for (; index != 0 && !ProgressOf(index).reached; index = Style(index).base) {
            ProgressOf(index).reached = true;
            chain.push_back(index);
        }
        // The deepest base is merged first, so each style finds its base complete. If style 1 is
        // based on 2 and 2 on 1, the chain is {1, 2}: style 2 finds 1 not yet merged and loses its
        // link, then style 1 inherits from 2.
        for (; !chain.empty(); chain.pop_back())
            MergeBase(Style(chain.back()), ProgressOf(chain.back()));
    }

private:
    struct Progress {
        bool reached = false;
        bool merged = false;
        uint32_t bases = 0;
    };

    FI_STYLE& Style(uint32_t index) { return Numbered(styles_, index); }
    Progress& ProgressOf(uint32_t index) { return Numbered(progress_, index); }

    void MergeBase(FI_STYLE& style, Progress& progress)
    {
        if (style.base != 0) {
            const Progress& base = ProgressOf(style.base);
            const RecordedProperties& inherited = Style(style.base).recorded;
            // An unmerged base can only be one further up the current chain, which means that this
            // link closes a cycle. A base that itself has 256 bases is refused too. The style then
            // keeps just its own lists and counts as having no bases, so styles based on it start
            // a new count.
            if (base.merged && base.bases < kMaxBases &&
                inherited.paragraph.size() + inherited.run.size() <= kMaxInheritedLength) {
                // The copies are counted before they are made, because inheritance can multiply a
                // small file into very long lists.
                expansion_.CountCopy(inherited.paragraph);
                expansion_.CountCopy(inherited.run);
                style.MergeBaseLists(Style(style.base));
                progress.bases = base.bases + 1;
            } else {
                style.base = 0;
            }
        }
        progress.merged = true;
    }

    std::vector<FI_STYLE>& styles_;
    std::vector<Progress> progress_;
    ExpansionLimit& expansion_;
};

// The host has no paragraph shading, so a style's runs carry it unless they have a background of their own.
void ReplayLists(FI_STYLE& style)
{
    if (style.type != StyleType::character) {
        // Paragraph shading must be final before it is copied to the runs, and the copy must
        // precede the run list. The mask already includes the bits of the bases, so an inherited
        // run background also prevents the copy.
        style.paragraphProps.ApplyRecorded(style.recorded.paragraph);
        if (!(style.runMask & HD_STYLE::kSetsBackground))
            style.runProps.shading = style.paragraphProps.shading;
    }
    style.runProps.ApplyRecorded(style.recorded.run, {.toggle = true});
}

}  // namespace

const RecordedProperties& FI_STYLE::Conditional(TableStylePart part) const
{
    static constinit const RecordedProperties kNone;
    // The vector is either empty or has been resized to hold every part, so a part that the style
    // lacks yields its own empty lists. With an index out of range, at() throws.
    return conditional.empty() ? kNone : conditional.at(static_cast<size_t>(part));
}

// Putting the base first lets the style's own values win on replay: a base size of 20 and an own
// size of 28 are replayed in that order and leave 28. Table, row and cell lists and the
// conditional parts are not inherited here.
void FI_STYLE::MergeBaseLists(const FI_STYLE& baseStyle)
{
    const auto prepend = [](FI_PROP_LIST& list, const FI_PROP_LIST& front) {
        list.insert(list.begin(), front.begin(), front.end());
    };
    prepend(recorded.paragraph, baseStyle.recorded.paragraph);
    prepend(recorded.run, baseStyle.recorded.run);
    runMask |= baseStyle.runMask;
}

void CFImport::ImportStyles()
{
    styles_.converting = true;
    ParsePart(StandardPart::styles, FI_PHASE::styles, &CFImport::HandleStylesRoot);
    if (styles_.list.empty()) {
        constexpr uint16_t kStyleNumbers = HD_TEXT_COUNTS::kCharRunExtensions | HD_TEXT_COUNTS::kParaRunExtensions;
        // Without styles there are no style numbers to write, so the flags for the record
        // extensions that carry them are cleared.
        builder_.recordFlags &= static_cast<uint16_t>(~kStyleNumbers);
    } else {
        ConvertStylesForHost();
    }
    UseDocumentDefaults();
    styles_.converting = false;
}

void CFImport::HandleStylesRoot()
{
    if (WordElement() == el::styles)
        PushChildHandlerWithEnd(&CFImport::HandleStylesChild, &CFImport::EndStyles);
}

void CFImport::HandleStylesChild()
{
    if (WordElement() == el::docDefaults) {
        PushChildHandler(&CFImport::HandleDocDefaultsChild);
    } else if (WordElement() == el::style) {
        AddStyle();
        PushChildHandlerWithEnd(&CFImport::HandleStyleChild, &CFImport::EndStyle);
    }
}

// The defaults are read as direct formatting, into the current properties.
void CFImport::HandleDocDefaultsChild()
{
    if (WordElement() == el::pPrDefault) {
        PushChildHandlerWithEnd(&CFImport::HandlePPrDefaultChild, &CFImport::EndPPrDefault);
    } else if (WordElement() == el::rPrDefault) {
        // Starts from the built-up defaults, so that properties the element does not mention keep
        // their values when EndRPrDefault stores the result.
        run_.current = run_.defaults;
        PushChildHandlerWithEnd(&CFImport::HandleRPrDefaultChild, &CFImport::EndRPrDefault);
    }
}

void CFImport::HandlePPrDefaultChild()
{
    if (WordElement() == el::pPr)
        PushChildHandler(&CFImport::HandleParagraphProperties);
}

void CFImport::HandleRPrDefaultChild()
{
    if (WordElement() == el::rPr)
        PushChildHandler(&CFImport::HandleRunProperties);
}

// No paragraph ends here to take the label and the mark's properties with it.
void CFImport::EndPPrDefault()
{
    paragraph_.defaults = paragraph_.current;
    paragraph_.markHasProps = false;
    ClearParagraphLabel();
}

void CFImport::EndRPrDefault()
{
    fltimp::FI_RUN_PROPS& props = run_.current;
    for (const FontSlot slot : {kAsciiFont, kEastAsiaFont, kHAnsiFont, kComplexFont}) {
        // A theme font takes precedence over a font named directly for the same slot. The faces
        // are looked up here, so the theme must have been imported by now.
        if (props.themeFonts[slot] != ThemeFont::unknown)
            props.SetFont(slot, theme_.Font(props.themeFonts[slot]));
    }
    run_.defaults = props;
}

void CFImport::AddStyle()
{
    FI_STYLE& style = styles_.list.emplace_back();
    // Copied at this moment, so defaults read after a style do not reach it.
    style.paragraphProps = paragraph_.defaults;
    style.runProps = run_.defaults;
    while (NextAttribute()) {
        // For both flags, a value that cannot be parsed counts as "on", while a missing attribute
        // leaves the flag off.
        if (WordAttribute() == at::customStyle)
            style.isCustom = ParseOnOff(AttributeValue()).value_or(true);
        else if (WordAttribute() == at::default_)
            style.isDefault = ParseOnOff(AttributeValue()).value_or(true);
        else if (WordAttribute() == at::styleId)
            style.id = AttributeValue();
        else if (WordAttribute() == at::type)
            style.type = FindWord<StyleType>(AttributeValue());
    }
    // The size after the insertion is the 1-based index of the new style. emplace does not replace
    // an existing entry, so with duplicate ids the first style keeps the id.
    styles_.indexOfId.emplace(style.id, Narrow<uint32_t>(styles_.list.size()));
    recorder_.runMask = 0;
}

void CFImport::HandleStyleChild()
{
    FI_STYLE& style = styles_.list.back();
    // Reset for each child, since a w:rPr that follows a w:tblStylePr belongs to the style itself
    // again and not to that part.
    styles_.conditionalPart = TableStylePart::unknown;
    switch (WordElement()) {
    case el::name:
        if (const auto name = FindWordAttribute(at::val))
            style.name = *name;
        return;
    case el::next:
        if (const auto id = FindWordAttribute(at::val))
            style.next = *id;
        return;
    case el::basedOn:
        // Empty ids and a style's reference to its own id are dropped here; longer cycles are left
        // to Inheritance.
        if (const auto id = FindWordAttribute(at::val); id && !id->empty() && *id != style.id)
            style.basedOn = *id;
        return;
    case el::tblStylePr:
        styles_.conditionalPart = FindWord<TableStylePart>(FindWordAttribute(at::type).value_or(u""));
        // A part of unknown type gets no child handler, so its properties are not recorded under
        // the style by mistake.
        if (styles_.conditionalPart != TableStylePart::unknown) {
            style.conditional.resize(kTableStyleParts);
            PushChildHandler(&CFImport::HandleTblStylePrChild);
        }
        return;
    default:
        return HandleTblStylePrChild();
    }
}

// A style itself has the same property elements as each of its conditional parts.
void CFImport::HandleTblStylePrChild()
{
    const auto record = [this](FI_HANDLER recorder) {
        PushRecordingHandlers(recorder, &CFImport::StoreRecordedProperties);
    };
    switch (WordElement()) {
    case el::pPr:
        return record(&CFImport::RecordParagraphProperties);
    case el::rPr:
        return record(&CFImport::RecordRunProperties);
    case el::tblPr:
        return record(&CFImport::RecordTableProperties);
    case el::trPr:
        return record(&CFImport::RecordRowProperties);
    case el::tcPr:
        return record(&CFImport::RecordCellProperties);
    default:
        return;
    }
}

void CFImport::StoreRecordedProperties()
{
    FI_STYLE& style = styles_.list.back();
    const TableStylePart part = styles_.conditionalPart;
    RecordedProperties& recorded =
        part == TableStylePart::unknown ? style.recorded : style.conditional.at(static_cast<size_t>(part));
    // The list is assigned, not appended, so a repeated property element replaces the list of the
    // earlier one.
    ListOf(recorded, WordElement()) = recorder_.TakeList();
}

void CFImport::EndStyle()
{
    FI_STYLE& style = styles_.list.back();
    const auto index = Narrow<uint32_t>(styles_.list.size());
    style.runMask = recorder_.runMask;
    // Ids are often in the document's language, while the name of a built-in style is the same everywhere.
    if (!style.isCustom) {
        // The id is tried before the name. Custom styles skip the lookup altogether and so never
        // take the place of a built-in style.
        style.builtInNumber = FindBuiltinStyleIndex(style.id);
        if (!style.builtInNumber)
            style.builtInNumber = FindBuiltinStyleByName(style.name);
        // A character style named "heading 2" is not the paragraph style of that name.
        if (style.builtInNumber && !IsOfKind(style.type, KindOfBuiltinStyle(*style.builtInNumber)))
            style.builtInNumber.reset();
    }

    if (style.type == StyleType::paragraph) {
        style.isHostStyle = true;
        if (style.isDefault)
            styles_.defaultParagraphStyle = index;
        if (style.builtInNumber == kNormalStyle)
            styles_.normalStyle = index;
    } else if (style.type == StyleType::character) {
        // An empty builtInNumber compares unequal, so ordinary character styles become host
        // styles. Table and numbering styles keep isHostStyle false.
        style.isHostStyle = style.builtInNumber != kDefaultParagraphFontStyle;
        if (!style.isHostStyle)
            styles_.defaultParagraphFont = index;
    }
}

// A style may be based on one that comes later, so the links are followed only now.
void CFImport::EndStyles()
{
    for (FI_STYLE& style : styles_.list) {
        // The empty id is not looked up, because a style without an id is itself indexed under the
        // empty string.
        const uint32_t base = style.basedOn.empty() ? 0 : FindStyleById(style.basedOn);
        if (base != 0 && MayBeBasedOn(style.type, styles_.At(base).type))
            style.base = base;
    }
    Inheritance inheritance(styles_.list, package_.expansion);
    // Indexes start at 1. Resolving may also merge bases that come later in the list, but each
    // style is replayed only in its own turn, when its lists are complete.
    for (uint32_t index = 1; index <= styles_.list.size(); ++index) {
        inheritance.ResolveStyleBase(index);
        ReplayLists(Numbered(styles_.list, index));
    }
}

uint32_t CFImport::FindStyleById(std::u16string_view id) const
{
    const auto found = styles_.indexOfId.find(id);
    return found == styles_.indexOfId.end() ? 0 : found->second;
}

bool CFImport::ApplyStyleProps(uint32_t index)
{
    if (index == 0)
        return false;
    const FI_STYLE& style = styles_.At(index);
    // For character and numbering styles the current properties stay untouched, and false tells
    // the caller so.
    if (style.type != StyleType::paragraph && style.type != StyleType::table)
        return false;
    paragraph_.current = style.paragraphProps;
    run_.current = style.runProps;
    return true;
}
