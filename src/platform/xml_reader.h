#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// A streaming, namespace-aware XML reader. It reports UTF-8 and never splits a character between two calls.
namespace platform {

constexpr size_t kMaxXmlDepth = 1024;

struct XmlAttribute {
    uint32_t name;
    std::string_view value;
};

// An exception from a handler stops the reader and reaches its caller.
class XmlHandler {
public:
    // Announces each distinct name before its first use; names are numbered from 0 in this order. A namespace
    // declaration is an attribute in the namespace "http://www.w3.org/2000/xmlns/".
    virtual void NewName(std::string_view uri, std::string_view qualifiedName) = 0;
    virtual void StartElement(uint32_t name, std::span<const XmlAttribute> attributes) = 0;
    virtual void EndElement() = 0;
    virtual void Text(std::string_view text) = 0;

protected:
    ~XmlHandler() = default;
};

// Hands all the bytes of a document, piece by piece, to the function that it is given.
using XmlSource = std::function<void(const std::function<void(std::span<const uint8_t>)>&)>;

// False when the document is not well-formed, has a DOCTYPE or is nested deeper than kMaxXmlDepth. Bytes may be in
// UTF-8, UTF-16 or any other encoding that their declaration names and the platform converts; the encoding that a
// string declares is ignored.
bool ReadXml(const XmlSource& source, XmlHandler& handler);
bool ReadXml(std::u16string_view text, XmlHandler& handler);

}  // namespace platform
