/*
 * Exercises the parsed document and its nodes, the return of memory during a walk, the widening of
 * text and the copying of markup. Documents come mostly from Parse, which passes the whole text on
 * in one call of the sink and gives nullopt for a refused text. The tests then go from Root
 * through Children to names, attributes and text, which are UTF-8 and are widened where a test
 * compares UTF-16. What depends on the platform's reader is skipped under Wine or left out on
 * Windows, so a pass there covers less.
 */
#include "xml/xml_document.h"

#include "platform/call_memory.h"
#include "platform/large_memory.h"
#include "platform/xml_reader.h"
#include "support/system.h"
#include "xml/markup_copy.h"

#include <gtest/gtest.h>

namespace {

const std::string kWordUri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::optional<XmlDocument> Parse(std::string_view text)
{
    // Callers pass temporaries and read the document afterwards, so the document must not refer to
    // the text it was parsed from.
    return XmlDocument::Parse([text](const ByteSink& sink) { sink(BytesOfText(text)); }, text.size());
}

// Reads every node in document order, and the attributes of an element again after its children, as the import does.
void Walk(XmlNode element, XmlPageRelease* release, std::string& out)
{
    const auto readAttributes = [&] {
        for (const auto& attribute : element.Attributes())
            out.append(element.NameOf(attribute).qualified).append("=").append(element.ValueOf(attribute)).append(" ");
    };
    out += element.Name().qualified + " ";
    readAttributes();
    // Enter comes once the element's own name and attributes are read and before its first child
    // is.
    if (release)
        release->Enter(element);
    const auto [first, last] = element.Children();
    for (XmlNode child = first; child != last;) {
        if (child.IsText())
            out.append(child.Text()).append(" ");
        else
            Walk(child, release, out);
        // Pass takes the position up to which all is read, so the step comes first. After the last
        // child, that position is the end of the list.
        ++child;
        if (release)
            release->Pass(child);
    }
    if (release)
        release->Leave();
    // This second reading comes after Leave, so leaving an element must not give back its own name
    // and attributes.
    readAttributes();
}

std::string Nested(size_t depth)
{
    // Grows from the inside out, one pair of tags a turn, so a depth of 0 gives the empty text.
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text = "<a>" + text + "</a>";
    return text;
}

}  // namespace

TEST(XmlDocument, RefusesWhatIsNotPlainWellFormedXml)
{
    // Besides broken tags and bytes, the list holds faults of namespaces, such as a prefix used
    // after the element that declared it has ended. The document type is refused although it is
    // well formed, and the last text nests one level past the limit.
    const std::string refused[] = {
        "",
        "<a></b>",
        "<a>\xff</a>",
        "<p:a/>",
        "<a p:b=''/>",
        "<a><b xmlns:p='u'/><p:c/></a>",
        "<a xmlns:p=''/>",
        "<p:q:a xmlns:p='u'/>",
        "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
        Nested(platform::kMaxXmlDepth + 1),
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(Parse(text)) << text.substr(0, 50);
    if (!RunsUnderWine()) {  // its reader refuses nesting past 256
        EXPECT_TRUE(Parse(Nested(platform::kMaxXmlDepth)));
    }
}

// Small sections, whose memory goes back once several are read, and one large one, whose memory goes back as it is
// read, while the stretches that it shares with its neighbours go back only once it is left.
TEST(XmlDocument, AWalkGivesBackWhatItHasLeftAndReadsTheRestUnchanged)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no pages back from heap memory";
#endif
    std::string markup = "<root name='kept until the end'>";
    const auto addSection = [&markup](int section, int items) {
        markup += "<section number='" + std::to_string(section) + "'>";
        for (int item = 0; item < items; ++item) {
            const std::string name = std::to_string(section) + "." + std::to_string(item);
            markup += "<item id='" + name + "' kind='plain'><label/>text " + name + "</item>";
        }
        markup += "</section>";
    };
    for (int section = 0; section < 2000; ++section)
        addSection(section, section == 1000 ? 20000 : 5);
    markup += "tail</root>";
    std::string expected;
    // The reference comes from a walk that releases nothing, over a document of its own that lasts
    // until this statement ends. The second walk thus starts on a document whose pages are all
    // still there.
    Walk(Parse(markup)->Root(), nullptr, expected);

    std::optional<XmlDocument> document = Parse(markup);
    ASSERT_TRUE(document);
    // The counter runs on across documents, so only its growth from here on, after the parsing,
    // belongs to this walk.
    const uint64_t before = platform::ReleasedPageBytes();
    XmlPageRelease release(*document);
    std::string read;
    Walk(document->Root(), &release, read);
    EXPECT_EQ(read, expected);
    // Its entries take more bytes than its markup.
    EXPECT_GT(platform::ReleasedPageBytes() - before, markup.size());
}

