#include "export/styles/run_props.h"

#include "export/cf_export.h"
#include "export/format_values.h"
#include "hostdoc/charsets.h"
#include "xml/color_parsers.h"

#include <cstring>

namespace fltexp {
namespace {

using Writer = CXmlElementWriter;

// The character properties of a run or of a style.
struct RunFormat {
    const HD_FONT_ENTRY& font;
    int16_t offset;
    Color color;
    Color background;
    uint32_t mask = HD_STYLE::kSetsAll;  // those that are set at all
    bool isStyle = false;
    // Its no underline and its offset 0 undo those of the paragraph's style, so they are written without a base too.
    bool isCharacterStyle = false;
    bool noProofing = false;
    std::u16string_view language = {};
};

bool IsRightToLeft(const HD_FONT& font)
{
    return font.charset == charset::kHebrew || font.charset == charset::kArabic;
}

std::string_view UnderlineName(uint8_t underline)
{
    if (underline & HD_FONT::kUnderlineWordsOnly)
        return "words";
    switch (underline) {
    case HD_FONT::kUnderlineSingle:
        return "single";
    case HD_FONT::kUnderlineDouble:
        return "double";
    case HD_FONT::kUnderlineWave:
        return "wave";
    default:
        return "none";
    }
}

// Automatic text on a dark background that is a highlight colour came from a highlight: as shading it would turn white
// when read.
std::optional<std::u16string_view> HighlightOf(Color color, Color background)
{
    if (!IsColorMarker(color) || !IsDarkColor(background))
        return std::nullopt;
    return HighlightColorName(background);
}

// Fills one w:rPr. Both fonts come from MakeFontEntry, so that equal faces have equal bytes.
class RunFormatWriter {
public:
    RunFormatWriter(Writer rPr, const RunFormat& format, const HD_STYLE* base)
        : rPr_(rPr), format_(format), font_(format.font.head), base_(base),
          inheritedMask_(!base                                     ? 0
                         : base->type == HD_STYLE::kParagraphStyle ? HD_STYLE::kSetsAll
                                                                   : base->characterMask),
          rightToLeft_(IsRightToLeft(font_)), sameDirection_(base && IsRightToLeft(base->font.head) == rightToLeft_)
    {
    }

    void Write() const
    {
        WriteFonts();
        WriteEmphasis();
        if (format_.noProofing)
            rPr_.AddChild(el::noProof);
        if (Sets(HD_STYLE::kSetsColor) && (!Inherits(HD_STYLE::kSetsColor) || format_.color != base_->color))
            rPr_.AddValue(el::color, FormatColor(format_.color));
        if (Sets(HD_STYLE::kSetsOffset) &&
            (format_.offset != 0 || (base_ && base_->offset != 0) || format_.isCharacterStyle))
            rPr_.AddValue(el::position, RoundedHalfPoints(format_.offset));
        WriteSize();
        const bool writesBackground = Sets(HD_STYLE::kSetsBackground) &&
                                      (!Inherits(HD_STYLE::kSetsBackground) || format_.background != base_->background);
        const auto highlight = writesBackground ? HighlightOf(format_.color, format_.background) : std::nullopt;
        if (highlight)
            rPr_.AddValue(el::highlight, *highlight);
        else if (writesBackground && MayInheritHighlight())
            rPr_.AddValue(el::highlight, "none");
        WriteUnderline();
        if (writesBackground && !highlight)
            WriteShading(rPr_, format_.background);
        if (!sameDirection_)
            WriteSwitch(el::rtl, rightToLeft_);
        WriteLanguage();
    }

private:
    bool Sets(uint32_t property) const { return (format_.mask & property) != 0; }

    // Whether the base gives that property a value that the style or run inherits.
    bool Inherits(uint32_t property) const { return (inheritedMask_ & property) != 0; }

    // A highlight covers shading, so one that the base was written with must be switched off.
    bool MayInheritHighlight() const
    {
        if (!Inherits(HD_STYLE::kSetsBackground))
            return false;
        const Color color = Inherits(HD_STYLE::kSetsColor) ? base_->color : kHostAutoColor;
        return HighlightOf(color, base_->background).has_value();
    }

