/*
 * Checks how a font name, the document's font table and symbol characters settle the face,
 * character set, pitch and family of an imported run. RunIn imports one paragraph in the given
 * font and returns its first run; the symbol test builds its paragraph itself, because it needs
 * the run after the symbol as well.
 */
#include "support/convert.h"

#include "hostdoc/charsets.h"

namespace {

std::string Font(const std::string& name, const std::string& children = "")
{
    return "<w:font w:name='" + name + "'>" + children + "</w:font>";
}

RunInfo RunIn(const std::string& name, const std::string& fontTable = "")
{
    const std::string body = Paragraph("x", "", "<w:rFonts w:ascii='" + name + "'/>");
    return RunsOf(Import(Docx(body).FontTable(fontTable)).First()).at(0);
}

}  // namespace

TEST(Fonts, ANameTellsTheFaceAndTheCharacterSet)
{
    // The name alone decides here, as no font table is given. A script suffix is taken off:
    // "Courier New Cyr" becomes "Courier New" in the Cyrillic set, while "MS Mincho Western" still
    // gets the Japanese set of the name that is left. The last name is cut from 40 characters to
    // 31.
    const struct {
        const char* name;
        std::u16string face;
        uint8_t charset;
        uint8_t pitchAndFamily;
    } cases[] = {
        {"wingdings 2", u"Wingdings 2", charset::kSymbol, HD_FONT::kVariablePitch},
        {"Wingdings-Regular", u"Wingdings", charset::kSymbol, HD_FONT::kVariablePitch},
        {"WingdingsX", u"WingdingsX", charset::kAnsi, 0},
        {"Webdings", u"Webdings", charset::kSymbol, HD_FONT::kVariablePitch},
        {"ZqFntN 7", u"ZqFntN 7", charset::kSymbol, HD_FONT::kVariablePitch},
        {"MS LineDraw", u"MS LineDraw", charset::kSymbol, HD_FONT::kFixedPitch},
        {"Courier", u"Courier", charset::kAnsi, HD_FONT::kModernFamily},
        {"Courier New Cyr", u"Courier New", charset::kCyrillic, 0},
        {"Arial Western", u"Arial", charset::kAnsi, 0},
        {"MS Mincho Western", u"MS Mincho", charset::kShiftJis, 0},
        {"0123456789012345678901234567890123456789", u"0123456789012345678901234567890", charset::kAnsi, 0},
    };
    for (const auto& c : cases) {
        const RunInfo run = RunIn(c.name);
        EXPECT_EQ(run.face, c.face) << c.name;
        // The plus makes an int of the byte, so that a failure prints a number and not a
        // character.
        EXPECT_EQ(+run.font.charset, c.charset) << c.name;
        EXPECT_EQ(+run.font.pitchAndFamily, c.pitchAndFamily) << c.name;
    }
}

TEST(Fonts, TheFirstEntryOfAFaceDescribesIt)
{
    // w:val is hexadecimal and goes before w:characterSet: CC is 204, Cyrillic, though big5 stands
    // beside it, and 'z' is no number, so big5 counts.
    const struct {
        const char* children;
        uint8_t charset;
        uint8_t pitchAndFamily;
    } cases[] = {
        {"<w:charset w:characterSet='big5' w:val='CC'/>", charset::kCyrillic, 0},
        {"<w:charset w:val='z' w:characterSet='big5'/>", charset::kBig5, 0},
        {"<w:charset w:val='4E'/>", charset::kShiftJis, 0},
        {"<w:charset w:val='FF'/>", charset::kAnsi, 0},
        {"<w:pitch w:val='variable'/><w:family w:val='roman'/><w:family w:val='auto'/>", charset::kAnsi,
         HD_FONT::kRomanFamily | HD_FONT::kVariablePitch},
    };
    for (const auto& c : cases) {
        // The second entry's A1 would give 161, which no case expects. The name is looked up
        // regardless of case and takes the table's spelling.
        const RunInfo run = RunIn("FACE", Font("Face", c.children) + Font("Face", "<w:charset w:val='A1'/>"));
        EXPECT_EQ(run.face, u"Face");
        EXPECT_EQ(+run.font.charset, c.charset) << c.children;
        EXPECT_EQ(+run.font.pitchAndFamily, c.pitchAndFamily) << c.children;
    }
}

TEST(Fonts, ASymbolIsARunOfItsOwnInTheBestEntryOfItsFace)
{
    // "Marks" has its symbol entry second, and a symbol must find it there. In a symbol font F041
    // loses its F000 and 0080 is read as code page 1252, the euro sign; in "Plain" 0080 stays as
    // it is.
    const std::string fonts =
        Font("Marks", "<w:charset w:val='CC'/>") + Font("Marks", "<w:charset w:val='02'/>") + Font("Plain");
    const struct {
        const char* attributes;
        std::u16string text;
        uint8_t charset;
    } cases[] = {
        {"w:font='Symbol' w:char='F041'", u"A", charset::kSymbol},
        {"w:font='Marks' w:char='0080'", u"\u20ac", charset::kSymbol},
        {"w:font='Plain' w:char='0080'", u"\x80", charset::kAnsi},
    };
    for (const auto& c : cases) {
        const std::string body = "<w:p><w:r><w:sym " + std::string(c.attributes) + "/><w:t>x</w:t></w:r></w:p>";
        const auto runs = RunsOf(Import(Docx(body).FontTable(fonts)).First());
        EXPECT_EQ(runs.at(0).text, c.text) << c.attributes;
        EXPECT_EQ(+runs.at(0).font.charset, c.charset) << c.attributes;
        EXPECT_EQ(runs.at(1).face, u"Times New Roman");
    }
}
