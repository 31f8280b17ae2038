/*
 * Checks the XML that an XmlTree writes when it is built through CXmlElementWriter handles.
 * AddChild and AddValue return the new child and the setters return the same element, so one chain
 * can fill the tree on its way down. The fixture gives a tree with w:body as its root, while the
 * XmlTree tests make trees of their own.
 */
#include "xml/element_writer.h"

#include "frame/error.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

std::string Xmlns(ns space)
{
    // An empty prefix, as for contentTypes, gives a default namespace. The URI is narrowed unit by
    // unit, so it has to be ASCII.
    const std::string prefix(PrefixOf(space));
    const std::u16string_view uri = UriOf(space);
    return (prefix.empty() ? " xmlns" : " xmlns:" + prefix) + "=\"" + std::string(uri.begin(), uri.end()) + '"';
}

std::string Serialize(XmlTree& tree)
{
    std::string xml;
    tree.SaveToStream([&xml](ByteSpan piece) { xml += TextOfBytes(piece); });
    return xml;
}

class ElementWriter : public testing::Test {
protected:
    // What the root holds, without the indentation.
    std::string Content()
    {
        std::string xml = Serialize(tree);
        // Newlines and tabs within text go too, so a test about those characters has to look at
        // Serialize instead.
        std::erase_if(xml, [](char c) { return c == '\n' || c == '\t'; });
        const size_t start = xml.find('>', xml.find("<w:body")) + 1;
        return xml.substr(start, xml.rfind("</w:body>") - start);
    }

    // Must stay before `body`, whose initialiser uses it.
    XmlTree tree;
    CXmlElementWriter body = tree.Root().CreateRootElement(ns::w, el::body);
};

TEST(XmlTree, WritesTheDeclarationTheRootsNamespacesAndOneTabForEachLevel)
{
    XmlTree tree;
    const ns declared[] = {ns::r, ns::math, ns::mc, ns::w14};
    const auto root = tree.Root().CreateRootElement(ns::w, el::document, declared, "w14");
    root.AddChild(el::background);
    root.AddChild(el::body).SetText("first").AddChild(el::t).SetTextInt(-7);

    EXPECT_EQ(Serialize(tree), "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><w:document" + Xmlns(ns::w) +
                                   Xmlns(ns::r) + Xmlns(ns::mc) + Xmlns(ns::w14) +
                                   " mc:Ignorable=\"w14\">\n"
                                   "\t<w:background/>\n"
                                   "\t<w:body>first\n"
                                   "\t\t<w:t>-7</w:t>\n"
                                   "\t</w:body>\n"
                                   "</w:document>");
}

TEST(XmlTree, WritingOutChildrenEarlyChangesNothing)
{
    const auto write = [](bool early) {
        XmlTree tree;
        const auto root = tree.Root().CreateRootElement(ns::w, el::document).SetAttribute(ns::r, at::id, "a");
        root.AddValue(el::background, 1);
        const auto body = root.AddChild(el::body);
        std::string xml;
        // The zeros call WriteOutChildren with no new child to write, once before there were any
        // and once after two.
        for (const int paragraphs : {0, 2, 0, 1}) {
            for (int i = 0; i < paragraphs; ++i)
                body.AddChild(el::p).SetAttribute(ns::r, at::id, "b").AddChild(ns::a, el::t).SetTextInt(i);
            if (early)
                tree.WriteOutChildren(body, [&xml](ByteSpan piece) { xml += TextOfBytes(piece); });
        }
        EXPECT_EQ(body.ChildCount(), early ? 0u : 3u);
        // What was written early holds the start of the document, and Serialize goes on from
        // there. Otherwise `xml` is empty and Serialize gives everything.
        return xml + Serialize(tree);
    };
    EXPECT_EQ(write(true), write(false));
}