    // Right-to-left text follows only the complex-script twin of a property, and a style may be given to such text.
    bool NeedsTwin(bool differs) const { return rightToLeft_ || (differs && format_.isStyle); }

    void WriteSwitch(el name, bool on) const
    {
        const Writer element = rPr_.AddChild(name);
        if (!on)
            element.SetAttribute(at::val, "off");
    }

    void WriteSwitchAndTwin(el name, el twin, bool on, bool differs) const
    {
        if (differs)
            WriteSwitch(name, on);
        if (NeedsTwin(differs))
            WriteSwitch(twin, on);
    }

    void WriteFonts() const
    {
        if (!Sets(HD_STYLE::kSetsFont) && !rightToLeft_)
            return;
        char16_t face[HD_FONT::kFaceSize];  // the field is not aligned
        std::memcpy(face, format_.font.ext.face, sizeof face);
        if (Inherits(HD_STYLE::kSetsFont) && sameDirection_ &&
            std::memcmp(face, base_->font.ext.face, sizeof face) == 0)
            return;
        SetFontFaces(rPr_.AddChild(el::rFonts), UpToNul({face, std::size(face)}));
    }

    void WriteEmphasis() const
    {
        const HD_FONT& inherited = base_ ? base_->font.head : font_;
        if (Sets(HD_STYLE::kSetsWeight))
            WriteSwitchAndTwin(el::b, el::bCs, IsBold(font_),
                               !Inherits(HD_STYLE::kSetsWeight) || font_.weight != inherited.weight);
        if (Sets(HD_STYLE::kSetsItalic))
            WriteSwitchAndTwin(el::i, el::iCs, font_.italic != 0,
                               !Inherits(HD_STYLE::kSetsItalic) || font_.italic != inherited.italic);
        if (Sets(HD_STYLE::kSetsStrike) && (!Inherits(HD_STYLE::kSetsStrike) || font_.strike != inherited.strike))
            WriteSwitch(el::strike, font_.strike != 0);
    }

    void WriteSize() const
    {
        if (!Sets(HD_STYLE::kSetsSize))
            return;
        const int32_t size = HalfPointsOf(font_.height);
        const bool differs = !Inherits(HD_STYLE::kSetsSize) || size != HalfPointsOf(base_->font.head.height);
        if (differs)
            rPr_.AddValue(el::sz, size);
        if (NeedsTwin(differs))
            rPr_.AddValue(el::szCs, size);
    }

    void WriteUnderline() const
    {
        if (!Sets(HD_STYLE::kSetsUnderline) ||
            (Inherits(HD_STYLE::kSetsUnderline) && font_.underline == base_->font.head.underline))
            return;
        if (font_.underline != 0 || base_ || format_.isCharacterStyle)
            rPr_.AddValue(el::u, UnderlineName(font_.underline));
    }

    void WriteLanguage() const
    {
        const std::u16string_view tag = format_.language;
        if (!tag.empty())
            rPr_.AddValue(el::lang, tag).SetAttribute(at::eastAsia, tag).SetAttribute(at::bidi, tag);
    }

    const Writer rPr_;
    const RunFormat& format_;
    const HD_FONT& font_;
    const HD_STYLE* const base_;
    // A paragraph style gives every property a value, a character style only those that it sets. Those are the ones
    // that a reader switches a style's b, i and strike over, so that one written again turns the property back.
    const uint32_t inheritedMask_;
    const bool rightToLeft_;
    const bool sameDirection_;
};

}  // namespace

void WriteStyleRunProperties(Writer rPr, const HD_STYLE& style, const HD_STYLE* base)
{
    const uint32_t mask = style.type == HD_STYLE::kCharacterStyle ? +style.characterMask : HD_STYLE::kSetsAll;
    const RunFormat format{
        .font = style.font,
        .offset = style.offset,
        // A style that gives no colour leaves the text automatic, so that its highlight stays one.
        .color = mask & HD_STYLE::kSetsColor ? style.color : kHostAutoColor,
        .background = style.background,
        .mask = mask,
        .isStyle = true,
        .isCharacterStyle = style.type == HD_STYLE::kCharacterStyle,
        .language = base ? u"" : u"x-none",
    };
    RunFormatWriter(rPr, format, base).Write();
}

void SetFontFaces(Writer rFonts, std::u16string_view face)
{
    for (const at script : {at::ascii, at::hAnsi, at::eastAsia, at::cs})
        rFonts.SetAttribute(script, face);
}

}  // namespace fltexp

