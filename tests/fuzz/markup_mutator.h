#pragma once

#include <random>
#include <string>
#include <vector>

// Changes a listing by whole elements, attributes and values, since a change of bytes seldom leaves XML well-formed.
class MarkupMutator {
public:
    // `words` are tried as values.
    MarkupMutator(std::string listing, const std::vector<std::string>& words, uint32_t seed);

    std::string Mutate();
    // Takes over an element or a whole part.
    std::string CrossWith(const std::string& other);

private:
    struct Range {
        size_t start;
        size_t end;

        std::string In(const std::string& text) const { return text.substr(start, end - start); }
    };

    struct Element {
        Range whole;
        Range name;
        Range content;  // empty, at the end of the whole, for an empty-element tag
        size_t attributesEnd;
        size_t parent;  // a root is its own

        bool IsEmptyTag() const { return content.start == whole.end; }
    };

    static std::vector<Element> ElementsOf(const std::string& text);

    size_t Below(size_t limit) { return random_() % limit; }
    template <class List>
    const auto& AnyOf(const List& list)
    {
        return list[Below(std::size(list))];
    }

    void Replace(Range range, const std::string& text);
    void InsertChild(const Element& parent, const std::string& markup);
    void Adopt(const std::string& source, const std::vector<Element>& sourceElements);
    void ChangeValue(const Element& element);
    void ChangeText(const Element& element);
    std::string Changed(std::string value);
    std::string NewValue();
    std::string NewAttribute(const std::string& prefix);
    std::string NewElement(const std::string& prefix);

    std::string text_;
    std::vector<Element> elements_;
    const std::vector<std::string>& words_;
    std::minstd_rand random_;
};
