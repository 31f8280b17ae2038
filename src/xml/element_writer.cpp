/*
 * Builds one XML part as a tree in flat arrays and writes it as indented UTF-8. The handle's
 * setters settle namespace and name, then let the tree append an element or a value; values are
 * escaped on arrival into one shared buffer, so writing only copies them. The serializer walks the
 * index links from the root, declares namespaces where they are not yet in scope, and hands the
 * sink the text in pieces. It can pause inside an open element, whereupon the tree drops the
 * children just written, and the next run goes on from there.
 */
#include "xml/element_writer.h"

#include "frame/checked.h"
#include "frame/strings.h"
#include "platform/text.h"
#include "xml/escape.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <charconv>

using namespace std::string_view_literals;

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>";
// Deeper lines are still written, but with no more TABs than this.
constexpr size_t kDeepestIndentation = 254;
// A threshold and not a limit: it is tested after a whole step, so a piece may be longer.
constexpr size_t kPieceSize = 32 * 1024;
constexpr uint32_t kFullyTransparent = 255;
constexpr int kOpacityDigits = 7;

// The digits of a number, without an allocation and whatever the locale.
class NumberText {
public:
    template <class... Arguments>
    explicit NumberText(Arguments... arguments)
    {
        // The longest int64_t takes 20 characters with its sign, so 24 are enough for it.
        size_ = std::to_chars(std::begin(digits_), std::end(digits_), arguments...).ptr - digits_;
    }

    // Points into this object, so the view must be used up before the NumberText goes.
    std::string_view View() const { return {digits_, size_}; }

private:
    char digits_[24];
    size_t size_;
};

// The ASCII characters that stand for themselves in text and attributes alike.
constexpr auto kIsPlain = [] {
    std::array<bool, 0x80> plain{};
    // Control characters stay false and take the slow path, where the context decides. The
    // attribute context is asked because a character that needs no escape there is meant to need
    // none in text either.
    for (size_t unit = u' '; unit < plain.size(); ++unit)
        plain[unit] = XmlEscapeOf(static_cast<char16_t>(unit), XmlContext::attribute).empty();
    return plain;
}();

template <class Unit>
constexpr bool IsPlain(Unit unit)
{
    // Makes a UTF-8 byte from 0x80 up count as 128 to 255 even where char is signed, so it falls
    // outside the table.
    const auto code = static_cast<std::make_unsigned_t<Unit>>(unit);
    return code < kIsPlain.size() && kIsPlain[code];
}

// Of a code unit that is not part of a surrogate pair.
constexpr bool IsXmlCharacter(char16_t unit)
{
    if (unit < u' ')
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    // Refuses half a surrogate pair, U+FFFE and U+FFFF.
    return !IsSurrogate(unit) && unit < 0xfffe;
}

// The lead byte takes the topmost bits and each further byte six more. U+20AC has two following
// bytes: 0xe0 | 2 gives e2, then come 82 and ac.
void AppendUtf8(OutputBuffer& out, char32_t character)
{
    constexpr uint8_t kLeadMarks[] = {0x00, 0xc0, 0xe0, 0xf0};
    int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    out.Append(static_cast<char>(kLeadMarks[following] | character >> 6 * following));
    while (following-- > 0)
        out.Append(static_cast<char>(0x80 | (character >> 6 * following & 0x3f)));
}

void AppendEscaped(OutputBuffer& out, std::u16string_view text, XmlContext context)
{
    while (!text.empty()) {
        const char16_t unit = text[0];
        size_t used = 1;
        if (IsPlain(unit)) {
            // Copies a whole run of plain characters at once, which is the common case.
            used = out.AppendWhile(text, IsPlain<char16_t>);
        } else if (const std::string_view reference = XmlEscapeOf(unit, context); !reference.empty()) {
            // Asked before the character test, so that a control character with an escape is
            // written as a reference and not raw.
            out.Append(reference);
        } else if (IsHighSurrogate(unit) && text.size() > 1 && IsLowSurrogate(text[1])) {
            // Each half carries ten bits: d83d and de00 give 0x10000 + (0x3d << 10 | 0x200), which
            // is U+1F600.
            AppendUtf8(out, 0x10000 + ((unit & 0x3ff) << 10 | (text[1] & 0x3ff)));
            used = 2;
        } else if (IsXmlCharacter(unit)) {
            // What fails this last test, such as a lone surrogate, writes nothing, yet the loop
            // still moves on by one unit.
            AppendUtf8(out, unit);
        }
        text.remove_prefix(used);
    }
}

