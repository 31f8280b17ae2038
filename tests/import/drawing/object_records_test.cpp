/*
 * Checks the payloads that pictures and embedded objects get in the imported block, byte by byte.
 * The helpers build a package around given image or storage bytes, and the tests read the payload
 * back with a cursor: first the fixed header, then what follows it. Further tests damage an
 * archive, cut a storage short or make the result too large, to see whether the import fails or
 * finds a substitute.
 */
#include "hostdoc/object_payloads.h"
#include "platform/metafile.h"
#include "platform/ole_object.h"
#include "support/drawings.h"
#include "support/embedded_files.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The part "word/media/<fileName>" has the relationship "image".
Docx PictureDocx(const std::string& fileName, ByteSpan bytes, int64_t width = 1440, int64_t height = 720)
{
    return DrawingDocx(InlineDrawing(width, height, Graphic(Pic("", "r:embed='image'"))))
        .Image("image", fileName, bytes);
}

Bytes Join(ByteSpan first, ByteSpan second)
{
    Bytes bytes(first.begin(), first.end());
    AppendBytes(bytes, second);
    return bytes;
}

// The link stands first in narrow characters, linkBytes long. Two more bytes and a small header
// come before the same link in UTF-16, which is what this returns.
std::u16string LinkOf(ByteSpan payload)
{
    const auto picture = ByteCursor(payload).Read<HD_PICTURE>();
    ByteCursor cursor(payload.subspan(HD_PICTURE::kLinkOffset + picture.linkBytes + 2));
    cursor.Read<HD_WIDE_LINK>();
    return cursor.ReadWideString();
}

Block ImportLink(const std::string& target)
{
    return Import(
        DrawingDocx(InlineDrawing(1440, 720, Graphic(Pic("", "r:link='link'")))).Relate("link", "image", target, true));
}

// The preview is the relationship `preview`.
Docx ObjectDocx(ByteSpan storage, const std::string& preview, const std::string& element = "object",
                const std::string& style = "")
{
    // The same object is written twice, so that a test can tell the numbers of the two apart. The
    // style is joined on after the size and may turn the shape into a floating one.
    const std::string object = "<w:" + element + "><v:shape id='s' style='width:72pt;height:36pt;" + style +
                               "'><v:imagedata r:id='" + preview +
                               "'/></v:shape><o:OLEObject Type='Embed' ShapeID='s' r:id='ole'/></w:" + element + ">";
    return DrawingDocx(object + object)
        .Add("word/embeddings/o.bin", std::string(TextOfBytes(storage)),
             "application/vnd.openxmlformats-officedocument.oleObject")
        .Relate("ole", "oleObject", "embeddings/o.bin")
        .Image("gif", "preview.gif", BytesOfText("GIF89a"));
}

ByteSpan StorageOf(ByteSpan payload)
{
    ByteCursor cursor(payload);
    // The inner read moves the cursor past the wrapper before ReadBytes starts, so the storage
    // begins right behind it.
    return cursor.ReadBytes(cursor.Read<HD_WRAPPED_OLE>().storageLength);
}

// Spoils the checksums that the archive gives for the entry.
Bytes WithDamagedEntry(const Docx& docx, std::string_view name)
{
    constexpr size_t kCrcBeforeLocalName = 16;
    constexpr size_t kCrcBeforeCentralName = 30;
    Bytes archive = Zip(docx.Entries());
    archive[TextOfBytes(archive).find(name) - kCrcBeforeLocalName] ^= 1;
    archive[TextOfBytes(archive).rfind(name) - kCrcBeforeCentralName] ^= 1;
    return archive;
}

// The head of an enhanced metafile, as far as its signature.
Bytes EmfHead()
{
    Bytes emf(60);
    // The header record has type 1 and carries its signature at byte 40. All else stays zero.
    emf[0] = 1;
    std::ranges::copy(std::string_view(" EMF"), emf.begin() + 40);
    return emf;
}

}  // namespace