namespace {

// A character style that switches an on/off property on switches over what the paragraph gives.
bool Toggled(bool byStyle, bool byParagraph)
{
    return byStyle && !byParagraph;
}

// What a run in that character style has before its own properties: the paragraph style's values, where the character
// style sets none.
HD_STYLE InheritedByRun(const HD_STYLE* paragraph, const HD_STYLE& character)
{
    HD_STYLE inherited = paragraph ? *paragraph : HD_STYLE{};
    inherited.type = HD_STYLE::kParagraphStyle;
    const uint32_t mask = character.characterMask;
    HD_FONT& font = inherited.font.head;
    const HD_FONT& own = character.font.head;
    if (mask & HD_STYLE::kSetsFont) {
        font.charset = own.charset;
        std::memcpy(inherited.font.ext.face, character.font.ext.face, sizeof inherited.font.ext.face);
    }
    if (mask & HD_STYLE::kSetsSize)
        font.height = own.height;
    if (mask & HD_STYLE::kSetsWeight)
        font.weight =
            Toggled(fltexp::IsBold(own), fltexp::IsBold(font)) ? HD_FONT::kBoldWeight : HD_FONT::kNormalWeight;
    if (mask & HD_STYLE::kSetsItalic)
        font.italic = Toggled(own.italic != 0, font.italic != 0);
    if (mask & HD_STYLE::kSetsStrike)
        font.strike = Toggled(own.strike != 0, font.strike != 0);
    if (mask & HD_STYLE::kSetsUnderline)
        font.underline = own.underline;
    if (mask & HD_STYLE::kSetsOffset)
        inherited.offset = character.offset;
    if (mask & HD_STYLE::kSetsColor)
        inherited.color = character.color;
    if (mask & HD_STYLE::kSetsBackground)
        inherited.background = character.background;
    return inherited;
}

}  // namespace

void CFExport::WriteRunProperties(Writer rPr)
{
    const fltexp::RunFormat format{
        .font = story_.font,
        .offset = story_.run.offset,
        .color = story_.run.color,
        .background = story_.run.background,
        .noProofing = (story_.runExtension.flags & HD_CHAR_RUN_EXT::kNoProofing) != 0,
        .language = LanguageTagFor(story_.runExtension.language),
    };
    const HD_STYLE* paragraph = story_.paragraphStyle ? &story_.paragraphStyle->record : nullptr;
    const auto& styles = Outermost().styles_.list;
    const uint16_t number = story_.runExtension.style;
    if (number >= 1 && number <= styles.size()) {
        const fltexp::FE_STYLE& style = Numbered(styles, number);
        if (style.record.type == HD_STYLE::kCharacterStyle) {
            rPr.AddValue(el::rStyle, style.id);
            const HD_STYLE inherited = InheritedByRun(paragraph, style.record);
            return fltexp::RunFormatWriter(rPr, format, &inherited).Write();
        }
    }
    fltexp::RunFormatWriter(rPr, format, paragraph).Write();
}

// Empty for no language, and for one without a tag.
std::u16string_view CFExport::LanguageTagFor(uint16_t language)
{
    if (language == 0)
        return {};
    const auto [entry, isNew] = Outermost().styles_.languageTags.try_emplace(language);
    if (isNew)
        entry->second = LanguageTagFromLcid(language);
    return entry->second;
}
