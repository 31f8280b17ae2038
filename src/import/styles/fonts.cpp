/*
 * Builds the list of fonts that the rest of the import refers to by 0-based index, from the
 * document's font table and from names and scratch fonts met in use. A font of the table is
 * gathered in one shared scratch entry, which its child elements fill in, and is appended when its
 * element ends. Appending also files the entry under its upper-case face, with the first entry of
 * each character set. The lookups search by that face before they add anything, so one face and
 * character set normally leads to one index.
 */
#include "import/styles/fonts.h"

#include "hostdoc/font_face.h"
#include "import/cf_import.h"
#include "import/styles/font_names.h"
#include "xml/value_parsers.h"

namespace {

ZQ_WORD_TABLE(FontFamily, decorative, modern, roman, script, swiss);
ZQ_WORD_TABLE(FontPitch, default_, fixed, variable);

std::optional<uint8_t> FamilyBits(std::u16string_view word)
{
    switch (FindWord<FontFamily>(word)) {
    case FontFamily::decorative:
        return HD_FONT::kDecorativeFamily;
    case FontFamily::modern:
        return HD_FONT::kModernFamily;
    case FontFamily::roman:
        return HD_FONT::kRomanFamily;
    case FontFamily::script:
        return HD_FONT::kScriptFamily;
    case FontFamily::swiss:
        return HD_FONT::kSwissFamily;
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> PitchBits(std::u16string_view word)
{
    switch (FindWord<FontPitch>(word)) {
    case FontPitch::default_:
        // Zero is a real value here: the default pitch clears the bits that were set, while an
        // unknown word gives nullopt and leaves them.
        return 0;
    case FontPitch::fixed:
        return HD_FONT::kFixedPitch;
    case FontPitch::variable:
        return HD_FONT::kVariablePitch;
    default:
        return std::nullopt;
    }
}

void ReplaceBits(HD_FONT& font, uint8_t mask, std::optional<uint8_t> bits)
{
    // Only the half of the byte under the mask changes, so family and pitch can arrive in either
    // order.
    if (bits)
        font.pitchAndFamily = static_cast<uint8_t>((font.pitchAndFamily & ~mask) | *bits);
}

// Null for an attribute that is no word of the signature, which lets the caller pass every
// attribute through.
uint32_t* SignatureWord(FontSignature& signature, at attribute)
{
    switch (attribute) {
    case at::usb0:
        return &signature.unicodeRanges[0];
    case at::usb1:
        return &signature.unicodeRanges[1];
    case at::usb2:
        return &signature.unicodeRanges[2];
    case at::usb3:
        return &signature.unicodeRanges[3];
    case at::csb0:
        return &signature.codePages[0];
    case at::csb1:
        return &signature.codePages[1];
    default:
        return nullptr;
    }
}

std::optional<uint32_t> FirstOfCharset(const FontState& fonts, const FontsOfFace& ofFace, uint8_t charset)
{
    for (const uint32_t font : ofFace.firstOfEachCharset) {
        if (fonts.CharsetOf(font) == charset)
            return font;
    }
    return std::nullopt;
}

// Takes the earliest entry that is a symbol font or has the wanted character set, then the last
// ANSI entry, then the first of the face. The call to front() needs a filed entry, and AppendFont
// sees to that: the first font of a face never finds its character set there.
uint32_t BestForSymbols(const FontState& fonts, const FontsOfFace& ofFace, uint8_t wanted)
{
    for (const uint32_t font : ofFace.firstOfEachCharset) {
        if (fonts.CharsetOf(font) == charset::kSymbol || fonts.CharsetOf(font) == wanted)
            return font;
    }
    return ofFace.lastAnsi.value_or(ofFace.firstOfEachCharset.front());
}

}  // namespace

fltimp::FI_FONT::FI_FONT(std::u16string_view face)
{
    entry.head.height = kDefaultHeight;
    entry.head.weight = HD_FONT::kNormalWeight;
    entry.head.quality = HD_FONT::kProofQuality;
    SetFace(face);
}

void fltimp::FI_FONT::SetFace(std::u16string_view face)
{
    SetWideFace(entry, face.substr(0, HD_FONT::kFaceSize - 1));
}

const FontsOfFace* FontState::Find(std::u16string face) const
{
    MakeUpperAscii(face);
    const auto found = byFace.find(face);
    return found == byFace.end() ? nullptr : &found->second;
}

void CFImport::ImportFontTable()
{
    ParsePart(StandardPart::fontTable, FI_PHASE::fontTable, &CFImport::HandleFontsRoot);
    // Added after the table is read, so that an entry of the table with the same face and
    // character set becomes the default instead of a second one.
    fltimp::FI_FONT font(fltimp::FI_FONT::kDefaultFace);
    font.entry.head.pitchAndFamily = kTimesPitchAndFamily;
    fonts_.defaultFont = FindOrAddScratchFont(font);
    run_.defaults.fonts.fill(fonts_.defaultFont);
}

void CFImport::HandleFontsRoot()
{
    if (WordElement() == el::fonts)
        PushChildHandler(&CFImport::HandleFontStart);
}

void CFImport::HandleFontStart()
{
    if (WordElement() != el::font)
        return;
    const auto name = FindWordAttribute(at::name);
    // A font without a name pushes no handlers, so nothing of it reaches the list.
    if (!name || name->empty())
        return;
    // A fresh font drops the character set, pitch and signature that the previous element left in
    // the scratch entry.
    fonts_.scratch = fltimp::FI_FONT(*name);
    PushChildHandlerWithEnd(&CFImport::HandleFontChild, &CFImport::HandleFontEnd);
}

void CFImport::HandleFontChild()
{
    HD_FONT& font = fonts_.scratch.entry.head;
    switch (WordElement()) {
    case el::charset:
        font.charset = ReadFontCharset().value_or(+font.charset);
        return;
    case el::family:
        return ReplaceBits(font, HD_FONT::kFamilyMask, FamilyBits(ReadVal()));
    case el::pitch:
        return ReplaceBits(font, HD_FONT::kPitchMask, PitchBits(ReadVal()));
    case el::sig:
        return ReadFontSignature();
    default:
        return;
    }
}

void CFImport::HandleFontEnd()
{
    AppendFont(fonts_.scratch);
}

// Transitional markup gives the number, which wins; Strict markup has only the name.
std::optional<uint8_t> CFImport::ReadFontCharset()
{
    std::optional<uint8_t> named;
    // A name is only kept for later, because the number may still follow it. A number that parses
    // returns at once, wherever it stands among the attributes.
    while (NextAttribute()) {
        if (WordAttribute() == at::characterSet) {
            named = CharsetFromCharsetName(AttributeValue());
        } else if (WordAttribute() == at::val && !IsStrictAttribute() && !IsStrictElement()) {
            if (const auto number = ParseHexDigits(AttributeValue(), 2))
                return static_cast<uint8_t>(*number);
        }
    }
    return named;
}

void CFImport::ReadFontSignature()
{
    while (NextAttribute()) {
        // A word that does not parse keeps its value, which is zero in a fresh scratch entry.
        if (uint32_t* word = SignatureWord(fonts_.scratch.signature, WordAttribute()))
            *word = ParseHexDigits(AttributeValue(), 8).value_or(*word);
    }
}

uint32_t CFImport::AppendFont(fltimp::FI_FONT font)
{
    // Normalizing can change both the face and the character set, so it has to come before either
    // is used to file the entry.
    NormalizeFont(font.entry);
    const auto index = Narrow<uint32_t>(fonts_.list.size());
    fonts_.list.push_back(font);

    std::u16string face = WideFace(font.entry);
    MakeUpperAscii(face);
    FontsOfFace& ofFace = fonts_.byFace[std::move(face)];
    // The first entry keeps its place for a character set, but the last ANSI one is remembered
    // too: with ANSI entries at 3 and 7, the vector holds 3 and `lastAnsi` ends at 7.
    if (!FirstOfCharset(fonts_, ofFace, font.entry.head.charset))
        ofFace.firstOfEachCharset.push_back(index);
    if (font.entry.head.charset == charset::kAnsi)
        ofFace.lastAnsi = index;
    return index;
}

// A name that is cut or respelled never equals a face, and would add an entry at each use if it were not remembered.
uint32_t CFImport::FindOrAddFontByName(std::u16string_view name)
{
    if (const auto known = fonts_.byName.find(name); known != fonts_.byName.end())
        return known->second;
    const FontsOfFace* ofFace = fonts_.Find(std::u16string(name));
    const uint32_t index = ofFace ? ofFace->firstOfEachCharset.front() : AppendFont(fltimp::FI_FONT(name));
    // "Arial Cyr" is filed under the face ARIAL, so the search by face would miss it again. This
    // entry ends the second use at the first lookup.
    fonts_.byName.emplace(name, index);
    return index;
}

uint32_t CFImport::FindOrAddScratchFont(const fltimp::FI_FONT& font)
{
    const FontsOfFace* ofFace = fonts_.Find(WideFace(font.entry));
    // A face that is known only with other character sets counts as not found, and gets a further
    // entry.
    const auto index = ofFace ? FirstOfCharset(fonts_, *ofFace, font.entry.head.charset) : std::nullopt;
    if (!index)
        return AppendFont(font);
    HD_FONT& found = fonts_.list[*index].entry.head;
    // Pitch and family are filled in only where the entry has none, so what the font table said
    // stays.
    if (found.pitchAndFamily == 0)
        found.pitchAndFamily = font.entry.head.pitchAndFamily;
    return *index;
}

uint32_t CFImport::FindOrAddSymbolFont(std::u16string_view name)
{
    fltimp::FI_FONT font(name);
    // The entries are filed under normalized faces, so the search needs the name in the same form.
    NormalizeFont(font.entry);
    const FontsOfFace* ofFace = fonts_.Find(WideFace(font.entry));
    // The result counts from 1, unlike that of the other lookups: the font at index 0 gives 1.
    return 1 + (ofFace ? BestForSymbols(fonts_, *ofFace, font.entry.head.charset) : AppendFont(font));
}