void AppendEscaped(OutputBuffer& out, std::string_view text, XmlContext context)
{
    // One byte that is not plain sends the whole text through UTF-16, so that the escaping rules
    // exist only once. An empty text counts as plain.
    if (std::ranges::all_of(text, IsPlain<char>))
        out.Append(text);
    else
        AppendEscaped(out, platform::MultiByteToWide(text, platform::kUtf8CodePage), context);
}

// A line break and the TABs of the deepest indentation, of which each line takes what it needs.
constexpr auto kLineStart = [] {
    std::array<char, kDeepestIndentation + 1> text{};
    text.fill('\t');
    text[0] = '\n';
    return text;
}();

// The words of a name table in single bytes, as they are written; every word is ASCII.
template <class Word>
class NarrowWords {
public:
    // Keeps the order of the word table, since the enumerator's value is the position. Words of 3
    // and 5 characters give the starts 0, 3 and 8.
    NarrowWords()
    {
        for (const std::u16string_view word : WordsOf(Word{})) {
            starts_.push_back(Narrow<uint32_t>(characters_.size()));
            characters_.append(word.begin(), word.end());
        }
        // The end of the last word, so that operator[] can read the start after any position.
        starts_.push_back(Narrow<uint32_t>(characters_.size()));
    }

    // Not for `unknown`.
    std::string_view operator[](Word word) const
    {
        const auto position = static_cast<size_t>(word);
        return std::string_view(characters_).substr(starts_[position], starts_[position + 1] - starts_[position]);
    }

private:
    std::string characters_;
    std::vector<uint32_t> starts_;
};

const NarrowWords<el> kElementNames;
const NarrowWords<at> kAttributeNames;

// Empty for a name without a prefix.
std::string_view PrefixWithColon(ns space)
{
// A literal's size counts its terminator, so an empty prefix has size 1. Others get their colon
// while compiling: "w" becomes "w:".
#define ZQ_ENTRY(name, uri, prefix) sizeof(prefix) > 1 ? prefix ":"sv : ""sv,
    static constexpr std::string_view kPrefixes[] = {ZQ_NAMESPACES(ZQ_ENTRY)};
#undef ZQ_ENTRY
    return space == ns::none ? ""sv : kPrefixes[static_cast<size_t>(space)];
}

// Epochs are drawn from one counter for all trees, in every thread.
uint64_t NextEpoch()
{
    // The first tree gets 1, so 0 is the epoch of no tree.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// A position in NamespaceTable is the value of the enumerator, so both must keep the same order. A
// prefix that the table lacks fails the Require.
ns NamespaceOfPrefix(std::u16string_view prefix)
{
    const auto found = std::ranges::find_if(
        NamespaceTable, [prefix](const NamespaceEntry& entry) { return std::ranges::equal(entry.prefix, prefix); });
    Require(found != std::end(NamespaceTable));
    return static_cast<ns>(found - NamespaceTable);
}

}  // namespace

// Walks the tree along its links, so that no depth of nesting can exhaust the stack.
class XmlTree::Serializer {
public:
    // The xml prefix is bound by XML itself and needs no declaration. The XML declaration goes
    // into the buffer here and not in Run, so that a resumed serializer does not repeat it.
    explicit Serializer(const XmlTree& tree) : tree_(tree)
    {
        scope_.prefixed.set(static_cast<size_t>(ns::xml));
        out_.Append(kXmlDeclaration);
    }

