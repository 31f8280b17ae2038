/*
 * Runs whole imports and checks what surrounds the content: the sources a package may come from,
 * the result codes for damaged ones, the parameter record, and how parts are found in the archive.
 * Most tests take the entries of a sound package, change one or two of them and zip the result
 * again. ImportFrom calls ZQ_Import directly for the cases that depend on the source, and the
 * others go through the shared helpers. Several tests compare the output byte for byte with that
 * of the unchanged package.
 */
#include "support/convert.h"
#include "support/drawings.h"
#include "support/system.h"

#include "platform/large_memory.h"

namespace {

using Entries = std::map<std::string, std::string>;

const std::string kMain = "word/document.xml";

// Works on its own copy, so one sound set can serve many cases. An entry of the same name is
// replaced.
Entries With(Entries entries, const std::string& name, const std::string& content)
{
    entries[name] = content;
    return entries;
}

Entries Without(Entries entries, const std::string& name)
{
    entries.erase(name);
    return entries;
}

// The block, or no bytes after a failure.
Bytes ImportFrom(ZQ_HFILE file, const void* memory, HD_PARAM_RECORD* params, uint16_t expected = ZQ_OK)
{
    // Starts with a value that is no handle from this call, so ZQ_Import has to write the slot
    // even when it fails. Otherwise the lines below would lock and free that leftover value.
    uint64_t slot = 2000;
    EXPECT_EQ(ZQ_Import(nullptr, file, memory, &slot, params, nullptr), expected);
    const auto handle = reinterpret_cast<ZQ_HGLOBAL>(slot);
    Bytes block;
    // The bytes have to be copied out before the handle is freed.
    AppendBytes(block, CGlobalMemory(handle).Lock());
    ZQ_GlobalFree(handle);
    return block;
}

}  // namespace

// The last pass over the main part gives back its memory as it goes, and reads the part whole.
TEST(Import, GivesBackTheMainPartAsItReadsIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no pages back from heap memory";
#endif
    std::string body;
    std::u16string text;
    // The formatting makes the markup much longer than the text, so the main part spans many pages
    // of memory.
    for (int i = 0; i < 20000; ++i) {
        const std::string words = "paragraph " + std::to_string(i);
        body += Paragraph(words, "<w:jc w:val='center'/>", "<w:b/>");
        text += std::u16string(words.begin(), words.end()) + kParagraphEnd;
    }
    const uint64_t before = platform::ReleasedPageBytes();
    EXPECT_EQ(ImportBody(body).Text(), text);
    // Only the growth of the counter matters, since earlier imports may have added to it. It must
    // exceed the body, so nearly all of the part is given back and not just its tail.
    EXPECT_GT(platform::ReleasedPageBytes() - before, body.size());
}

TEST(Import, EverySourceGivesTheSameBlock)
{
    const Bytes package = Zip(Docx(Paragraph("text")).Entries());
    const Bytes expected = TryImport(package).output;
    ASSERT_EQ(Block(expected).Text(), u"text\n");

    HD_PARAM_RECORD params = Params();
    // Here the record states the length. The later calls pass no record, so the import has to find
    // the end of the archive by itself.
    params.sourceLength = static_cast<uint32_t>(package.size());
    EXPECT_EQ(ImportFrom(ZQ_INVALID_FILE, package.data(), &params), expected);

    const GuardedPages region(package.size());
    std::ranges::copy(package, region.Usable());
    EXPECT_EQ(ImportFrom(ZQ_INVALID_FILE, region.Usable(), nullptr), expected);
    // Memory that cannot be read must end in a result code and not in a crash.
    ImportFrom(ZQ_INVALID_FILE, region.Unusable(), nullptr, ZQ_ERROR_UNUSABLE_INPUT);

    TemporaryFile file;
    const ByteSpan before = BytesOfText("before");
    WriteFileChecked(file.Handle(), before, ZQ_ERROR_WRITE);
    WriteFileChecked(file.Handle(), package, ZQ_ERROR_WRITE);
    // The archive starts 6 bytes into the file, so the import must read from the current position
    // and not from the beginning.
    file.Seek(before.size());
    EXPECT_EQ(ImportFrom(file.Handle(), nullptr, nullptr), expected);
    ImportFrom(file.Handle(), nullptr, nullptr, ZQ_ERROR_UNUSABLE_INPUT);  // now at its end
    // The value is kept because the file object is closed next, and the import should then see a
    // handle that no longer works.
    const ZQ_HFILE closed = file.Handle();
    file.Close();
    ImportFrom(closed, nullptr, nullptr, ZQ_ERROR_READ);
    ImportFrom(ZQ_INVALID_FILE, nullptr, nullptr, ZQ_ERROR_READ);
}

