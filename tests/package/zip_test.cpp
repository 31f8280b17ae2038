#include "package/zip.h"

#include "frame/strings.h"
#include "support/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr std::string_view kText = "text text text text text text text text text text";

Part MakePart(std::u16string_view name, std::string_view content)
{
    static Deflater deflater;
    Part part;
    EXPECT_TRUE(part.SetName(name));
    EXPECT_EQ(part.SetData(BytesOfText(content), deflater), ZipResult::ok);
    return part;
}

Bytes MakeArchive(std::initializer_list<std::pair<std::u16string_view, std::string_view>> entries)
{
    ZipPackage zip;
    for (const auto& [name, content] : entries)
        zip.AddPart(MakePart(name, content));
    Bytes archive(zip.GetArchiveSize());
    zip.WriteArchive(archive);
    return archive;
}

std::string ContentOf(const ZipPackage& zip, std::u16string_view name)
{
    const Part* part = zip.GetPart(name);
    return part ? std::string(TextOfBytes(Unpacked(*part))) : "absent";
}

// An archive of the one entry "a", taken apart so that a test can damage it.
struct OneEntry {
    OneEntry()
    {
        const Bytes archive = MakeArchive({{u"a", kText}});
        ByteCursor cursor(archive);
        local = cursor.Read<ZipLocalHeader>();
        cursor.Skip(1);
        AppendBytes(data, cursor.ReadBytes(local.entry.packedSize));
        central = cursor.Read<ZipCentralRecord>();
    }

    void Store()
    {
        central.entry.method = kZipStored;
        data.assign(kText.begin(), kText.end());
    }

    Bytes Join() const
    {
        Bytes archive;
        AppendRecord(archive, local);
        archive.push_back('a');
        AppendBytes(archive, data);
        const ZipEndRecord end{.entries = 1,
                               .directorySize = sizeof central + 1,
                               .directoryOffset = static_cast<uint32_t>(archive.size())};
        AppendRecord(archive, central);
        archive.push_back('x');  // only the local header's name counts
        AppendRecord(archive, end);
        return archive;
    }

    ZipLocalHeader local;
    Bytes data;
    ZipCentralRecord central;
};

TEST(Zip, WritesTheBytesOfTheFormat)
{
    // clang-format off
    const Bytes expected = {
        'P', 'K', 3, 4, 20, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, '[',
        'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0, 0x21, 0, 0x43, 0xbe, 0xb7, 0xe8, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'w',
        0x4b, 0x04, 0x00,
        'P', 'K', 1, 2, 20, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '[',
        'P', 'K', 1, 2, 20, 0, 20, 0, 0, 0, 8, 0, 0, 0, 0x21, 0, 0x43, 0xbe, 0xb7, 0xe8, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 31, 0, 0, 0, 'w',
        'P', 'K', 5, 6, 0, 0, 0, 0, 2, 0, 2, 0, 94, 0, 0, 0, 65, 0, 0, 0, 0, 0,
    };
    // clang-format on
    EXPECT_EQ(MakeArchive({{u"w", "a"}, {u"[", ""}, {u"w", "a second one is refused"}}), expected);
}

