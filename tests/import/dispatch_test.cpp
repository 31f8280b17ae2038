/*
 * Changes only the markup of a document and looks at what the importer makes of it. The first test
 * imports a package once for the expected bytes, then puts other spellings of its main part into
 * the same package and demands identical output. The second wraps the letters c and f in
 * AlternateContent and tells from the imported text which branch was read.
 */
#include "support/convert.h"

#include <regex>

namespace {

std::string Alternatives(const std::string& choiceAttributes, const std::string& choice, const std::string& fallback)
{
    return "<mc:AlternateContent><mc:Choice " + choiceAttributes + ">" + choice + "</mc:Choice><mc:Fallback>" +
           fallback + "</mc:Fallback></mc:AlternateContent>";
}

}  // namespace

TEST(Dispatch, EverySpellingOfADocumentGivesTheSameBlock)
{
    auto entries = Docx(Paragraph("text", "<w:jc w:val='center'/>", "<w:sz w:val='30'/>")).Entries();
    const Bytes expected = TryImport(Zip(entries)).output;
    // 30 half-points are 15 points, or 300 twips. Without this check the comparisons below would
    // also pass if the size were lost in every spelling.
    ASSERT_EQ(RunsOf(Block(expected).First()).at(0).font.height, -300);

    const std::string plain = entries["word/document.xml"];
    const auto replaced = [](const std::string& text, const char* pattern, const char* replacement) {
        return std::regex_replace(text, std::regex(pattern), replacement);
    };
    // The pattern \bw: does not match xmlns:w=, so a new prefix needs a second replacement for its
    // declaration. The foreign q:val stands before w:val and must not be taken for it.
    const std::string spellings[] = {
        replaced(plain, "schemas.openxmlformats.org/wordprocessingml/2006", "purl.oclc.org/ooxml/wordprocessingml"),
        replaced(replaced(plain, "\\bw:", "x:"), "xmlns:w=", "xmlns:x="),
        replaced(replaced(plain, "\\bw:", ""), "xmlns:w=", "xmlns="),
        replaced(plain, " w:val", " xmlns:q='urn:q' mc:Ignorable='q' q:val='1' w:val"),
        replaced(plain, "<w:r>", "\n <q:r xmlns:q='urn:q'><w:t>lost</w:t></q:r><w:other><w:r/></w:other>\n <w:r>"),
        std::string(TextOfBytes(BytesOfText(u'\xfeff' + std::u16string(plain.begin(), plain.end())))),
    };
    for (const std::string& spelling : spellings) {
        entries["word/document.xml"] = spelling;
        EXPECT_EQ(TryImport(Zip(entries)).output, expected) << spelling;
    }
}

TEST(Dispatch, TakesOneBranchOfAlternateContent)
{
    const std::string choice = "<w:t>c</w:t>";
    const std::string fallback = "<w:t>f</w:t>";
    // A prefix counts by the namespace bound to it, so wps bound to urn:other falls back. 'wps
    // wpg' falls back too, though each of the two is accepted alone.
    const struct {
        std::string markup;
        std::u16string text;
    } cases[] = {
        {Alternatives("Requires='wps'", choice, fallback), u"c"},
        {Alternatives("Requires='w14'", choice, fallback), u"f"},
        {Alternatives("Requires='wps wpg'", choice, fallback), u"f"},
        {Alternatives("xmlns:wps='urn:other' Requires='wps'", choice, fallback), u"f"},
        {Alternatives("Requires='v'", choice, fallback), u""},
        {Alternatives("Requires='wpg'", Alternatives("Requires='w14'", "", choice), fallback), u"c"},
        {"<mc:Choice Requires='wps'>" + choice + "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback>", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportRun(c.markup).FirstParagraph(), c.text) << c.markup;

    // Around whole runs the fallback is read even for wps, which is accepted inside a run.
    const std::string outsideRun = Alternatives("Requires='wps'", TextRun("c"), TextRun("f"));
    EXPECT_EQ(ImportBody("<w:p>" + outsideRun + "</w:p>").FirstParagraph(), u"f");
}