    // Stops before the end tag of `pause`, or for kNone after the root's. The next run starts with the children that
    // `pause` has by then.
    void Run(uint32_t pause, const ByteSink& sink)
    {
        // A fresh walk has no open element and begins at the root; a resumed one begins with the
        // children added since the pause.
        uint32_t next = open_ == kNone ? kRoot : tree_.elements_[open_].firstChild;
        // Having no next element is not enough to stop: the open element may have to be closed
        // first, and its next sibling visited. The walk ends only when the open element is the one
        // to pause in.
        while (next != kNone || open_ != pause) {
            next = next != kNone ? Enter(next) : LeaveOpenElement();
            if (out_.Size() >= kPieceSize)
                Flush(sink);
        }
        // Nothing may stay in the buffer here, as the caller can rely on the sink having all of
        // it. This piece may be empty.
        Flush(sink);
    }

private:
    // A prefix has one meaning here, as no Strict namespace is written.
    struct Scope {
        // Prefixed declarations add up from the outside in, while a new default namespace hides
        // the one before.
        std::bitset<std::size(NamespaceTable)> prefixed;
        ns byDefault = ns::none;
    };

    void Flush(const ByteSink& sink)
    {
        // The bytes belong to the buffer that is cleared next, so the sink must be done with them
        // when it returns.
        sink(BytesOfText(out_.View()));
        out_.Clear();
    }

    // These three give the element that is to be entered next, or kNone when the open one has no further child.
    uint32_t Enter(uint32_t index)
    {
        WriteStart(index);
        const Element& element = tree_.elements_[index];
        // WriteStart has already completed a childless element, so it is left at once and never
        // becomes the open one.
        if (element.firstChild == kNone)
            return Leave(element);
        open_ = index;
        return element.firstChild;
    }

    uint32_t LeaveOpenElement()
    {
        const Element& element = tree_.elements_[open_];
        // The element's own scope is still on the stack, hence the 1. A child of the root starts
        // its line at size 1 and ends at 2 - 1, both with one TAB.
        StartLine(outerScopes_.size() - 1);
        WriteEndTag(element);
        // Must come before Leave, which takes the open element for the parent of the one being
        // left.
        open_ = element.parent;
        return Leave(element);
    }

    uint32_t Leave(const Element& element)
    {
        scope_ = outerScopes_.back();
        outerScopes_.pop_back();
        // The siblings form a ring, so a next that is the parent's first child marks the last one.
        // The root has no open element around it and ends the walk.
        return open_ == kNone || element.next == tree_.elements_[open_].firstChild ? kNone : element.next;
    }

    // All of an element without children.
    void WriteStart(uint32_t index)
    {
        const Element& element = tree_.elements_[index];
        if (index != kRoot)
            StartLine(outerScopes_.size());
        // Saved before anything is declared, so that Leave undoes what this element adds. The line
        // start above needs the depth without it.
        outerScopes_.push_back(scope_);

        out_.Append('<', PrefixWithColon(element.space), kElementNames[element.name]);
        // The element's own namespace comes first; Declare then skips it if the root's list names
        // it again.
        Declare(element.space);
        if (index == kRoot) {
            for (const ns space : tree_.rootDeclarations_)
                Declare(space);
        }
        const Attribute* text = WriteAttributes(element);

        // An element whose text was set to nothing still has a text entry and gets a start and an
        // end tag; only one without the entry is written with "/>".
        if (!text && element.firstChild == kNone) {
            out_.Append('/', '>');
            return;
        }
        out_.Append('>');
        if (text)
            out_.Append(ValueOf(*text));
        // Stays on the line of the start tag, since a line break here would become part of the
        // text.
        if (element.firstChild == kNone)
            WriteEndTag(element);
    }

