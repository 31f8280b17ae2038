/*
 * Cuts elements and attribute values out of exported XML by searching its text, which relies on
 * attributes in single quotes.
 */
#include "support/markup.h"

#include "support/convert.h"

std::string Unprefixed(std::string xml)
{
    // Erases "w:" wherever it stands, in text as well as in names.
    for (size_t found = 0; (found = xml.find("w:", found)) != xml.npos;)
        xml.erase(found, 2);
    return xml;
}

std::string Inside(const std::string& xml, const std::string& name)
{
    const std::vector<std::string> elements = Elements(xml, name);
    if (elements.empty() || elements[0].ends_with("/>"))
        return "";
    const size_t start = elements[0].find('>') + 1;
    return Unprefixed(elements[0].substr(start, elements[0].rfind('<') - start));
}

std::vector<std::string> Values(const std::string& xml, const std::string& name, const std::string& attribute)
{
    std::vector<std::string> values;
    for (const std::string& element : Elements(xml, name)) {
        // The space keeps the name from matching the end of a longer one; the 3 skips that space,
        // the equals sign and the quote. Where nothing matches, substr throws std::out_of_range.
        const std::string rest = element.substr(element.find(' ' + attribute + "='")).substr(attribute.size() + 3);
        values.push_back(rest.substr(0, rest.find('\'')));
    }
    return values;
}
