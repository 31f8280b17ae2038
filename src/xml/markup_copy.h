#pragma once

#include "platform/large_memory.h"
#include "xml/xml_document.h"

#include <map>

// The URI of each declaration, by the declaration's name ("xmlns:w"). Both are views into a document.
using NamespaceScope = std::map<std::string_view, std::string_view>;

// The element's declarations replace those of the same name.
void AddDeclarations(NamespaceScope& scope, XmlNode element);

struct CopyOptions {
    el endBefore = el::unknown;        // a WordprocessingML child that is left out with all that follow it
    bool declareTransitional = false;  // Strict namespaces of the scope are declared as their twins
};

// A copy of markup is kept until its content is imported, and may be as long as a part: a long one counts against the
// conversion's memory while it grows.
using MarkupText = LargeString<char16_t>;

// The element as text that can be parsed on its own: its start tag declares the scope, and has no other attribute.
MarkupText CopyMarkup(XmlNode element, const NamespaceScope& scope, CopyOptions options = {});
