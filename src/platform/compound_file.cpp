/*
 * Reads a compound file into a flat list of entries and writes such a list back as a new file.
 * Reading goes from the header to the FAT, the directory, the mini stream and then the tree of
 * entries, since chains can be followed only once the FAT is known. Writing lays out the streams,
 * then the directory, then the FAT that covers them, and copies the header to the front last.
 * Entry 0 is the root, and entries name their parent by index.
 */
#include "platform/compound_file.h"

#include "platform/text.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

using Entry = CompoundFile::Entry;

constexpr uint64_t kSignature = 0xe11ab1a1e011cfd0;
constexpr uint16_t kSmallSectorShift = 9;
constexpr uint16_t kLargeSectorShift = 12;
constexpr uint16_t kMiniSectorShift = 6;
constexpr size_t kMiniSectorSize = 1 << kMiniSectorShift;
constexpr uint32_t kMiniStreamCutoff = 4096;  // smaller streams live in the root's mini stream
constexpr size_t kFatSectorsInHeader = 109;
constexpr size_t kMaxNameLength = 31;
constexpr uint64_t kMaxFileSize = 0x7fffff00;  // the bytes from here on are reserved for locking

// What a sector allocation table (FAT) holds in place of a next sector.
constexpr uint32_t kDifatSector = 0xfffffffc;
constexpr uint32_t kFatSector = 0xfffffffd;
constexpr uint32_t kEndOfChain = 0xfffffffe;
constexpr uint32_t kFreeSector = 0xffffffff;

constexpr uint32_t kNoEntry = 0xffffffff;

enum class EntryType : uint8_t { unused = 0, storage = 1, stream = 2, root = 5 };
enum class NodeColor : uint8_t { red, black };

struct FileHeader {
    uint64_t signature = kSignature;
    ClassId unusedClassId;
    uint16_t minorVersion = 0x3e;
    uint16_t majorVersion = 0;
    uint16_t byteOrder = 0xfffe;
    uint16_t sectorShift = 0;
    uint16_t miniSectorShift = kMiniSectorShift;
    uint8_t reserved[6]{};
    uint32_t directorySectorCount = 0;  // 0 in version 3
    uint32_t fatSectorCount = 0;
    uint32_t firstDirectorySector = kEndOfChain;
    uint32_t transaction = 0;
    uint32_t miniStreamCutoff = kMiniStreamCutoff;
    uint32_t firstMiniFatSector = kEndOfChain;
    uint32_t miniFatSectorCount = 0;
    // The DIFAT lists the FAT's sectors. It begins here and goes on in sectors whose last word names the next one.
    uint32_t firstDifatSector = kEndOfChain;
    uint32_t difatSectorCount = 0;
    std::array<uint32_t, kFatSectorsInHeader> fatSectors{};
};
static_assert(sizeof(FileHeader) == 512);

#pragma pack(push, 4)
// The children of a storage form a search tree.
struct DirectoryEntry {
    std::array<char16_t, kMaxNameLength + 1> name{};
    uint16_t nameBytes = 0;  // with the NUL
    EntryType type = EntryType::unused;
    NodeColor color = NodeColor::red;
    uint32_t left = kNoEntry;
    uint32_t right = kNoEntry;
    uint32_t child = kNoEntry;
    ClassId classId;
    uint32_t stateBits = 0;
    // Lies at offset 100, not a multiple of 8, so without the packing the compiler would insert
    // padding before it.
    uint64_t created = 0;
    uint64_t modified = 0;
    uint32_t firstSector = 0;
    uint32_t size = 0;
    uint32_t sizeHigh = 0;  // old writers leave rubbish here in version 3
};
#pragma pack(pop)
static_assert(sizeof(DirectoryEntry) == 128);

// The order of sibling trees: a shorter name comes first whatever its letters, so "Z" precedes
// "AA", and case is ignored. Two names are equal when neither is less, which FindInRoot relies on.
bool NameLess(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::ranges::lexicographical_compare(a, b, {}, ToUpper, ToUpper);
}

// Skips entry 0, the root, so the list must not be empty. The pointer is good only until the list
// grows.
template <class Entries>
auto* FindInRoot(Entries& entries, std::u16string_view name)
{
    const auto found = std::find_if(entries.begin() + 1, entries.end(), [name](const Entry& entry) {
        return entry.parent == CompoundFile::kRoot && !NameLess(entry.name, name) && !NameLess(name, entry.name);
    });
    return found == entries.end() ? nullptr : &*found;
}