    // Gives the element's text, which is no attribute, or null.
    const Attribute* WriteAttributes(const Element& element)
    {
        const Attribute* text = nullptr;
        for (uint32_t index = element.firstAttribute; index != kNone; index = tree_.attributes_[index].next) {
            const Attribute& attribute = tree_.attributes_[index];
            if (attribute.name == kText) {
                // Held back until the start tag is finished, because text may have been set before
                // some of the attributes.
                text = &attribute;
                continue;
            }
            // A declaration is itself written as an attribute, so it has to come before the name
            // that uses it, not in the middle of it.
            if (attribute.space != ns::none)
                Declare(attribute.space);
            if (attribute.name < at::endOfTable)
                out_.Append(' ', PrefixWithColon(attribute.space), kAttributeNames[attribute.name], '=', '"',
                            ValueOf(attribute), '"');
            else
                out_.Append(' ', PrefixWithColon(attribute.space), OtherNameOf(attribute), '=', '"', ValueOf(attribute),
                            '"');
        }
        return text;
    }

    std::u16string_view OtherNameOf(const Attribute& attribute) const
    {
        // The first interned name has the value at::endOfTable and so the position 0.
        return tree_.otherNames_[static_cast<size_t>(attribute.name) - static_cast<size_t>(at::endOfTable)];
    }

    std::string_view ValueOf(const Attribute& attribute) const
    {
        // Attributes hold offsets and not pointers, because the buffer may move as values are
        // added.
        return {tree_.values_.View().data() + attribute.valueStart, attribute.valueSize};
    }

    // Unless the namespace is in scope.
    void Declare(ns space)
    {
        // A namespace with a prefix is found in the set, one without a prefix only as the present
        // default.
        if (!scope_.prefixed[static_cast<size_t>(space)] && scope_.byDefault != space)
            WriteDeclaration(space);
    }

    void WriteDeclaration(ns space)
    {
        const std::string_view prefix = PrefixOf(space);
        if (prefix.empty())
            scope_.byDefault = space;
        else
            scope_.prefixed.set(static_cast<size_t>(space));
        out_.Append(prefix.empty() ? " xmlns"sv : " xmlns:"sv, prefix, '=', '"', UriOf(space), '"');
    }

    void WriteEndTag(const Element& element)
    {
        out_.Append('<', '/', PrefixWithColon(element.space), kElementNames[element.name], '>');
    }

    void StartLine(size_t depth)
    {
        // Depth 2 takes the first three characters: the line break and two TABs.
        out_.Append(std::string_view(kLineStart.data(), std::min(depth, kDeepestIndentation) + 1));
    }

    const XmlTree& tree_;
    OutputBuffer out_;
    uint32_t open_ = kNone;  // the innermost element that lacks its end tag
    Scope scope_;
    std::vector<Scope> outerScopes_;  // one for each open element
};

// The root exists from the start, without a name, so that Root gives a handle that
// CreateRootElement can fill in.
XmlTree::XmlTree(CExportPart* owner) : owner_(owner), elements_(1), epoch_(NextEpoch()) {}

// Defined here because the unique_ptr needs the complete Serializer to delete it.
XmlTree::~XmlTree() = default;

void XmlTree::SaveToStream(const ByteSink& sink)
{
    Require(HasRootElement());
    // A kept serializer goes on inside its open element and writes the end tags that are due.
    // Without one, a temporary walks the whole tree and leaves it unchanged.
    if (serializer_)
        serializer_->Run(kNone, sink);
    else
        Serializer(*this).Run(kNone, sink);
}

void XmlTree::WriteOutChildren(CXmlElementWriter parent, const ByteSink& sink)
{
    Require(HasRootElement() && parent.tree_ == this);
    // Run can only pause in an element that it has opened, and it opens none without children.
    if (!parent.HasChildren())
        return;
    // Kept from now on, because it alone knows the open element and the namespaces declared around
    // it.
    if (!serializer_)
        serializer_ = std::make_unique<Serializer>(*this);
    serializer_->Run(parent.index_, sink);

    // As nothing follows the parent, all later places belong to what lies inside it or was taken
    // out. Its ancestors come before it and stay, since their end tags still need their names.
    elements_.resize(parent.index_ + 1);
    elements_.back().firstChild = kNone;
    elements_.back().childCount = 0;
    // The start tags of all the elements that remain are written, so no attribute is needed again,
    // and the links would point into an emptied array. Attributes or text set on these elements
    // later would not appear in the output.
    for (Element& element : elements_)
        element.firstAttribute = kNone;
    attributes_.clear();
    values_.Clear();
    // Indices are handed out again from here on, so an old one may name another element. Comparing
    // epochs reveals that.
    epoch_ = NextEpoch();
}