TEST(XmlDocument, APrefixMeansWhatItsInnermostDeclarationSays)
{
    const auto document = Parse("<p:body xmlns:p='" + kWordUri + "'><p:r xmlns:p='urn:other'/><p:r/><r/><r xmlns='" +
                                kWordUri + "' val='1'/></p:body>");
    std::vector<ns> spaces;
    XmlNode last;
    for (const XmlNode child : document->Root().Children()) {
        spaces.push_back(child.Name().space);
        last = child;
    }
    // The first child's declaration ends with that child, so the second p:r has the outer meaning
    // again. A URI without an enumerator gives unknown, while a name without a prefix, where no
    // default namespace is declared, gives none.
    EXPECT_EQ(spaces, (std::vector{ns::unknown, ns::w, ns::none, ns::w}));
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader gives the namespace declarations after the other attributes";
    // A declaration is listed among the attributes, in the namespace xmlns. The default namespace
    // covers elements only, so val, which has no prefix, is in none.
    EXPECT_EQ(last.NameOf(last.Attributes()[0]).space, ns::xmlns);
    EXPECT_EQ(last.NameOf(last.Attributes()[1]).space, ns::none);
}

// The same spelling of an attribute, before and after its prefix is bound anew, and with the declaration after it.
TEST(XmlDocument, AnAttributesPrefixMeansWhatItsElementOrItsInnermostAncestorDeclares)
{
    const auto document = Parse("<a xmlns:p='urn:one'><b p:x='1'/><c xmlns:p='" + kWordUri + "' p:x='2'/><d p:x='3' " +
                                "xmlns:p='" + kWordUri + "'/><e p:x='4'/></a>");
    std::vector<ns> spaces;
    for (const XmlNode child : document->Root().Children()) {
        for (const XmlDocument::Attribute& attribute : child.Attributes()) {
            // Leaving the declarations out makes the result independent of where the reader lists
            // them, so this test also runs under Wine.
            if (child.NameOf(attribute).space != ns::xmlns)
                spaces.push_back(child.NameOf(attribute).space);
        }
    }
    // b and e see urn:one, which has no enumerator. The binding that d makes holds for its
    // attribute although it is written after it, and ends with d.
    EXPECT_EQ(spaces, (std::vector{ns::unknown, ns::w, ns::w, ns::unknown}));
}

// Names are told apart by a key of their length and their first and last eight bytes, and these two share one.
TEST(XmlDocument, NamesWithTheSameEndsAndLengthStayApart)
{
    // Both names have 21 bytes, begin with w:tblSty and end with BandSize, so only a comparison of
    // the whole text tells them apart.
    const std::string row = "w:tblStyleRowBandSize";
    const std::string column = "w:tblStyleColBandSize";
    // Each name occurs as an element and as an attribute, directly beside the other one.
    const auto document = Parse("<w:x xmlns:w='" + kWordUri + "'><" + row + "/><" + column + " " + row + "='1' " +
                                column + "='2'/><" + row + " " + column + "='3'/></w:x>");
    ASSERT_TRUE(document);
    std::vector<std::string> names;
    for (const XmlNode child : document->Root().Children()) {
        names.push_back(child.Name().qualified);
        for (const XmlDocument::Attribute& attribute : child.Attributes())
            names.push_back(child.NameOf(attribute).qualified + "=" + std::string(child.ValueOf(attribute)));
    }
    EXPECT_EQ(names, (std::vector{row, column, row + "=1", column + "=2", row, column + "=3"}));
}

