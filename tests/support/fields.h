#pragma once

#include "support/convert.h"

// Markup for fields, and a story's marks in a form that a table of cases can state.

std::string FieldChar(const std::string& type, const std::string& content = "");
std::string Instruction(const std::string& text);
// A complex field; `result` is markup.
std::string ComplexField(const std::string& instruction, const std::string& result, const std::string& ffData = "");
std::string BookmarkStart(int id, const std::string& name);
// A content control; both arguments are markup.
std::string Control(const std::string& content, const std::string& sdtPr = "");

// The text, with each mark around its own as "[kind payload:text]" and with '|' for the NULs between payload strings.
std::u16string MarkedText(const CTextRecordView& record);
// That of a document of one paragraph, without the paragraph's mark.
std::u16string ImportInline(const std::string& content, uint32_t options = 0);