// Checked, because a handle may have outlived its element.
XmlTree::Element& XmlTree::ElementAt(uint32_t index)
{
    Require(index < elements_.size());
    return elements_[index];
}

// `before` is kNone for a last child.
uint32_t XmlTree::AppendElement(uint32_t parent, ns space, el name)
{
    Require(!closed_ && parent < elements_.size() && space > ns::unknown && name != el::unknown);
    const auto index = Narrow<uint32_t>(elements_.size());
    // The new element starts as a ring of its own, being its own previous and next.
    Element& element = elements_.emplace_back(Element{Transitional(space), name, parent, index, index});

    // Taken only after emplace_back, which may move the array.
    Element& container = elements_[parent];
    if (container.firstChild != kNone) {
        element.next = container.firstChild;
        // Joins the ring at its end without a walk. With children 4 and 7, a new 9 gets next 4 and
        // previous 7, 4 gets previous 9, and 7 gets next 9.
        element.previous = std::exchange(elements_[element.next].previous, index);
        elements_[element.previous].next = index;
    } else {
        container.firstChild = index;
    }
    ++container.childCount;
    return index;
}

uint32_t XmlTree::AppendCopyOf(uint32_t source, uint32_t parent)
{
    const uint32_t copy = AppendElement(parent, ElementAt(source).space, elements_[source].name);
    // The values stay where they are: a value that is set again goes elsewhere.
    uint32_t last = kNone;
    for (uint32_t index = elements_[source].firstAttribute; index != kNone; index = attributes_[index].next) {
        // A copy and not a reference, because push_back may move the array.
        Attribute attribute = attributes_[index];
        // Otherwise the copy's list would run on into that of the source.
        attribute.next = kNone;
        const auto added = Narrow<uint32_t>(attributes_.size());
        attributes_.push_back(attribute);
        (last == kNone ? elements_[copy].firstAttribute : attributes_[last].next) = added;
        last = added;
    }
    return copy;
}

// Walks the source along its links, so that no depth of nesting can exhaust the stack.
uint32_t XmlTree::AppendDeepCopyOf(uint32_t source, uint32_t parent)
{
    // An element comes after all that hold it, so the walk up stops before the source.
    for (uint32_t outer = parent; outer != kNone && outer >= source; outer = ElementAt(outer).parent)
        Require(outer != source);
    // The check above keeps the parent out of the source; a copy put inside it would be found as a
    // further child and copied in turn.
    const uint32_t copy = AppendCopyOf(source, parent);
    uint32_t from = source;
    uint32_t to = copy;
    // `to` is the copy of `from` at the top of each round. Each element is copied before its
    // children and put last in its parent, so the order is kept.
    for (;;) {
        if (const uint32_t child = elements_[from].firstChild; child != kNone) {
            from = child;
            to = AppendCopyOf(child, to);
            continue;
        }
        // Up to the nearest element that has a further sibling; the last child's next is the first.
        while (from != source && elements_[from].next == elements_[elements_[from].parent].firstChild) {
            from = elements_[from].parent;
            to = elements_[to].parent;
        }
        // Back at the top, the walk ends without looking at the source's own siblings.
        if (from == source)
            return copy;
        from = elements_[from].next;
        to = AppendCopyOf(from, elements_[to].parent);
    }
}

