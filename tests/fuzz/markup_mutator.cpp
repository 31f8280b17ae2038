#include "fuzz/markup_mutator.h"

#include "xml/names.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// clang-format off
constexpr const char* kNumbers[] = {
    "0", "1", "2", "3", "8", "9", "-1", "63", "64", "255", "256", "1440", "-1440", "5000", "32767", "32768", "-32768",
    "65535", "65536", "914400", "2147483647", "-2147483648", "4294967295", "9223372036854775807", "1e308", "0.001"};
constexpr const char* kUnits[] = {"", "", "", "", "", "", "pt", "in", "mm", "%", "f", ",0"};
// clang-format on

std::string Repeated(const std::string& text, size_t count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

std::string Narrowed(std::u16string_view name)
{
    return {name.begin(), name.end()};
}

// Every byte that is not plain ASCII stands for a character of some script.
std::string Escaped(std::string_view bytes)
{
    constexpr int kScriptStarts[] = {0xa0, 0x410, 0x5d0, 0x2000, 0x4e00, 0xf000, 0xff80, 0x1f600};
    std::string text;
    for (const uint8_t byte : bytes) {
        if (byte >= 0x80)
            text += "&#" + std::to_string(kScriptStarts[byte >> 4 & 7] + (byte & 15)) + ";";
        else if (std::string_view("<>&'\"\t\n\r").find(static_cast<char>(byte)) != std::string_view::npos)
            text += "&#" + std::to_string(byte) + ";";
        else if (byte >= ' ')
            text += static_cast<char>(byte);
    }
    return text;
}

}  // namespace

MarkupMutator::MarkupMutator(std::string listing, const std::vector<std::string>& words, uint32_t seed)
    : text_(std::move(listing)), elements_(ElementsOf(text_)), words_(words), random_(seed)
{
}

// An element that is never closed counts as its start tag alone.
std::vector<MarkupMutator::Element> MarkupMutator::ElementsOf(const std::string& text)
{
    std::vector<Element> elements;
    std::vector<size_t> open;
    for (size_t start = text.find('<'), close; (close = text.find('>', start)) != text.npos;
         start = text.find('<', close)) {
        const size_t end = close + 1;
        if (text[start + 1] == '/' && !open.empty()) {
            elements[open.back()].content.end = start;
            elements[open.back()].whole.end = end;
            open.pop_back();
        } else if (std::isalpha(static_cast<uint8_t>(text[start + 1]))) {
            const bool isEmpty = text[close - 1] == '/';
            const Range name{start + 1, text.find_first_of(" \n/>", start)};
            const size_t parent = open.empty() ? elements.size() : open.back();
            if (!isEmpty)
                open.push_back(elements.size());
            elements.push_back({{start, end}, name, {end, end}, close - isEmpty, parent});
        }
    }
    return elements;
}

std::string MarkupMutator::Mutate()
{
    if (elements_.empty())
        return text_;
    const Element& element = AnyOf(elements_);
    const std::string name = element.name.In(text_);
    const std::string prefix = name.substr(0, name.find(':') + 1);
    const Element& other = AnyOf(elements_);

    switch (Below(14)) {
    case 0:
        Replace(element.whole, "");
        break;
    case 1:
        Replace(element.whole, element.content.In(text_));
        break;
    case 2:
        Replace(element.whole, Repeated(element.whole.In(text_), Below(8) == 0 ? Below(80) : 2));
        break;
    case 3:
        Replace(element.whole, Range{other.whole.start, other.attributesEnd}.In(text_) + ">" + element.whole.In(text_) +
                                   "</" + other.name.In(text_) + ">");
        break;
    case 4:
        InsertChild(element, other.whole.In(text_));
        break;
    case 5:
    case 6:
        Adopt(text_, elements_);
        break;
    case 7:
        InsertChild(element, NewElement(prefix));
        break;
    case 8:
        text_.insert(element.attributesEnd, NewAttribute(Below(2) == 0 ? prefix : ""));
        break;
    case 9:
        ChangeText(element);
        break;
    default:
        ChangeValue(element);
    }
    return text_;
}

std::string MarkupMutator::CrossWith(const std::string& other)
{
    const std::vector<Element> others = ElementsOf(other);
    if (elements_.empty() || others.empty())
        return text_;
    const size_t part = other.rfind("--- ", Below(other.size()));
    if (Below(8) == 0 && part != other.npos)
        text_ += "\n" + other.substr(part, other.find("\n--- ", part) - part);
    else
        Adopt(other, others);
    return text_;
}

void MarkupMutator::Replace(Range range, const std::string& text)
{
    text_.replace(range.start, range.end - range.start, text);
}

void MarkupMutator::InsertChild(const Element& parent, const std::string& markup)
{
    if (parent.IsEmptyTag())
        return Replace({parent.attributesEnd, parent.whole.end}, ">" + markup + "</" + parent.name.In(text_) + ">");
    std::vector<size_t> places{parent.content.start};
    for (const Element& element : elements_) {
        if (&elements_[element.parent] == &parent && &element != &parent)
            places.push_back(element.whole.end);
    }
    text_.insert(AnyOf(places), markup);
}

// Copies an element under a parent named like its own, where it means something.
void MarkupMutator::Adopt(const std::string& source, const std::vector<Element>& sourceElements)
{
    const Element& child = AnyOf(sourceElements);
    const std::string parentName = sourceElements[child.parent].name.In(source);
    std::vector<const Element*> parents;
    for (const Element& element : elements_) {
        if (text_.compare(element.name.start, element.name.end - element.name.start, parentName) == 0)
            parents.push_back(&element);
    }
    InsertChild(parents.empty() ? AnyOf(elements_) : *AnyOf(parents), child.whole.In(source));
}

void MarkupMutator::ChangeValue(const Element& element)
{
    std::vector<Range> values;
    for (size_t open = text_.find_first_of("'\"", element.name.end); open != text_.npos && values.size() < 8;) {
        const size_t close = text_.find(text_[open], open + 1);
        if (close == text_.npos)
            break;
        values.push_back({open + 1, close});
        open = text_.find_first_of("'\"", close + 1);
    }
    if (values.empty())
        return;
    const Range value = AnyOf(values);
    Replace(value, Below(3) == 0 ? Changed(value.In(text_)) : NewValue());
}

void MarkupMutator::ChangeText(const Element& element)
{
    const size_t endTag = text_.find("</", element.whole.start);
    if (endTag == text_.npos)
        return;
    const size_t start = text_.rfind('>', endTag) + 1;
    const Range range{start, endTag};
    const std::string text = range.In(text_);
    Replace(range, Below(16) == 0 ? Repeated(text, Below(70000) / (text.size() + 1)) : Changed(text));
}

std::string MarkupMutator::Changed(std::string value)
{
    const size_t size = value.size();
    value.resize(size + 32);
    value.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(value.data()), size, value.size()));
    return Escaped(value);
}

std::string MarkupMutator::NewValue()
{
    if (Below(3) == 0 && !words_.empty())
        return Escaped(AnyOf(words_));
    return std::string(AnyOf(kNumbers)) + AnyOf(kUnits);
}

std::string MarkupMutator::NewAttribute(const std::string& prefix)
{
    return " " + prefix + (Below(4) == 0 ? "val" : Narrowed(AnyOf(WordsOf(at::unknown)))) + "='" + NewValue() + "'";
}

std::string MarkupMutator::NewElement(const std::string& prefix)
{
    const std::string attribute = Below(2) == 0 ? " " + prefix + "val='" + NewValue() + "'" : "";
    return "<" + prefix + Narrowed(AnyOf(WordsOf(el::unknown))) + attribute + "/>";
}