TEST(Import, EachKindOfDamageHasItsCode)
{
    const Entries sound = Docx().Entries();
    const Bytes compoundFileHead = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    Bytes compoundFile = Zip(sound);
    // Only the first 8 bytes change. The directory at the end of the archive stays intact, so the
    // package has to be refused by how it begins.
    std::ranges::copy(compoundFileHead, compoundFile.begin());
    Bytes wrongCrc = Zip(sound);
    // In a zip local header the checksum lies at offset 14. Flipping one bit makes it differ from
    // the data, which is itself unchanged.
    wrongCrc[14] ^= 1;
    const struct {
        const char* damage;
        Bytes package;
        uint16_t result;
    } cases[] = {
        {"no archive", Bytes(100), 1},
        {"compound file", compoundFile, 1},
        {"no content types", Zip(Without(sound, "[Content_Types].xml")), 1},
        {"no main document named", Zip({{"[Content_Types].xml", "<Types/>"}}), 1},
        {"another root", Zip(With(sound, kMain, "<w:hdr" + kDeclarations + "/>")), 1},
        {"no body", Zip(With(sound, kMain, "<w:document" + kDeclarations + "/>")), 1},
        {"mismatched tag", Zip(Docx("<w:p></w:r>").Entries()), 2},
        {"doctype", Zip(With(sound, kMain, "<!DOCTYPE a>" + sound.at(kMain))), 2},
        {"wrong checksum", wrongCrc, 4},
        {"main document missing", Zip(Without(sound, kMain)), 9},
    };
    // The expected codes are plain numbers and not the named constants, so a change to the value
    // of a constant shows up here.
    for (const auto& c : cases)
        EXPECT_EQ(TryImport(c.package).result, c.result) << c.damage;
    // Without a slot there is nowhere to put the block, and the call reports that instead of
    // writing through null.
    EXPECT_EQ(ZQ_Import(nullptr, ZQ_INVALID_FILE, "", nullptr, nullptr, nullptr), ZQ_ERROR_OTHER);
}

TEST(Import, AnOlderVersionIsRefusedAndTheRecordLeftAlone)
{
    HD_PARAM_RECORD params = Params();
    params.version = 1700;
    // The copy is taken after the version is set, so the comparison covers the whole record as it
    // was passed in.
    const HD_PARAM_RECORD before = params;
    EXPECT_EQ(TryImport(Zip(Docx().Entries()), &params).result, ZQ_ERROR_VERSION);
    EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0);
}

TEST(Import, AnyNewerVersionGetsABlockOfTheFiltersVersion)
{
    // One step above 1800 and the largest value that the 16-bit field can hold.
    for (const int asked : {1801, 65535}) {
        HD_PARAM_RECORD params = Params();
        params.version = static_cast<uint16_t>(asked);
        const Conversion imported = TryImport(Zip(Docx().Entries()), &params);
        ASSERT_EQ(imported.result, ZQ_OK) << asked;
        EXPECT_EQ(ByteCursor(imported.output).Read<HD_HEADER>().version, ZQ_BLOCK_VERSION) << asked;
    }
}

TEST(Import, WritesPageValuesAndTitleBack)
{
    HD_PARAM_RECORD params = Params(ZQ_OPTION_TITLE_BLOCK);
    // The location comes back as a plain path: the scheme goes, %20 becomes a space, slashes turn
    // round and one is added at the end.
    params.documentLocation = u"file:///c:/my%20docs";
    params.titleBlock = ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, 2);
    // The import puts a new handle in the record, so the old one is kept here to ask about it
    // afterwards.
    const ZQ_HGLOBAL oldTitle = params.titleBlock;
    Docx docx("<w:p/><w:sectPr><w:pgSz w:w='9000' w:h='8000'/><w:pgMar w:left='100' w:bottom='200'/></w:sectPr>");

    EXPECT_EQ(Import(docx.Title("Report"), params).location, u"c:\\my docs\\");
    EXPECT_EQ(params.pageWidth, 9000);
    EXPECT_EQ(params.pageHeight, 8000);
    EXPECT_EQ(params.marginLeft, 100);
    EXPECT_EQ(params.marginBottom, 200);
#ifndef _WIN32  // the system's own handles are not known to be freed
    EXPECT_EQ(ZQ_GlobalFlags(oldTitle), ZQ_GMEM_INVALID_HANDLE);
