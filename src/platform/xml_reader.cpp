#include "platform/xml_reader.h"

#include "platform/call_memory.h"
#include "platform/encoding_converter.h"
#include "platform/hash_mixing.h"
#include "platform/xml_names.h"

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Expat's own memory counts against the conversion's, as a long token makes it hold several copies. Each allocation
// carries its size before it, so that freeing it gives back what it took.
constexpr size_t kSizeHeader = alignof(std::max_align_t);

void* ChargedMalloc(size_t size)
{
    if (!TryChargeCallMemory(size))
        return nullptr;
    void* block = std::malloc(kSizeHeader + size);
    if (!block) {
        RefundCallMemory(size);
        return nullptr;
    }
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + kSizeHeader;
}

void ChargedFree(void* memory)
{
    if (!memory)
        return;
    void* block = static_cast<char*>(memory) - kSizeHeader;
    RefundCallMemory(*static_cast<size_t*>(block));
    std::free(block);
}

void* ChargedRealloc(void* memory, size_t size)
{
    if (!memory)
        return ChargedMalloc(size);
    void* block = static_cast<char*>(memory) - kSizeHeader;
    const size_t old = *static_cast<size_t*>(block);
    if (size > old && !TryChargeCallMemory(size - old))
        return nullptr;
    void* moved = std::realloc(block, kSizeHeader + size);
    if (!moved) {
        if (size > old)
            RefundCallMemory(size - old);
        return nullptr;
    }
    if (size < old)
        RefundCallMemory(old - size);
    *static_cast<size_t*>(moved) = size;
    return static_cast<char*>(moved) + kSizeHeader;
}

const XML_Memory_Handling_Suite kChargedMemory{ChargedMalloc, ChargedRealloc, ChargedFree};

