#pragma once

#include "frame/bytes.h"
#include "platform/large_memory.h"
#include "xml/names.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// A name as the document spells it, and its place in the name tables.
struct XmlName {
    ns space;  // Strict or Transitional as written; ns::xmlns for a declaration
    ns twin;   // the same, a Strict namespace as its Transitional twin
    el element;
    at attribute;
    std::string qualified;
};

// A parsed document, read-only. Its nodes stand in one array in document order, so that a second pass over a part costs
// no second parse and a skipped subtree costs nothing. Text stays UTF-8 until somebody reads it.
class XmlDocument {
public:
    struct Attribute {
        uint32_t name;
        uint32_t offset;
        uint32_t length;
    };

    class Node;

    // Nothing when the reader refuses the document.
    static std::optional<XmlDocument> Parse(const ByteSource& bytes, size_t expectedSize);
    static std::optional<XmlDocument> Parse(std::u16string_view text);

    Node Root() const;

private:
    class Builder;
    friend class XmlPageRelease;

    static constexpr uint32_t kText = UINT32_MAX;

    struct Entry {
        uint32_t name;   // or kText
        uint32_t first;  // the range of an element's attributes, or of a text's bytes
        uint32_t count;
        uint32_t end;  // the first node after the subtree
    };

    LargeVector<Entry> nodes_;
    LargeVector<Attribute> attributes_;
    std::vector<XmlName> names_;
    LargeString<char> characters_;
};

// An element or a stretch of text; valid while its document stays in place. It is also the iterator over its siblings.
class XmlDocument::Node {
public:
    struct Siblings;

    Node() = default;
    Node(const XmlDocument& document, uint32_t index) : document_(&document), index_(index) {}

    // Rises in document order from 1.
    uint32_t Ordinal() const { return index_ + 1; }
    // The node of that ordinal in the same document.
    Node At(uint32_t ordinal) const { return {*document_, ordinal - 1}; }
    // The ordinal of the node after the subtree.
    uint32_t EndOrdinal() const { return Self().end + 1; }

    bool IsText() const { return Self().name == kText; }
    std::string_view Text() const { return {document_->characters_.data() + Self().first, Self().count}; }

    const XmlName& Name() const { return document_->names_[Self().name]; }
    // The element's name when it lies in that namespace or in its Strict twin.
    el NameIn(ns space) const
    {
        return !IsText() && Transitional(Name().space) == space ? Name().element : el::unknown;
    }

    std::span<const Attribute> Attributes() const
    {
        return {document_->attributes_.data() + Self().first, Self().count};
    }
    const XmlName& NameOf(const Attribute& attribute) const { return document_->names_[attribute.name]; }
    std::string_view ValueOf(const Attribute& attribute) const
    {
        return {document_->characters_.data() + attribute.offset, attribute.length};
    }

    Siblings Children() const;

    Node operator*() const { return *this; }
    void operator++() { index_ = Self().end; }
    bool operator==(const Node&) const = default;

private:
    friend class XmlPageRelease;

    const Entry& Self() const { return document_->nodes_[index_]; }

    const XmlDocument* document_ = nullptr;
    uint32_t index_ = 0;
};

struct XmlDocument::Node::Siblings {
    Node first;
    Node last;

    Node begin() const { return first; }
    Node end() const { return last; }
};

inline XmlDocument::Node::Siblings XmlDocument::Node::Children() const
{
    return {{*document_, index_ + 1}, {*document_, Self().end}};
}

inline XmlDocument::Node XmlDocument::Root() const
{
    return {*this, 0};
}

using XmlNode = XmlDocument::Node;

// Gives back to the system the memory of what a walk over a document in document order has left behind for good. Such a
// walk reads, once it is past a node, only later nodes and the entries and attributes of the elements still open; it
// tells which elements it enters and leaves, and how far it has come among their children. The memory goes back in
// stretches large enough to be worth a call to the system, and a stretch that an open element shares goes back once the
// walk has left that element. Nothing may read the document again afterwards.
class XmlPageRelease {
public:
    explicit XmlPageRelease(XmlDocument& document);

    [[gnu::always_inline]] void Enter(XmlNode element)
    {
        const XmlDocument::Entry& entry = element.Self();
        uint32_t character = open_.empty() ? 0 : open_.back().character;
        if (entry.count != 0) {
            const XmlDocument::Attribute& last = document_.attributes_[entry.first + entry.count - 1];
            character = last.offset + last.length;
        }
        open_.push_back(
            {element.index_ + 1, entry.first + entry.count, character, element.index_ + kNodesBetweenLooks});
    }
    void Leave() { open_.pop_back(); }
    // The children of the element entered last are done with, up to `next`. It looks only every so many nodes.
    void Pass(XmlNode next)
    {
        if (next.index_ >= open_.back().nextLook)
            Release(next);
    }

private:
    // Far fewer nodes than a step of memory holds, so that little waits.
    static constexpr uint32_t kNodesBetweenLooks = 1024;

    class Array {
    public:
        Array(const void* data, size_t capacity);

        // Gives back what lies between the two offsets; `bound` never falls.
        void Release(size_t keep, size_t bound);

    private:
        uintptr_t data_ = 0;  // 0 for an array too small to be worth it
        uintptr_t released_ = 0;
        std::vector<std::pair<uintptr_t, uintptr_t>> held_;  // stretches below released_ that an open element shared
    };

    // Where the data of the nodes after an open element's own begins.
    struct Kept {
        uint32_t node;
        uint32_t attribute;
        uint32_t character;
        uint32_t nextLook;  // the node at which Pass next looks what it can give back
    };

    void Release(XmlNode next);

    const XmlDocument& document_;
    Array nodes_;
    Array attributes_;
    Array characters_;
    std::vector<Kept> open_;
    // Where the data of the next nodes begins, as far as a few entries tell: a text has no attributes and an element
    // may have no characters, and then the last value known is a safe one.
    uint32_t nextAttribute_ = 0;
    uint32_t nextCharacter_ = 0;
};

// Widens text of a document, which is valid UTF-8, into storage that is used again by the next call.
class WideningBuffer {
public:
    std::u16string_view Widen(std::string_view text);

private:
    std::u16string units_;
};
