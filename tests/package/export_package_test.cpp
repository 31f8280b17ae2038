/*
 * Checks that an export package writes its parts, content types and relationships into a zip
 * archive, and that it refuses to save when something is missing. SmallPackage supplies a document
 * that can be saved, and the tests add parts to it or spoil it. The calls have a fixed order: fill
 * the parts, Save once, then take the archive once with SaveToHGlobal. ZipPackage then reads the
 * archive back, so the tests compare real contents. The first tests cover relationship ids and
 * part names on their own.
 */
#include "package/export_package.h"

#include "frame/error.h"
#include "support/convert.h"

#include <gmock/gmock.h>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The least that can be saved.
struct SmallPackage {
    // The main part needs a root element, and the package a relationship that leads to it.
    SmallPackage()
    {
        document.GetXmlRoot().CreateRootElement(ns::w, el::document);
        package.AddPackageRelationship(document.Name(), TargetMode::Internal, RelationshipType::officeDocument);
    }

    CExportPart& Add(std::u16string_view name, ContentType type) { return *package.CreatePart(CPartName(name), type); }

    // Must be declared before the document, whose initialiser already creates a part in it.
    CExportPackage package;
    CExportPart& document = Add(u"/word/document.xml", ContentType::mainDocument);
};

// The counter may have been used before, so just the step from one id to the next is checked. Five
// digits are a minimum: 123 is padded and 123456 is not cut. An owner of two ids accepts the
// indexes 0 and 1.
TEST(RelationshipIds, RiseAndHaveAtLeastFiveDigits)
{
    const int32_t first = NextRelationshipId();
    EXPECT_EQ(NextRelationshipId(), first + 1);
    EXPECT_EQ(FormatRelationshipId(123), u"rId00123");
    EXPECT_EQ(FormatRelationshipId(123456), u"rId123456");
    EXPECT_THROW(CFRIdOwner(2).GetIdText(2), CFRIdOwner::ErrBadIDIndex);
}

// Some names are not split although they hold two slashes: for /a.b/c and /a/b both halves come
// back empty.
TEST(PartName, IsSplitAtItsLastSlash)
{
    const struct {
        std::u16string_view text, directory, fileName;
    } cases[] = {
        {u"/word/document.xml", u"/word/", u"document.xml"},
        {u"/word/media", u"/word/", u"media"},
        {u"/a.b/c", u"", u""},
        {u"/a/b", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPartName(c.text).Directory(), c.directory);
        EXPECT_EQ(CPartName(c.text).FileName(), c.fileName);
    }
}

