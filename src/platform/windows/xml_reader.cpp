/*
 * Reads an XML document through the system's SAX reader and passes its elements and text to an
 * XmlHandler as UTF-8. Both ReadXml forms end in Parse, which brings the bytes into an encoding
 * that the reader takes, refuses a document type and runs the reader over them. The reader calls
 * back into Handlers, which resolves names and forwards the events. False means that the document
 * was refused, possibly after the handler has already received some events; an exception from the
 * handler is held until the reader returns and then thrown again.
 */
#include "platform/xml_reader.h"

#include "platform/windows/com.h"

#include "platform/encoding_converter.h"
#include "platform/xml_names.h"

#include <windows.h>

#include <msxml2.h>
#include <objbase.h>
#include <oleauto.h>

#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

// The system's SAX reader parses; names are resolved as on every system. The reader takes UTF-8 and UTF-16, so a
// document in another encoding is converted first, and its declaration changed to say so.
namespace platform {
namespace {

constexpr CLSID kReaderClasses[] = {
    {0x88d96a0c, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}},  // version 6.0
    {0x7c6e29bc, 0x8b8b, 0x4c3d, {0x85, 0x9e, 0xaf, 0x6c, 0xd1, 0x58, 0xbe, 0x0f}},  // version 4.0
    {0x3124c396, 0xfb13, 0x4836, {0xa6, 0xad, 0x13, 0x17, 0xf1, 0x71, 0x36, 0x88}},  // version 3.0
};
constexpr IID kReaderInterface = {0xa4f96ed0, 0xf829, 0x476e, {0x81, 0xc0, 0xcd, 0xc7, 0xbd, 0x2a, 0x08, 0x02}};
constexpr IID kContentHandler = {0x1545cdfa, 0x9e4e, 0x4497, {0xa8, 0xa4, 0x2b, 0xf7, 0xd0, 0x11, 0x2c, 0x44}};
constexpr IID kErrorHandler = {0xa60511c4, 0xccf5, 0x479e, {0x98, 0xa3, 0xdc, 0x8d, 0xc5, 0x45, 0xb7, 0xd0}};
constexpr IID kLexicalHandler = {0x7f85d5f5, 0x47a8, 0x4497, {0xbd, 0xa5, 0x84, 0xba, 0x04, 0x81, 0x9e, 0xa6}};

struct NotWellFormedInput {};

std::string Utf8(const wchar_t* units, int count)
{
    // A count of 0 is an error for WideCharToMultiByte and -1 means text that ends in a NUL, so
    // neither may reach it. The first call measures and the second writes.
    if (count <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, units, count, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, units, count, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Where the declaration of a document in an 8-bit encoding names that encoding.
struct DeclaredEncoding {
    size_t start = 0;
    size_t size = 0;
};

// In <?xml version="1.0" encoding="latin1"?> the name starts at 30 and has size 6, without its
// quotes. Offsets count from the start of the document, so callers can replace the name in place.
// A byte order mark in front means that nothing is found.
std::optional<DeclaredEncoding> FindDeclaredEncoding(std::string_view bytes)
{
    if (!bytes.starts_with("<?xml"))
        return std::nullopt;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const size_t name = declaration.find("encoding");
    if (name == declaration.npos)
        return std::nullopt;
    const size_t quote = declaration.find_first_of("\"'", name);
    if (quote == declaration.npos)
        return std::nullopt;
    const size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == declaration.npos)
        return std::nullopt;
    return DeclaredEncoding{quote + 1, end - quote - 1};
}

// A document without a byte order mark is recognised by its first '<' having a zero byte beside
// it. True implies at least two bytes, which lets callers look at the first one.
bool IsUtf16(std::string_view bytes)
{
    return bytes.size() >= 2 && (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff") ||
                                 (bytes[0] == '<' && bytes[1] == '\0') || (bytes[0] == '\0' && bytes[1] == '<'));
}

bool IsUtf8Name(std::string_view name)
{
    // Just the declared name is lowered, so the names it is compared with must be in lower case.
    const auto same = [&name](std::string_view other) {
        return name.size() == other.size() && std::equal(name.begin(), name.end(), other.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    return same("utf-8") || same("utf8");
}

// Whitespace after the document: the reader of some systems ignores the last byte that it is given.
void AppendTrailingSpace(std::string& bytes)
{
    // UTF-16 gets a whole unit in the document's own byte order, since a single byte would leave
    // half a unit at the end. The lengths are given because the literals contain a NUL.
    if (!IsUtf16(bytes))
        bytes += '\n';
    else if (bytes[0] == '\0' || bytes.starts_with("\xfe\xff"))
        bytes += std::string_view("\0\n", 2);
    else
        bytes += std::string_view("\n\0", 2);
}

// Whether the prolog declares a document type, which the system's reader does not always report.
bool DeclaresDocumentType(std::string_view bytes)
{
    std::string narrow;  // of UTF-16, the byte of each unit that holds ASCII is enough to see the markup
    if (IsUtf16(bytes)) {
        // The mark fe ff is read from its second byte and ff fe from its first, so either leaves a
        // single ff in front of the markup, which the loop over marks below removes.
        const size_t low = bytes[0] == '\0' || bytes.starts_with("\xfe\xff") ? 1 : 0;
        for (size_t index = low; index < bytes.size(); index += 2)
            narrow += bytes[index];
        // The view now refers to `narrow`, which is why that string is declared outside this
        // block.
        bytes = narrow;
    }
    for (const std::string_view mark : {"\xef\xbb\xbf", "\xff", "\xfe"}) {
        if (bytes.starts_with(mark)) {
            bytes.remove_prefix(mark.size());
            break;
        }
    }
    // Whitespace, processing instructions and comments may stand before a document type and are
    // skipped; the first other thing decides. An instruction or comment that is never closed moves
    // to the end and gives false, which leaves the error to the reader.
    for (size_t at = 0; at < bytes.size();) {
        const std::string_view rest = bytes.substr(at);
        if (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\n')
            ++at;
        else if (rest.starts_with("<?"))
            at = rest.find("?>") == rest.npos ? bytes.size() : at + rest.find("?>") + 2;
        else if (rest.starts_with("<!--"))
            at = rest.find("-->") == rest.npos ? bytes.size() : at + rest.find("-->") + 3;
        else
            return rest.starts_with("<!DOCTYPE");
    }
    return false;
}

// UTF-8 or UTF-16 as the reader takes it; nothing for an encoding that is not known here.
std::optional<std::string> ReadableBytes(std::string bytes)
{
    // UTF-16 is tested first because its declaration cannot be searched as 8-bit text.
    if (IsUtf16(bytes))
        return bytes;
    const auto declared = FindDeclaredEncoding(bytes);
    if (!declared)
        return bytes;
    const std::string name = bytes.substr(declared->start, declared->size);
    // A document that is searched here has 8-bit units even if it claims UTF-16; it is passed on
    // unchanged for the reader to judge.
    if (IsUtf8Name(name) || name.starts_with("UTF-16") || name.starts_with("utf-16"))
        return bytes;
    const auto converter = EncodingConverter::Open(name);
    std::u16string text;
    if (!converter || !converter->Convert(bytes, true, text) || text.size() > INT_MAX)
        return std::nullopt;
    std::string utf8 = Utf8(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
    // Conversion can move the declaration, so it is looked up again. The name must change along
    // with the bytes: an e9 declared as "iso-8859-1" is now c3 a9, and the reader would take that
    // for two characters under the old name.
    const auto converted = FindDeclaredEncoding(utf8);
    if (!converted)
        return std::nullopt;
    utf8.replace(converted->start, converted->size, "UTF-8");
    return utf8;
}

// One object serves as content, error and lexical handler for a single parse. Events that can
// throw pass through Guarded; the first refusal clears `wellFormed_`, which is not set again, so
// later events no longer reach the XmlHandler.
class Handlers final : public ISAXContentHandler, public ISAXErrorHandler, public ISAXLexicalHandler {
public:
    explicit Handlers(XmlHandler& handler) : handler_(handler), names_(handler) {}
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;
    virtual ~Handlers() = default;

    bool WellFormed() const { return wellFormed_; }

    // To be called once the reader has returned; it does nothing unless a step threw something
    // other than NotWellFormed.
    void RethrowFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

    // IUnknown, for all three: the object lives on the caller's stack.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        // Each base has its own table of methods, so the cast must match the interface asked for.
        // IUnknown is answered with the same base each time, as COM compares objects by that
        // pointer.
        if (id == IID_IUnknown || id == kContentHandler)
            *object = static_cast<ISAXContentHandler*>(this);
        else if (id == kErrorHandler)
            *object = static_cast<ISAXErrorHandler*>(this);
        else if (id == kLexicalHandler)
            *object = static_cast<ISAXLexicalHandler*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // The counts are fixed, so a Release by the reader never deletes the object.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE putDocumentLocator(ISAXLocator*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startDocument() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endDocument() override { return S_OK; }
    // Prefix mappings are ignored because Start finds the declarations among the attributes.
    HRESULT STDMETHODCALLTYPE startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endPrefixMapping(const wchar_t*, int) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* name, int length,
                                           ISAXAttributes* attributes) override
    {
        return Guarded([&] { Start(name, length, attributes); });
    }

    HRESULT STDMETHODCALLTYPE endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override
    {
        return Guarded([&] {
            // Leave gets the depth at which Start declared this element's prefixes, and the count
            // drops afterwards: for the root it gets 1 and leaves 0.
            names_.Leave(depth_--);
            handler_.EndElement();
        });
    }

    HRESULT STDMETHODCALLTYPE characters(const wchar_t* text, int length) override
    {
        // A reader may split one run of text over several calls, and each piece is passed on as it
        // comes.
        return Guarded([&] { handler_.Text(Utf8(text, length)); });
    }

    HRESULT STDMETHODCALLTYPE ignorableWhitespace(const wchar_t* text, int length) override
    {
        return characters(text, length);
    }
    HRESULT STDMETHODCALLTYPE processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    // An entity that the reader skipped would leave a gap in the text, so the document is refused.
    HRESULT STDMETHODCALLTYPE skippedEntity(const wchar_t*, int) override { return Refuse(); }

    HRESULT STDMETHODCALLTYPE error(ISAXLocator*, const wchar_t*, HRESULT) override { return Refuse(); }
    HRESULT STDMETHODCALLTYPE fatalError(ISAXLocator*, const wchar_t*, HRESULT) override { return Refuse(); }
    HRESULT STDMETHODCALLTYPE ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }

    // Entities could expand without bound or name files.
    HRESULT STDMETHODCALLTYPE startDTD(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override
    {
        return Refuse();
    }
    HRESULT STDMETHODCALLTYPE endDTD() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startEntity(const wchar_t*, int) override { return Refuse(); }
    HRESULT STDMETHODCALLTYPE endEntity(const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startCDATA() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endCDATA() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE comment(const wchar_t*, int) override { return S_OK; }

private:
    HRESULT Refuse()
    {
        // The error code asks the reader to stop, and the flag makes Parse return false whatever
        // the reader reports.
        wellFormed_ = false;
        return E_FAIL;
    }

    // No exception may unwind through the reader.
    template <class Step>
    HRESULT Guarded(const Step& step)
    {
        if (!wellFormed_)
            return E_FAIL;
        // NotWellFormed is a verdict on the document and ends as false from Parse. Other
        // exceptions, including those of the XmlHandler, are kept for RethrowFailure. Both stop
        // the reader.
        try {
            step();
            return S_OK;
        } catch (const NotWellFormed&) {
        } catch (...) {
            failure_ = std::current_exception();
        }
        return Refuse();
    }

    void Start(const wchar_t* name, int length, ISAXAttributes* attributes)
    {
        // The root has depth 1, so kMaxXmlDepth levels are accepted and the next one is refused.
        if (++depth_ > kMaxXmlDepth)
            throw NotWellFormed();
        int count = 0;
        if (attributes && FAILED(attributes->getLength(&count)))
            throw NotWellFormed();
        // Names are at even places and values behind them, so two attributes fill four strings.
        // The vector is a member so that its storage is used again for the next element.
        pairs_.resize(2 * static_cast<size_t>(count));
        for (int index = 0; index < count; ++index) {
            const wchar_t* text = nullptr;
            int size = 0;
            if (FAILED(attributes->getQName(index, &text, &size)))
                throw NotWellFormed();
            pairs_[2 * index] = Utf8(text, size);
            if (FAILED(attributes->getValue(index, &text, &size)))
                throw NotWellFormed();
            pairs_[2 * index + 1] = Utf8(text, size);
        }
        // Prefixes are declared before any name is resolved, since a declaration may follow its
        // use, as in <p:a p:b="1" xmlns:p="u">. Checking for 'x' first spares most names the full
        // comparison.
        for (size_t pair = 0; pair < pairs_.size(); pair += 2) {
            if (pairs_[pair].starts_with('x'))
                DeclareIfDeclaration(pairs_[pair], pairs_[pair + 1]);
        }
        // The xmlns attributes are passed on with the others. The element's own name is resolved
        // last, as it too may use a prefix declared on the element.
        attributes_.clear();
        for (size_t pair = 0; pair < pairs_.size(); pair += 2)
            attributes_.push_back({names_.AttributeName(pairs_[pair]), pairs_[pair + 1]});
        handler_.StartElement(names_.ElementName(Utf8(name, length)), attributes_);
    }

    void DeclareIfDeclaration(std::string_view name, std::string_view value)
    {
        constexpr std::string_view kPrefixed = "xmlns:";
        // "xmlns" declares the default namespace under an empty prefix and "xmlns:p" declares "p".
        // Other names in x, such as "xml:lang", declare nothing.
        if (name == "xmlns")
            names_.Declare("", value, depth_);
        else if (name.starts_with(kPrefixed))
            names_.Declare(name.substr(kPrefixed.size()), value, depth_);
    }

    XmlHandler& handler_;
    NameResolver names_;
    std::vector<std::string> pairs_;
    std::vector<XmlAttribute> attributes_;
    size_t depth_ = 0;
    bool wellFormed_ = true;
    std::exception_ptr failure_;
};

com::Owned<ISAXXMLReader> CreateReader()
{
    // The classes are tried in the order of the table, and the first that can be created is used.
    // COM must be initialised by then, so Parse sets up its apartment before this call.
    for (const CLSID& readerClass : kReaderClasses) {
        void* reader = nullptr;
        if (SUCCEEDED(CoCreateInstance(readerClass, nullptr, CLSCTX_INPROC_SERVER, kReaderInterface, &reader)))
            return com::Owned<ISAXXMLReader>(static_cast<ISAXXMLReader*>(reader));
    }
    throw std::runtime_error("The system has no SAX reader");
}

bool Parse(std::string bytes, XmlHandler& handler)
{
    const auto readable = ReadableBytes(std::move(bytes));
    if (!readable)
        return false;
    std::string input = *readable;
    // The check comes after conversion, when the text is in a form that it can read, and before a
    // reader is created. Handlers refuses a document type as well, for when the reader does report
    // one.
    if (DeclaresDocumentType(input))
        return false;
    AppendTrailingSpace(input);
    if (input.size() > LONG_MAX)
        throw std::bad_alloc();

    // Declared before the reader, so that the reader is released while the apartment still exists.
    const com::Apartment apartment;
    const auto reader = CreateReader();
    Handlers handlers(handler);
    reader->putContentHandler(&handlers);
    reader->putErrorHandler(&handlers);
    // With this feature on, the reader lists xmlns attributes among the others, where Start looks
    // for them.
    reader->putFeature(const_cast<wchar_t*>(L"http://xml.org/sax/features/namespace-prefixes"), VARIANT_TRUE);
    VARIANT lexical;
    VariantInit(&lexical);
    lexical.vt = VT_UNKNOWN;
    // The cast picks one of the three IUnknown bases, which would otherwise be ambiguous. The
    // variant is not cleared, as it owns no reference.
    lexical.punkVal = static_cast<ISAXLexicalHandler*>(&handlers);
    reader->putProperty(const_cast<wchar_t*>(L"http://xml.org/sax/properties/lexical-handler"), lexical);

    // A byte array lets the reader work out the encoding from the bytes, whereas a string would be
    // taken as UTF-16.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(input.size()));
    if (!array)
        throw std::bad_alloc();
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::memcpy(data, input.data(), input.size());
    // An array that is still locked cannot be destroyed, so the access must end first.
    SafeArrayUnaccessData(array);
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_ARRAY | VT_UI1;
    // The variant just borrows the array, which is freed once, by SafeArrayDestroy.
    source.parray = array;
    const HRESULT result = reader->parse(source);
    SafeArrayDestroy(array);

    // A stored exception has also made the parse fail, so it is thrown before the result is looked
    // at, or the caller would see a plain false. The array is already freed by then.
    handlers.RethrowFailure();
    if (result == E_OUTOFMEMORY)
        throw std::bad_alloc();
    return SUCCEEDED(result) && handlers.WellFormed();
}

}  // namespace

bool ReadXml(const XmlSource& source, XmlHandler& handler)
{
    std::string bytes;
    // Pieces may be cut anywhere, even inside a character, because nothing is decoded until the
    // whole document has been gathered.
    source([&bytes](std::span<const uint8_t> piece) { bytes.append(piece.begin(), piece.end()); });
    return Parse(std::move(bytes), handler);
}

bool ReadXml(std::u16string_view text, XmlHandler& handler)
{
    if (text.size() > INT_MAX)
        throw std::bad_alloc();
    std::string utf8 = Utf8(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
    // The text is UTF-8 now, whatever it declares. With the old name left in, ReadableBytes would
    // convert it a second time from, say, "iso-8859-1".
    if (const auto declared = FindDeclaredEncoding(utf8))
        utf8.replace(declared->start, declared->size, "UTF-8");
    return Parse(std::move(utf8), handler);
}

}  // namespace platform
