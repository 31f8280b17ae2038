#pragma once

#include <string_view>

enum class XmlContext { text, attribute };

// The reference that must stand for a character; empty when it may stand for itself. A reader turns a literal CR into
// LF, and in an attribute a literal TAB or LF into a blank.
constexpr std::string_view XmlEscapeOf(char16_t unit, XmlContext context)
{
    const bool inAttribute = context == XmlContext::attribute;
    switch (unit) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'\r':
        return "&#xD;";
    case u'"':
        return inAttribute ? "&quot;" : "";
    case u'\t':
        return inAttribute ? "&#x9;" : "";
    case u'\n':
        return inAttribute ? "&#xA;" : "";
    default:
        return "";
    }
}