TEST(PartName, ALinkGetsTheSchemeItLacks)
{
    const struct {
        std::u16string text, scheme;
    } cases[] = {
        {u"C:\\a.png", u"file:///"}, {u"www.host.example/a.png", u"http://"},
        {u"https://host/a", u""},    {u"\\\\host\\a", u""},
        {u"me@host", u""},           {u"a.png", u""},
        {u"pics/a.png", u""},        {u"../pics/a.png", u""},
        {u"./a.png", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPartName(c.text, CPartName::Kind::link).Whole(), c.scheme + c.text);
}

TEST(ExportPackage, SavesPartsWithTheirContentTypesAndRelationships)
{
    SmallPackage small;
    CExportPart& picture = small.Add(u"/word/media/image 1.png", ContentType::png);
    CExportPart& item = small.Add(u"/customXML/item1.xml", ContentType::textXml);
    // The bytes of a part can be set once; a second call is refused and leaves the first bytes in
    // place.
    EXPECT_TRUE(picture.SetRawData(BytesOfText("pixels")));
    EXPECT_FALSE(picture.SetRawData(BytesOfText("too late")));
    EXPECT_TRUE(item.SetRawDataFromBuffer(CSharedByteBuffer({'<', 'a', '/', '>'})));

    // The owner of a child element is the part that holds it, so these relationships belong to the
    // document.
    CExportPart& source = *small.document.GetXmlRoot().AddChild(el::body).Owner();
    source.AddRelationship(picture.Name(), TargetMode::Internal, RelationshipType::image, 9);
    source.AddRelationship(item.Name(), TargetMode::Internal, RelationshipType::customXml, 7);
    source.AddRelationship(CPartName(u"www.host.example/a b?c&d", CPartName::Kind::link), TargetMode::External,
                           RelationshipType::image, 8);
    // A refused relationship must not leave its id behind, which the check of id 6 shows.
    EXPECT_FALSE(source.AddRelationship(item.Name(), TargetMode::Internal, RelationshipType::unknown, 6));
    EXPECT_TRUE(source.HasRelationshipId(7));
    EXPECT_FALSE(source.HasRelationshipId(6));

    CGlobalMemory block;
    // A package can be saved once, and its archive can be fetched once; after that the size
    // returned is 0.
    ASSERT_TRUE(small.package.Save());
    EXPECT_FALSE(small.package.Save());
    const uint32_t size = small.package.SaveToHGlobal(block);
    EXPECT_EQ(size, block.Size());
    EXPECT_EQ(small.package.SaveToHGlobal(block), 0u);

    ZipPackage zip;
    ASSERT_TRUE(zip.Open(block.Lock()));
    // Names in the archive have no leading slash. A missing part gives a word that no comparison
    // expects, so the test fails with a readable message.
    const auto content = [&zip](std::u16string_view name) {
        return zip.GetPart(name) ? std::string(TextOfBytes(Unpacked(*zip.GetPart(name)))) : "absent";
    };
    const auto relationship = [](const std::string& id, const std::string& type, const std::string& rest) {
        return "\t<Relationship Id=\"" + id + "\" Type=\"" + std::string(kOfficeRelationships) + type + "\" " + rest +
               "/>\n";
    };
    EXPECT_EQ(content(u"word/media/image 1.png"), "pixels");
    EXPECT_EQ(content(u"customXML/item1.xml"), "<a/>");
    EXPECT_THAT(content(u"word/document.xml"), EndsWith("<w:body/>\n</w:document>"));
    // This default is written although the package holds no bitmap.
    EXPECT_THAT(content(u"[Content_Types].xml"), HasSubstr(R"(<Default Extension="bmp" ContentType="image/x-bmp"/>)"));
    EXPECT_THAT(content(u"[Content_Types].xml"),
                HasSubstr(R"(<Override PartName="/customXML/item1.xml" ContentType="text/xml"/>)"));
    // The picture is covered by the default for its extension, so it needs no entry of its own.
    EXPECT_THAT(content(u"[Content_Types].xml"), Not(HasSubstr("/word/media")));
    EXPECT_THAT(content(u"_rels/.rels"), HasSubstr(R"(/officeDocument" Target="word/document.xml"/>)"));
    // The relationships appear in the order they were added, 9, 7, 8, and not sorted by id. A
    // target below the document's directory is written relative to it, and one elsewhere from the
    // root. Spaces become %20, and the ampersand is escaped for XML.
    EXPECT_THAT(content(u"word/_rels/document.xml.rels"),
                EndsWith(relationship("rId00009", "image", R"(Target="media/image%201.png")") +
                         relationship("rId00007", "customXml", R"(Target="/customXML/item1.xml")") +
                         relationship("rId00008", "image",
                                      R"(Target="http://www.host.example/a%20b?c&amp;d" TargetMode="External")") +
                         "</Relationships>"));
}

// The archive's raw bytes are searched for the text: finding it means the part was stored, missing
// it means it was deflated. Unpacking must give the same bytes either way.
TEST(ExportPackage, StoresPicturesThatAreCompressedAlready)
{
    // Deflating repeated bytes leaves no trace of them in the archive.
    constexpr std::string_view kBytes = "pixels pixels pixels pixels pixels pixels";
    const struct {
        const char16_t* name;
        ContentType type;
        bool stored;
    } cases[] = {
        {u"/a.png", ContentType::png, true},  {u"/a.jpeg", ContentType::jpeg, true},
        {u"/a.gif", ContentType::gif, true},  {u"/a.bmp", ContentType::xBmp, false},
        {u"/a.emf", ContentType::emf, false}, {u"/a.xml", ContentType::xml, false},
    };
    for (const auto& c : cases) {
        SmallPackage small;
        small.Add(c.name, c.type).SetRawData(BytesOfText(kBytes));
        CGlobalMemory block;
        ASSERT_TRUE(small.package.Save());
        small.package.SaveToHGlobal(block);
        const std::string archive(TextOfBytes(block.Lock()));
        EXPECT_EQ(archive.find(kBytes) != archive.npos, c.stored) << static_cast<int>(c.type);

        ZipPackage zip;
        ASSERT_TRUE(zip.Open(block.Lock()));
        EXPECT_EQ(TextOfBytes(Unpacked(*zip.GetPart(c.name))), kBytes) << static_cast<int>(c.type);
    }
}

// Each case spoils one thing in a package that could otherwise be saved, so the parts get bytes
// wherever missing bytes are not the point. A name that is already taken does not stop Add and is
// noticed when saving.
TEST(ExportPackage, IsNotSavedWhenSomethingWouldBeMissing)
{
    const struct {
        const char* what;
        void (*spoil)(SmallPackage&);
    } cases[] = {
        {"no bytes", [](SmallPackage& p) { p.Add(u"/a.png", ContentType::png); }},
        {"no root element", [](SmallPackage& p) { p.Add(u"/styles.xml", ContentType::styles); }},
        {"no leading slash", [](SmallPackage& p) { p.Add(u"a.png", ContentType::png).SetRawData(BytesOfText("x")); }},
        {"name taken",
         [](SmallPackage& p) { p.Add(u"/word/document.xml", ContentType::xml).SetRawData(BytesOfText("x")); }},
        {"empty target",
         [](SmallPackage& p) { p.document.AddRelationship({}, TargetMode::External, RelationshipType::image); }},
        {"no name for the relationships",
         [](SmallPackage& p) {
             // The name /a has no directory to split off, and the part has a relationship that
             // needs a name derived from it.
             CExportPart& part = p.Add(u"/a", ContentType::xml);
             part.SetRawData(BytesOfText("x"));
             part.AddRelationship(p.document.Name(), TargetMode::Internal, RelationshipType::image);
         }},
    };
    for (const auto& c : cases) {
        SmallPackage small;
        c.spoil(small);
        CGlobalMemory block;
        EXPECT_FALSE(small.package.Save()) << c.what;
        // After a failed Save there is no archive to hand out.
        EXPECT_EQ(small.package.SaveToHGlobal(block), 0u) << c.what;
    }
}

// A picture part has no root element, so asking it to pack markup is an error and throws instead
// of being ignored.
TEST(ExportPackage, APartOfBytesHasNoMarkupToPack)
{
    SmallPackage small;
    CExportPart& picture = small.Add(u"/a.png", ContentType::png);
    EXPECT_FALSE(picture.GetXmlRoot());
    EXPECT_THROW(picture.PackChildrenOf(small.document.GetXmlRoot()), CFError);
}

}  // namespace
