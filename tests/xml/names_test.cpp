#include "xml/names.h"
#include "xml/words.h"

#include <gtest/gtest.h>

TEST(Names, AreFoundExactlyAndSpelledBack)
{
    EXPECT_EQ(FindWord<el>(u"AlternateContent"), el::AlternateContent);
    EXPECT_EQ(FindWord<el>(u"xfrm"), el::xfrm);
    EXPECT_EQ(FindWord<el>(u"default"), el::default_);
    EXPECT_EQ(WordOf(at::char_), u"char");
    for (const auto* absent : {u"", u"PPr", u"pP", u"default_", u"zzz"})
        EXPECT_EQ(FindWord<el>(absent), el::unknown);
    EXPECT_EQ(FindWord(u"zigzag", Underline::single), Underline::single);
}

TEST(Names, TokenOfAnUnknownNameIsTheSameInEveryNamespace)
{
    EXPECT_EQ(Token(ns::w, el::sdt), 58 << 16 | 328);
    EXPECT_EQ(Token(ns::w, el::unknown), -1);
    EXPECT_EQ(Token(ns::none, at::unknown), -1);
}

TEST(Names, StrictNamespacesHaveTransitionalTwins)
{
    const std::pair<ns, ns> twins[] = {
        {ns::strictA, ns::a}, {ns::strictWp, ns::wp}, {ns::strictR, ns::r},     {ns::strictW, ns::w},
        {ns::w, ns::w},       {ns::mc, ns::mc},       {ns::strictPic, ns::pic},
    };
    for (const auto& [space, twin] : twins)
        EXPECT_EQ(MapStrictNamespaceUri(UriOf(space)), UriOf(twin));
    EXPECT_EQ(MapStrictNamespaceUri(u"urn:other"), u"urn:other");
}
