#include "package/link_targets.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    std::u16string folder, target, result;
};

TEST(DocumentLocation, IsTheFirstUsableCandidate)
{
    EXPECT_EQ(DocumentLocation(u"", u"file:///c:/my%20docs", u"d:/a", u"e:/").HostForm(), uR"(c:\my docs\)");
    EXPECT_EQ(DocumentLocation(u"", u"docs", u"d:/a", u"http://h/base").HostForm(), u"http://h/base/");
    EXPECT_EQ(DocumentLocation(u"", u"", uR"(\\s\docs\a.docx)", u"").HostForm(), uR"(\\s\docs\)");
    EXPECT_EQ(DocumentLocation(u"c:/", u"", u"a.docx", u"").HostForm(), u"");
}

TEST(DocumentLocation, MakesHyperlinksAbsolute)
{
    const LinkCase cases[] = {
        {uR"(c:\docs\)", uR"(..\a%20b.doc)", uR"(c:\a b.doc)"},
        {uR"(c:\C#\docs)", u"sub/a.doc#top", uR"(c:\C#\docs\sub\a.doc#top)"},
        {uR"(\\s\docs)", u"a.doc", uR"(\\s\docs\a.doc)"},
        {u"http://h/base", u"pics/a.png?q", u"http://h/base/pics/a.png?q"},
        {u"http://h/base", u"/root.htm", u"http://h/root.htm"},
        {u"http://h", u"a", u"http://h/a"},
        {u"http://h/base", u"//other/a", u"http://other/a"},
        {u"file:///c:/docs/", u"a%23b.doc", u"file:///c:/docs/a#b.doc"},
        {u"", u"sub/a.doc", uR"(sub\a.doc)"},
        {u"c:/", u"https://h/M%C3%BC?u=a%26b%0A", u"https://h/M\u00fc?u=a%26b%0A"},
        {u"c:/", u"file://localhost/d:/a%20b", uR"(d:\a b)"},
        {u"c:/", uR"(file:///\\s\a)", uR"(\\s\a)"},
        {u"c:/", u"mailto:someone", u"mailto:someone"},
        {u"c:/", u"HTTPS://h/a b/c.htm", u"HTTPS://h/a b/c.htm"},
        {u"c:/", u"https://h/a.htm#", u"https://h/a.htm"},
        {u"c:/", u"https://h/a\\b?", u"https://h/a/b"},
        {u"c:/", u"FILE:///c:/a.doc", uR"(c:\a.doc)"},
        {u"c:/", u"c:a.doc", uR"(c:\a.doc)"},
        {u"c:/", uR"(\\?\c:\x)", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentLocation(u"", c.folder, u"", u"").Resolve(c.target, kHyperlinkOptions), c.result);
}

TEST(DocumentLocation, LinkedPicturesKeepEscapesAndTheQuery)
{
    EXPECT_EQ(DocumentLocation().Resolve(u"http://h/a%20b.png?q=1&r=%26#f", kLinkedPictureOptions),
              u"http://h/a%20b.png?q=1&r=%26#f");
}

TEST(DocumentLocation, MovesAbsoluteTargetsIntoTheHostsLinkFolder)
{
    const LinkCase cases[] = {
        {uR"(d:\links)", uR"(c:\other\a.doc)", uR"(d:\links\a.doc)"},
        {uR"(d:\links)", u"http://h/dir/", uR"(d:\links\)"},
        {uR"(d:\links)", u"mailto:a/b", u"mailto:a/b"},
        {u"file:/d:/links", u"c:/a.doc", uR"(d:\links\a.doc)"},
        {u"http://host", u"c:/a.doc#top", u"http://host/a.doc#top"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentLocation(c.folder, u"", u"", u"").Resolve(c.target, kHyperlinkOptions), c.result);
}

TEST(DocumentPath, MakesTargetsOnTheSameDriveOrSiteRelative)
{
    const LinkCase cases[] = {
        {u"c:/docs", uR"(C:\DOCS\sub\a.doc#top)", uR"(sub\a.doc#top)"},
        {u"c:/docs/x", uR"(c:\docs2\a.doc)", uR"(..\..\docs2\a.doc)"},
        {u"c:/docs", uR"(d:\a.doc)", uR"(d:\a.doc)"},
        {u"c:/docs", uR"(c:\docs\)", uR"(c:\docs\)"},
        {u"c:/docs", u"file:/c:/docs/a%20b.doc", u"a b.doc"},
        {u"c:/docs", u"file:///d:/x.doc", uR"(d:\x.doc)"},
        {u"c:/docs", u"sub/a.doc", uR"(sub\a.doc)"},
        {u"file:///c:/my%20docs", uR"(c:\my docs\sub\a.doc)", u"sub/a.doc"},
        {uR"(\\s\docs)", uR"(\\S\docs\a.doc)", u"a.doc"},
        {uR"(\\s\docs)", u"file://///s/a.doc", uR"(..\a.doc)"},
        {uR"(\\s\docs)", uR"(\\t\docs\a.doc)", uR"(\\t\docs\a.doc)"},
        {u"http://h/docs", u"HTTP://H/Docs/a?q", u"../Docs/a?q"},
        {u"http://h/docs", u"https://h/docs/a", u"https://h/docs/a"},
        {u"http://h", u"http://h/a", u"a"},
        {u"", u"mailto:someone", u"mailto:someone"},
        {u"", u"#", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentPath(c.folder).MakeRelative(c.target), c.result);
    EXPECT_EQ(DocumentPath(u"file:///c:/my%20docs").LocalForm(), uR"(c:\my docs\)");
}

}  // namespace