void AppendWords(std::vector<uint32_t>& words, ByteSpan bytes)
{
    for (size_t offset = 0; offset + sizeof(uint32_t) <= bytes.size(); offset += sizeof(uint32_t))
        words.push_back(RecordAt<uint32_t>(bytes, offset).value_or(kFreeSector));
}

// The sectors of the file or of its mini stream. Each is given out once, which ends every cycle.
class SectorReader {
public:
    // Holds only a view, so the bytes must outlive the reader. The count is rounded up for a short
    // last sector: 1000 bytes in sectors of 512 have two.
    SectorReader(ByteSpan bytes, size_t sectorSize)
        : bytes_(bytes), sectorSize_(sectorSize), taken_(UnitsFor(bytes.size(), sectorSize))
    {
    }

    void ExtendTable(ByteSpan words) { AppendWords(next_, words); }

    // The last sector may be short.
    std::optional<ByteSpan> Take(uint32_t sector)
    {
        if (sector >= taken_.size() || taken_[sector])
            return std::nullopt;
        taken_[sector] = true;
        const ByteSpan rest = bytes_.subspan(sector * sectorSize_);
        return rest.first(std::min(rest.size(), sectorSize_));
    }

    // Without a size, all of the chain.
    std::optional<Bytes> TakeChain(uint32_t sector, std::optional<uint32_t> size = std::nullopt)
    {
        // Refuses an impossible size before reserving memory for it. A missing size compares as
        // less than any number and passes.
        if (size > bytes_.size())
            return std::nullopt;
        Bytes data;
        data.reserve(size.value_or(0));
        // With a size, the byte count alone ends a good chain, so an empty stream reads no sector
        // whatever its first sector says.
        while (size ? data.size() < *size : sector != kEndOfChain && sector != kFreeSector) {
            const auto bytes = Take(sector);
            // 1000 bytes from sectors of 512 want 512 and then 488. The table must cover even the
            // last sector, since its next word is read below.
            const size_t wanted = size ? std::min(sectorSize_, *size - data.size()) : 0;
            if (!bytes || bytes->size() < wanted || sector >= next_.size())
                return std::nullopt;
            Put(data, size ? bytes->first(wanted) : *bytes);
            sector = next_[sector];
        }
        return data;
    }

private:
    ByteSpan bytes_;
    size_t sectorSize_;
    std::vector<bool> taken_;
    std::vector<uint32_t> next_;
};

// Checking the shift here leaves ReadCompoundFile with sectors of 512 or 4096 bytes. Mini sectors
// must have the size that the constants assume.
bool IsValidHeader(const FileHeader& header)
{
    return header.signature == kSignature && header.miniSectorShift == kMiniSectorShift &&
           (header.sectorShift == kSmallSectorShift || header.sectorShift == kLargeSectorShift);
}

bool ReadFat(const FileHeader& header, SectorReader& sectors)
{
    std::vector<uint32_t> fatSectors(header.fatSectors.begin(), header.fatSectors.end());
    // A false count in the header cannot keep this going, since Take refuses a sector that it has
    // given before or that the file lacks.
    for (uint32_t sector = header.firstDifatSector; fatSectors.size() < header.fatSectorCount;) {
        const auto bytes = sectors.Take(sector);
        if (!bytes)
            return false;
        AppendWords(fatSectors, *bytes);
        // The last word links to the next DIFAT sector and is no FAT sector. A DIFAT sector of 512
        // bytes thus adds 127, making 109 + 127 = 236.
        sector = fatSectors.back();
        fatSectors.pop_back();
    }
    fatSectors.resize(header.fatSectorCount);
    // The order matters, as a word's place in the joined table is the sector it speaks for: with
    // 512-byte sectors, the second FAT sector covers 128 to 255.
    for (const uint32_t sector : fatSectors) {
        const auto bytes = sectors.Take(sector);
        if (!bytes)
            return false;
        sectors.ExtendTable(*bytes);
    }
    return true;
}