TEST(Zip, PackingInPiecesGivesTheSameArchive)
{
    std::string text(300'000, ' ');
    std::ranges::generate(text,
                          [random = std::minstd_rand()]() mutable { return static_cast<char>('a' + random() % 16); });
    Deflater deflater;
    for (size_t start = 0; start < text.size(); start += 70'000)
        deflater.Add(BytesOfText(text.substr(start, 70'000)));
    deflater.Add({});
    Part part;
    ASSERT_TRUE(part.SetName(u"a") && part.TakeData(deflater) == ZipResult::ok);
    EXPECT_TRUE(TextOfBytes(Unpacked(part)) == text);

    ZipPackage zip;
    zip.AddPart(std::move(part));
    Bytes archive(zip.GetArchiveSize());
    zip.WriteArchive(archive);
    EXPECT_TRUE(archive == MakeArchive({{u"a", text}}));
}

TEST(Zip, FindsEntriesByNameInAnyAsciiCaseBehindAnyComment)
{
    Bytes archive = MakeArchive(
        {{u"word/\u00e9.xml", kText}, {u"/rooted", "b"}, {u"empty", ""}, {u"Case", "upper"}, {u"case", "lower"}});
    AppendRecord(archive, ZipEndRecord{.entries = 1});
    archive.resize(archive.size() + 70'000, 'P');

    ZipPackage zip;
    ASSERT_TRUE(zip.Open(archive));
    EXPECT_EQ(ContentOf(zip, u"word/\u00e9.xml"), kText);
    EXPECT_EQ(ContentOf(zip, u"/word/\u00e9.xml"), kText);
    EXPECT_EQ(ContentOf(zip, u"/WORD/\u00e9.XML"), kText);
    EXPECT_EQ(ContentOf(zip, u"word/\u00c9.xml"), "absent");
    EXPECT_EQ(ContentOf(zip, u"case"), "lower");
    EXPECT_EQ(ContentOf(zip, u"Case"), "upper");
    EXPECT_EQ(ContentOf(zip, u"CASE"), "upper");  // the first in the archive
    EXPECT_EQ(ContentOf(zip, u"/rooted"), "absent");
    EXPECT_EQ(ContentOf(zip, u"//rooted"), "b");
    EXPECT_EQ(ContentOf(zip, u"empty"), "");
}

// The names in lower case are gathered at the first name missed, and kept up to date after it.
TEST(Zip, FindsPartsAddedAfterANameWasMissed)
{
    ZipPackage zip;
    zip.AddPart(MakePart(u"First", "1"));
    EXPECT_EQ(ContentOf(zip, u"FIRST"), "1");
    zip.AddPart(MakePart(u"Second", "2"));
    zip.AddPart(MakePart(u"second", "3"));
    EXPECT_EQ(ContentOf(zip, u"SECOND"), "2");
    EXPECT_EQ(ContentOf(zip, u"second"), "3");
    EXPECT_EQ(ContentOf(zip, u""), "absent");
}

TEST(Zip, ChecksAnEntryAgainstItsRecords)
{
    using enum ZipResult;
    // clang-format off
    const struct { const char* what; void (*change)(OneEntry&); ZipResult result; } cases[] = {
        {"data descriptor", [](OneEntry& e) { e.local.entry = {.flags = kZipHasDataDescriptor, .nameLength = 1}; }, ok},
        {"extra field", [](OneEntry& e) { e.local.entry.extraLength = 4; e.data.insert(e.data.begin(), 4, 0); }, ok},
        {"stored", [](OneEntry& e) { e.Store(); e.central.entry.versionNeeded = 10; }, ok},
        {"deflated nothing", [](OneEntry& e) { e.data = {3, 0}; e.local.entry.crc = e.central.entry.size = 0; }, ok},
        {"local CRC", [](OneEntry& e) { ++e.local.entry.crc; }, wrongCrc},
        {"version with a system", [](OneEntry& e) { e.central.entry.versionNeeded = 0x0314; }, ok},
        {"version", [](OneEntry& e) { e.central.entry.versionNeeded = 45; }, unsupported},
        {"method", [](OneEntry& e) { e.central.entry.method = 12; }, unsupported},
        {"no input", [](OneEntry& e) { e.central.entry.packedSize = 0; }, streamFailed},
        {"cut stream", [](OneEntry& e) { e.central.entry.packedSize -= 2; }, streamFailed},
        {"short stream", [](OneEntry& e) { ++e.central.entry.size; }, streamFailed},
        {"long stream", [](OneEntry& e) { --e.central.entry.size; }, streamFailed},
        {"4 GB claimed", [](OneEntry& e) { e.central.entry.size = UINT32_MAX; }, streamFailed},
        {"data past the end", [](OneEntry& e) { e.central.entry.packedSize = 1000; }, streamFailed},
        {"stored past the end", [](OneEntry& e) { e.Store(); e.central.entry.size = 1000; }, streamFailed},
        {"extra field past the end", [](OneEntry& e) { e.local.entry.extraLength = 1000; }, streamFailed},
    };
    // clang-format on
    for (const auto& c : cases) {
        OneEntry entry;
        c.change(entry);
        const Bytes archive = entry.Join();
        ZipPackage zip;
        ASSERT_TRUE(zip.Open(archive) && zip.GetPart(u"a")) << c.what;
        Bytes bytes;
        EXPECT_EQ(zip.GetPart(u"a")->GetData(bytes), c.result) << c.what;
        EXPECT_EQ(TextOfBytes(bytes), c.result == ok ? kText.substr(0, entry.central.entry.size) : "") << c.what;
    }
}

TEST(Zip, DamageNeverGivesWrongBytes)
{
    const Bytes intact = MakeArchive({{u"a", kText}, {u"b", "other"}});
    for (size_t position = 0; position < intact.size(); ++position) {
        EXPECT_FALSE(ZipPackage().Open(Bytes(intact.begin(), intact.begin() + position)));
        for (const uint8_t flip : Bytes{0x01, 0x80, 0xff}) {
            Bytes archive = intact;
            archive[position] ^= flip;
            ZipPackage zip;
            Bytes bytes;
            if (zip.Open(archive) && zip.GetPart(u"a") && zip.GetPart(u"a")->GetData(bytes) == ZipResult::ok) {
                EXPECT_EQ(TextOfBytes(bytes), kText) << position;
            }
        }
    }
}

TEST(Zip, FalseEndRecordsCannotMakeOpeningQuadratic)
{
    // Every end record announces one entry more than the directory has, so each is refused only after a whole walk.
    constexpr uint16_t kCount = 60'000;
    Bytes archive;
    AppendRecord(archive, ZipLocalHeader{});
    for (int i = 0; i < kCount; ++i)
        AppendRecord(archive, ZipCentralRecord{});
    for (int i = 0; i < kCount; ++i)
        AppendRecord(archive, ZipEndRecord{.entries = kCount + 1,
                                           .directorySize = kCount * sizeof(ZipCentralRecord),
                                           .directoryOffset = sizeof(ZipLocalHeader)});
    EXPECT_FALSE(ZipPackage().Open(archive));
}

TEST(Zip, RefusesMoreEntriesThanTheEndRecordCanCount)
{
    ZipPackage zip;
    for (int i = 0; i < UINT16_MAX; ++i)
        zip.AddPart(MakePart(IntToWideString(i), ""));
    EXPECT_NE(zip.GetArchiveSize(), 0u);
    zip.AddPart(MakePart(u"one more", ""));
    EXPECT_EQ(zip.GetArchiveSize(), 0u);
}

}  // namespace
