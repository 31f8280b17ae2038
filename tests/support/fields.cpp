/*
 * Builds field, bookmark and content control markup by joining strings without escaping, and
 * states imported text with its marks in brackets. ImportInline joins the two ends: it wraps
 * markup in a paragraph, imports it and gives the marked text of the first record.
 */
#include "support/fields.h"

#include "frame/strings.h"

std::string FieldChar(const std::string& type, const std::string& content)
{
    return "<w:r><w:fldChar w:fldCharType='" + type + "'>" + content + "</w:fldChar></w:r>";
}

std::string Instruction(const std::string& text)
{
    return "<w:r><w:instrText xml:space='preserve'>" + text + "</w:instrText></w:r>";
}

std::string ComplexField(const std::string& instruction, const std::string& result, const std::string& ffData)
{
    return FieldChar("begin", ffData.empty() ? "" : "<w:ffData>" + ffData + "</w:ffData>") + Instruction(instruction) +
           FieldChar("separate") + result + FieldChar("end");
}

std::string BookmarkStart(int id, const std::string& name)
{
    return "<w:bookmarkStart w:id='" + std::to_string(id) + "' w:name='" + name + "'/>";
}

std::string Control(const std::string& content, const std::string& sdtPr)
{
    return "<w:sdt><w:sdtPr>" + sdtPr + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

std::u16string MarkedText(const CTextRecordView& record)
{
    std::u16string text;
    uint16_t open = 0;
    // Neighbouring runs with the same markId share a bracket. A change of id closes the old
    // bracket before the next opens, so adjacent marks meet as "][". An id of 0 is text without a
    // mark.
    for (RunInfo& info : RunsOf(record)) {
        if (info.run.markId != open && open != 0)
            text += u']';
        if (info.run.markId != open && info.run.markId != 0) {
            // Trailing NULs go first, so "a\0b\0" becomes "a|b". If there is nothing but NULs, the
            // search gives npos, and npos + 1 is 0, which erases them all.
            info.payload.erase(info.payload.find_last_not_of(u'\0') + 1);
            ReplaceWideChar(info.payload, u'\0', u'|');
            text += u'[' + IntToWideString(static_cast<int>(info.run.markKind)) + u' ' + info.payload + u':';
        }
        open = info.run.markId;
        text += info.text;
    }
    return open != 0 ? text + u']' : text;
}

std::u16string ImportInline(const std::string& content, uint32_t options)
{
    return ReplaceAll(MarkedText(ImportBody("<w:p>" + content + "</w:p>", options).First()), u'\n', u"");
}