Entry EntryOf(const DirectoryEntry& record, uint32_t parent)
{
    // A stored length of 10 bytes gives 5 units, and the cut at the first NUL leaves the 4 of
    // "Data". A length beyond the array is held to 31.
    const std::u16string_view name(record.name.data(), std::min(record.nameBytes / sizeof(char16_t), kMaxNameLength));
    return {.name = std::u16string(name.substr(0, name.find(u'\0'))),
            .parent = parent,
            .isStorage = record.type != EntryType::stream,
            .classId = record.classId,
            .stateBits = record.stateBits,
            .created = record.created,
            .modified = record.modified};
}

// Adds all that lies below the root.
bool ReadTree(CompoundFile& file, ByteSpan directory, uint32_t top, SectorReader& sectors, SectorReader& miniSectors)
{
    struct Node {
        uint32_t id;
        uint32_t parent;
    };
    // Directory records are read as sectors of 128 bytes, so each is taken once, and a tree that
    // loops or shares a node fails.
    SectorReader records(directory, sizeof(DirectoryEntry));
    records.Take(CompoundFile::kRoot);
    for (std::vector<Node> pending{{top, CompoundFile::kRoot}}; !pending.empty();) {
        const auto [id, parent] = pending.back();
        pending.pop_back();
        if (id == kNoEntry)
            continue;
        const auto record = RecordAt<DirectoryEntry>(records.Take(id).value_or(ByteSpan()));
        if (!record || (file.hasLargeSectors && record->sizeHigh != 0))
            return false;

        Entry entry = EntryOf(*record, parent);
        if (record->type == EntryType::storage) {
            // This is the index that the entry is about to get, so it must be read before the
            // entry joins the list.
            pending.push_back({record->child, static_cast<uint32_t>(file.entries.size())});
        } else if (record->type == EntryType::stream) {
            // A stream of 4095 bytes lies in the mini stream, one of 4096 in ordinary sectors.
            // WriteStreams must choose alike.
            SectorReader& source = record->size < kMiniStreamCutoff ? miniSectors : sectors;
            auto data = source.TakeChain(record->firstSector, record->size);
            if (!data)
                return false;
            entry.data = std::move(*data);
        } else {
            return false;
        }
        file.entries.push_back(std::move(entry));
        pending.insert(pending.end(), {{record->right, parent}, {record->left, parent}});
    }
    return true;
}

// Lays chains of sectors one after another.
struct SectorWriter {
    size_t sectorSize;
    Bytes bytes;
    // One word for each sector laid so far. In the main writer the bytes begin with the header's
    // place, so sector n lies at (n + 1) * sectorSize.
    std::vector<uint32_t> next;

    uint32_t SectorCount() const { return static_cast<uint32_t>(next.size()); }
    uint32_t SectorsFor(size_t size) const { return static_cast<uint32_t>(UnitsFor(size, sectorSize)); }
    size_t WordsPerSector() const { return sectorSize / sizeof(uint32_t); }

    // Gives the first sector.
    uint32_t AddChain(ByteSpan data)
    {
        if (data.empty())
            return kEndOfChain;
        const uint32_t first = SectorCount();
        next.resize(first + SectorsFor(data.size()));
        // With 5 sectors laid and 1000 bytes to add in sectors of 512, words 5 and 6 become 6 and
        // 7, and the 7 then gives way to the end mark.
        std::iota(next.begin() + first, next.end(), first + 1);
        next.back() = kEndOfChain;
        Put(bytes, data);
        PadToMultiple(bytes, sectorSize);
        return first;
    }
};

DirectoryEntry RecordOf(const Entry& entry)
{
    // A tree whose nodes are all black is the format's way to say that it is a plain search tree.
    DirectoryEntry record{.type = entry.isStorage ? EntryType::storage : EntryType::stream,
                          .color = NodeColor::black,
                          .classId = entry.classId,
                          .stateBits = entry.stateBits,
                          .created = entry.created,
                          .modified = entry.modified,
                          .size = static_cast<uint32_t>(entry.data.size())};
    // At most 31 units go into an array of 32 zeros, so the NUL stays and a longer name is cut.
    // "Data" counts as (4 + 1) * 2 = 10 bytes.
    const size_t length = entry.name.copy(record.name.data(), kMaxNameLength);
    record.nameBytes = static_cast<uint16_t>((length + 1) * sizeof(char16_t));
    return record;
}