// ASCII is widened by the word, so a longer character is tried at every place in a word and beside a buffer reused.
TEST(WideningBuffer, WidensAsciiAndLongerCharactersAtEveryPlace)
{
    const std::string ascii = "abcdefghijklmnopqrstu";
    WideningBuffer buffer;
    // Places 0 to 17 span two words of eight bytes and the start of a third, and the 21 letters
    // leave at least four behind the character.
    for (size_t before = 0; before <= 17; ++before) {
        for (const auto& [narrow, wide] : {std::pair<std::string, std::u16string>{"\xc3\xa9", u"é"},
                                           {"\xe6\x96\x87", u"文"},
                                           {"\xf0\x9f\x98\x80", u"😀"}}) {
            const std::string text = ascii.substr(0, before) + narrow + ascii.substr(before);
            const std::u16string expected = std::u16string(ascii.begin(), ascii.begin() + before) + wide +
                                            std::u16string(ascii.begin() + before, ascii.end());
            EXPECT_EQ(buffer.Widen(text), expected) << before;
        }
    }
    // The shorter text comes last into the same buffer, so nothing of the longer ones may remain
    // after its end.
    EXPECT_EQ(buffer.Widen("short"), u"short");
}

TEST(XmlDocument, TextArrivesWholeInEveryEncoding)
{
    const std::u16string content = u"é&\n文" + std::u16string(100'000, u'x') + u"😀";
    // The entity and the CDATA section interrupt the run of plain characters, yet all of it must
    // arrive as one text node, since only the first child is read below.
    const std::u16string wide = u"<a>é&amp;\n文" + std::u16string(100'000, u'x') + u"<![CDATA[😀]]></a>";
    // The same markup comes as UTF-8, as UTF-16 without and with a byte order mark, and last as
    // wide text whose declaration names UTF-8, which must not count there.
    const std::optional<XmlDocument> documents[] = {
        Parse(WideStringToMultiByte(wide, 65001)),
        Parse(TextOfBytes(BytesOfText(wide))),
        Parse(TextOfBytes(BytesOfText(u'\xfeff' + wide))),
        XmlDocument::Parse(u"<?xml version='1.0' encoding='UTF-8'?>" + wide),
    };
    for (const auto& document : documents)
        EXPECT_EQ(WideningBuffer().Widen(document.value().Root().Children().begin().Text()), content);
}

TEST(XmlDocument, TextOfADeclaredEncodingIsConverted)
{
    // The characters take one, two or four bytes. UTF8 without its hyphen must be understood as a
    // name of UTF-8.
    const struct {
        const char* encoding;
        std::string character;
        std::u16string text;
    } cases[] = {
        {"windows-1252", "\xe9\x80", u"\u00e9\u20ac"},
        {"ISO-8859-2", "\xb1", u"\u0105"},
        {"Shift_JIS", "\x95\xb6", u"\u6587"},
        {"GB18030", "\x81\x30\x81\x30", u"\u0080"},
        {"UTF8", "\xc3\xa9", u"\u00e9"},
    };
    // Enough to straddle the pieces in which the reader takes the bytes, at either parity.
    constexpr size_t kRepeats = 40'000;
    // A declaration may outlast the first piece.
    const std::string padding(70'000, ' ');
    for (const auto& c : cases) {
        if (RunsUnderWine() && c.encoding == std::string_view("GB18030"))
            continue;  // Wine converts only the characters of two bytes
        // The x moves all later characters by one byte, so a boundary that falls between two
        // characters of two bytes in one run falls inside one in the other.
        for (const std::string lead : {"", "x"}) {
            std::string text = lead;
            std::u16string expected(lead.begin(), lead.end());
            for (size_t repeat = 0; repeat < kRepeats; ++repeat) {
                text += c.character;
                expected += c.text;
            }
            for (const std::string& space : {std::string(), padding}) {
                const auto document = Parse(std::string("<?xml version='1.0' encoding='") + c.encoding + "'" + space +
                                            "?><a>" + text + "</a>");
                ASSERT_TRUE(document) << c.encoding;
                EXPECT_EQ(WideningBuffer().Widen(document->Root().Children().begin().Text()), expected) << c.encoding;
            }
        }
    }

    // In the last text, 0x95 opens a character of two bytes, and the bracket after it cannot be
    // the second one.
    for (const char* refused :
         {"<?xml version='1.0' encoding='no-such-encoding'?><a/>", "<?xml version='1.0' encoding='UTF8'?><a>\xff</a>",
          "<?xml version='1.0' encoding='Shift_JIS'?><a>\x95</a>"})
        EXPECT_FALSE(Parse(refused)) << refused;
}

// A long token makes the reader, the converter and expat hold several copies of it, whether it comes first or after
// what the handler has seen.
#ifndef _WIN32  // there the system's reader keeps its memory to itself
TEST(XmlDocument, ALongTokenCountsAgainstTheBudget)
{
    const std::string value(8 << 20, 'x');
    for (const std::string declaration : {"", "<?xml version='1.0' encoding='GB18030'?>"}) {
        for (const std::string before : {"", "<r>"}) {
            const std::string document =
                declaration + before + "<a b='" + value + "'/>" + (before.empty() ? "" : "</r>");
            const platform::CallMemory call;
            // The value alone takes 8 MiB, so 16 MiB would hold it twice; the refusal shows that
            // more than this is asked for at once.
            platform::CallMemory::SetBudget(16 << 20);
            EXPECT_THROW(Parse(document), std::bad_alloc) << declaration << before;
            // The second parse runs within the same call, so what the failed one took must not
            // stand in its way.
            platform::CallMemory::SetBudget(512 << 20);
            const auto parsed = Parse(document);
            ASSERT_TRUE(parsed) << declaration << before;
            const XmlNode element = before.empty() ? parsed->Root() : parsed->Root().Children().begin();
            EXPECT_EQ(element.ValueOf(element.Attributes()[0]).size(), value.size()) << declaration << before;
        }
    }
}
#endif

TEST(XmlReader, AHandlersExceptionReachesTheCaller)
{
    struct Thrower final : platform::XmlHandler {
        void NewName(std::string_view, std::string_view) override {}
        void StartElement(uint32_t, std::span<const platform::XmlAttribute>) override { throw std::bad_alloc(); }
        // The element is empty, so its end follows its start at once. A reader that parsed on
        // after the exception would arrive here.
        void EndElement() override { ADD_FAILURE() << "the reader went on"; }
        void Text(std::string_view) override {}
    } handler;
    EXPECT_THROW(platform::ReadXml(u"<a/>", handler), std::bad_alloc);
}

TEST(MarkupCopy, DeclaresItsScopeAndEscapesItsValues)
{
    if (RunsUnderWine())
        GTEST_SKIP() << "Wine's reader gives the namespace declarations after the other attributes";
    const auto document =
        Parse("<x xmlns:w='http://purl.oclc.org/ooxml/wordprocessingml/main' xmlns='urn:d'>"
              "<w:sdt own='1'><a xmlns:q='urn:q' q:b='\"&#10;'>&lt;</a><w:sdtContent/><c/></w:sdt></x>");
    NamespaceScope scope;
    // The copied element lies below the root, which declares w and the default namespace. Without
    // these declarations the copy could not be read on its own.
    AddDeclarations(scope, document->Root());
    // The copy ends before w:sdtContent, so c, which comes later, is missing too, and the open
    // w:sdt is closed. Its attribute own is left out, and w is declared with the transitional URI
    // in place of the strict one.
    const MarkupText copy = CopyMarkup(document->Root().Children().begin(), scope,
                                       {.endBefore = el::sdtContent, .declareTransitional = true});
    // The line break in the value is written as a character reference, because a reader turns a
    // bare one in an attribute into a space.
    EXPECT_EQ(WideStringToMultiByte(copy, 65001), "<w:sdt xmlns=\"urn:d\" xmlns:w=\"" + kWordUri +
                                                      "\"><a xmlns:q=\"urn:q\" q:b=\"&quot;&#xA;\">&lt;</a></w:sdt>");
}

// Text boxes are kept as copies until the story that holds them ends.
TEST(MarkupCopy, CountsAgainstTheBudgetWhileItGrows)
{
    // 600 << 10 is 614400 characters, or 1228800 bytes in UTF-16, which is more than the first
    // budget of 1048576. The parse comes before any budget is set, so it is the copy that runs
    // into it.
    const auto document = Parse("<a><b>" + std::string(600 << 10, 'x') + "</b></a>");
    const platform::CallMemory call;
    platform::CallMemory::SetBudget(1 << 20);
    EXPECT_THROW(CopyMarkup(document->Root().Children().begin(), {}), std::bad_alloc);
    platform::CallMemory::SetBudget(4 << 20);
    // The tags around the text add 3 and 4 characters.
    EXPECT_EQ(CopyMarkup(document->Root().Children().begin(), {}).size(), (600 << 10) + 7);
}
