#include "package/uri.h"

#include <gtest/gtest.h>

TEST(Uri, IsClassifiedAndRewritten)
{
    using enum UriKind;
    using enum UriReading;
    const struct {
        std::u16string text;
        std::u16string rewritten, authority, path;
        UriKind kind;
        UriReading reading = reference;
    } cases[] = {
        {u"c:", u"c:/", u"", u"", drivePath},
        {uR"(c:dir\a?#x\y)", uR"(c:/dir/a?#x\y)", u"", u"dir/a?", drivePath},
        {uR"(\\server\share\a)", u"//server/share/a", u"server", u"share/a", uncPath},
        {u"HTTP://me@host:80/a/b?q=/#top", u"HTTP://me@host:80/a/b?q=/#top", u"me@host:80", u"a/b", url},
        {u"file:///c|dir", u"file:///c:/dir", u"", u"c:/dir", url},
        {u"//server/share?#", u"//server/share", u"server", u"share", relative},
        {u"a/b?x#y", u"a/b", u"", u"", relative, file},
        {uR"(c:\C#\docs)", u"c:/C#/docs/", u"", u"C#/docs/", drivePath, folder},
        {u"http://h/a/b.docx?q", u"http://h/a/", u"h", u"a/", url, folderOfFile},
        {u"mailto:someone", u"", u"", u"", unusable, folder},
        {u"a/b", u"", u"", u"", unusable, folder},
        {uR"(\\?\c:\x)", u"", u"", u"", unusable},
        {uR"(\\)", u"", u"", u"", unusable},
        {u"#", u"", u"", u"", unusable},
    };
    for (const auto& c : cases) {
        const URI_PARTS uri = ParseUri(c.text, c.reading);
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(uri.kind, c.kind);
        EXPECT_EQ(uri.Text(), c.rewritten);
        EXPECT_EQ(std::u16string(uri.Authority()), c.authority);
        EXPECT_EQ(std::u16string(uri.Path()), c.path);
    }
}

TEST(Uri, EscapesAreUtf8WhereTheyCanBe)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a%20b%2", u"a b%2"},         {u"M%C3%BCn", u"M\u00fcn"},   {u"%F0%9F%98%80", u"\U0001f600"},
        {u"%e9t%C3", u"\u00e9t\u00c3"}, {u"%C0%AF", u"\u00c0\u00af"}, {u"%ED%A0%80", u"\u00ed\u00a0\x80"},
        {u"a%00b", u"a%00b"},           {u"%2541", u"%41"},
    };
    for (const auto& [escaped, decoded] : cases)
        EXPECT_EQ(PercentDecode(escaped), decoded);
}

TEST(Uri, PartPathsLoseTheirDotSegments)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/word/../media/././a.png", u"/media/a.png"},
        {u"/a/b/..", u"/a/"},
        {u"/a/.", u"/a/"},
        {u"/a/../../../x", u"/../../x"},
        {u"a/../b", u"a/../b"},
        {u"/a../..b/", u"/a../..b/"},
        {u"", u""},
    };
    for (const auto& [path, normal] : cases)
        EXPECT_EQ(NormalizePartPath(path), normal);
}
