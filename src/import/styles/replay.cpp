/*
 * Replays recorded property lists onto paragraph and run properties. A cursor walks each list in
 * order, so a later value normally overwrites an earlier one, and elements with several attributes
 * are read as a group through a small target object. Table formatting builds on this:
 * ApplyTableStyleDefaults replaces the current properties and so must come before
 * ApplyConditionalFormatting, which only lays further lists over them.
 */
#include "import/cf_import.h"

using fltimp::FI_RUN_PROPS;

namespace {

bool IsToggleProperty(el element)
{
    constexpr el kToggles[] = {el::b, el::bCs, el::caps, el::i, el::iCs, el::strike, el::vanish};
    return std::ranges::find(kToggles, element) != std::end(kToggles);
}

// With keepSize, a recorded 24 does not replace a size that already differs from the default: a
// non-default 28 stays 28, while a recorded 20 still makes it 20. Without keepSize the recorded
// size is always taken.
void ReplaySize(int32_t& size, int32_t recorded, ReplayOptions options)
{
    constexpr int32_t kTwelvePoints = 24;
    if (!options.keepSize || recorded != kTwelvePoints || size == FI_RUN_PROPS::kDefaultSize)
        size = recorded;
}

// Stores the attributes of one recorded child of w:rPr.
struct RunGroupTarget {
    FI_RUN_PROPS& props;
    el element;

    void Set(at attribute, int32_t value)
    {
        // Fonts, language and underline are told apart by element first, so the at::val test below
        // is reached for w:color alone.
        if (element == el::rFonts)
            SetFontAttribute(attribute, value);
        else if (element == el::lang)
            SetLanguage(attribute, value);
        else if (element == el::u)
            props.underline = static_cast<Underline>(value);
        else if (attribute == at::val)
            props.color = static_cast<Color>(value);
        else
            props.colorTheme.Set(attribute, value);
    }

    void SetLanguage(at attribute, int32_t value)
    {
        // An attribute without a language slot is ignored, unlike in SetFontAttribute, where
        // whatever fits neither kind of slot is stored as the hint.
        if (const auto slot = LanguageSlotOf(attribute))
            props.languages[*slot] = static_cast<uint16_t>(value);
    }

    void SetFontAttribute(at attribute, int32_t value)
    {
        if (const auto slot = FontSlotOf(attribute))
            props.SetFont(*slot, static_cast<uint32_t>(value));
        else if (const auto themeSlot = ThemeFontSlotOf(attribute))
            props.themeFonts[*themeSlot] = static_cast<ThemeFont>(value);
        else
            props.hint = static_cast<FontHint>(value);
    }
};

}  // namespace

void fltimp::FI_PARA_PROPS::ApplyRecorded(const FI_PROP_LIST& list)
{
    PropListCursor cursor(list);
    for (el element; (element = cursor.NextElement()) != el::unknown;) {
        switch (element) {
        case el::ind:
            cursor.ReadGroup(IndentTarget{*this});
            break;
        case el::spacing:
            cursor.ReadGroup(SpacingTarget{*this});
            break;
        case el::shd:
            shading = ReplayShading(cursor);
            break;
        case el::pBdr:
            ReplayBorders(cursor, borders);
            break;
        case el::tabs:
            while (cursor.NextElement() == el::tab) {
                TabStop stop;
                cursor.ReadGroup(stop);
                SetTabStop(stop);
            }
            break;
        default:
            Set(element, cursor.Next());
        }
    }
}

void FI_RUN_PROPS::ApplyRecorded(const FI_PROP_LIST& list, ReplayOptions options)
{
    PropListCursor cursor(list);
    for (el element; (element = cursor.NextElement()) != el::unknown;) {
        switch (element) {
        case el::color:
        case el::lang:
        case el::rFonts:
        case el::u:
            cursor.ReadGroup(RunGroupTarget{*this, element});
            break;
        case el::highlight:
            highlight = cursor.Next<Color>();
            break;
        case el::position:
            position = cursor.Next();
            break;
        case el::shd:
            shading = ReplayShading(cursor);
            break;
        case el::sz:
            ReplaySize(size, cursor.Next(), options);
            break;
        case el::szCs:
            ReplaySize(complexSize, cursor.Next(), options);
            break;
        case el::vertAlign:
            vertAlign = cursor.Next<VerticalAlignment>();
            break;
        default:
            const bool on = cursor.Next<bool>();
            // The value is read before the property is looked up, so an element without a switch
            // still has its value consumed. With the toggle option, a recorded "on" inverts a
            // toggle property, so true becomes false, whereas a recorded "off" stores false
            // whatever stood there before.
            if (bool* property = Switch(element))
                *property = on && options.toggle && IsToggleProperty(element) ? !*property : on;
        }
    }
}

void CFImport::ApplyTableStyleDefaults(const fltimp::FI_STYLE& style)
{
    const RecordedProperties& wholeTable = style.Conditional(TableStylePart::wholeTable);
    paragraph_.current = style.paragraphProps;
    paragraph_.current.ApplyRecorded(wholeTable.paragraph);
    run_.current = style.runProps;
    run_.current.ApplyRecorded(wholeTable.run);
}

void CFImport::ApplyConditionalFormatting(const fltimp::FI_STYLE& style, uint32_t conditions)
{
    // Each part is laid over the result of the parts before it, so the order of the visits decides
    // which part wins a conflict.
    ForEachConditionalPart(conditions, [&](TableStylePart part) {
        paragraph_.current.ApplyRecorded(style.Conditional(part).paragraph);
        run_.current.ApplyRecorded(style.Conditional(part).run);
    });
}