class Reader {
public:
    Reader(const char* encoding, XmlHandler& handler)
        : handler_(handler), names_(handler), parser_(nullptr, XML_ParserFree)
    {
        StartParser(encoding);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { RefundCallMemory(charged_); }

    // Whatever follows a fault is ignored. Once the handler has seen something, the document is read on in the
    // encoding that expat found, and the bytes go straight into expat's buffer.
    void Feed(std::string_view bytes)
    {
        while (!bytes.empty() && wellFormed_) {
            const bool direct = handled_ && !converter_;
            if (direct && !buffer_)
                buffer_ = static_cast<char*>(XML_GetBuffer(parser_.get(), static_cast<int>(portionSize_)));
            if (direct && !buffer_)
                throw std::bad_alloc();
            if (!direct)
                ReserveCharged(portion_, portionSize_);
            const size_t filled = direct ? buffered_ : portion_.size();
            const std::string_view taken = bytes.substr(0, portionSize_ - filled);
            if (direct)
                std::memcpy(buffer_ + buffered_, taken.data(), taken.size());
            else
                portion_ += taken;
            bytes.remove_prefix(taken.size());
            if (direct)
                buffered_ += taken.size();
            if (filled + taken.size() == portionSize_)
                ParsePortion(false);
        }
    }

    bool Finish()
    {
        if (wellFormed_)
            ParsePortion(true);
        return wellFormed_;
    }

private:
    struct KnownName {
        const char* address = nullptr;
        NameResolver::Spelling* spelling = nullptr;
    };
    static constexpr uint32_t kFirstKnownBits = 6;

    static constexpr size_t kUsualPortion = 1 << 15;
    static constexpr size_t kLargestPortion = 1 << 28;

    // Expat copies what it is fed and rescans an unfinished token from its start, so the portions are small unless one
    // token outlasts them.
    void StartParser(const char* encoding)
    {
        parser_.reset(XML_ParserCreate_MM(encoding, &kChargedMemory, nullptr));
        if (!parser_)
            throw std::bad_alloc();
        ForgetAttributeNames();
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), Callback<&Reader::Start>, Callback<&Reader::End>);
        XML_SetCharacterDataHandler(parser_.get(), Callback<&Reader::Text>);
        XML_SetStartDoctypeDeclHandler(parser_.get(), Callback<&Reader::Doctype>);
        XML_SetUnknownEncodingHandler(parser_.get(), NoteEncoding, this);
    }

    void ParsePortion(bool last)
    {
        progressed_ = false;
        wellFormed_ = Parse(portion_, last);
        if (failure_)
            std::rethrow_exception(failure_);
        if (XML_GetErrorCode(parser_.get()) == XML_ERROR_NO_MEMORY)
            throw std::bad_alloc();
        if (!wellFormed_ && ConvertsFromDeclaredEncoding())
            return ParsePortion(last);
        handled_ = handled_ || progressed_;
        if (!handled_) {
            ReserveCharged(unhandled_, unhandled_.size() + portion_.size());
            unhandled_ += portion_;
        } else if (!unhandled_.empty())
            unhandled_ = {};
        portion_.clear();
        portionSize_ = progressed_ ? kUsualPortion : std::min(2 * portionSize_, kLargestPortion);
    }

    bool Parse(std::string_view bytes, bool last)
    {
        if (buffer_) {
            const auto length = static_cast<int>(std::exchange(buffered_, 0));
            buffer_ = nullptr;
            return XML_ParseBuffer(parser_.get(), length, last) == XML_STATUS_OK;
        }
        if (converter_) {
            converted_.clear();
            ReserveCharged(converted_, bytes.size() + 16);
            if (!converter_->Convert(bytes, last, converted_))
                return false;
            bytes = {reinterpret_cast<const char*>(converted_.data()), converted_.size() * sizeof(char16_t)};
        }
        return XML_Parse(parser_.get(), bytes.data(), static_cast<int>(bytes.size()), last) == XML_STATUS_OK;
    }

    // Expat itself reads only UTF-8, UTF-16, ISO-8859-1 and ASCII. A document that declares another encoding is read
    // anew from its start, converted to UTF-16; its declaration comes before anything that reached the handler, and
    // may be longer than a portion.
    bool ConvertsFromDeclaredEncoding()
    {
        if (converter_ || handled_ || XML_GetErrorCode(parser_.get()) != XML_ERROR_UNKNOWN_ENCODING)
            return false;
        converter_ = EncodingConverter::Open(declaredEncoding_);
        if (!converter_)
            return false;
        StartParser("UTF-16LE");
        ReserveCharged(portion_, portion_.size() + unhandled_.size());
        portion_.insert(0, unhandled_);
        unhandled_ = {};
        return true;
    }

    static int NoteEncoding(void* self, const XML_Char* name, XML_Encoding* /*encoding*/)
    {
        auto& reader = *static_cast<Reader*>(self);
        try {
            reader.declaredEncoding_ = name;
        } catch (...) {
            reader.failure_ = std::current_exception();
        }
        return XML_STATUS_ERROR;
    }

    // The reader's buffers grow with the longest token, and count against the conversion's memory until it ends.
    template <class Text>
    void ReserveCharged(Text& buffer, size_t size)
    {
        if (size <= buffer.capacity())
            return;
        const size_t growth = (size - buffer.capacity()) * sizeof(typename Text::value_type);
        ChargeCallMemory(growth);
        charged_ += growth;
        buffer.reserve(size);
    }

    // No exception may unwind through expat.
    template <auto Method, class... Arguments>
    static void Callback(void* self, Arguments... arguments)
    {
        auto& reader = *static_cast<Reader*>(self);
        if (reader.stopped_)
            return;
        reader.progressed_ = true;
        try {
            return (reader.*Method)(arguments...);
        } catch (const NotWellFormed&) {
            reader.failure_ = nullptr;
        } catch (...) {
            reader.failure_ = std::current_exception();
        }
        reader.stopped_ = true;
        XML_StopParser(reader.parser_.get(), XML_FALSE);
    }

    void Start(const char* name, const char** pairs)
    {
        if (++depth_ > kMaxXmlDepth)
            throw NotWellFormed();
        size_t count = 0;
        for (const char** pair = pairs; *pair; pair += 2) {
            const NameResolver::Spelling& spelling = AttributeSpelling(pair[0]);
            if (!NameResolver::IsNamed(spelling))
                return StartNamingAnew(name, pairs);
            SetAttribute(count++, {spelling.lastName, pair[1]});
        }
        handler_.StartElement(names_.ElementName(name), {attributes_.data(), count});
    }

    // The attributes of the element that starts, in a vector that only grows.
    void SetAttribute(size_t index, const XmlAttribute& attribute)
    {
        if (index == attributes_.size())
            attributes_.resize(2 * index + 8);
        attributes_[index] = attribute;
    }

    // An element with a declaration, or with an attribute whose prefix is new or bound anew. Its declarations bind
    // before any of its attributes is named.
    [[gnu::noinline]] void StartNamingAnew(const char* name, const char** pairs)
    {
        constexpr std::string_view kPrefixed = "xmlns:";
        for (const char** pair = pairs; *pair; pair += 2) {
            if (!NameResolver::Declares(AttributeSpelling(pair[0])))
                continue;
            const std::string_view declaration = pair[0];
            names_.Declare(declaration == "xmlns" ? "" : declaration.substr(kPrefixed.size()), pair[1], depth_);
        }
        size_t count = 0;
        for (const char** pair = pairs; *pair; pair += 2)
            SetAttribute(count++, {names_.AttributeNameOf(AttributeSpelling(pair[0])), pair[1]});
        handler_.StartElement(names_.ElementName(name), {attributes_.data(), count});
    }

    // Expat keeps each distinct attribute name in one place until the parser is freed, so a name is looked up by its
    // address, in a table that is at most half full.
    NameResolver::Spelling& AttributeSpelling(const char* name)
    {
        const size_t mask = knownNames_.size() - 1;
        for (size_t place = PlaceOf(name);; place = (place + 1) & mask) {
            const KnownName& known = knownNames_[place];
            if (known.address == name)
                return *known.spelling;
            if (!known.address)
                return LearnAttributeName(name);
        }
    }

    [[gnu::noinline]] NameResolver::Spelling& LearnAttributeName(const char* name)
    {
        NameResolver::Spelling& spelling = names_.AttributeSpelling(name);
        if (2 * (knownCount_ + 1) > knownNames_.size()) {
            std::vector<KnownName> known(2 * knownNames_.size());
            known.swap(knownNames_);
            ++knownBits_;
            for (const KnownName& kept : known) {
                if (kept.address)
                    Place(kept);
            }
        }
        Place({name, &spelling});
        ++knownCount_;
        return spelling;
    }

    size_t PlaceOf(const char* name) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(name) * kHashMultiplier) >> (64 - knownBits_));
    }

    void Place(const KnownName& known)
    {
        const size_t mask = knownNames_.size() - 1;
        size_t place = PlaceOf(known.address);
        while (knownNames_[place].address)
            place = (place + 1) & mask;
        knownNames_[place] = known;
    }

    // A new parser keeps its names elsewhere.
    void ForgetAttributeNames()
    {
        knownNames_.assign(knownNames_.size(), {});
        knownCount_ = 0;
    }

    void End(const char* /*name*/)
    {
        names_.Leave(depth_--);
        handler_.EndElement();
    }

    void Text(const char* text, int length) { handler_.Text({text, static_cast<size_t>(length)}); }

    // Entities could expand without bound or name files.
    void Doctype(const char* /*name*/, const char* /*system*/, const char* /*public*/, int /*hasSubset*/)
    {
        throw NotWellFormed();
    }

    XmlHandler& handler_;
    NameResolver names_;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    std::string declaredEncoding_;
    std::unique_ptr<EncodingConverter> converter_;
    std::u16string converted_;
    std::vector<XmlAttribute> attributes_;
    std::vector<KnownName> knownNames_ = std::vector<KnownName>(size_t{1} << kFirstKnownBits);
    size_t knownCount_ = 0;
    uint32_t knownBits_ = kFirstKnownBits;
    size_t depth_ = 0;
    std::string portion_;
    char* buffer_ = nullptr;  // expat's, holding the portion instead once the handler has seen something
    size_t buffered_ = 0;
    size_t portionSize_ = kUsualPortion;
    bool wellFormed_ = true;
    bool progressed_ = false;
    bool stopped_ = false;
    size_t charged_ = 0;
    bool handled_ = false;   // something has reached the handler
    std::string unhandled_;  // the portions before, while nothing has
    std::exception_ptr failure_;
};

}  // namespace

bool ReadXml(const XmlSource& source, XmlHandler& handler)
{
    Reader reader(nullptr, handler);
    source([&reader](std::span<const uint8_t> piece) {
        reader.Feed({reinterpret_cast<const char*>(piece.data()), piece.size()});
    });
    return reader.Finish();
}

bool ReadXml(std::u16string_view text, XmlHandler& handler)
{
    Reader reader("UTF-16LE", handler);
    reader.Feed({reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
    return reader.Finish();
}

}  // namespace platform
