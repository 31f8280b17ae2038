/*
 * Turns XML into flat arrays and gives their memory back while the nodes are read. The reader
 * calls Builder, which appends nodes, attributes and characters in document order; a node refers
 * to its data by offset, and an element also holds the index just past its last descendant.
 * Attribute values and text share one UTF-8 array, and WideningBuffer makes UTF-16 of a piece when
 * asked. XmlPageRelease depends on the document order: whatever precedes the next node's data
 * belongs to earlier nodes, so whole memory steps of it can go.
 */
#include "xml/xml_document.h"

#include "frame/checked.h"
#include "platform/large_memory.h"
#include "platform/xml_reader.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Early writers of the names of w15 gave them a namespace dated 2010/11.
ns NamespaceOf(std::u16string_view uri)
{
    constexpr std::u16string_view kEarlyW15 = u"http://schemas.microsoft.com/office/word/2010/11/wordml";
    return uri == kEarlyW15 ? ns::w15 : FindNamespace(uri);
}

}  // namespace

class XmlDocument::Builder final : public platform::XmlHandler {
public:
    template <class Source>
    static std::optional<XmlDocument> Build(const Source& source, size_t expectedSize)
    {
        // Room that is never touched costs nothing in small pages, while growing would hold two copies at once.
        constexpr size_t kBytesPerNode = 16;
        // The sizes are estimates, not limits: 1,600,000 expected bytes reserve 100,000 nodes,
        // 100,000 attributes and 1,600,000 characters.
        Builder builder;
        platform::ReserveInSmallPages(builder.document_.nodes_, expectedSize / kBytesPerNode);
        platform::ReserveInSmallPages(builder.document_.attributes_, expectedSize / kBytesPerNode);
        platform::ReserveInSmallPages(builder.document_.characters_, expectedSize);
        if (!platform::ReadXml(source, builder))
            return std::nullopt;
        // A member is not moved implicitly on return, so without std::move the arrays would be
        // copied.
        return std::move(builder.document_);
    }

    // Looks the name up both as an element and as an attribute, because the call does not say
    // which it is. Names are appended in the order of the calls, and nodes and attributes keep
    // only a number.
    void NewName(std::string_view uri, std::string_view qualifiedName) override
    {
        constexpr size_t kLongestKnownUri = 100;
        // The lookup must end before the next Widen, which overwrites the same buffer.
        const ns space = uri.size() > kLongestKnownUri ? ns::unknown : NamespaceOf(buffer_.Widen(uri));
        // Without a prefix, find gives npos, and npos + 1 wraps to 0, so "w:p" gives "p" and "p"
        // stays whole.
        const std::u16string_view local = buffer_.Widen(qualifiedName.substr(qualifiedName.find(':') + 1));
        document_.names_.push_back(
            {space, Transitional(space), FindWord<el>(local), FindWord<at>(local), std::string(qualifiedName)});
    }

    void StartElement(uint32_t name, std::span<const platform::XmlAttribute> attributes) override
    {
        nodesAhead_.Before(document_.nodes_, 1);
        open_.push_back(Size(document_.nodes_));
        // Pushed before the attributes are added, so that `first` is where they will begin, and is
        // set even when there are none. The end stays 0 until EndElement.
        document_.nodes_.push_back({name, Size(document_.attributes_), Size(attributes), 0});
        if (!attributes.empty())
            AddAttributes(attributes);
        inText_ = false;
    }

    void EndElement() override
    {
        // The node count is now the index after the last descendant: an element at 4 with a single
        // text at 5 gets 6.
        document_.nodes_[open_.back()].end = Size(document_.nodes_);
        open_.pop_back();
        inText_ = false;
    }