// Gives the top of a balanced tree.
uint32_t LinkSiblings(std::vector<DirectoryEntry>& directory, std::span<const uint32_t> sorted)
{
    if (sorted.empty())
        return kNoEntry;
    // The middle name becomes the top and each half a subtree: of three, the second stands above
    // the others. Halving keeps the recursion shallow.
    const size_t middle = sorted.size() / 2;
    DirectoryEntry& top = directory[sorted[middle]];
    top.left = LinkSiblings(directory, sorted.first(middle));
    top.right = LinkSiblings(directory, sorted.subspan(middle + 1));
    return sorted[middle];
}

// Needs the records in the order of the entries, as WriteStreams makes them, since an entry's
// index serves as its record's id.
void LinkTree(std::vector<DirectoryEntry>& directory, std::span<const Entry> entries)
{
    std::vector<std::vector<uint32_t>> children(entries.size());
    // Starts after the root, which ReadCompoundFile makes its own parent and which would otherwise
    // become its own child.
    for (uint32_t id = CompoundFile::kRoot + 1; id < entries.size(); ++id)
        children[entries[id].parent].push_back(id);
    for (uint32_t id = 0; id < entries.size(); ++id) {
        std::ranges::sort(children[id], NameLess,
                          [&](uint32_t child) { return std::u16string_view(entries[child].name); });
        directory[id].child = LinkSiblings(directory, children[id]);
    }
}

// Writes the streams, the mini stream and its table, and gives the directory that names them.
std::vector<DirectoryEntry> WriteStreams(std::span<const Entry> entries, SectorWriter& sectors, FileHeader& header)
{
    SectorWriter miniSectors{kMiniSectorSize};
    std::vector<DirectoryEntry> directory;
    for (const Entry& entry : entries) {
        DirectoryEntry& record = directory.emplace_back(RecordOf(entry));
        if (!entry.isStorage)
            record.firstSector = (record.size < kMiniStreamCutoff ? miniSectors : sectors).AddChain(entry.data);
    }
    DirectoryEntry& root = directory[CompoundFile::kRoot];
    root.type = EntryType::root;
    // The small streams are all in by now, so the mini stream is complete. If there were none, the
    // root gets the end mark.
    root.firstSector = sectors.AddChain(miniSectors.bytes);
    root.size = static_cast<uint32_t>(miniSectors.bytes.size());

    header.miniFatSectorCount = sectors.SectorsFor(ArrayBytes(miniSectors.next).size());
    // Free marks are filled in here because AddChain pads with zeros, which would name sector 0 as
    // the next. 130 mini sectors take 520 bytes, hence two sectors of 512 and 256 words.
    miniSectors.next.resize(header.miniFatSectorCount * sectors.WordsPerSector(), kFreeSector);
    header.firstMiniFatSector = sectors.AddChain(ArrayBytes(miniSectors.next));
    return directory;
}

void WriteDirectory(std::vector<DirectoryEntry> directory, SectorWriter& sectors, FileHeader& header)
{
    const uint32_t sectorCount = sectors.SectorsFor(ArrayBytes(directory).size());
    // Fills the last sector with unused records, whose links are kNoEntry, where zero padding
    // would link to entry 0. Five entries in 512-byte sectors become eight records.
    directory.resize(sectorCount * sectors.sectorSize / sizeof(DirectoryEntry));
    header.firstDirectorySector = sectors.AddChain(ArrayBytes(directory));
    if (header.sectorShift == kLargeSectorShift)
        header.directorySectorCount = sectorCount;
}

