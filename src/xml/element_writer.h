#pragma once

#include "frame/bytes.h"
#include "xml/names.h"
#include "xml/output_buffer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CExportPart;
class XmlTree;

// UTF-16 or UTF-8. Characters that XML forbids are dropped when it is written.
using XmlText = std::variant<std::u16string_view, std::string_view>;

// A handle to one element of an XmlTree: passed by value, and valid as long as the tree. A default one is null.
// The setters give the handle back, so that calls can be chained.
class CXmlElementWriter {
public:
    CXmlElementWriter() = default;

    explicit operator bool() const { return tree_ != nullptr; }
    bool operator==(const CXmlElementWriter&) const = default;

    // Names the root, which declares its own namespace and then the listed ones.
    CXmlElementWriter CreateRootElement(ns space, el name, std::span<const ns> declared = {},
                                        std::string_view ignorable = {}) const;

    // A new last child, in this element's namespace unless another is given. A namespace is declared wherever it is not
    // in scope, one without a prefix as the default; a Strict one is written as its Transitional twin.
    CXmlElementWriter AddChild(el name) const;
    CXmlElementWriter AddChild(ns space, el name) const;
    // A new last child with the attribute `val`; gives the child.
    CXmlElementWriter AddValue(el name, XmlText value) const;
    CXmlElementWriter AddValue(el name, int64_t value) const;
    // A new last child that repeats `source` with its attributes, text and children, without escaping them again. The
    // source lies in this tree, where Epoch has not changed since it was made, and does not hold this element.
    CXmlElementWriter AddCopyOf(CXmlElementWriter source) const;

    // Attributes keep their order, and setting one again replaces its value. Without a namespace, an attribute has the
    // element's prefix in w, w14 and w15, and none elsewhere; `ns::none` never has one.
    CXmlElementWriter SetAttribute(at name, XmlText value) const;
    CXmlElementWriter SetAttribute(ns space, at name, XmlText value) const;
    CXmlElementWriter SetAttributeInt(at name, int64_t value) const;
    CXmlElementWriter SetAttributeInt(ns space, at name, int64_t value) const;
    // For a name that `at` lacks, with its prefix if it has one. Slower than the above.
    CXmlElementWriter SetAttributeByName(std::u16string_view qualifiedName, XmlText value) const;
    // From 0, which is opaque and writes nothing, to 255.
    CXmlElementWriter SetOpacity(uint32_t transparency) const;

    // Replaces the text, which stands in front of any children.
    CXmlElementWriter SetText(XmlText text) const;
    CXmlElementWriter SetTextInt(int64_t value) const;

    // Takes an element without children out of the tree, whatever its attributes and text, and gives null. Any other
    // element, and the root, is kept and given back.
    CXmlElementWriter DiscardIfEmpty() const;
    // Declares the whole tree complete: adding an element afterwards ends the conversion.
    void Close() const;

    // Differs from that of every other tree, and changes when children are written out, which voids earlier handles.
    uint64_t Epoch() const;

    // Null for the root.
    CXmlElementWriter Parent() const;
    uint32_t ChildCount() const;
    bool HasChildren() const { return ChildCount() != 0; }
    // Null when the tree belongs to no part.
    CExportPart* Owner() const;

private:
    friend class XmlTree;

    CXmlElementWriter(XmlTree* tree, uint32_t index) : tree_(tree), index_(index) {}

    ns AttributeNamespace() const;

    XmlTree* tree_ = nullptr;
    uint32_t index_ = 0;
};

// The elements of one XML part while it is written: flat arrays linked by index, with the values already escaped.
class XmlTree {
public:
    explicit XmlTree(CExportPart* owner = nullptr);
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;
    ~XmlTree();

    CXmlElementWriter Root() { return {this, kRoot}; }
    bool HasRootElement() const { return elements_[kRoot].name != el::unknown; }

    // UTF-8, with the XML declaration, and indented by one TAB for each level. The root must have been named.
    // Gives what WriteOutChildren has not given yet.
    void SaveToStream(const ByteSink& sink);
    // Gives the text up to the end of the present children of `parent`, and uses their room again. Nothing may follow
    // `parent` yet, only further children may be added to it, and the handles of the former ones are void.
    void WriteOutChildren(CXmlElementWriter parent, const ByteSink& sink);

private:
    friend class CXmlElementWriter;
    class Serializer;

    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;
    // The name under which an element's text is kept among its attributes.
    static constexpr at kText = at::unknown;

    // Siblings form a ring, so that the last child is the one before the first.
    struct Element {
        ns space = ns::none;
        el name = el::unknown;
        uint32_t parent = kNone;
        uint32_t previous = kNone;
        uint32_t next = kNone;
        uint32_t firstChild = kNone;
        uint32_t childCount = 0;
        uint32_t firstAttribute = kNone;
    };

    struct Attribute {
        ns space;
        at name;  // from at::endOfTable on, one of otherNames_
        uint32_t next;
        uint32_t valueStart;  // in values_
        uint32_t valueSize;
    };

    Element& ElementAt(uint32_t index);
    uint32_t AppendElement(uint32_t parent, ns space, el name);
    // The element and its attributes, without its children.
    uint32_t AppendCopyOf(uint32_t source, uint32_t parent);
    uint32_t AppendDeepCopyOf(uint32_t source, uint32_t parent);
    void RemoveElement(uint32_t index);
    void SetValue(uint32_t element, ns space, at name, XmlText value);
    at InternAttributeName(std::u16string_view name);

    CExportPart* owner_;
    LargeVector<Element> elements_;
    LargeVector<Attribute> attributes_;
    OutputBuffer values_;
    std::vector<std::u16string> otherNames_;
    std::vector<ns> rootDeclarations_;
    std::unique_ptr<Serializer> serializer_;  // once children have been written out
    uint64_t epoch_;
    bool closed_ = false;
};
