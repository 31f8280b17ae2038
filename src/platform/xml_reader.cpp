#include "platform/xml_reader.h"

#include "platform/call_memory.h"
#include "platform/encoding_converter.h"
#include "platform/xml_names.h"

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

    // Whatever follows a fault is ignored.
    void Feed(std::string_view bytes)
    {
        while (!bytes.empty() && wellFormed_) {
            ReserveCharged(portion_, portionSize_);
            const std::string_view taken = bytes.substr(0, portionSize_ - portion_.size());
            portion_ += taken;
            bytes.remove_prefix(taken.size());
            if (portion_.size() == portionSize_)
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
    static constexpr size_t kUsualPortion = 1 << 15;
    static constexpr size_t kLargestPortion = 1 << 28;

    // Expat copies what it is fed and rescans an unfinished token from its start, so the portions are small unless one
    // token outlasts them.
    void StartParser(const char* encoding)
    {
        parser_.reset(XML_ParserCreate_MM(encoding, &kChargedMemory, nullptr));
        if (!parser_)
            throw std::bad_alloc();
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
        for (const char** pair = pairs; *pair; pair += 2) {
            if (**pair == 'x')
                DeclareIfDeclaration(pair[0], pair[1]);
        }
        attributes_.clear();
        for (const char** pair = pairs; *pair; pair += 2)
            attributes_.push_back({names_.AttributeName(pair[0]), pair[1]});
        handler_.StartElement(names_.ElementName(name), attributes_);
    }

    void DeclareIfDeclaration(std::string_view name, const char* value)
    {
        constexpr std::string_view kPrefixed = "xmlns:";
        if (name == "xmlns")
            names_.Declare("", value, depth_);
        else if (name.starts_with(kPrefixed))
            names_.Declare(name.substr(kPrefixed.size()), value, depth_);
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
    size_t depth_ = 0;
    std::string portion_;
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
