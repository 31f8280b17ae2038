/*
 * Builds word-processing packages in memory from fragments of markup. A Docx gathers parts,
 * content type overrides and relationships as strings, its methods returning the object so that
 * calls can be chained. Entries wraps what was gathered into the package's full set of files, and
 * Zip packs these into an archive. Text and attributes go in as given, without escaping, so
 * callers must pass valid XML.
 */
#include "support/docx.h"

#include "package/zip.h"
#include "platform/text.h"

namespace {

const std::string kOfficeType = "application/vnd.openxmlformats-officedocument.";
const std::string kPackageType = "application/vnd.openxmlformats-package.";

// The attributes are set right behind the name, so a string that is not empty must begin with a
// space, as kDeclarations does.
std::string Element(const std::string& name, const std::string& attributes, const std::string& content)
{
    return "<" + name + attributes + ">" + content + "</" + name + ">";
}

// Leaves the element out when it would be empty, so that a paragraph or run without properties has
// no w:pPr or w:rPr at all.
std::string IfAny(const std::string& name, const std::string& content)
{
    return content.empty() ? "" : Element(name, "", content);
}

}  // namespace

// Put on the root of the document, the theme and each part from WordPart, so that fragments can
// use these prefixes without declaring them.
const std::string kDeclarations = " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
                                  " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
                                  " xmlns:m='http://schemas.openxmlformats.org/officeDocument/2006/math'"
                                  " xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006'"
                                  " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
                                  " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
                                  " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'"
                                  " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
                                  " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'"
                                  " xmlns:v='urn:schemas-microsoft-com:vml'"
                                  " xmlns:o='urn:schemas-microsoft-com:office:office'"
                                  " xmlns:w10='urn:schemas-microsoft-com:office:word'"
                                  " xmlns:w14='http://schemas.microsoft.com/office/word/2010/wordml'"
                                  " xmlns:w15='http://schemas.microsoft.com/office/word/2012/wordml'"
                                  " xmlns:zq19='http://schemas.zq.example/zq/1900'";

// Paragraph("Hi", "", "<w:b/>") gives <w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hi</w:t></w:r></w:p>.
// Properties come before the content they apply to, as the schema demands.
std::string Paragraph(const std::string& text, const std::string& pPr, const std::string& rPr)
{
    return Element("w:p", "", IfAny("w:pPr", pPr) + TextRun(text, rPr));
}

std::string TextRun(const std::string& text, const std::string& rPr)
{
    return Element("w:r", "", IfAny("w:rPr", rPr) + Element("w:t", "", text));
}

Docx::Docx(const std::string& body)
{
    Add("word/document.xml", Element("w:document", kDeclarations, Element("w:body", "", body)),
        kOfficeType + "wordprocessingml.document.main+xml");
    // The empty source makes this a relationship of the package itself, by which a reader finds
    // the main document. Its target therefore starts at the package root.
    Relate("document", "officeDocument", "word/document.xml", false, "");
}

Docx& Docx::Theme(const std::string& themeElements)
{
    Add("word/theme.xml", Element("a:theme", kDeclarations, Element("a:themeElements", "", themeElements)),
        kOfficeType + "theme+xml");
    // The target is relative to the folder of the part that refers to it, hence no "word/" here
    // although the part's name has it.
    return Relate("theme", "theme", "theme.xml");
}

Docx& Docx::Title(const std::string& title)
{
    // The two prefixes used here are not among kDeclarations, so the root declares them itself.
    return Add("docProps/core.xml",
               Element("cp:coreProperties",
                       " xmlns:cp='http://schemas.openxmlformats.org/package/2006/metadata/core-properties'"
                       " xmlns:dc='http://purl.org/dc/elements/1.1/'",
                       Element("dc:title", "", title)),
               kPackageType + "core-properties+xml");
}