// The element keeps its place in the array, so that handles to it stay harmless.
void XmlTree::RemoveElement(uint32_t index)
{
    Element& element = elements_[index];
    // The root and an element already taken out have no next. Returning here keeps a second
    // removal from lowering the parent's count again.
    if (element.next == kNone)
        return;
    elements_[element.previous].next = element.next;
    elements_[element.next].previous = element.previous;

    Element& container = elements_[element.parent];
    // An only child is its own neighbour, so the first child must be cleared, not moved on to the
    // next.
    if (--container.childCount == 0)
        container.firstChild = kNone;
    else if (container.firstChild == index)
        container.firstChild = element.next;
    element.previous = element.next = kNone;
}

void XmlTree::SetValue(uint32_t element, ns space, at name, XmlText value)
{
    // Needs no check of its own: the end of the value goes through Narrow below and is never less
    // than the start.
    const auto start = static_cast<uint32_t>(values_.Size());
    const XmlContext context = name == kText ? XmlContext::text : XmlContext::attribute;
    std::visit([&](auto text) { AppendEscaped(values_, text, context); }, value);
    const uint32_t size = Narrow<uint32_t>(values_.Size()) - start;

    uint32_t last = kNone;
    for (uint32_t index = ElementAt(element).firstAttribute; index != kNone; index = attributes_[index].next) {
        Attribute& attribute = attributes_[index];
        // Text has the name kText and no namespace, so it is found and replaced like any
        // attribute.
        if (attribute.name == name && attribute.space == space) {
            // The old characters stay in the buffer, where a copy of the element may still refer
            // to them.
            attribute.valueStart = start;
            attribute.valueSize = size;
            return;
        }
        last = index;
    }

    const auto added = Narrow<uint32_t>(attributes_.size());
    attributes_.push_back({space, name, kNone, start, size});
    (last == kNone ? elements_[element].firstAttribute : attributes_[last].next) = added;
}

at XmlTree::InternAttributeName(std::u16string_view name)
{
    // A listed name must get its listed value, or SetValue would not recognise an attribute set
    // both ways as the same.
    if (const at listed = FindWord<at>(name); listed != at::unknown)
        return listed;
    // For a new name this is the size of the list, which is also the place it gets next.
    const auto position = std::ranges::find(otherNames_, name) - otherNames_.begin();
    if (position == std::ssize(otherNames_))
        otherNames_.emplace_back(name);
    return static_cast<at>(Narrow<int16_t>(static_cast<int16_t>(at::endOfTable) + position));
}

CXmlElementWriter CXmlElementWriter::CreateRootElement(ns space, el name, std::span<const ns> declared,
                                                       std::string_view ignorable) const
{
    Require(index_ == XmlTree::kRoot && space > ns::unknown && name != el::unknown);
    tree_->ElementAt(index_).space = Transitional(space);
    tree_->ElementAt(index_).name = name;
    for (const ns other : declared) {
        // A namespace without a prefix would take the place of the root's default, so it is left
        // to the elements that use it.
        if (!PrefixOf(other).empty())
            tree_->rootDeclarations_.push_back(Transitional(other));
    }
    return ignorable.empty() ? *this : SetAttribute(ns::mc, at::Ignorable, ignorable);
}

CXmlElementWriter CXmlElementWriter::AddChild(el name) const
{
    return AddChild(tree_->ElementAt(index_).space, name);
}

CXmlElementWriter CXmlElementWriter::AddChild(ns space, el name) const
{
    return {tree_, tree_->AppendElement(index_, space, name)};
}

CXmlElementWriter CXmlElementWriter::AddValue(el name, XmlText value) const
{
    return AddChild(name).SetAttribute(at::val, value);
}

CXmlElementWriter CXmlElementWriter::AddValue(el name, int64_t value) const
{
    return AddChild(name).SetAttributeInt(at::val, value);
}

CXmlElementWriter CXmlElementWriter::AddCopyOf(CXmlElementWriter source) const
{
    // The index means nothing in another tree, and the copied attributes refer to this tree's
    // values.
    Require(source.tree_ == tree_);
    return {tree_, tree_->AppendDeepCopyOf(source.index_, index_)};
}