    void Text(std::string_view text) override
    {
        nodesAhead_.Before(document_.nodes_, 1);
        charactersAhead_.Before(document_.characters_, text.size());
        // Text may arrive in pieces; "ab" and then "cd" make one node with a count of 4. A tag
        // between them clears inText_ and so starts a new node.
        if (!inText_)
            document_.nodes_.push_back({kText, Size(document_.characters_), 0, Size(document_.nodes_) + 1});
        inText_ = true;
        document_.characters_ += text;
        document_.nodes_.back().count = Size(document_.characters_) - document_.nodes_.back().first;
    }

private:
    void AddAttributes(std::span<const platform::XmlAttribute> attributes)
    {
        attributesAhead_.Before(document_.attributes_, attributes.size());
        size_t characters = 0;
        for (const auto& attribute : attributes)
            characters += attribute.value.size();
        // One total for all values, given before the first is appended.
        charactersAhead_.Before(document_.characters_, characters);
        for (const auto& attribute : attributes) {
            document_.attributes_.push_back({attribute.name, Size(document_.characters_), Size(attribute.value)});
            document_.characters_ += attribute.value;
        }
    }

    template <class Container>
    static uint32_t Size(const Container& items)
    {
        return Narrow<uint32_t>(items.size(), ZQ_ERROR_OUT_OF_MEMORY);
    }

    XmlDocument document_;
    platform::GrowthAhead nodesAhead_;
    platform::GrowthAhead attributesAhead_;
    platform::GrowthAhead charactersAhead_;
    std::vector<uint32_t> open_;
    bool inText_ = false;
    WideningBuffer buffer_;
};

std::optional<XmlDocument> XmlDocument::Parse(const ByteSource& bytes, size_t expectedSize)
{
    return Builder::Build(bytes, expectedSize);
}

std::optional<XmlDocument> XmlDocument::Parse(std::u16string_view text)
{
    // The size is in UTF-16 units, while the characters are kept as UTF-8, so text beyond ASCII
    // can outgrow this estimate.
    return Builder::Build(text, text.size());
}

namespace {

// Most text is ASCII, widened sixteen and then eight bytes at a time. False for fewer bytes or any other.
bool WidenAsciiWord(const char*& in, const char* end, char16_t*& out)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    if (end - in >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        // The mask gathers the top bit of each byte, so 0 means all ASCII. Otherwise the first
        // eight bytes may still pass below.
        if (_mm_movemask_epi8(bytes) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            in += 16;
            out += 16;
            return true;
        }
    }
    if (end - in >= 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        if (_mm_movemask_epi8(bytes) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            in += 8;
            out += 8;
            return true;
        }
    }
    return false;
#else
    uint64_t word = 0;
    if (end - in < static_cast<ptrdiff_t>(sizeof word))
        return false;
    std::memcpy(&word, in, sizeof word);
    if (word & 0x8080808080808080)
        return false;
    for (size_t i = 0; i < sizeof word; ++i)
        *out++ = static_cast<uint8_t>(*in++);
    return true;
#endif
}

}  // namespace

// The view lasts until the next call. The text must be well-formed UTF-8, since the lead byte
// alone decides how many bytes are read.
std::u16string_view WideningBuffer::Widen(std::string_view text)
{
    // One unit per byte is enough: one to three bytes make one unit, and four make two.
    if (units_.size() < text.size())
        units_.resize(text.size());
    char16_t* out = units_.data();
    // Short values, as most attributes have, go unit by unit at once.
    for (const char* in = text.data(), *end = in + text.size(); in != end;) {
        if (end - in >= 8 && WidenAsciiWord(in, end, out))
            continue;
        uint32_t code = static_cast<uint8_t>(*in++);
        if (code >= 0x80) {
            const int trailing = code >= 0xf0 ? 3 : code >= 0xe0 ? 2 : 1;
            // Keeps the value bits of the lead byte: c3 a9 gives 3, then 3 << 6 | 0x29, which is
            // 0xe9.
            code &= 0x3f >> trailing;
            for (int i = 0; i < trailing; ++i)
                code = code << 6 | (*in++ & 0x3f);
            // A surrogate pair; 0xd7c0 is 0xd800 less 0x10000 >> 10. 0x1f600 gives 0xd83d and
            // 0xde00.
            if (code > 0xffff) {
                *out++ = static_cast<char16_t>(0xd7c0 + (code >> 10));
                code = 0xdc00 | (code & 0x3ff);
            }
        }
        *out++ = static_cast<char16_t>(code);
    }
    return {units_.data(), static_cast<size_t>(out - units_.data())};
}