TEST_F(ElementWriter, DeclaresANamespaceExactlyWhereItIsNotInScope)
{
    body.AddChild(ns::a, el::graphic)
        .AddChild(ns::pic, el::pic)
        .AddChild(ns::a, el::blip)
        .SetAttribute(ns::r, at::embed, "x");
    body.AddChild(ns::strictA, el::ext).AddChild(ns::w, el::t).SetAttribute(ns::xml, at::space, "preserve");
    body.AddChild(ns::contentTypes, el::Types).AddChild(el::Default);

    // The inner a:blip needs no second declaration, w is in scope from the root, and the xml
    // prefix is built into XML. strictA comes out under the URI of a, and Default takes its
    // parent's namespace.
    EXPECT_EQ(Content(), "<a:graphic" + Xmlns(ns::a) + "><pic:pic" + Xmlns(ns::pic) + "><a:blip" + Xmlns(ns::r) +
                             " r:embed=\"x\"/></pic:pic></a:graphic><a:ext" + Xmlns(ns::a) +
                             "><w:t xml:space=\"preserve\"/></a:ext><Types" + Xmlns(ns::contentTypes) +
                             "><Default/></Types>");
}

TEST_F(ElementWriter, AttributesKeepTheirOrderAndAreReplacedInPlace)
{
    const auto value =
        body.AddValue(el::sz, 1).SetAttributeByName(u"unlisted", "a").SetAttribute(ns::none, at::val, u"bare");
    // A transparency of 0 is full opacity, for which no attribute is written.
    body.AddChild(ns::v, el::fill).SetAttributeInt(at::id, UINT32_MAX).SetOpacity(0);
    // Both names find attributes that exist, w:val being the one from AddValue. The val without a
    // namespace is a separate attribute and keeps "bare".
    value.SetAttributeByName(u"w:val", "2").SetAttributeByName(u"unlisted", "b");

    EXPECT_EQ(Content(),
              "<w:sz w:val=\"2\" unlisted=\"b\" val=\"bare\"/><v:fill" + Xmlns(ns::v) + " id=\"4294967295\"/>");
}

TEST_F(ElementWriter, OpacityIsAFractionOfSevenDigits)
{
    // Opacity is 1 - transparency / 255: 51 gives 0.8, and 128 gives 127 / 255 = 0.4980392. Above
    // 255 it stays at 0.
    for (const uint32_t transparency : {51, 128, 255, 300})
        body.AddChild(el::b).SetOpacity(transparency);
    EXPECT_EQ(Content(), R"(<w:b opacity="0.8"/><w:b opacity="0.4980392"/><w:b opacity="0"/><w:b opacity="0"/>)");
}

TEST_F(ElementWriter, EscapesMarkupAndDropsWhatXmlForbids)
{
    using namespace std::string_view_literals;
    // Tabs and newlines become references in attributes because a parser would read them as spaces
    // there, and a bare carriage return in text would be read as a newline. The sv suffix keeps
    // the NUL from ending its literal; surrogates without a partner are dropped.
    const struct {
        XmlText given;
        std::string text;
        std::string attribute;
    } cases[] = {
        {u"a&<>'\"b", "a&amp;&lt;&gt;'\"b", "a&amp;&lt;&gt;'&quot;b"},
        {u"\t\n\r", "\t\n&#xD;", "&#x9;&#xA;&#xD;"},
        {u"\u00e9\u20ac\U0001f600\ufffd", "\u00e9\u20ac\U0001f600\ufffd", "\u00e9\u20ac\U0001f600\ufffd"},
        {u"a\0\x1f\xdc00\xd800-\xfffe\xffff\xd800"sv, "a-", "a-"},
        {"\u00e9<\x01", "\u00e9&lt;", "\u00e9&lt;"},
    };
    const auto element = body.AddChild(el::t);
    for (const auto& c : cases) {
        element.SetText(c.given).SetAttribute(at::val, c.given);
        EXPECT_THAT(Serialize(tree), HasSubstr("<w:t w:val=\"" + c.attribute + "\">" + c.text + "</w:t>"));
    }
}