ns CXmlElementWriter::AttributeNamespace() const
{
    const ns space = tree_->ElementAt(index_).space;
    // Elements are stored with their Transitional namespace, so a Strict one needs no case here.
    return space == ns::w || space == ns::w14 || space == ns::w15 ? space : ns::none;
}

CXmlElementWriter CXmlElementWriter::SetAttribute(at name, XmlText value) const
{
    return SetAttribute(AttributeNamespace(), name, value);
}

CXmlElementWriter CXmlElementWriter::SetAttribute(ns space, at name, XmlText value) const
{
    Require(space != ns::unknown && name != at::unknown);
    // In XML a default namespace does not apply to attributes, so one without a prefix is stored
    // as none.
    const bool prefixed = space != ns::none && !PrefixOf(space).empty();
    tree_->SetValue(index_, prefixed ? Transitional(space) : ns::none, name, value);
    return *this;
}

CXmlElementWriter CXmlElementWriter::SetAttributeInt(at name, int64_t value) const
{
    // The temporary holds its digits until the whole statement is done, and SetValue has copied
    // them by then.
    return SetAttribute(name, NumberText(value).View());
}

CXmlElementWriter CXmlElementWriter::SetAttributeInt(ns space, at name, int64_t value) const
{
    return SetAttribute(space, name, NumberText(value).View());
}

CXmlElementWriter CXmlElementWriter::SetAttributeByName(std::u16string_view qualifiedName, XmlText value) const
{
    const size_t colon = qualifiedName.find(u':');
    // No colon means no namespace, even on an element in w, where SetAttribute by name alone would
    // add the prefix.
    if (colon == qualifiedName.npos)
        return SetAttribute(ns::none, tree_->InternAttributeName(qualifiedName), value);
    return SetAttribute(NamespaceOfPrefix(qualifiedName.substr(0, colon)),
                        tree_->InternAttributeName(qualifiedName.substr(colon + 1)), value);
}

CXmlElementWriter CXmlElementWriter::SetOpacity(uint32_t transparency) const
{
    // Leaves an opacity that was set before as it is.
    if (transparency == 0)
        return *this;
    // Values above 255 count as 255 and give "0". 128 gives 127 / 255, written as 0.4980392; 51
    // gives 0.8, as seven digits hide the rounding error of a float.
    const float opacity =
        static_cast<float>(kFullyTransparent - std::min(transparency, kFullyTransparent)) / kFullyTransparent;
    return SetAttribute(ns::none, at::opacity, NumberText(opacity, std::chars_format::general, kOpacityDigits).View());
}

CXmlElementWriter CXmlElementWriter::SetText(XmlText text) const
{
    tree_->SetValue(index_, ns::none, XmlTree::kText, text);
    return *this;
}

CXmlElementWriter CXmlElementWriter::SetTextInt(int64_t value) const
{
    return SetText(NumberText(value).View());
}

CXmlElementWriter CXmlElementWriter::DiscardIfEmpty() const
{
    // Only children count; an element with nothing but text or attributes is still taken out.
    if (index_ == XmlTree::kRoot || HasChildren())
        return *this;
    tree_->RemoveElement(index_);
    return {};
}

void CXmlElementWriter::Close() const
{
    // Holds for the whole tree, whichever handle is used. Only AppendElement tests it, so
    // attributes and text can still be set.
    tree_->closed_ = true;
}

CXmlElementWriter CXmlElementWriter::Parent() const
{
    // A null handle has the index 0 too, so it gives null without touching the tree.
    return index_ == XmlTree::kRoot ? CXmlElementWriter() : CXmlElementWriter(tree_, tree_->ElementAt(index_).parent);
}

uint32_t CXmlElementWriter::ChildCount() const
{
    return tree_->ElementAt(index_).childCount;
}

uint64_t CXmlElementWriter::Epoch() const
{
    return tree_->epoch_;
}

CExportPart* CXmlElementWriter::Owner() const
{
    return tree_->owner_;
}