// No content type is given, so the file name's extension must be one of the defaults in Entries.
// The bytes travel as a string with a known length, so zeros among them survive.
Docx& Docx::Image(const std::string& id, const std::string& fileName, ByteSpan bytes)
{
    return Add("word/media/" + fileName, std::string(TextOfBytes(bytes))).Relate(id, "image", "media/" + fileName);
}

Docx& Docx::Link(const std::string& id, const std::string& target)
{
    // An external target is used as it stands and needs no part in the package.
    return Relate(id, "hyperlink", target, true);
}

// Adding a name again replaces its content. An empty content type leaves the part to the default
// for its extension; an override names the part with a leading '/', which the entry's own name
// lacks.
Docx& Docx::Add(const std::string& name, const std::string& content, const std::string& contentType)
{
    parts_[name] = content;
    if (!contentType.empty())
        overrides_ += "<Override PartName='/" + name + "' ContentType='" + contentType + "'/>";
    return *this;
}

Docx& Docx::Relate(const std::string& id, const std::string& type, const std::string& target, bool external,
                   const std::string& source)
{
    // For "word/document.xml" the file name starts at 5, which gives
    // "word/_rels/document.xml.rels". For an empty source rfind gives npos, adding 1 wraps to 0,
    // and the name is "_rels/.rels", the package's own. Relationships of the same source are
    // appended to one entry.
    const size_t fileStart = source.rfind('/') + 1;
    relationships_[source.substr(0, fileStart) + "_rels/" + source.substr(fileStart) + ".rels"] +=
        "<Relationship Id='" + id + "' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
        type + "' Target='" + target + (external ? "' TargetMode='External'/>" : "'/>");
    return *this;
}

// The id names both the file and the relationship: kind "header" with id "h1" makes word/h1.xml,
// related as h1. A second part of the same kind needs an id of its own, or it would replace the
// first.
Docx& Docx::WordPart(const std::string& kind, const std::string& root, const std::string& markup, std::string id)
{
    if (id.empty())
        id = kind;
    Add("word/" + id + ".xml", Element("w:" + root, kDeclarations, markup),
        kOfficeType + "wordprocessingml." + kind + "+xml");
    return Relate(id, kind, id + ".xml");
}

std::map<std::string, std::string> Docx::Entries() const
{
    // Types by extension, listed whether or not such a part exists. An override takes precedence
    // for the part it names.
    const std::pair<std::string, std::string> defaults[] = {
        {"rels", kPackageType + "relationships+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"gif", "image/gif"},
        {"wmf", "image/x-wmf"},
        {"emf", "image/x-emf"},
        {"bin", kOfficeType + "oleObject"},
    };
    std::string types;
    for (const auto& [extension, type] : defaults)
        types.append("<Default Extension='").append(extension).append("' ContentType='").append(type).append("'/>");

    // Works on a copy, so a Docx can be extended and asked for its entries again.
    auto entries = parts_;
    entries["[Content_Types].xml"] =
        Element("Types", " xmlns='http://schemas.openxmlformats.org/package/2006/content-types'", types + overrides_);
    for (const auto& [name, content] : relationships_)
        entries[name] =
            Element("Relationships", " xmlns='http://schemas.openxmlformats.org/package/2006/relationships'", content);
    return entries;
}

// The map hands over the entries sorted by name, which puts "[Content_Types].xml" ahead of names
// that begin with '_' or a small letter.
Bytes Zip(const std::map<std::string, std::string>& entries)
{
    ZipPackage zip;
    Deflater deflater;
    for (const auto& [name, content] : entries) {
        Part part;
        part.SetName(platform::MultiByteToWide(name, platform::kUtf8CodePage));
        part.SetData(BytesOfText(content), deflater);
        zip.AddPart(std::move(part));
    }
    // The size is asked for after the last part is added, because the archive is written into a
    // buffer allocated beforehand.
    Bytes archive(zip.GetArchiveSize());
    zip.WriteArchive(archive);
    return archive;
}