namespace {

constexpr uintptr_t kReleaseStep = platform::kMemoryStep;

uintptr_t AlignDown(uintptr_t address)
{
    return address / kReleaseStep * kReleaseStep;
}

uintptr_t AlignUp(uintptr_t address)
{
    return AlignDown(address + kReleaseStep - 1);
}

void GiveBack(uintptr_t begin, uintptr_t end)
{
    platform::ReleasePages(reinterpret_cast<void*>(begin), end - begin);
}

}  // namespace

XmlPageRelease::XmlPageRelease(XmlDocument& document)
    : document_(document), nodes_(document.nodes_.data(), document.nodes_.capacity() * sizeof(XmlDocument::Entry)),
      attributes_(document.attributes_.data(), document.attributes_.capacity() * sizeof(XmlDocument::Attribute)),
      characters_(document.characters_.data(), document.characters_.capacity())
{
}

// The data of the nodes before `next` ends where that of the first node from `next` on that has any begins.
void XmlPageRelease::Release(XmlNode next)
{
    constexpr uint32_t kNodesToSearch = 16;
    const auto& nodes = document_.nodes_;
    bool attributeFound = false;
    bool characterFound = false;
    // If the search finds nothing within its limit, the bound of an earlier call stays, which
    // merely delays the release.
    const uint32_t searchEnd = std::min(next.index_ + kNodesToSearch, static_cast<uint32_t>(nodes.size()));
    for (uint32_t index = next.index_; index < searchEnd && !(attributeFound && characterFound); ++index) {
        const XmlDocument::Entry& entry = nodes[index];
        const bool isText = entry.name == XmlDocument::kText;
        // Any element will do here, as `first` is set even without attributes; characters need a
        // text or an element that has some.
        if (!attributeFound && !isText) {
            nextAttribute_ = entry.first;
            attributeFound = true;
        }
        if (!characterFound && (isText || entry.count != 0)) {
            nextCharacter_ = isText ? entry.first : document_.attributes_[entry.first].offset;
            characterFound = true;
        }
    }
    if (searchEnd == nodes.size() && !attributeFound)
        nextAttribute_ = static_cast<uint32_t>(document_.attributes_.size());
    if (searchEnd == nodes.size() && !characterFound)
        nextCharacter_ = static_cast<uint32_t>(document_.characters_.size());
    Kept& kept = open_.back();
    kept.nextLook = next.index_ + kNodesBetweenLooks;
    // Indexes become byte offsets, widened first so that the product cannot overflow 32 bits.
    nodes_.Release(size_t{kept.node} * sizeof(XmlDocument::Entry), size_t{next.index_} * sizeof(XmlDocument::Entry));
    attributes_.Release(size_t{kept.attribute} * sizeof(XmlDocument::Attribute),
                        size_t{nextAttribute_} * sizeof(XmlDocument::Attribute));
    characters_.Release(kept.character, nextCharacter_);
}

// Only an array of large memory comes from malloc whole, with room to spare for the steps.
XmlPageRelease::Array::Array(const void* data, size_t capacity)
{
    if (capacity >= platform::kLargeMemory) {
        data_ = reinterpret_cast<uintptr_t>(data);
        // The first, partial step may hold memory that is not the array's, so releasing starts at
        // the next boundary.
        released_ = AlignUp(data_);
    }
}

// Gives back whole steps between `keep` and `bound`. In steps from an aligned start, (10, 20)
// holds 0 to 10 and releases 10 to 20; a later (4, 25) releases 4 to 10, still holds 0 to 4, and
// then releases 20 to 25.
void XmlPageRelease::Array::Release(size_t keep, size_t bound)
{
    if (data_ == 0)
        return;
    const uintptr_t begin = AlignUp(data_ + keep);
    const uintptr_t end = AlignDown(data_ + bound);
    // What was held for elements that are now left.
    while (!held_.empty() && held_.back().second > begin) {
        auto& [low, high] = held_.back();
        GiveBack(std::max(low, begin), high);
        if (low < begin) {
            high = begin;
            break;
        }
        held_.pop_back();
    }
    const uintptr_t from = std::max(begin, released_);
    // Returns before anything is recorded as held, so a later call considers the same span again.
    if (end <= from)
        return;
    if (from > released_)
        held_.emplace_back(released_, from);
    GiveBack(from, end);
    released_ = end;
}