// Ends the file with the FAT and the DIFAT, whose own sectors the FAT must cover too.
void WriteFat(SectorWriter& sectors, FileHeader& header)
{
    const size_t words = sectors.WordsPerSector();
    const uint32_t firstFatSector = sectors.SectorCount();
    uint32_t fatCount = 0;
    uint32_t difatCount = 0;
    // Each sector added here needs a word of its own, so the need grows with the table. For 1000
    // sectors at 128 words, 7 FAT sectors cover 896 of 1007, and 8 cover 1024 of 1008.
    while (fatCount * words < firstFatSector + fatCount + difatCount) {
        // With 512-byte sectors, the 110th FAT sector no longer fits the header and calls for a
        // DIFAT sector, which lists 127, and the 237th calls for another.
        if (++fatCount > kFatSectorsInHeader + difatCount * (words - 1))
            ++difatCount;
    }
    sectors.next.insert(sectors.next.end(), fatCount, kFatSector);
    sectors.next.insert(sectors.next.end(), difatCount, kDifatSector);
    sectors.next.resize(fatCount * words, kFreeSector);
    Put(sectors.bytes, ArrayBytes(sectors.next));

    uint32_t listed = 0;
    // Captures by reference, so the header and the DIFAT sectors share one count and each goes on
    // where the last stopped.
    const auto nextFatSector = [&] { return listed < fatCount ? firstFatSector + listed++ : kFreeSector; };
    const auto difatSector = [&](uint32_t index) {
        return index < difatCount ? firstFatSector + fatCount + index : kEndOfChain;
    };
    std::ranges::generate(header.fatSectors, nextFatSector);
    for (uint32_t index = 0; index < difatCount; ++index) {
        std::vector<uint32_t> difat(words, difatSector(index + 1));
        std::generate_n(difat.begin(), words - 1, nextFatSector);
        Put(sectors.bytes, ArrayBytes(difat));
    }
    header.fatSectorCount = fatCount;
    header.firstDifatSector = difatSector(0);
    header.difatSectorCount = difatCount;
}

}  // namespace

std::optional<ByteSpan> CompoundFile::FindStream(std::u16string_view name) const
{
    const Entry* entry = FindInRoot(entries, name);
    return entry && !entry->isStorage ? std::optional<ByteSpan>(entry->data) : std::nullopt;
}

// Replaces a stream directly below the root or adds an entry at the end, which leaves the parent
// indices of the others valid. A storage of that name is left alone.
bool CompoundFile::SetStream(std::u16string_view name, Bytes data)
{
    Entry* entry = FindInRoot(entries, name);
    if (!entry)
        entry = &entries.emplace_back(Entry{.name = std::u16string(name)});
    if (entry->isStorage)
        return false;
    entry->data = std::move(data);
    return true;
}

std::optional<CompoundFile> ReadCompoundFile(ByteSpan bytes)
{
    const auto header = RecordAt<FileHeader>(bytes);
    if (!header || !IsValidHeader(*header))
        return std::nullopt;
    // The header fills the place of one sector.
    const size_t sectorSize = size_t{1} << header->sectorShift;
    // Sector 0 begins after the header's place, which is 4096 bytes with large sectors although
    // the header has 512. A shorter file leaves an empty span.
    SectorReader sectors(bytes.subspan(std::min(sectorSize, bytes.size())), sectorSize);
    if (!ReadFat(*header, sectors))
        return std::nullopt;

    const Bytes directory = sectors.TakeChain(header->firstDirectorySector).value_or(Bytes());
    const auto root = RecordAt<DirectoryEntry>(directory);
    if (!root || root->type != EntryType::root)
        return std::nullopt;
    // A damaged mini stream only matters when a stream needs it.
    const Bytes miniStream = sectors.TakeChain(root->firstSector, root->size).value_or(Bytes());
    SectorReader miniSectors(miniStream, kMiniSectorSize);
    if (!miniStream.empty())
        miniSectors.ExtendTable(sectors.TakeChain(header->firstMiniFatSector).value_or(Bytes()));

    CompoundFile file{{EntryOf(*root, CompoundFile::kRoot)}, header->sectorShift == kLargeSectorShift};
    if (!ReadTree(file, directory, root->child, sectors, miniSectors))
        return std::nullopt;
    return file;
}

std::optional<Bytes> WriteCompoundFile(const CompoundFile& file)
{
    FileHeader header;
    header.majorVersion = file.hasLargeSectors ? 4 : 3;
    header.sectorShift = file.hasLargeSectors ? kLargeSectorShift : kSmallSectorShift;
    SectorWriter sectors{size_t{1} << header.sectorShift};
    // Keeps the header's place free, as its remaining fields are known only after the steps below.
    sectors.bytes.resize(sectors.sectorSize);

    std::vector<DirectoryEntry> directory = WriteStreams(file.entries, sectors, header);
    LinkTree(directory, file.entries);
    WriteDirectory(std::move(directory), sectors, header);
    // Must follow the other writers, since a sector laid afterwards would be missing from the FAT.
    WriteFat(sectors, header);
    if (sectors.bytes.size() > kMaxFileSize)
        return std::nullopt;
    std::ranges::copy(RecordBytes(header), sectors.bytes.begin());
    return std::move(sectors.bytes);
}

}  // namespace platform