TEST(PicturePayload, TheBytesDecideTheTagAndThePlaceableHeader)
{
    const Bytes png = MakePng();
    const Bytes bmp = Join(BytesOfText("BM"), Bytes(40));
    const Bytes metafile = platform::MakeFrameMetafile(10, 10);
    const Bytes placeable = Join(BytesOf(platform::MakePlaceableHeader(5, 5)), metafile);
    // Must match the default size in PictureDocx, because a metafile without a placeable header
    // gets one made from the size in the document.
    const auto header = platform::MakePlaceableHeader(1440, 720);
    const Bytes gif = Join(BytesOfText("GIF89a"), Bytes(9));
    const Bytes jpeg = Join(BytesOfText("\xff\xd8\xff\xe0"), Bytes(20));
    // Known image signatures overrule the file name, but a metafile named jpg keeps that tag. A
    // metafile that has its own placeable header gets no second one. An empty image is replaced by
    // an empty metafile of the picture's size.
    const struct {
        const char* fileName;
        Bytes bytes;
        std::string tag;
        Bytes written;
    } cases[] = {
        {"a.jpg", metafile, "jpg", metafile},
        {"a.gif", png, "png", png},
        {"a.wmf", png, "png", png},
        {"a.wmf", bmp, "bmp", bmp},
        {"a.wmf", placeable, "wmf", placeable},
        {"a.wmf", metafile, "wmf", Join(BytesOf(header), metafile)},
        {"a.wmf", EmfHead(), "emf", EmfHead()},
        {"a.wmf", gif, "gif", gif},
        {"a.wmf", jpeg, "jpg", jpeg},
        {"a.png", {}, "wmf", Join(BytesOf(header), platform::MakeFrameMetafile(1440, 720))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName + (" as " + c.tag));
        const Block block = Import(PictureDocx(c.fileName, c.bytes));
        const ByteSpan payload = block.First().objects.at(0).payload;
        ByteCursor cursor(payload);
        const auto picture = cursor.Read<HD_PICTURE>();
        EXPECT_EQ(picture.tag, c.tag);
        // The size counts the whole payload, header included.
        EXPECT_EQ(+picture.size, payload.size());
        EXPECT_THAT(cursor.Rest(), ElementsAreArray(c.written));
    }
}

