#pragma once

#include "frame/bytes.h"

#include <map>
#include <string>
#include <vector>

// Declares w, r, m, mc, wp, a, pic, wps, wpg, v, o, w10, w14, w15 and zq19.
extern const std::string kDeclarations;

// "<w:p>", the properties if there are any, and one run with the text.
std::string Paragraph(const std::string& text, const std::string& pPr = "", const std::string& rPr = "");
std::string TextRun(const std::string& text, const std::string& rPr = "");

// A package to import. Markup is UTF-8, and is what stands inside the part's root element.
class Docx {
public:
    explicit Docx(const std::string& body = "<w:p/>");

    Docx& Styles(const std::string& markup) { return WordPart("styles", "styles", markup); }
    Docx& Numbering(const std::string& markup) { return WordPart("numbering", "numbering", markup); }
    Docx& Settings(const std::string& markup) { return WordPart("settings", "settings", markup); }
    Docx& FontTable(const std::string& markup) { return WordPart("fontTable", "fonts", markup); }
    Docx& Theme(const std::string& themeElements);
    Docx& Title(const std::string& title);
    // The part is "word/<id>.xml".
    Docx& Header(const std::string& id, const std::string& markup) { return WordPart("header", "hdr", markup, id); }
    Docx& Footer(const std::string& id, const std::string& markup) { return WordPart("footer", "ftr", markup, id); }
    // The part is "word/media/<fileName>"; png, jpg, gif, wmf, emf and bin have a content type by default.
    Docx& Image(const std::string& id, const std::string& fileName, ByteSpan bytes);
    Docx& Link(const std::string& id, const std::string& target);

    // Adds or replaces a part; a content type gives it an Override.
    Docx& Add(const std::string& name, const std::string& content, const std::string& contentType = "");
    // `type` is the last word of the relationship's type; the package's own source is "".
    Docx& Relate(const std::string& id, const std::string& type, const std::string& target, bool external = false,
                 const std::string& source = "word/document.xml");

    // Every entry of the archive, to be changed at will and given to Zip.
    std::map<std::string, std::string> Entries() const;

private:
    Docx& WordPart(const std::string& kind, const std::string& root, const std::string& markup, std::string id = "");

    std::map<std::string, std::string> parts_;
    std::map<std::string, std::string> relationships_;  // by the name of their part
    std::string overrides_;
};

Bytes Zip(const std::map<std::string, std::string>& entries);