TEST_F(ElementWriter, DiscardsAtAnyPlace)
{
    const auto first = body.AddValue(el::b, "attributes do not count");
    const auto kept = body.AddChild(el::p);
    const auto middle = body.AddChild(el::i).SetText("nor does text");
    const auto emptied = body.AddChild(el::r);
    const auto last = body.AddChild(el::u);
    kept.AddChild(el::t);
    // This takes out rPr but not its parent, so `emptied` stays as an empty w:r.
    emptied.AddChild(el::rPr).DiscardIfEmpty();

    EXPECT_EQ(kept.DiscardIfEmpty(), kept);
    // Takes out an element between others, then the first and the last, and then one already
    // discarded, which must again give an empty handle.
    for (const auto element : {middle, first, last, middle})
        EXPECT_FALSE(element.DiscardIfEmpty());
    // Shows that a child can still be appended after the last one was taken out.
    body.AddChild(el::sectPr);

    EXPECT_EQ(Content(), "<w:p><w:t/></w:p><w:r/><w:sectPr/>");
    EXPECT_EQ(body.ChildCount(), 3u);
    // Closing a parent also closes what is below it, so `kept` then refuses children.
    body.Close();
    EXPECT_THROW(kept.AddChild(el::r), CFError);
}

TEST_F(ElementWriter, CopiesAnElementWithItsAttributesTextAndChildren)
{
    const auto run = body.AddChild(el::r);
    const auto rPr = run.AddChild(el::rPr);
    rPr.AddChild(el::rFonts).SetAttribute(at::ascii, u"A&B").SetAttributeByName(u"unlisted", "x");
    rPr.AddChild(el::b);
    rPr.AddChild(ns::w14, el::shadow).AddChild(ns::w14, el::srgbClr).SetText("<t>").AddChild(el::alpha);
    rPr.AddValue(el::sz, 20);
    const auto copy = body.AddChild(el::r).AddCopyOf(rPr);
    // Each copy changes by itself afterwards, and a discarded source is still whole.
    copy.AddValue(el::u, "single");
    rPr.AddValue(el::i, "off");
    const auto gone = body.AddValue(el::lang, "x");
    gone.DiscardIfEmpty();
    body.AddCopyOf(gone);

    const std::string fonts = R"(<w:rFonts w:ascii="A&amp;B" unlisted="x"/><w:b/>)";
    const std::string shadow =
        "<w14:shadow" + Xmlns(ns::w14) + "><w14:srgbClr>&lt;t&gt;<w14:alpha/></w14:srgbClr></w14:shadow>";
    EXPECT_EQ(Content(), "<w:r><w:rPr>" + fonts + shadow + R"(<w:sz w:val="20"/><w:i w:val="off"/></w:rPr></w:r>)" +
                             "<w:r><w:rPr>" + fonts + shadow +
                             R"(<w:sz w:val="20"/><w:u w:val="single"/></w:rPr></w:r>)" + R"(<w:lang w:val="x"/>)");
    // An element cannot be copied into its own descendant, nor can the root of a tree that holds
    // no element yet.
    EXPECT_THROW(rPr.AddChild(el::b).AddCopyOf(rPr), CFError);
    EXPECT_THROW(rPr.AddCopyOf(XmlTree().Root()), CFError);
}

TEST(XmlTree, EpochsDifferBetweenTreesAndAfterChildrenAreWrittenOut)
{
    XmlTree first;
    XmlTree second;
    const auto root = first.Root().CreateRootElement(ns::w, el::document);
    const uint64_t before = root.Epoch();
    EXPECT_NE(before, second.Root().Epoch());
    root.AddChild(el::body);
    first.WriteOutChildren(root, [](ByteSpan) {});
    EXPECT_NE(root.Epoch(), before);
}

TEST_F(ElementWriter, DeepNestingNeedsNoStackAndStopsIndenting)
{
    // At this depth, building, writing or freeing the tree by a function that calls itself for
    // each level could exhaust the stack.
    CXmlElementWriter innermost = body;
    for (int depth = 0; depth < 50'000; ++depth)
        innermost = innermost.AddChild(el::tbl);
    innermost.AddChild(el::p);

    // Indentation stops at 254 tabs, so w:p and its parent's end tag stand equally deep. Without a
    // limit the tabs alone would come to about 2.5 billion.
    const std::string line = '\n' + std::string(254, '\t');
    EXPECT_NE(Serialize(tree).find(line + "<w:p/>" + line + "</w:tbl>"), std::string::npos);
}

}  // namespace
