#include "export/styles/fonts.h"

#include "export/cf_export.h"
#include "hostdoc/charsets.h"
#include "hostdoc/font_face.h"

namespace {

bool IsDefaultOrSymbol(uint8_t set)
{
    return set == charset::kDefault || set == charset::kSymbol;
}

bool IsEastAsian(uint8_t set)
{
    return set == charset::kShiftJis || set == charset::kHangul || set == charset::kGb2312 || set == charset::kBig5;
}

// A face is listed with one character set, though it may be used with several.
bool ReplacesCharset(uint8_t used, uint8_t listed)
{
    if (used == charset::kAnsi || IsEastAsian(used))
        return !IsDefaultOrSymbol(listed) && !IsEastAsian(listed);
    return IsDefaultOrSymbol(used);
}

std::string_view FamilyName(uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & HD_FONT::kFamilyMask) {
    case HD_FONT::kRomanFamily:
        return "roman";
    case HD_FONT::kSwissFamily:
        return "swiss";
    case HD_FONT::kModernFamily:
        return "modern";
    case HD_FONT::kScriptFamily:
        return "script";
    case HD_FONT::kDecorativeFamily:
        return "decorative";
    default:
        return "auto";
    }
}

std::string_view PitchName(uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & HD_FONT::kPitchMask) {
    case HD_FONT::kFixedPitch:
        return "fixed";
    case HD_FONT::kVariablePitch:
        return "variable";
    default:
        return "default";
    }
}

void WriteFont(CXmlElementWriter root, const fltexp::FontList::Font& font)
{
    std::u16string charsetDigits = IntToWideString(font.charset, 16, 2);
    MakeUpperAscii(charsetDigits);

    const auto element = root.AddChild(el::font).SetAttribute(at::name, font.face);
    element.AddValue(el::charset, charsetDigits);
    element.AddValue(el::family, FamilyName(font.pitchAndFamily));
    element.AddValue(el::pitch, PitchName(font.pitchAndFamily));
}

}  // namespace

uint32_t fltexp::FontList::FindOrAddFont(Font font)
{
    if (font.face.empty())
        return 0;
    const auto [entry, isNew] = indexes_.try_emplace(FoldAsciiCase(font.face), Narrow<uint32_t>(fonts_.size() + 1));
    if (isNew)
        fonts_.push_back(std::move(font));
    else if (Font& listed = Numbered(fonts_, entry->second); ReplacesCharset(font.charset, listed.charset))
        listed.charset = font.charset;
    return entry->second;
}

uint32_t fltexp::FontList::Find(std::u16string_view face) const
{
    const auto entry = indexes_.find(FoldAsciiCase(face));
    return entry == indexes_.end() ? 0 : entry->second;
}

uint32_t CFExport::AddFontByName(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset)
{
    return Outermost().fonts_.list.FindOrAddFont({std::u16string(face), pitchAndFamily, charset});
}

uint32_t CFExport::AddHostFont(const HD_FONT_ENTRY& font)
{
    return AddFontByName(WideFace(font), font.head.pitchAndFamily, font.head.charset);
}

void CFExport::MapRecordFonts()
{
    fonts_.recordFonts.clear();
    for (size_t number = 1; number <= Record().fonts.size(); ++number)
        fonts_.recordFonts.push_back(AddHostFont(Record().MakeFontEntry(number)));
}

uint32_t CFExport::MappedFont(uint16_t recordFont) const
{
    return Numbered(fonts_.recordFonts, recordFont);
}

void CFExport::WriteFontTable()
{
    const Writer root = AddPart(u"/word/fontTable.xml", ContentType::fontTable).CreateRootElement(ns::w, el::fonts);
    for (const auto& font : fonts_.list.Fonts())
        WriteFont(root, font);
    root.Close();
}
