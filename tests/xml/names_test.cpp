/*
 * Pins the mapping between the words of the markup and their enumerators, the tokens made from a
 * namespace and a name, and the URIs that strict namespaces are mapped to.
 */
#include "xml/names.h"
#include "xml/words.h"

#include <gtest/gtest.h>

TEST(Names, AreFoundExactlyAndSpelledBack)
{
    EXPECT_EQ(FindWord<el>(u"AlternateContent"), el::AlternateContent);
    EXPECT_EQ(FindWord<el>(u"xfrm"), el::xfrm);
    EXPECT_EQ(FindWord<el>(u"default"), el::default_);
    EXPECT_EQ(WordOf(at::char_), u"char");
    // The word is default; default_ is only the C++ spelling, which keeps clear of the keyword, so
    // looking it up must find nothing.
    for (const auto* absent : {u"", u"PPr", u"pP", u"default_", u"zzz"})
        EXPECT_EQ(FindWord<el>(absent), el::unknown);
    EXPECT_EQ(FindWord(u"zigzag", Underline::single), Underline::single);
}

TEST(Names, TokenOfAnUnknownNameIsTheSameInEveryNamespace)
{
    for (const ns space : {ns::none, ns::w, ns::strictW, ns::v, ns::unknown}) {
        EXPECT_EQ(Token(space, el::unknown), -1);
        EXPECT_EQ(Token(space, at::unknown), -1);
    }
    // A known name has a token of its own in each namespace.
    const fltimp::FI_TOKEN sdt = Token(ns::w, el::sdt);
    EXPECT_NE(sdt, -1);
    EXPECT_NE(sdt, Token(ns::strictW, el::sdt));
    EXPECT_NE(sdt, Token(ns::w, el::sdtContent));
    EXPECT_NE(sdt, Token(ns::none, el::sdt));
}

TEST(Names, StrictNamespacesHaveTransitionalTwins)
{
    // The pairs of w and mc with themselves show that a namespace which isn't strict keeps its own
    // URI.
    const std::pair<ns, ns> twins[] = {
        {ns::strictA, ns::a}, {ns::strictWp, ns::wp}, {ns::strictR, ns::r},     {ns::strictW, ns::w},
        {ns::w, ns::w},       {ns::mc, ns::mc},       {ns::strictPic, ns::pic},
    };
    for (const auto& [space, twin] : twins)
        EXPECT_EQ(MapStrictNamespaceUri(UriOf(space)), UriOf(twin));
    EXPECT_EQ(MapStrictNamespaceUri(u"urn:other"), u"urn:other");
}