TEST(PicturePayload, WhereTheContentTypeSaysNothingUsableTheBytesDecide)
{
    const Bytes jpeg = Join(BytesOfText("\xff\xd8\xff\xe0"), Bytes(20));
    // The TIFF signature holds a zero byte, so its length is given explicitly; as a plain literal
    // it would end after MM.
    const struct {
        const char* contentType;  // none when empty
        Bytes bytes;
        std::string tag;
    } cases[] = {
        {"image/jpg", jpeg, "jpg"},
        {"image/pjpeg", jpeg, "jpg"},
        {"IMAGE/JPEG", jpeg, "jpg"},
        {"image/x-png", MakePng(), "png"},
        {"application/octet-stream", jpeg, "jpg"},
        {"", Join(BytesOfText("GIF87a"), Bytes(9)), "gif"},
        {"", Join(BytesOfText(std::string_view("MM\0*", 4)), Bytes(9)), "tif"},
        {"", EmfHead(), "emf"},
        {"image/unknown", platform::MakeFrameMetafile(10, 10), "wmf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentType + (" as " + c.tag));
        const std::string graphic = Graphic(Pic("", "r:embed='image'"));
        // The same image stands once in the text and once in a frame, as both ways must reach the
        // same tag.
        const Block block = Import(DrawingDocx(InlineDrawing(1440, 720, graphic) + AnchoredDrawing(1440, 720, graphic))
                                       .Add("word/media/a.dat", std::string(TextOfBytes(c.bytes)), c.contentType)
                                       .Relate("image", "image", "media/a.dat"));
        ASSERT_EQ(block.First().frameObjects.size(), 1u);
        for (const ByteSpan payload : {block.First().objects.at(0).payload, block.First().frameObjects[0].payload}) {
            ByteCursor cursor(payload);
            EXPECT_EQ(cursor.Read<HD_PICTURE>().tag, c.tag);
            // Only the end is compared, since a plain metafile gets a placeable header in front.
            EXPECT_TRUE(std::ranges::equal(cursor.Rest().last(c.bytes.size()), c.bytes));
        }
    }
}

TEST(PicturePayload, ADamagedImageFailsButADamagedMetafileIsReplaced)
{
    EXPECT_EQ(TryImport(WithDamagedEntry(PictureDocx("a.png", MakePng()), "word/media/a.png")).result, ZQ_ERROR_READ);
    EXPECT_EQ(TryImport(WithDamagedEntry(PictureDocx("a.wmf", Bytes(99)), "word/media/a.wmf")).result, ZQ_OK);
}

TEST(PicturePayload, ALinkStandsInBothEncodingsUnlessItIsTooLong)
{
    const Block block = ImportLink("http://a/b");
    const ByteSpan payload = block.First().objects.at(0).payload;
    // Ten bytes for the narrow link and twenty for the wide one, plus 52 that do not depend on the
    // link.
    EXPECT_EQ(payload.size(), 3 * 10 + 52);
    EXPECT_EQ(TextOfBytes(payload.subspan(HD_PICTURE::kLinkOffset, 10)), "http://a/b");
    EXPECT_EQ(LinkOf(payload), u"http://a/b");

    const Block tooLong = ImportLink("http://a/" + std::string(40000, 'b'));
    // A link of 40009 characters is left out altogether, not cut off.
    EXPECT_EQ(ByteCursor(tooLong.First().objects.at(0).payload).Read<HD_PICTURE>().linkBytes + 0, 0);
}

TEST(InlinePicture, ShrinksInProportionToSixteenBits)
{
    const HD_OBJECT head = Import(PictureDocx("a.png", MakePng(), 60000, 30000)).First().objects.at(0).head;
    // The longer side is brought down to the largest signed 16-bit number and the other follows:
    // 30000 * 32767 / 60000 = 16383.5, rounded up.
    EXPECT_THAT((std::array{+head.width, +head.height}), ElementsAre(32767, 16384));
}

TEST(InlinePicture, RepeatsBeyondFourGigabytesAreRefusedUnmade)
{
    std::string pictures;
    for (int i = 0; i < 1100; ++i)
        pictures += InlineDrawing(10, 10, Graphic(Pic("", "r:embed='large'")));
    // The archive holds the 4 MiB image once, but 1100 payloads of it come to about 4.6 * 10^9
    // bytes, more than 32 bits can count.
    const Docx docx = DrawingDocx(pictures).Image("large", "large.jpg", Bytes(4 << 20));
    EXPECT_EQ(TryImport(Zip(docx.Entries())).result, ZQ_ERROR_OUT_OF_MEMORY);
}

TEST(EmbeddedObject, IsWrappedNumberedAndGivenItsPreview)
{
    // 72 by 36 points are 2540 by 1270 hundredths of a millimetre.
    const Bytes expected =
        *platform::CacheOlePreview(MakeCompoundFile(), platform::PngToMetafile(MakePng())->metafile, 2540, 1270);
    const Block block = Import(ObjectDocx(MakeCompoundFile(), "png"));
    const auto& [head, payload] = block.First().objects.at(1);
    EXPECT_EQ(head.kind, ObjectKind::oleObject);
    EXPECT_EQ(+head.flags, ObjectFlags::kWrappedOle);

    ByteCursor cursor(payload);
    const auto wrapper = cursor.Read<HD_WRAPPED_OLE>();
    EXPECT_EQ(+wrapper.number, 2);
    // The length covers the wrapper and the storage, but not the extent behind them, which gives
    // the size in pixels: 72 points at 96 to the inch are 96.
    EXPECT_EQ(+wrapper.length, expected.size() + sizeof wrapper);
    EXPECT_THAT(cursor.ReadBytes(wrapper.storageLength), ElementsAreArray(expected));
    EXPECT_THAT(cursor.Rest(), ElementsAreArray(BytesOf(HD_OLE_EXTENT{0, 0, 96, 48})));

    // As a pict with a margin the object becomes a frame, and its storage must be the same as in
    // the text.
    const Block floating = Import(ObjectDocx(MakeCompoundFile(), "png", "pict", "margin-left:9pt"));
    EXPECT_THAT(StorageOf(floating.First().frameObjects.at(0).payload), ElementsAreArray(expected));
}

TEST(EmbeddedObject, KeepsWhicheverOfStorageAndPreviewIsUsable)
{
    // The GIF preview is only a signature and cannot be used, so the storage must come through
    // unchanged.
    const Block withoutPreview = Import(ObjectDocx(MakeCompoundFile(), "gif"));
    EXPECT_THAT(StorageOf(withoutPreview.First().objects.at(0).payload), ElementsAreArray(MakeCompoundFile()));

    // 512 bytes are just the header of a compound file, and 600 end within the first sector after
    // it. Neither can be opened, so the preview is kept as a picture.
    for (const size_t kept : {size_t{512}, size_t{600}}) {
        const Block block = Import(ObjectDocx(ByteSpan(MakeCompoundFile()).first(kept), "png"));
        EXPECT_EQ(block.First().objects.at(0).head.kind, ObjectKind::picture) << kept;
    }
}