#else
    (void)oldTitle;
#endif
    EXPECT_EQ(ByteCursor(CGlobalMemory(params.titleBlock).Lock()).ReadWideString(), u"Report");

    Import(Docx(), params);
    // A document without a title has to clear the field, or the record would still show "Report"
    // from the import before.
    EXPECT_EQ(params.titleBlock, nullptr);
}

TEST(Import, FindsRenamedPartsThroughTheirRelationships)
{
    Entries entries = Docx(Paragraph("text"))
                          .Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>")
                          .Entries();
    const auto relationship = [](const std::string& type, const std::string& target) {
        return "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'><Relationship "
               "Id='1' Type='http://purl.oclc.org/ooxml/officeDocument/relationships/" +
               type + "' Target='" + target + "'/></Relationships>";
    };
    // No part has its usual name. The relationships are known by the content type of the extension
    // "xrel", and the styles target is resolved against x/, the folder of the main part, which
    // leads to s/styles.xml.
    const Entries renamed = {
        {"[Content_Types].xml", "<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'><Default "
                                "Extension='xrel' ContentType='application/vnd.openxmlformats-package.relationships"
                                "+xml'/></Types>"},
        {"_rels/.xrel", relationship("officeDocument", "x/main.xml")},
        {"x/main.xml", entries[kMain]},
        {"x/_rels/main.xml.xrel", relationship("styles", "../s/styles.xml")},
        {"s/styles.xml", entries["word/styles.xml"]},
    };
    EXPECT_EQ(TryImport(Zip(renamed)).output, TryImport(Zip(entries)).output);
    // Equal output alone would also result if both imports ignored the styles. The bold weight
    // shows that they were read.
    EXPECT_EQ(RunsOf(Block(TryImport(Zip(renamed)).output).First()).at(0).font.weight, 700);
}

TEST(Import, ReadsAPartInTheEncodingThatItDeclares)
{
    // The single byte e9 is an accented e in windows-1252 but not valid UTF-8 before a tag, so the
    // text comes out right only if the declaration is followed.
    const Entries entries = Docx(Paragraph("Caf\xe9")).Entries();
    const std::string declaration = "<?xml version='1.0' encoding='windows-1252'?>";
    EXPECT_EQ(Block(TryImport(Zip(With(entries, kMain, declaration + entries.at(kMain)))).output).Text(),
              u"Caf\u00e9\n");
}

TEST(Import, FindsPartsWhoseNamesDifferInAsciiCase)
{
    const Entries entries =
        Docx(Paragraph("text"))
            .Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>")
            .Entries();
    Entries renamed = Without(Without(entries, "word/styles.xml"), "[Content_Types].xml");
    renamed["word/Styles.XML"] = entries.at("word/styles.xml");
    std::string types = entries.at("[Content_Types].xml");
    // Replaces the 18 characters of the name searched for. The relationships keep the lower-case
    // names, so each lookup has to bridge a difference in case.
    types.replace(types.find("/word/document.xml"), 18, "/Word/Document.xml");
    renamed["[content_types].xml"] = types;

    EXPECT_EQ(TryImport(Zip(renamed)).output, TryImport(Zip(entries)).output);
    EXPECT_EQ(RunsOf(Block(TryImport(Zip(renamed)).output).First()).at(0).font.weight, 700);
}

// Without an Override for the main document, as in every macro-enabled one.
TEST(Import, FindsAPicturesTypeByItsAbsoluteNameOrByItsExtensionInAnyCase)
{
    const Entries entries =
        Docx("<w:p><w:r>" + InlineDrawing(100, 100, Graphic(Pic("", "r:embed='photo'"))) + "</w:r></w:p>")
            .Image("photo", "photo.jpg", BytesOfText("data"))
            .Entries();
    const auto importWith = [&](const std::string& entry) {
        // The whole list of types shrinks to this one entry, so nothing but that entry can tell
        // the type of the picture.
        const std::string types = "<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'><" +
                                  entry + " ContentType='image/jpeg'/></Types>";
        return TryImport(Zip(With(entries, "[Content_Types].xml", types))).output;
    };
    const Bytes expected = importWith("Override PartName='/word/media/photo.jpg'");
    // Makes sure that the reference output holds the picture. Otherwise the comparisons below
    // could match on outputs that all lost it.
    EXPECT_EQ(Block(expected).First().objects.size(), 1u);
    EXPECT_EQ(importWith("Override PartName='/Word/Media/PHOTO.jpg'"), expected);
    EXPECT_EQ(importWith("Default Extension='JPG'"), expected);
}
